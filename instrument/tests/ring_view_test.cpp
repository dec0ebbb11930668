#include "instrument/ring_view.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace {

using instrument::DrawCircle;
using instrument::DrawCircleR;
using instrument::RingShifts;
using runtime::Canvas;
using runtime::clBlack;
using runtime::clBtnFace;
using runtime::clMaroon;
using runtime::Color;

// Not a colour of the picture: whatever still shows it was never painted.
constexpr Color kUnpainted = 0x00FFFFFF;
constexpr Color kSpot = 0x202020;

struct Ring {
    int base;
    int n;
    Color pen;
};
const Ring kRings[11] = {
    {0, 0, 0},          {66, 7, 0x202020},  {90, 6, 0x202020},  {109, 5, 0x202028},
    {124, 4, 0x202030}, {136, 4, 0x202038}, {148, 3, 0x202040}, {160, 3, 0x202048},
    {171, 2, 0x202050}, {180, 2, 0x202058}, {190, 2, 0x202060},
};

const RingShifts kNoShift{};
RingShifts allShifts(std::int32_t s) {
    RingShifts shift{};
    for (int k = 1; k <= 10; ++k) {
        shift[k] = s;
    }
    return shift;
}

std::string hex(Color c) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "0x%08X", static_cast<unsigned>(c));
    return buf;
}

// The field of view is the ellipse inscribed in columns 1..W-2 and rows 1..H-2. A pixel well
// inside it (by 1.5 px) belongs to the field, one well outside to the background.
struct Field {
    double cx, cy, a, b;
    explicit Field(const Canvas& c)
        : cx((c.width() - 1) / 2.0),
          cy((c.height() - 1) / 2.0),
          a((c.width() - 3) / 2.0),
          b((c.height() - 3) / 2.0) {}
    static double norm(double dx, double dy, double a, double b) {
        return dx * dx / (a * a) + dy * dy / (b * b);
    }
    bool wellInside(int x, int y) const { return norm(x - cx, y - cy, a - 1.5, b - 1.5) < 1; }
    bool wellOutside(int x, int y) const { return norm(x - cx, y - cy, a + 1.5, b + 1.5) > 1; }
};

Canvas drawnView(int w, int h, int x, int y, const RingShifts& shift) {
    Canvas canvas(w, h, kUnpainted);
    DrawCircle(canvas, x, y, shift);
    return canvas;
}

// What a straight line through the pattern centre (cx, cy) must show at coordinate t along it
// (t runs over columns for a row, over rows for a column): the spot, then for each ring its
// outlines at radius r+1 .. r+n-1, which, because right and bottom edges are excluded, lie
// at centre-(r+i) before the centre and at centre+(r+i)-1 after it; a hair across the line.
Color expectedOnCentreLine(int t, int centre, int hairAt, const RingShifts& shift) {
    if (t == hairAt) {
        return clBlack;
    }
    for (int k = 10; k >= 1; --k) {
        const int r = kRings[k].base + shift[k];
        for (int i = 1; i < kRings[k].n; ++i) {
            if (t == centre - (r + i) || t == centre + (r + i) - 1) {
                return kRings[k].pen;
            }
        }
    }
    if (t >= centre - 30 && t <= centre + 29) {
        return kSpot;
    }
    return clMaroon;
}

// Crosshair, rim and background, for any centre and canvas size.
struct FrameCase {
    const char* name;
    int w, h, x, y;
};
const FrameCase kFrames[] = {
    {"centred on the hair", 350, 350, 176, 200},
    {"start reading, centre left of the view", 350, 350, -32, 200},
    {"Position -1, centre far right", 350, 350, 5400, 200},
    {"centre at the int limits", 350, 350, 2147483647, -2147483647 - 1},
    {"a wider, lower view", 200, 120, 100, 60},
};

TEST(DrawCircle, CrosshairRimAndBackgroundAtAnyCentre) {
    for (const FrameCase& c : kFrames) {
        SCOPED_TRACE(c.name);
        const Canvas view = drawnView(c.w, c.h, c.x, c.y, kNoShift);
        const int hairRow = c.h / 2 - 1;
        const int hairColumn = c.w / 2 + 1;

        // The hairs span the field from rim to rim; what sticks out is background.
        for (int y = 1; y <= c.h - 2; ++y) {
            ASSERT_EQ(view.pixel(hairColumn, y), clBlack) << "vertical hair, row " << y;
        }
        for (int x = 1; x <= c.w - 2; ++x) {
            ASSERT_EQ(view.pixel(x, hairRow), clBlack) << "horizontal hair, column " << x;
        }
        EXPECT_EQ(view.pixel(hairColumn, 0), clBtnFace);
        EXPECT_EQ(view.pixel(hairColumn, c.h - 1), clBtnFace);
        EXPECT_EQ(view.pixel(0, hairRow), clBtnFace);
        EXPECT_EQ(view.pixel(c.w - 1, hairRow), clBtnFace);

        // Background everywhere outside the rim, never inside it.
        const Field field(view);
        for (int y = 0; y < c.h; ++y) {
            for (int x = 0; x < c.w; ++x) {
                const Color p = view.pixel(x, y);
                if (field.wellOutside(x, y)) {
                    ASSERT_EQ(p, clBtnFace) << "outside at " << x << "," << y << ": " << hex(p);
                }
                if (field.wellInside(x, y)) {
                    ASSERT_NE(p, clBtnFace) << "inside at " << x << "," << y;
                    ASSERT_NE(p, kUnpainted) << "inside at " << x << "," << y;
                }
            }
        }

        // Coming in from any side, the first pixel that is not background is the black rim.
        for (int y = 0; y < c.h; ++y) {
            int left = 0;
            while (left < c.w && view.pixel(left, y) == clBtnFace) {
                ++left;
            }
            if (y == 0 || y == c.h - 1) {
                EXPECT_EQ(left, c.w) << "row " << y << " lies outside the rim";
                continue;
            }
            int right = c.w - 1;
            while (view.pixel(right, y) == clBtnFace) {
                --right;
            }
            ASSERT_EQ(view.pixel(left, y), clBlack) << "row " << y;
            ASSERT_EQ(view.pixel(right, y), clBlack) << "row " << y;
        }
        for (int x = 1; x <= c.w - 2; ++x) {
            int top = 0;
            while (view.pixel(x, top) == clBtnFace) {
                ++top;
            }
            int bottom = c.h - 1;
            while (view.pixel(x, bottom) == clBtnFace) {
                --bottom;
            }
            ASSERT_EQ(view.pixel(x, top), clBlack) << "column " << x;
            ASSERT_EQ(view.pixel(x, bottom), clBlack) << "column " << x;
        }
        for (const auto& [x, y] : {std::pair{0, 0},
                                   {c.w - 1, 0},
                                   {0, c.h - 1},
                                   {c.w - 1, c.h - 1},
                                   {1, 1},
                                   {c.w - 2, c.h - 2}}) {
            EXPECT_EQ(view.pixel(x, y), clBtnFace) << "corner " << x << "," << y;
        }
        // The extreme points of the rim, off the hairs.
        EXPECT_EQ(view.pixel(1, hairRow + 1), clBlack);
        EXPECT_EQ(view.pixel(c.w - 2, hairRow + 1), clBlack);
        EXPECT_EQ(view.pixel(hairColumn - 2, 1), clBlack);
        EXPECT_EQ(view.pixel(hairColumn - 2, c.h - 2), clBlack);
    }
}

// The rows through the pattern centre, for centres on and off the view: every spot, ring and
// gap pixel where the geometry puts it, inside the field.
struct CentreRowCase {
    const char* name;
    int w, x, y;
    RingShifts shift;
};

TEST(DrawCircle, RowThroughTheCentreShowsSpotAndRings) {
    RingShifts oddRings{};
    for (int k = 1; k <= 10; k += 2) {
        oddRings[k] = 1;
    }
    const CentreRowCase cases[] = {
        {"350 view, on the hair", 350, 176, 200, kNoShift},
        {"350 view, start reading", 350, -32, 200, kNoShift},
        {"350 view, start reading, all shifted", 350, -32, 200, allShifts(1)},
        {"350 view, far right", 350, 5400, 200, kNoShift},
        {"500 view, all rings inside", 500, 250, 250, kNoShift},
        {"500 view, all shifted", 500, 250, 250, allShifts(1)},
        {"500 view, odd rings shifted", 500, 250, 250, oddRings},
    };
    for (const CentreRowCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Canvas view = drawnView(c.w, c.w, c.x, c.y, c.shift);
        const Field field(view);
        int compared = 0;
        for (int t = 0; t < c.w; ++t) {
            if (field.wellInside(t, c.y)) {
                ++compared;
                const Color want = expectedOnCentreLine(t, c.x, c.w / 2 + 1, c.shift);
                ASSERT_EQ(hex(view.pixel(t, c.y)), hex(want)) << "row " << c.y << ", column " << t;
            }
            if (field.wellInside(c.x, t)) {
                const bool onVerticalHair = c.x == c.w / 2 + 1;
                const Color want =
                    onVerticalHair ? clBlack : expectedOnCentreLine(t, c.y, c.w / 2 - 1, c.shift);
                ASSERT_EQ(hex(view.pixel(c.x, t)), hex(want)) << "column " << c.x << ", row " << t;
            }
        }
        EXPECT_GT(compared, c.w - 20);
    }
}

// A shift of 1 moves every ring's outlines one pixel outward and leaves the spot in place.
TEST(DrawCircle, ShiftOneMovesEveryRingOutward) {
    const Canvas plain = drawnView(500, 500, 250, 250, kNoShift);
    const Canvas shifted = drawnView(500, 500, 250, 250, allShifts(1));
    const int row = 250;
    for (int x = 2; x <= 218; ++x) {
        ASSERT_EQ(shifted.pixel(x, row), plain.pixel(x + 1, row)) << "left, column " << x;
    }
    for (int x = 219; x <= 280; ++x) {
        ASSERT_EQ(shifted.pixel(x, row), plain.pixel(x, row)) << "spot, column " << x;
    }
    for (int x = 281; x <= 497; ++x) {
        ASSERT_EQ(shifted.pixel(x, row), plain.pixel(x - 1, row)) << "right, column " << x;
    }
    int ringPixels = 0;
    for (int x = 2; x <= 218; ++x) {
        ringPixels += plain.pixel(x, row) != clMaroon;
    }
    EXPECT_EQ(ringPixels, 6 + 5 + 4 + 3 + 3 + 2 + 2 + 1 + 1 + 1);
}

// Centred on the vertical hair, the pattern is symmetric about the line between columns 175
// and 176, so each figure reaches one column further left of the hair than right of it.
TEST(DrawCircle, PatternOnTheHairIsSymmetricToHalfAPixel) {
    const Canvas view = drawnView(350, 350, 176, 200, kNoShift);
    const Field field(view);
    const int hairRow = 174;
    int compared = 0;
    for (int y = 0; y < 350; ++y) {
        for (int x = 0; x <= 174; ++x) {
            const int mirror = 351 - x;
            if (y == hairRow || !field.wellInside(x, y) || !field.wellInside(mirror, y)) {
                continue;
            }
            ++compared;
            ASSERT_EQ(view.pixel(x, y), view.pixel(mirror, y)) << x << "," << y;
        }
    }
    EXPECT_GT(compared, 40000);
    // The spot: 30 columns left of the hair, 29 right of it.
    EXPECT_EQ(view.pixel(146, 200), kSpot);
    EXPECT_EQ(view.pixel(145, 200), clMaroon);
    EXPECT_EQ(view.pixel(205, 200), kSpot);
    EXPECT_EQ(view.pixel(206, 200), clMaroon);
    // Ring 1's outermost outline (radius 72): 72 left, 71 right.
    EXPECT_EQ(view.pixel(104, 200), kRings[1].pen);
    EXPECT_EQ(view.pixel(103, 200), clMaroon);
    EXPECT_EQ(view.pixel(247, 200), kRings[1].pen);
    EXPECT_EQ(view.pixel(248, 200), clMaroon);
}

// The picture is drawn from scratch: whatever was there before does not show through.
TEST(DrawCircle, RedrawReplacesThePreviousPicture) {
    const RingShifts shift = allShifts(1);
    Canvas canvas(350, 350);
    DrawCircle(canvas, 176, 200, kNoShift);
    DrawCircle(canvas, -32, 200, shift);
    const Canvas fresh = drawnView(350, 350, -32, 200, shift);
    EXPECT_TRUE(canvas.pixels() == fresh.pixels());
}

// Centres at the ends of int: x ± r is worked out without overflow, and a figure too far off
// for int leaves nothing rather than wrapping onto the view.
TEST(DrawCircle, CentresAtTheEndsOfIntLeaveTheFieldEmpty) {
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    const Canvas empty = drawnView(350, 350, 100000, 200, kNoShift);
    const struct {
        const char* name;
        int x, y;
    } centres[] = {
        {"x at the top of int", kMax, 200},     {"x at the bottom of int", kMin, 200},
        {"y at the top of int", 176, kMax},     {"y at the bottom of int", 176, kMin},
        {"both at the top of int", kMax, kMax},
    };
    for (const auto& c : centres) {
        SCOPED_TRACE(c.name);
        for (const RingShifts& shift : {kNoShift, allShifts(1)}) {
            EXPECT_TRUE(drawnView(350, 350, c.x, c.y, shift).pixels() == empty.pixels());
        }
    }
}

TEST(DrawCircleR, RadiiAndCentresAtTheEndsOfIntPaintNothing) {
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    const struct {
        const char* name;
        int x, y, r;
    } cases[] = {
        {"x at the top of int", kMax, 30, 10},
        {"x at the bottom of int", kMin, 30, 10},
        {"y at the bottom of int", 30, kMin, 10},
        {"r at the top of int", 30, 30, kMax},
        {"r just below the top of int", 30, 30, kMax - 2},
        {"r a thousand million, outline off the canvas", 30, 30, 1000000000},
        {"r at the bottom of int", 30, 30, kMin},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Canvas canvas(60, 60, kUnpainted);
        DrawCircleR(canvas, c.x, c.y, c.r, 4);
        for (Color p : canvas.pixels()) {
            ASSERT_EQ(p, kUnpainted);
        }
    }
}

TEST(DrawCircleR, DrawsOutlinesRPlusOneToRPlusNMinusOneWithAClearBrush) {
    const struct {
        const char* name;
        int x;
        int n;
        std::vector<int> outlines;  // radii expected on the row through the centre
    } cases[] = {
        {"n negative", 30, -3, {}},
        {"n zero", 30, 0, {}},
        {"n one", 30, 1, {}},
        {"n two", 30, 2, {11}},
        {"n four", 30, 4, {11, 12, 13}},
        // Centres off the canvas, where only one column of the outline comes onto it.
        {"only its left column on the right edge", 70, 2, {11}},
        {"only its right column on the left edge", -10, 2, {11}},
    };
    constexpr Color kPen = 0x0000FF;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Canvas canvas(60, 60, kUnpainted);
        canvas.setBrushColor(0xFF0000);
        canvas.setPenColor(kPen);
        DrawCircleR(canvas, c.x, 30, 10, c.n);

        if (c.outlines.empty()) {
            for (Color p : canvas.pixels()) {
                ASSERT_EQ(p, kUnpainted);
            }
            continue;
        }
        int onRow = 0;
        for (int x = 0; x < 60; ++x) {
            bool outline = false;
            for (int r : c.outlines) {
                outline = outline || x == c.x - r || x == c.x + r - 1;
            }
            onRow += outline;
            EXPECT_EQ(canvas.pixel(x, 30), outline ? kPen : kUnpainted) << "column " << x;
        }
        EXPECT_GT(onRow, 0);
        EXPECT_EQ(canvas.penColor(), kPen);
    }
}

}  // namespace
