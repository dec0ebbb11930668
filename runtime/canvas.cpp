#include "runtime/canvas.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "runtime/simd.h"
#include "runtime/wide.h"

namespace runtime {

namespace {

using std::int64_t;
using std::uint64_t;
using Wide = UInt128;

// Four pixels per store, the last four of the run overlapping the ones before. Keep it:
// with std::fill_n in its place a whole 350 × 350 view (bench/ BM_WholePicture/176) took
// 170–184 µs instead of 103–111 µs, a filled disc 40–43 µs instead of 15–17 µs, and
// BM_DrawCircle 151–282 µs instead of 95–132 µs (measured side by side, GCC 12, -O2).
inline void fillRun(Color* first, std::size_t count, Color color) {
    if (count < 4) {
        for (std::size_t i = 0; i < count; ++i) {
            first[i] = color;
        }
        return;
    }
    const FourPixels four = fourPixels(color);
    Color* const lastFour = first + count - 4;
    for (Color* p = first; p < lastFour; p += 4) {
        storeFourPixels(p, four);
    }
    storeFourPixels(lastFour, four);
}

// Fills columns x0..x1 of one row, clipped to the row.
inline void fillSpan(Color* row, int width, int64_t x0, int64_t x1, Color color) {
    x0 = std::max<int64_t>(x0, 0);
    x1 = std::min<int64_t>(x1, width - 1);
    if (x0 <= x1) {
        fillRun(row + x0, static_cast<std::size_t>(x1 - x0 + 1), color);
    }
}

// The rows of an ellipse inscribed in a w × h pixel rectangle. Offsets from the centre are
// counted in half pixels, so that even and odd sizes are alike: column i of the rectangle sits
// at u = 2i − (w − 1), row j at v = 2j − (h − 1). A pixel belongs to the ellipse when its
// centre lies inside the ellipse touching the rectangle's outer edges, u²/w² + v²/h² ≤ 1.
// Each row of that set is one span, described by its inset: how many pixels it stays away from
// the rectangle's left and right edge. The inset depends on |v| only, which makes the figure
// exactly symmetric, and it never decreases towards the top and bottom, which makes the
// outline (the pixels with a neighbour, diagonal ones included, outside the set) a closed
// 4-connected curve. The middle row(s) always reach the rectangle's sides and every row
// keeps the middle column(s), so the figure touches all four edges even when it is very flat.
// For circles that rule changes nothing, and the outlines of radius r and r + 1 (2 half
// pixels apart) leave no pixel between them: a pixel outside the inner disc has its outward
// diagonal neighbour more than 2 half pixels further out, so it is on the outer outline.
//
// Rows are numbered m = 0 … (h − 1) / 2 outwards from the middle, |v| = (h − 1) mod 2 + 2m,
// and visited from the outside in, so that the half-span s = w − 1 − 2·inset grows by whole
// steps with exact integer tests; a large jump is settled by a square root instead. U holds
// w²·h² exactly, F estimates the square root (the exact tests then correct the estimate, so
// its precision changes only how many steps they take).
template <typename U, typename F>
class EllipseRows {
  public:
    EllipseRows(int64_t w, int64_t h)
        : w_(static_cast<U>(w)),
          h_(static_cast<U>(h)),
          hh_(h_ * h_),
          ww_(w_ * w_),
          widest_(w - 1),
          nearest_((h - 1) % 2) {}

    void start(int64_t m) {
        m_ = m;
        const U a = static_cast<U>(nearest_ + 2 * m);
        budget_ = ww_ * (hh_ - a * a);
        s_ = settle();
    }

    // One row further in.
    void stepIn() {
        const U a = static_cast<U>(nearest_ + 2 * m_);
        --m_;
        budget_ += ww_ * (4 * a - 4);
        for (int steps = 0; s_ + 2 <= widest_ && fits(s_ + 2); ++steps) {
            if (steps == 32) {
                s_ = settle();
                return;
            }
            s_ += 2;
        }
    }

    int64_t inset() const {
        if (m_ == 0) {
            return 0;  // the middle row(s) reach both sides
        }
        if (s_ < 0) {
            return widest_ / 2;  // keeps the middle column(s)
        }
        return (widest_ - s_) / 2;
    }

  private:
    bool fits(int64_t s) const {
        const U su = static_cast<U>(s);
        return su * su * hh_ <= budget_;
    }

    // The largest half-span of the right parity with s²·h² ≤ budget, or a negative value when
    // there is none: estimated in floating point, then settled with exact integers.
    int64_t settle() const {
        int64_t s = static_cast<int64_t>(std::sqrt(static_cast<F>(budget_)) / static_cast<F>(h_));
        s = std::min(s, widest_);
        if ((widest_ - s) % 2 != 0) {
            --s;
        }
        while (s + 2 <= widest_ && fits(s + 2)) {
            s += 2;
        }
        while (s >= 0 && !fits(s)) {
            s -= 2;
        }
        return s;
    }

    U w_;
    U h_;
    U hh_;
    U ww_;
    int64_t widest_;
    int64_t nearest_;
    int64_t m_ = 0;
    U budget_ = 0;
    int64_t s_ = 0;
};

struct Figure {
    Color* pixels;
    int width;
    int height;
    Color pen;
    Color brush;
    bool filled;
};

// Draws the visible rows of the ellipse in columns l … l + w − 1, rows t … t + h − 1.
template <typename U, typename F>
void drawEllipse(const Figure& f, int64_t l, int64_t t, int64_t w, int64_t h) {
    const int64_t r = l + w - 1;
    const int64_t firstRow = std::max<int64_t>(t, 0);
    const int64_t lastRow = std::min<int64_t>(t + h - 1, f.height - 1);
    const int64_t nearest = (h - 1) % 2;
    const int64_t outermost = (h - 1) / 2;
    auto rowNumber = [&](int64_t j) {
        const int64_t v = 2 * (j - t) - (h - 1);
        return ((v < 0 ? -v : v) - nearest) / 2;
    };
    const int64_t upperMiddle = t + (h - 1 - nearest) / 2;
    const int64_t lowerMiddle = t + (h - 1 + nearest) / 2;
    const int64_t mFirst = std::max(rowNumber(firstRow), rowNumber(lastRow));
    const int64_t mLast = firstRow <= lowerMiddle && lastRow >= upperMiddle
                              ? 0
                              : std::min(rowNumber(firstRow), rowNumber(lastRow));

    auto drawRow = [&](int64_t j, int64_t k, int64_t inner, bool edge) {
        if (j < firstRow || j > lastRow) {
            return;
        }
        Color* row = f.pixels + static_cast<std::size_t>(j) * static_cast<std::size_t>(f.width);
        // The row further from the middle is no wider: from its edge outwards this row is
        // outline, inside it interior. The top and bottom rows are outline throughout.
        if (edge || l + inner + 1 >= r - inner) {
            fillSpan(row, f.width, l + k, r - k, f.pen);
            return;
        }
        fillSpan(row, f.width, l + k, l + inner, f.pen);
        if (f.filled) {
            fillSpan(row, f.width, l + inner + 1, r - inner - 1, f.brush);
        }
        fillSpan(row, f.width, r - inner, r - k, f.pen);
    };

    EllipseRows<U, F> rows(w, h);
    int64_t outer = 0;
    const bool fromEdge = mFirst == outermost;
    if (fromEdge) {
        rows.start(mFirst);
    } else {
        rows.start(mFirst + 1);
        outer = rows.inset();
        rows.stepIn();
    }
    for (int64_t m = mFirst;; --m) {
        const int64_t k = rows.inset();
        const int64_t a = nearest + 2 * m;
        const bool edge = fromEdge && m == mFirst;
        drawRow(t + (h - 1 - a) / 2, k, outer, edge);
        if (a != 0) {
            drawRow(t + (h - 1 + a) / 2, k, outer, edge);
        }
        if (m == mLast) {
            break;
        }
        outer = k;
        rows.stepIn();
    }
}

// A run of pixels on row y, and for a pending look at that row, the direction dy of the row
// whose filled run [x0, x1] it lies next to.
struct Run {
    int y;
    int x0;
    int x1;
    int dy;
};

// Kept between fills so that a fill per frame allocates nothing once warmed up.
thread_local std::vector<Run> fillPending;
thread_local std::vector<Run> fillDone;

}  // namespace

Canvas::Canvas(int width, int height, Color background)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), background) {}

void Canvas::clear(Color background) {
    std::fill(pixels_.begin(), pixels_.end(), background);
}

void Canvas::setBrushColor(Color color) {
    brushColor_ = color;
    brushStyle_ = BrushStyle::Solid;
}

void Canvas::setBrushStyle(BrushStyle style) {
    brushStyle_ = style;
}

void Canvas::setPenColor(Color color) {
    penColor_ = color;
}

void Canvas::ellipse(int left, int top, int right, int bottom) {
    const int64_t w = int64_t{right} - left;
    const int64_t h = int64_t{bottom} - top;
    if (w <= 0 || h <= 0 || right <= 0 || bottom <= 0 || left >= width_ || top >= height_) {
        return;
    }
    const Figure figure{pixels_.data(), width_,      height_,
                        penColor_,      brushColor_, brushStyle_ == BrushStyle::Solid};
    if (w <= 32768 && h <= 32768) {
        drawEllipse<uint64_t, double>(figure, left, top, w, h);
    } else {
        drawEllipse<Wide, double>(figure, left, top, w, h);
    }
}

void Canvas::moveTo(int x, int y) {
    penX_ = x;
    penY_ = y;
}

void Canvas::lineTo(int x, int y) {
    const int64_t x0 = penX_;
    const int64_t y0 = penY_;
    penX_ = x;
    penY_ = y;
    const int64_t dx = int64_t{x} - x0;
    const int64_t dy = int64_t{y} - y0;
    const int64_t adx = dx < 0 ? -dx : dx;
    const int64_t ady = dy < 0 ? -dy : dy;
    const bool alongX = adx >= ady;
    // Step n pixels along the major axis; the minor coordinate of pixel i is
    // round(i · minor / n), halves rounded away from the start.
    const int64_t n = alongX ? adx : ady;
    if (n == 0) {
        return;
    }
    const int64_t minor = alongX ? ady : adx;
    const int64_t majorStart = alongX ? x0 : y0;
    const int64_t minorStart = alongX ? y0 : x0;
    const int64_t majorStep = (alongX ? dx : dy) < 0 ? -1 : 1;
    const int64_t minorStep = (alongX ? dy : dx) < 0 ? -1 : 1;
    const int64_t majorSize = alongX ? width_ : height_;
    const int64_t minorSize = alongX ? height_ : width_;

    // Only the steps whose major coordinate lies on the surface.
    int64_t first = 0;
    int64_t last = n - 1;
    if (majorStep > 0) {
        first = std::max(first, -majorStart);
        last = std::min(last, majorSize - 1 - majorStart);
    } else {
        first = std::max(first, majorStart - (majorSize - 1));
        last = std::min(last, majorStart);
    }
    if (first > last) {
        return;
    }
    // The minor offset of the first step is floor((2·first·minor + n) / 2n) and the error term
    // the remainder. first·minor < 2^64, but twice it may not be: with first·minor = a·n + b,
    // that is a + floor((2b + n) / 2n), where 2b + n < 3n.
    const uint64_t product = static_cast<uint64_t>(first) * static_cast<uint64_t>(minor);
    const auto un = static_cast<uint64_t>(n);
    const auto a = static_cast<int64_t>(product / un);
    const auto rest = static_cast<int64_t>(2 * (product % un) + un);
    const bool carry = rest >= 2 * n;
    int64_t m = majorStart + majorStep * first;
    int64_t c = minorStart + minorStep * (a + (carry ? 1 : 0));
    int64_t error = carry ? rest - 2 * n : rest;
    const int64_t twoMinor = 2 * minor;
    const int64_t twoSteps = 2 * n;
    for (int64_t i = first; i <= last; ++i) {
        if (c >= 0 && c < minorSize) {
            const int64_t px = alongX ? m : c;
            const int64_t py = alongX ? c : m;
            pixels_[static_cast<std::size_t>(py) * width_ + static_cast<std::size_t>(px)] =
                penColor_;
        } else if ((minorStep > 0) == (c >= minorSize)) {
            break;  // left the surface for good
        }
        m += majorStep;
        error += twoMinor;
        if (error >= twoSteps) {
            error -= twoSteps;
            c += minorStep;
        }
    }
}

void Canvas::floodFill(int x, int y, Color border) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_ || brushStyle_ == BrushStyle::Clear) {
        return;
    }
    const std::size_t w = static_cast<std::size_t>(width_);
    auto rowAt = [&](int j) { return pixels_.data() + static_cast<std::size_t>(j) * w; };
    if (rowAt(y)[x] == border) {
        return;
    }
    // The region is found first, painting each run in the border colour as it is found: that
    // marks it as done and changes nothing about which pixels are reachable. The runs found
    // then take the brush colour, so that pixels already of the brush colour do not stop it.
    std::vector<Run>& pending = fillPending;
    std::vector<Run>& done = fillDone;
    pending.clear();
    done.clear();
    auto take = [&](Color* row, int j, int x0, int x1) {
        fillRun(row + x0, static_cast<std::size_t>(x1 - x0 + 1), border);
        done.push_back({j, x0, x1, 0});
    };
    {
        Color* row = rowAt(y);
        int x0 = x;
        while (x0 > 0 && row[x0 - 1] != border) {
            --x0;
        }
        int x1 = x;
        while (x1 + 1 < width_ && row[x1 + 1] != border) {
            ++x1;
        }
        take(row, y, x0, x1);
        pending.push_back({y + 1, x0, x1, 1});
        pending.push_back({y - 1, x0, x1, -1});
    }
    while (!pending.empty()) {
        const Run next = pending.back();
        pending.pop_back();
        if (next.y < 0 || next.y >= height_) {
            continue;
        }
        Color* row = rowAt(next.y);
        // Every open run touching [x0, x1]; the first may reach further left, the last
        // further right, and what lies beyond the run it came from is looked at back there.
        for (int i = next.x0; i <= next.x1;) {
            if (row[i] == border) {
                ++i;
                continue;
            }
            int x0 = i;
            if (x0 == next.x0) {
                while (x0 > 0 && row[x0 - 1] != border) {
                    --x0;
                }
            }
            int x1 = i;
            while (x1 + 1 < width_ && row[x1 + 1] != border) {
                ++x1;
            }
            take(row, next.y, x0, x1);
            pending.push_back({next.y + next.dy, x0, x1, next.dy});
            if (x0 < next.x0) {
                pending.push_back({next.y - next.dy, x0, next.x0 - 1, -next.dy});
            }
            if (x1 > next.x1) {
                pending.push_back({next.y - next.dy, next.x1 + 1, x1, -next.dy});
            }
            i = x1 + 2;
        }
    }
    for (const Run& run : done) {
        fillRun(rowAt(run.y) + run.x0, static_cast<std::size_t>(run.x1 - run.x0 + 1), brushColor_);
    }
}

}  // namespace runtime
