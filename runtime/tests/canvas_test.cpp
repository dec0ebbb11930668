/*
 * Draws ellipses, lines and flood fills on a Canvas and checks the pixels read back. The expected
 * picture comes from a second source each time: mirror symmetry, exact integer geometry, the same
 * figure drawn whole on a larger surface, or a simple breadth-first fill. Ellipse tests share one
 * list of rectangles and one drawing helper, and flood fills in turn serve to show that outlines
 * are closed. Many loops count wrong pixels and assert once per figure, so a misshapen figure
 * gives one failure with its size and place instead of thousands.
 */
#include "runtime/canvas.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace runtime {
namespace {

// The four values must stay distinct: the tests tell field, outline, interior and marked area
// apart by colour alone.
constexpr Color kBackground = 0x00FFFFFF;
constexpr Color kPen = 0x00202060;
constexpr Color kBrush = 0x00000080;
constexpr Color kMark = 0x0000FF00;

// Half-open: right and bottom lie one past the last pixel, so {3, 3, 4, 4} is a single pixel.
struct Rect {
    int left;
    int top;
    int right;
    int bottom;
};

std::string describe(const Rect& r) {
    // Subtracted in 64 bits because a rectangle reaching from INT_MIN to INT_MAX is described too,
    // and its width does not fit an int.
    return std::to_string(std::int64_t{r.right} - r.left) + "x" +
           std::to_string(std::int64_t{r.bottom} - r.top) + " at (" + std::to_string(r.left) + "," +
           std::to_string(r.top) + ")";
}

// Sizes from a single pixel to the field of view, even and odd, round and very flat.
const std::vector<Rect> kRects = {
    {3, 3, 4, 4},     {3, 3, 5, 5},   {3, 3, 6, 8},   {3, 3, 4, 10},       {3, 3, 10, 4},
    {3, 3, 5, 12},    {3, 3, 12, 5},  {3, 3, 6, 6},   {3, 3, 7, 7},        {3, 3, 10, 9},
    {3, 3, 23, 24},   {3, 3, 64, 64}, {3, 3, 65, 65}, {3, 3, 103, 3 + 60}, {3, 3, 203, 40},
    {3, 3, 6, 103},   {3, 3, 203, 6}, {3, 3, 203, 7}, {3, 3, 351, 351},    {3, 3, 400, 399},
    {3, 3, 160, 161},
};

Canvas drawn(const Rect& r, bool filled) {
    // Three spare pixels past the right and bottom edges, with rectangles that start at 3, leave a
    // margin on every side. Stray paint shows there, and (0, 0) is a start outside the figure for
    // flood fills.
    Canvas canvas(r.right + 3, r.bottom + 3, kBackground);
    canvas.setPenColor(kPen);
    if (filled) {
        canvas.setBrushColor(kBrush);
    } else {
        canvas.setBrushStyle(BrushStyle::Clear);
    }
    canvas.ellipse(r.left, r.top, r.right, r.bottom);
    return canvas;
}

TEST(CanvasEllipse, IsExactlySymmetricAboutItsCentre) {
    for (const Rect& r : kRects) {
        for (bool filled : {false, true}) {
            SCOPED_TRACE(describe(r) + (filled ? " filled" : " outline"));
            const Canvas c = drawn(r, filled);
            int mismatches = 0;
            for (int y = r.top; y < r.bottom; ++y) {
                for (int x = r.left; x < r.right; ++x) {
                    // Mirror image about the centre: with left 3 and right 10, column 3 pairs with
                    // 9 and column 6 with itself. Even widths have no such middle column.
                    const int mx = r.left + r.right - 1 - x;
                    const int my = r.top + r.bottom - 1 - y;
                    if (c.pixel(x, y) != c.pixel(mx, y) || c.pixel(x, y) != c.pixel(x, my)) {
                        ++mismatches;
                    }
                }
            }
            EXPECT_EQ(mismatches, 0);
        }
    }
}

TEST(CanvasEllipse, OccupiesExactlyItsRectangleWithoutRightAndBottomEdge) {
    for (const Rect& r : kRects) {
        for (bool filled : {false, true}) {
            SCOPED_TRACE(describe(r) + (filled ? " filled" : " outline"));
            const Canvas c = drawn(r, filled);
            // The limits start inverted, so a figure that painted nothing keeps INT_MAX and
            // INT_MIN and fails all four checks.
            int minX = INT_MAX, maxX = INT_MIN, minY = INT_MAX, maxY = INT_MIN;
            for (int y = 0; y < c.height(); ++y) {
                for (int x = 0; x < c.width(); ++x) {
                    if (c.pixel(x, y) != kBackground) {
                        minX = std::min(minX, x);
                        maxX = std::max(maxX, x);
                        minY = std::min(minY, y);
                        maxY = std::max(maxY, y);
                    }
                }
            }
            EXPECT_EQ(minX, r.left);
            EXPECT_EQ(maxX, r.right - 1);
            EXPECT_EQ(minY, r.top);
            EXPECT_EQ(maxY, r.bottom - 1);
        }
    }
}

// The outline is closed: from outside, a 4-neighbour fill reaches every pixel the filled
// ellipse leaves alone and none it paints with the brush; from inside, exactly those.
TEST(CanvasEllipse, OutlineSeparatesInsideFromOutside) {
    for (const Rect& r : kRects) {
        SCOPED_TRACE(describe(r));
        // The filled drawing serves as the map: background is outside, brush is inside, pen is the
        // wall between them.
        const Canvas reference = drawn(r, true);
        Canvas outside = drawn(r, false);
        outside.setBrushColor(kMark);
        outside.floodFill(0, 0, kPen);
        Canvas inside = drawn(r, false);
        inside.setBrushColor(kMark);
        bool seeded = false;
        for (int y = r.top; y < r.bottom && !seeded; ++y) {
            for (int x = r.left; x < r.right && !seeded; ++x) {
                // Seeds from the first brush pixel of the map, since a fixed centre could fall on
                // the outline of a thin shape. A figure that is all outline has no seed, and then
                // no pixel of `inside` may carry the mark.
                if (reference.pixel(x, y) == kBrush) {
                    inside.floodFill(x, y, kPen);
                    seeded = true;
                }
            }
        }
        int wrong = 0;
        for (int y = 0; y < reference.height(); ++y) {
            for (int x = 0; x < reference.width(); ++x) {
                const Color want = reference.pixel(x, y);
                // Compared in both directions: a background pixel the fill missed counts as wrong,
                // and so does an outline or interior pixel it reached.
                const bool outsideRight = (want == kBackground) == (outside.pixel(x, y) == kMark);
                const bool insideRight = (want == kBrush) == (inside.pixel(x, y) == kMark);
                wrong += !outsideRight + !insideRight;
            }
        }
        EXPECT_EQ(wrong, 0);
    }
}

// A pixel belongs to the ellipse when its centre lies inside the ellipse touching the
// rectangle's outer edges; the middle row(s) and column(s) belong to it whatever its shape.
// The outline is the part with a neighbour, diagonals included, outside it.
TEST(CanvasEllipse, CoversThePixelsWhoseCentresLieInside) {
    std::vector<Rect> rects = kRects;
    // Adds thin shapes of 2x100, 300x3, 399x12 and 6x298, where the curve passes close to few
    // pixel centres and the rule for the middle rows and columns decides much of the figure.
    rects.insert(rects.end(), {{3, 3, 5, 103}, {3, 3, 303, 6}, {3, 3, 402, 15}, {3, 3, 9, 301}});
    for (const Rect& r : rects) {
        SCOPED_TRACE(describe(r));
        const Canvas c = drawn(r, true);
        // 64-bit, because the products below reach 400 to the fourth power, about 2.6e10.
        const std::int64_t w = r.right - r.left;
        const std::int64_t h = r.bottom - r.top;
        auto inside = [&](int x, int y) {
            if (x < r.left || x >= r.right || y < r.top || y >= r.bottom) {
                return false;
            }
            // Twice the distance from the rectangle's centre to the pixel's centre, which keeps
            // even sizes in whole numbers: a width of 4 gives u = -3, -1, 1, 3.
            const std::int64_t u = 2 * (x - r.left) - (w - 1);
            const std::int64_t v = 2 * (y - r.top) - (h - 1);
            // The ellipse equation u²/w² + v²/h² <= 1 multiplied out, so no rounding enters. The
            // middle rows have v = 0 when h is odd and v = -1 or 1 when h is even, which is what
            // (h - 1) % 2 selects; columns work alike.
            return u * u * h * h + v * v * w * w <= w * w * h * h || std::abs(v) == (h - 1) % 2 ||
                   std::abs(u) == (w - 1) % 2;
        };
        int wrong = 0;
        for (int y = 0; y < c.height(); ++y) {
            for (int x = 0; x < c.width(); ++x) {
                Color want = kBackground;
                if (inside(x, y)) {
                    want = kBrush;
                    // Starts as interior and turns into outline as soon as one of the eight
                    // neighbours lies outside. The pixel itself is scanned too, but it is known to
                    // be inside and changes nothing.
                    for (int dy = -1; dy <= 1; ++dy) {
                        for (int dx = -1; dx <= 1; ++dx) {
                            if (!inside(x + dx, y + dy)) {
                                want = kPen;
                            }
                        }
                    }
                }
                wrong += c.pixel(x, y) != want;
            }
        }
        EXPECT_EQ(wrong, 0);
    }
}

TEST(CanvasEllipse, FillsInteriorWithBrushThenDrawsOutlineWithPen) {
    for (const Rect& r : kRects) {
        SCOPED_TRACE(describe(r));
        const Canvas filled = drawn(r, true);
        // A clear brush leaves the interior as it was.
        Canvas clear(r.right + 3, r.bottom + 3, kMark);
        clear.setPenColor(kPen);
        clear.setBrushColor(kBrush);
        // The style comes after the colour: setting a colour makes the brush solid again, and the
        // interior would then be painted.
        clear.setBrushStyle(BrushStyle::Clear);
        clear.ellipse(r.left, r.top, r.right, r.bottom);
        int wrong = 0;
        for (int y = 0; y < filled.height(); ++y) {
            for (int x = 0; x < filled.width(); ++x) {
                const Color f = filled.pixel(x, y);
                const Color c = clear.pixel(x, y);
                // The second surface starts in kMark, not in the background colour, so an interior
                // repainted with either background or brush would show. Both drawings must have
                // the same outline, and everything else must still be kMark.
                const bool same = f == kPen ? c == kPen : c == kMark;
                wrong += !same;
            }
        }
        EXPECT_EQ(wrong, 0);
    }
}

TEST(CanvasEllipse, EmptyRectangleDrawsNothing) {
    // Zero width, zero height, then edges reversed in one or both directions. Reversed corners are
    // not swapped into a drawable rectangle.
    const Rect empty[] = {{5, 5, 5, 9}, {5, 5, 9, 5}, {5, 5, 4, 9}, {5, 5, 9, 2}, {9, 9, 2, 2}};
    for (const Rect& r : empty) {
        SCOPED_TRACE(describe(r));
        Canvas c(12, 12, kBackground);
        c.setPenColor(kPen);
        c.setBrushColor(kBrush);
        c.ellipse(r.left, r.top, r.right, r.bottom);
        EXPECT_EQ(c.pixels(), std::vector<Color>(144, kBackground));
    }
}

// Rings are stacks of circle outlines one pixel apart: no pixel between two neighbouring
// outlines may stay uncovered, or the ring shows the field through it.
TEST(CanvasEllipse, ConcentricCirclesOnePixelApartLeaveNoPinholes) {
    // Gives 508, with the centre at (254, 255). The largest circle, of radius 251, covers columns
    // 3 to 504 and rows 4 to 505, so it fits whole and the corner (0, 0) stays outside it.
    constexpr int kSize = 2 * 252 + 4;
    constexpr int kCx = kSize / 2;
    constexpr int kCy = kSize / 2 + 1;
    Canvas c(kSize, kSize);
    for (int radius = 1; radius <= 250; ++radius) {
        SCOPED_TRACE("radius " + std::to_string(radius));
        c.clear(kBackground);
        c.setPenColor(kPen);
        // Repeated for each radius, since the setBrushColor calls of the previous round left the
        // brush solid and the larger circle would paint over the smaller one.
        c.setBrushStyle(BrushStyle::Clear);
        for (int r : {radius, radius + 1}) {
            c.ellipse(kCx - r, kCy - r, kCx + r, kCy + r);
        }
        c.setBrushColor(kBrush);
        // Colours the disc within the inner outline; the next fill colours the field around the
        // outer one. Whatever still has the background colour is enclosed between the two. At
        // radius 1 the centre pixel is itself outline, and this fill does nothing.
        c.floodFill(kCx, kCy, kPen);
        c.setBrushColor(kMark);
        c.floodFill(0, 0, kPen);
        // Checked before the count, because without the outer fill the field around the circles
        // would be taken for holes.
        ASSERT_EQ(c.pixel(0, 0), kMark);
        int holes = 0;
        int lastX = 0, lastY = 0;
        for (int y = kCy - radius - 1; y < kCy + radius + 1; ++y) {
            for (int x = kCx - radius - 1; x < kCx + radius + 1; ++x) {
                if (c.pixel(x, y) == kBackground) {
                    ++holes;
                    lastX = x;
                    lastY = y;
                }
            }
        }
        ASSERT_EQ(holes, 0) << "e.g. at (" << lastX << "," << lastY << ")";
    }
}

// The same figure drawn on a surface big enough to hold it whole, shifted, and cropped to the
// small surface's window.
std::vector<Color> cropped(const Rect& r, bool filled, int width, int height) {
    // Moves the figure to coordinates of 4 or more: a left edge of -229 gives ox = 233 and lands
    // on 4. A figure that is not negative is moved by 4 as well, and the window moves with it.
    const int ox = 4 - std::min(r.left, 0);
    const int oy = 4 - std::min(r.top, 0);
    // Sized for whichever reaches further, the figure or the window, so a figure far to the right
    // stays whole and each pixel read below lies on the surface.
    Canvas big(std::max(r.right, width) + ox + 4, std::max(r.bottom, height) + oy + 4, kBackground);
    big.setPenColor(kPen);
    if (filled) {
        big.setBrushColor(kBrush);
    } else {
        big.setBrushStyle(BrushStyle::Clear);
    }
    big.ellipse(r.left + ox, r.top + oy, r.right + ox, r.bottom + oy);
    std::vector<Color> window;
    // Collected row by row from the top, the order in which pixels() holds a surface, so the two
    // vectors compare directly.
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            window.push_back(big.pixel(x + ox, y + oy));
        }
    }
    return window;
}

TEST(CanvasEllipse, FiguresReachingOffTheSurfaceShowTheirVisiblePart) {
    // The field of view is 350 × 350; the ring centre may sit far to either side.
    const Rect offSurface[] = {
        {-32 - 197, 200 - 197, -32 + 197, 200 + 197},  // centre left of the view
        {-32 - 30, 200 - 30, -32 + 30, 200 + 30},      // spot wholly outside
        {5400 - 197, 3, 5400 + 197, 397},              // centre far to the right
        {176 - 197, 200 - 197, 176 + 197, 200 + 197},  // bigger than the view
        {300, -150, 420, 40},                          // across the top right corner
        {-60, 300, 40, 420},                           // across the bottom left corner
        {-5, -5, 355, 355},                            // just larger on every side
    };
    for (const Rect& r : offSurface) {
        for (bool filled : {false, true}) {
            SCOPED_TRACE(describe(r) + (filled ? " filled" : " outline"));
            Canvas c(350, 350, kBackground);
            c.setPenColor(kPen);
            if (filled) {
                c.setBrushColor(kBrush);
            } else {
                c.setBrushStyle(BrushStyle::Clear);
            }
            c.ellipse(r.left, r.top, r.right, r.bottom);
            // The whole surface is compared: clipping may neither bend the visible arc nor leave
            // paint for a figure that lies wholly outside.
            EXPECT_EQ(c.pixels(), cropped(r, filled, 350, 350));
        }
    }
}

TEST(CanvasEllipse, HugeEllipseAroundTheSurfaceFillsItWithBrush) {
    // Only the interior crosses the 40 x 40 surface, so no pen pixel may appear. A width from
    // INT_MIN to INT_MAX exceeds an int, and the last case joins it to a height of just 80, which
    // puts the two axes many orders of magnitude apart.
    const Rect huge[] = {{-1000000, -1000000, 1000000, 1000000},
                         {INT_MIN, INT_MIN, INT_MAX, INT_MAX},
                         {INT_MIN, -20, INT_MAX, 60}};
    for (const Rect& r : huge) {
        SCOPED_TRACE(describe(r));
        Canvas c(40, 40, kBackground);
        c.setPenColor(kPen);
        c.setBrushColor(kBrush);
        c.ellipse(r.left, r.top, r.right, r.bottom);
        EXPECT_EQ(c.pixels(), std::vector<Color>(1600, kBrush));
    }
}

struct LineCase {
    const char* name;
    int x0, y0, x1, y1;
};

// Horizontal and vertical lines are listed in both directions because the end point is left out:
// reversing a line changes which of its two ends stays unpainted.
const LineCase kLines[] = {
    {"horizontal right", 2, 5, 17, 5}, {"horizontal left", 17, 5, 2, 5},
    {"vertical down", 6, 1, 6, 18},    {"vertical up", 6, 18, 6, 1},
    {"diagonal", 1, 1, 15, 15},        {"anti-diagonal", 15, 1, 1, 15},
    {"shallow", 0, 3, 19, 9},          {"steep back", 13, 19, 8, 0},
    {"one step", 4, 4, 5, 4},          {"knight move", 4, 4, 6, 5},
};

TEST(CanvasLine, StopsShortOfItsEndPointAndStaysNearTheIdealLine) {
    for (const LineCase& l : kLines) {
        SCOPED_TRACE(l.name);
        Canvas c(20, 20, kBackground);
        c.setPenColor(kPen);
        c.moveTo(l.x0, l.y0);
        c.lineTo(l.x1, l.y1);
        EXPECT_EQ(c.pixel(l.x0, l.y0), kPen);
        EXPECT_EQ(c.pixel(l.x1, l.y1), kBackground);
        const int dx = l.x1 - l.x0;
        const int dy = l.y1 - l.y0;
        // One pixel per step along the longer axis: (0, 3) to (19, 9) makes 19 pixels, in columns
        // 0 to 18.
        const int steps = std::max(std::abs(dx), std::abs(dy));
        int count = 0;
        for (int y = 0; y < 20; ++y) {
            for (int x = 0; x < 20; ++x) {
                if (c.pixel(x, y) != kPen) {
                    continue;
                }
                ++count;
                // Along the major axis the pixel is step i; across it within half a pixel.
                const bool alongX = std::abs(dx) >= std::abs(dy);
                // Counted from the start in the direction of travel, so one range check serves
                // leftward and upward lines too: going from 17 to 2, x = 16 is step 1.
                const int i =
                    alongX ? (x - l.x0) * (dx > 0 ? 1 : -1) : (y - l.y0) * (dy > 0 ? 1 : -1);
                EXPECT_GE(i, 0);
                EXPECT_LT(i, steps);
                const double ideal =
                    alongX ? l.y0 + double(dy) * i / steps : l.x0 + double(dx) * i / steps;
                // The half is included, so either neighbour passes on an exact tie: the knight
                // move from (4, 4) to (6, 5) has its ideal y at 4.5 in step 1.
                EXPECT_LE(std::abs((alongX ? y : x) - ideal), 0.5) << x << "," << y;
            }
        }
        EXPECT_EQ(count, steps);
    }
}

TEST(CanvasLine, ContinuesFromWhereThePreviousLineEnded) {
    Canvas c(10, 10, kBackground);
    c.setPenColor(kPen);
    c.moveTo(1, 2);
    c.lineTo(6, 2);
    // The corner is still bare here. It is painted as the first pixel of the next line, so joined
    // lines have neither a gap nor a pixel drawn twice.
    EXPECT_EQ(c.pixel(6, 2), kBackground);
    c.lineTo(6, 7);
    EXPECT_EQ(c.pixel(6, 2), kPen);
    EXPECT_EQ(c.pixel(6, 6), kPen);
    EXPECT_EQ(c.pixel(6, 7), kBackground);
    // A zero-length line draws nothing, and moveTo alone draws nothing.
    c.moveTo(8, 8);
    c.lineTo(8, 8);
    EXPECT_EQ(c.pixel(8, 8), kBackground);
}

TEST(CanvasLine, LinesReachingOffTheSurfaceShowTheirVisiblePart) {
    const LineCase cases[] = {
        {"crosshair past the right edge", 1, 174, 351, 174},
        {"from far left", -100000, 7, 100000, 9},
        {"steep through the corner", -3, -40, 12, 30},
        {"wholly outside", -20, -5, 60, -1},
        {"up and out", 10, 38, 30, -25},
    };
    for (const LineCase& l : cases) {
        SCOPED_TRACE(l.name);
        Canvas c(40, 40, kBackground);
        c.setPenColor(kPen);
        c.moveTo(l.x0, l.y0);
        c.lineTo(l.x1, l.y1);
        // The same line on a surface that holds it whole, shifted.
        const int ox = 4 - std::min({l.x0, l.x1, 0});
        const int oy = 4 - std::min({l.y0, l.y1, 0});
        // This case climbs from 7 to 9 over 200000 columns and is at height 8 when x is 0. It
        // drifts by less than 0.001 across the 40 visible columns, so row 8 must be painted in
        // each of them.
        if (std::abs(l.x1 - l.x0) > 1000) {
            // Too long to hold whole: the visible part is a plain horizontal-ish run.
            int drawn = 0;
            for (int x = 0; x < 40; ++x) {
                drawn += c.pixel(x, 8) == kPen;
            }
            EXPECT_EQ(drawn, 40);
            continue;
        }
        Canvas big(std::max({l.x0, l.x1, 40}) + ox + 4, std::max({l.y0, l.y1, 40}) + oy + 4,
                   kBackground);
        big.setPenColor(kPen);
        big.moveTo(l.x0 + ox, l.y0 + oy);
        big.lineTo(l.x1 + ox, l.y1 + oy);
        int wrong = 0;
        for (int y = 0; y < 40; ++y) {
            for (int x = 0; x < 40; ++x) {
                // The slope must be that of the whole line: one restarted at the surface's edge
                // with rounded coordinates could differ from the large drawing by a pixel here and
                // there.
                wrong += c.pixel(x, y) != big.pixel(x + ox, y + oy);
            }
        }
        EXPECT_EQ(wrong, 0);
    }
}

// A plain breadth-first 4-neighbour fill to compare the span fill with.
std::vector<Color> referenceFill(Canvas canvas, int x0, int y0, Color border, Color fill) {
    const int w = canvas.width();
    const int h = canvas.height();
    std::vector<Color> px = canvas.pixels();
    // A start on the border colour fills nothing, which floodFill has to match.
    if (px[static_cast<std::size_t>(y0) * w + x0] == border) {
        return px;
    }
    // Visited marks, not colours, end the search. Pixels that already have the fill colour are
    // therefore passed through like others instead of stopping the fill.
    std::vector<bool> seen(px.size(), false);
    std::deque<std::pair<int, int>> queue{{x0, y0}};
    seen[static_cast<std::size_t>(y0) * w + x0] = true;
    while (!queue.empty()) {
        auto [x, y] = queue.front();
        queue.pop_front();
        px[static_cast<std::size_t>(y) * w + x] = fill;
        const std::pair<int, int> next[] = {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}};
        for (auto [nx, ny] : next) {
            if (nx < 0 || ny < 0 || nx >= w || ny >= h) {
                continue;
            }
            const std::size_t i = static_cast<std::size_t>(ny) * w + nx;
            if (!seen[i] && px[i] != border) {
                // Marked on entering the queue, not on leaving it, so a pixel reached from several
                // sides is queued once.
                seen[i] = true;
                queue.emplace_back(nx, ny);
            }
        }
    }
    return px;
}

TEST(CanvasFloodFill, MatchesAPlainFourNeighbourFillOnScatteredPixels) {
    // A constant seed gives the same forty surfaces in every run, so the round named in a failure
    // can be repeated.
    std::mt19937 random(26);
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const int w = 5 + static_cast<int>(random() % 60);
        const int h = 5 + static_cast<int>(random() % 60);
        Canvas c(w, h, kBackground);
        // Border pixels, pixels already of the brush colour and others, densely enough to
        // make pockets and winding passages.
        const unsigned density = 30 + random() % 25;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                // With a density of 40, rolls 0 to 39 give border, 40 to 49 another colour, 50 to
                // 59 the brush colour, and the rest stay background.
                const unsigned roll = random() % 100;
                if (roll < density) {
                    c.setPenColor(kPen);
                } else if (roll < density + 10) {
                    c.setPenColor(kMark);
                } else if (roll < density + 20) {
                    c.setPenColor(kBrush);
                } else {
                    continue;
                }
                // A line leaves out its end point, so this paints just the pixel (x, y).
                c.moveTo(x, y);
                c.lineTo(x + 1, y);
            }
        }
        const int x0 = static_cast<int>(random() % w);
        const int y0 = static_cast<int>(random() % h);
        // Works on its own copy, so `c` is still unfilled for the call below. The random start may
        // hit a border pixel; both fills must then change nothing.
        const std::vector<Color> expected = referenceFill(c, x0, y0, kPen, kBrush);
        c.setBrushColor(kBrush);
        c.floodFill(x0, y0, kPen);
        EXPECT_EQ(c.pixels(), expected);
    }
}

// The field of view: a disc with a one-pixel maroon rim, rings sticking out of it, the outside
// already of the background colour from the previous picture.
TEST(CanvasFloodFill, FillsOutsideTheRimWithoutLeakingIn) {
    Canvas c(350, 350, clBtnFace);
    c.setBrushColor(clMaroon);
    c.setPenColor(clMaroon);
    c.ellipse(1, 1, 349, 349);
    c.setBrushStyle(BrushStyle::Clear);
    c.setPenColor(kPen);
    for (int r = 180; r < 220; r += 3) {
        c.ellipse(-32 - r, 200 - r, -32 + r, 200 + r);
    }
    // The rings crossed the rim and left pen-coloured gaps in it, through which the fill would
    // leak. The rim is drawn again to close them, with the brush still clear so that the disc
    // keeps its rings.
    c.setPenColor(clMaroon);
    c.ellipse(1, 1, 349, 349);
    const std::vector<Color> before = c.pixels();
    c.setBrushColor(clBtnFace);
    // The disc leaves one free pixel along each side, so a single start at (0, 0) can reach all
    // four corners. The ring pieces there have to go although the colour around them is already
    // the fill colour.
    c.floodFill(0, 0, clMaroon);
    // The reference runs on the surface already filled, so equality means that nothing it can
    // reach was left over.
    EXPECT_EQ(c.pixels(), referenceFill(Canvas(c), 0, 0, clMaroon, clBtnFace));
    int changedInside = 0;
    int leftOutside = 0;
    Canvas disc(350, 350, kBackground);
    disc.setBrushColor(kBrush);
    // Pen and brush share a colour, so the rim counts as part of the disc and must remain
    // unchanged too.
    disc.setPenColor(kBrush);
    disc.ellipse(1, 1, 349, 349);
    for (int y = 0; y < 350; ++y) {
        for (int x = 0; x < 350; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * 350 + x;
            if (disc.pixel(x, y) == kBrush) {
                changedInside += c.pixels()[i] != before[i];
            } else {
                leftOutside += c.pixels()[i] != clBtnFace;
            }
        }
    }
    EXPECT_EQ(changedInside, 0);
    EXPECT_EQ(leftOutside, 0);
}

TEST(CanvasFloodFill, FillsNothingFromBorderColourOutsideOrWithClearBrush) {
    struct Case {
        const char* name;
        int x, y;
        bool clearBrush;
    };
    const Case cases[] = {
        {"start on the border colour", 5, 2, false},
        {"start left of the surface", -1, 5, false},
        {"start below the surface", 5, 10, false},
        {"clear brush", 0, 0, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Canvas c(10, 10, kBackground);
        c.setPenColor(kPen);
        c.moveTo(0, 2);
        // The wall spans the full width: x = 10 is off the surface, so the omitted end point
        // leaves no gap.
        c.lineTo(10, 2);
        const std::vector<Color> before = c.pixels();
        c.setBrushColor(kBrush);
        if (k.clearBrush) {
            c.setBrushStyle(BrushStyle::Clear);
        }
        c.floodFill(k.x, k.y, kPen);
        EXPECT_EQ(c.pixels(), before);
    }
}

TEST(CanvasFloodFill, DoesNotSqueezeBetweenPixelsTouchingAtCorners) {
    Canvas c(12, 12, kBackground);
    c.setPenColor(kPen);
    c.moveTo(0, 0);
    c.lineTo(12, 12);  // a diagonal wall from corner to corner
    c.setBrushColor(kBrush);
    c.floodFill(11, 0, kPen);
    for (int y = 0; y < 12; ++y) {
        for (int x = 0; x < 12; ++x) {
            // Pixels (5, 5) and (6, 6) touch only at a corner. Getting past them takes a diagonal
            // step from (6, 5) to (5, 6), so the half below the wall must stay background.
            const Color want = x == y ? kPen : (x > y ? kBrush : kBackground);
            EXPECT_EQ(c.pixel(x, y), want) << x << "," << y;
        }
    }
}

TEST(CanvasBrush, SettingAColourMakesTheBrushSolid) {
    Canvas c(2, 2);
    // A canvas made without a colour starts out in clBtnFace.
    EXPECT_EQ(c.pixel(1, 1), clBtnFace);
    c.setBrushStyle(BrushStyle::Clear);
    c.setBrushColor(kBrush);
    EXPECT_EQ(c.brushStyle(), BrushStyle::Solid);
    EXPECT_EQ(c.brushColor(), kBrush);
}

}  // namespace
}  // namespace runtime
