#include "instrument/ring_view.h"

#include <cstdint>
#include <limits>

namespace instrument {

namespace {

struct Ring {
    int baseRadius;
    int thickness;  // n: the outlines lie at radius r+1 .. r+n-1
    runtime::Color pen;
};

// Rings 1 to 10, inner to outer: they grow thinner and, from ring 3 on, redder.
constexpr Ring kRings[10] = {
    {66, 7, 0x202020},  {90, 6, 0x202020},  {109, 5, 0x202028}, {124, 4, 0x202030},
    {136, 4, 0x202038}, {148, 3, 0x202040}, {160, 3, 0x202048}, {171, 2, 0x202050},
    {180, 2, 0x202058}, {190, 2, 0x202060},
};

constexpr runtime::Color kSpot = 0x202020;
constexpr int kSpotRadius = 30;

// An ellipse of the pattern, whose centre may lie anywhere, even thousands of pixels off the
// view: its rectangle is worked out in 64 bits, so that x ± r cannot overflow. The canvas clips
// it and skips one that misses the surface or is empty; only a rectangle with a side beyond
// the range of int, which narrowing would wrap onto the view, is left out here.
void patternEllipse(runtime::Canvas& canvas, std::int64_t left, std::int64_t top,
                    std::int64_t right, std::int64_t bottom) {
    const auto fits = [](std::int64_t v) {
        return v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max();
    };
    if (!fits(left) || !fits(top) || !fits(right) || !fits(bottom)) {
        return;  // thousands of millions of pixels across or away; only a caller's fault
    }
    canvas.ellipse(static_cast<int>(left), static_cast<int>(top), static_cast<int>(right),
                   static_cast<int>(bottom));
}

}  // namespace

void DrawCircle(runtime::Canvas& canvas, int x, int y, const RingShifts& ringShift) {
    const int w = canvas.width();
    const int h = canvas.height();

    // The maroon field of view, erasing the previous picture inside it.
    canvas.setBrushColor(runtime::clMaroon);
    canvas.setPenColor(runtime::clMaroon);
    canvas.ellipse(1, 1, w - 1, h - 1);

    // The dark central spot.
    canvas.setBrushColor(kSpot);
    canvas.setPenColor(kSpot);
    canvas.setBrushStyle(runtime::BrushStyle::Solid);
    patternEllipse(canvas, std::int64_t{x} - kSpotRadius, std::int64_t{y} - kSpotRadius,
                   std::int64_t{x} + kSpotRadius, std::int64_t{y} + kSpotRadius);

    canvas.setBrushStyle(runtime::BrushStyle::Clear);
    for (int k = 1; k <= 10; ++k) {
        const Ring& ring = kRings[k - 1];
        canvas.setPenColor(ring.pen);
        DrawCircleR(canvas, x, y, ring.baseRadius + ringShift[k], ring.thickness);
    }

    // The crosshair: the horizontal hair at y = H/2 - 1, the vertical one at x = W/2 + 1.
    canvas.setPenColor(runtime::clBlack);
    canvas.moveTo(1, h / 2 - 1);
    canvas.lineTo(w + 1, h / 2 - 1);
    canvas.moveTo(w / 2 + 1, 1);
    canvas.lineTo(w / 2 + 1, h - 1);

    // A maroon rim closes the field, so that the background fill outside it stops there and
    // covers whatever of the rings, spot and hairs sticks out.
    canvas.setBrushStyle(runtime::BrushStyle::Clear);
    canvas.setPenColor(runtime::clMaroon);
    canvas.ellipse(1, 1, w - 1, h - 1);
    canvas.setBrushColor(runtime::clBtnFace);
    canvas.floodFill(0, 0, runtime::clMaroon);

    // The black rim over the maroon one.
    canvas.setPenColor(runtime::clBlack);
    canvas.setBrushStyle(runtime::BrushStyle::Clear);
    canvas.ellipse(1, 1, w - 1, h - 1);
}

int ringBaseRadius(int ring) {
    return kRings[ring - 1].baseRadius;
}

void DrawCircleR(runtime::Canvas& canvas, int x, int y, int r, int n) {
    canvas.setBrushStyle(runtime::BrushStyle::Clear);
    for (int i = 1; i < n; ++i) {
        const std::int64_t reach = std::int64_t{r} + i;
        patternEllipse(canvas, x - reach, y - reach, x + reach, y + reach);
    }
}

}  // namespace instrument
