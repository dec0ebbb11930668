#include "platform/canvas.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

namespace platform {

namespace {

using std::int64_t;
using std::uint64_t;
__extension__ using Wide = unsigned __int128;

// Fills columns x0..x1 of one row, clipped to the row.
inline void fillSpan(Color* row, int width, int64_t x0, int64_t x1, Color color) {
    x0 = std::max<int64_t>(x0, 0);
    x1 = std::min<int64_t>(x1, width - 1);
    if (x0 <= x1) {
        std::fill(row + x0, row + x1 + 1, color);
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
class EllipseRows {
  public:
    EllipseRows(int64_t w, int64_t h) : w_(w), h_(h), small_(w <= 32768 && h <= 32768) {}

    // The inset of the row at half-pixel offset a = |v| (0 ≤ a ≤ h − 1).
    int64_t inset(int64_t a) {
        if (a == cachedA_[0]) {
            return cachedInset_[0];
        }
        if (a == cachedA_[1]) {
            return cachedInset_[1];
        }
        int64_t k = a == (h_ - 1) % 2 ? 0 : computeInset(a);
        const int slot = next_;
        next_ ^= 1;
        cachedA_[slot] = a;
        cachedInset_[slot] = k;
        return k;
    }

  private:
    int64_t computeInset(int64_t a) const {
        return small_ ? largestSpan<uint64_t, double>(a) : largestSpan<Wide, long double>(a);
    }

    // The smallest inset k whose half-span s = w − 1 − 2k satisfies s²·h² ≤ w²·(h² − a²):
    // estimated in floating point, then settled with exact integers.
    template <typename U, typename F>
    int64_t largestSpan(int64_t a) const {
        const U w = static_cast<U>(w_);
        const U h = static_cast<U>(h_);
        const U hh = h * h;
        const U budget = w * w * (hh - static_cast<U>(a) * static_cast<U>(a));
        const int64_t widest = w_ - 1;
        int64_t s = static_cast<int64_t>(std::sqrt(static_cast<F>(budget)) / static_cast<F>(h));
        s = std::min(s, widest);
        if ((widest - s) % 2 != 0) {
            --s;
        }
        auto fits = [&](int64_t span) {
            const U su = static_cast<U>(span);
            return su * su * hh <= budget;
        };
        while (s + 2 <= widest && fits(s + 2)) {
            s += 2;
        }
        while (s >= 0 && !fits(s)) {
            s -= 2;
        }
        if (s < 0) {
            return widest / 2;  // keeps the middle column(s)
        }
        return (widest - s) / 2;
    }

    int64_t w_;
    int64_t h_;
    bool small_;
    int64_t cachedA_[2] = {-1, -1};
    int64_t cachedInset_[2] = {0, 0};
    int next_ = 0;
};

struct Seed {
    int x;
    int y;
};

// Kept between fills so that a fill per frame allocates nothing once warmed up.
thread_local std::vector<unsigned char> fillVisited;
thread_local std::vector<Seed> fillSeeds;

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
    const int64_t l = left;
    const int64_t t = top;
    const int64_t w = int64_t{right} - l;
    const int64_t h = int64_t{bottom} - t;
    if (w <= 0 || h <= 0 || right <= 0 || bottom <= 0 || left >= width_ || top >= height_) {
        return;
    }
    const int64_t r = int64_t{right} - 1;  // last column
    const bool filled = brushStyle_ == BrushStyle::Solid;
    EllipseRows rows(w, h);
    const int64_t firstRow = std::max<int64_t>(t, 0);
    const int64_t lastRow = std::min<int64_t>(int64_t{bottom} - 1, height_ - 1);
    for (int64_t j = firstRow; j <= lastRow; ++j) {
        Color* row = pixels_.data() + static_cast<std::size_t>(j) * width_;
        int64_t a = 2 * (j - t) - (h - 1);
        a = a < 0 ? -a : a;
        const int64_t k = rows.inset(a);
        if (a + 2 > h - 1) {
            // The top or bottom row: all of it is outline.
            fillSpan(row, width_, l + k, r - k, penColor_);
            continue;
        }
        // The row further from the centre is no wider; from its edge outwards this row is
        // outline, inside it the interior.
        const int64_t inner = rows.inset(a + 2);
        if (l + inner + 1 >= r - inner) {
            fillSpan(row, width_, l + k, r - k, penColor_);
            continue;
        }
        fillSpan(row, width_, l + k, l + inner, penColor_);
        if (filled) {
            fillSpan(row, width_, l + inner + 1, r - inner - 1, brushColor_);
        }
        fillSpan(row, width_, r - inner, r - k, penColor_);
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
    const Wide twoN = 2 * static_cast<Wide>(n);
    const Wide q = 2 * static_cast<Wide>(first) * static_cast<Wide>(minor) + static_cast<Wide>(n);
    int64_t m = majorStart + majorStep * first;
    int64_t c = minorStart + minorStep * static_cast<int64_t>(q / twoN);
    int64_t error = static_cast<int64_t>(q % twoN);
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
    if (pixels_[static_cast<std::size_t>(y) * w + x] == border) {
        return;
    }
    const Color fill = brushColor_;
    // Pixels already of the brush colour must not stop the fill, so visited pixels are
    // marked apart from the picture.
    std::vector<unsigned char>& visited = fillVisited;
    visited.assign(pixels_.size(), 0);
    std::vector<Seed>& seeds = fillSeeds;
    seeds.clear();
    seeds.push_back({x, y});
    while (!seeds.empty()) {
        const Seed seed = seeds.back();
        seeds.pop_back();
        const std::size_t base = static_cast<std::size_t>(seed.y) * w;
        Color* row = pixels_.data() + base;
        unsigned char* done = visited.data() + base;
        if (done[seed.x] || row[seed.x] == border) {
            continue;
        }
        int left = seed.x;
        while (left > 0 && !done[left - 1] && row[left - 1] != border) {
            --left;
        }
        int right = seed.x;
        while (right + 1 < width_ && !done[right + 1] && row[right + 1] != border) {
            ++right;
        }
        std::fill(row + left, row + right + 1, fill);
        std::fill(done + left, done + right + 1, 1);
        // One seed for each run of open pixels next to the span, above and below.
        for (int ny : {seed.y - 1, seed.y + 1}) {
            if (ny < 0 || ny >= height_) {
                continue;
            }
            const std::size_t nbase = static_cast<std::size_t>(ny) * w;
            const Color* nrow = pixels_.data() + nbase;
            const unsigned char* ndone = visited.data() + nbase;
            bool inRun = false;
            for (int i = left; i <= right; ++i) {
                const bool open = !ndone[i] && nrow[i] != border;
                if (open && !inRun) {
                    seeds.push_back({i, ny});
                }
                inRun = open;
            }
        }
    }
}

}  // namespace platform
