#include "practice/ring_fit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "runtime/error.h"
#include "runtime/numtext.h"
#include "testsupport/worked_exercise.h"

namespace practice {
namespace {

namespace worked = testsupport::worked;

std::array<std::string, 10> workedDiameters() {
    std::array<std::string, 10> d;
    for (int k = 0; k < 10; ++k) {
        d[k] = worked::kDiameters[k];
    }
    return d;
}

// The textbook least-squares line from the raw sums, in doubles:
// slope = (n Σkd − Σk Σd) / (n Σk² − (Σk)²), intercept = (Σd − slope Σk) / n.
struct Line {
    double slope;
    double intercept;
};
Line normalEquations(const double (&d)[10]) {
    double sk = 0, skk = 0, sy = 0, sky = 0;
    for (int k = 1; k <= 10; ++k) {
        const double y = d[k - 1] * d[k - 1];
        sk += k;
        skk += k * k;
        sy += y;
        sky += k * y;
    }
    const double slope = (10 * sky - sk * sy) / (10 * skk - sk * sk);
    return {slope, (sy - slope * sk) / 10};
}

TEST(RingFit, AgreesWithTheNormalEquations) {
    const struct {
        const char* name;
        double d[10];
        const char* lens;
    } cases[] = {
        {"worked exercise", {0.66, 0.9, 1.09, 1.24, 1.36, 1.48, 1.6, 1.71, 1.8, 1.9}, "176"},
        {"scattered", {0.7, 0.85, 1.12, 1.2, 1.41, 1.45, 1.63, 1.7, 1.83, 1.88}, "176"},
        {"one far off", {0.66, 0.9, 1.09, 1.24, 1.36, 1.48, 1.6, 1.71, 1.8, 3.5}, "180,5"},
        {"falling", {2, 1.8, 1.6, 1.4, 1.2, 1, 0.8, 0.6, 0.4, 0.2}, "100"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::array<std::string, 10> text;
        for (int k = 0; k < 10; ++k) {
            text[k] = runtime::FloatToStr(c.d[k], ',');
        }
        const RingFit fit = fitRings(text, c.lens, ',');
        const Line line = normalEquations(c.d);
        EXPECT_NEAR(fit.slope.toDouble(), line.slope, 1e-12);
        EXPECT_NEAR(fit.intercept.toDouble(), line.intercept, 1e-12);
        const double lens = runtime::StrToFloat(c.lens, ',').toDouble();
        EXPECT_NEAR(fit.Lambda, line.slope / (4 * lens) * 1e6, 0.005 + 1e-9);
        for (int k = 0; k < 10; ++k) {
            EXPECT_NEAR(fit.squares[k].toDouble(), c.d[k] * c.d[k], 1e-15);
        }
    }
}

// Rings that follow D_k² = 4·k·λ·R exactly give back λ, and no intercept.
TEST(RingFit, ExactRingsGiveTheirWavelength) {
    const double lambda = 589.3e-6;  // mm
    std::array<std::string, 10> text;
    for (int k = 1; k <= 10; ++k) {
        text[k - 1] = runtime::FloatToStr(std::sqrt(4 * k * lambda * 200), ',');
    }
    const RingFit fit = fitRings(text, "200", ',');
    EXPECT_NEAR(fit.Lambda, 589.3, 1e-9);
    EXPECT_NEAR(fit.intercept.toDouble(), 0, 1e-12);
    EXPECT_EQ(fitText(fit, "589,1±0,3", ','),
              "λ = наклон / (4R) = 589,3 нм; результат программы: 589,1±0,3");
}

TEST(RingFit, Failures) {
    std::array<std::string, 10> text = workedDiameters();
    // The worked exercise's ten rings lie on a line of slope 0.3495 mm² per ring: 496,45 nm
    // (its rings 1 to 4 alone give 511,66).
    EXPECT_NEAR(fitRings(text, "176", ',').Lambda, 496.45, 1e-9);
    try {
        fitRings(text, "0", ',');
        ADD_FAILURE() << "a lens radius of 0";
    } catch (const runtime::Error& e) {
        EXPECT_EQ(e.message(), "Floating point division by zero");
    }
    text[6] = "1.6";
    try {
        fitRings(text, "176", ',');
        ADD_FAILURE() << "a diameter with a point";
    } catch (const runtime::Error& e) {
        EXPECT_EQ(e.message(), "'1.6' is not a valid floating point value");
    }
}

// The canvas shows the ten points where the scale puts them, the line through them, the axes,
// and nothing drawn outside the frame but the ticks.
TEST(Plot, PointsLineAndAxes) {
    const RingFit fit = fitRings(workedDiameters(), "176", ',');
    runtime::Canvas canvas(kPlotWidth, kPlotHeight);
    const std::vector<PlotLabel> labels = drawPlot(canvas, fit, ',');
    const PlotScale s = plotScale(fit);
    EXPECT_EQ(s.topValue, 4);  // D10² = 3.61 mm²
    EXPECT_EQ(s.step, 0.5);

    constexpr runtime::Color kPoint = 0x000080;
    constexpr runtime::Color kLine = 0xC04000;
    for (int k = 1; k <= 10; ++k) {
        const int x = s.column(k);
        const int y = s.row(fit.squares[k - 1].toDouble());
        SCOPED_TRACE("ring " + std::to_string(k));
        for (int dy = -3; dy <= 3; ++dy) {
            EXPECT_EQ(canvas.pixel(x, y + dy), kPoint);
            EXPECT_EQ(canvas.pixel(x + dy, y), kPoint);
        }
        EXPECT_NE(canvas.pixel(x + 4, y), kPoint);
        EXPECT_NE(canvas.pixel(x, y - 4), kPoint);
    }
    // Between the points the line lies within a pixel of a + b·k.
    int onLine = 0;
    for (double k = 1.5; k < 10; k += 1) {
        const int x = s.column(k);
        const int y = s.row(fit.intercept.toDouble() + fit.slope.toDouble() * k);
        for (int dy = -1; dy <= 1; ++dy) {
            onLine += canvas.pixel(x, y + dy) == kLine;
        }
    }
    EXPECT_GE(onLine, 9);
    // The axes: along the bottom and up the left of the frame, black.
    for (int x = s.left; x <= s.right; ++x) {
        if (canvas.pixel(x, s.bottom) != kPoint && canvas.pixel(x, s.bottom) != kLine) {
            EXPECT_EQ(canvas.pixel(x, s.bottom), runtime::clBlack) << x;
        }
    }
    for (int y = s.top; y <= s.bottom; ++y) {
        EXPECT_EQ(canvas.pixel(s.left, y), runtime::clBlack) << y;
    }
    for (int x = 0; x < kPlotWidth; ++x) {
        EXPECT_EQ(canvas.pixel(x, 0), 0xFFFFFFu);
        EXPECT_EQ(canvas.pixel(x, kPlotHeight - 1), 0xFFFFFFu);
    }

    // Labels: 1 … 10 under the ticks, 0 … 4 by halves beside them, and the two titles.
    ASSERT_EQ(labels.size(), 10u + 9u + 2u);
    std::set<std::string> texts;
    for (const PlotLabel& label : labels) {
        texts.insert(label.text);
        EXPECT_GE(label.x, 0);
        EXPECT_LT(label.x, kPlotWidth);
        EXPECT_GE(label.y, 0);
        EXPECT_LT(label.y, kPlotHeight);
    }
    EXPECT_EQ(texts, (std::set<std::string>{"0",   "0,5", "1", "1,5", "2",  "2,5", "3",
                                            "3,5", "4",   "1", "2",   "3",  "4",   "5",
                                            "6",   "7",   "8", "9",   "10", "k",   "D², мм²"}));
    const PlotLabel four{"4", s.left - 7, s.top, PlotLabel::Align::End, PlotLabel::Align::Centre};
    EXPECT_NE(std::find(labels.begin(), labels.end(), four), labels.end());
}

// The value axis rounds up to 1, 2, 2.5 or 5 times a power of ten, in at most 8 steps.
TEST(Plot, RoundScales) {
    const struct {
        double largest;
        double top;
        double step;
    } cases[] = {
        {3.61, 4, 0.5}, {0.4356, 0.5, 0.1}, {1, 1, 0.2},     {9.9, 10, 2},
        {0, 1, 0.2},    {250, 250, 50},     {1e6, 1e6, 2e5}, {0.0012, 0.0012, 0.0002},
    };
    for (const auto& c : cases) {
        RingFit fit;
        fit.squares[9] = c.largest;
        const PlotScale s = plotScale(fit);
        EXPECT_DOUBLE_EQ(s.topValue, c.top) << c.largest;
        EXPECT_DOUBLE_EQ(s.step, c.step) << c.largest;
    }
}

// Readings that make no sense still give a plot inside its canvas: a line far outside the
// frame is cut to it or left out.
TEST(Plot, WildReadingsStayInTheFrame) {
    std::array<std::string, 10> text = {"0", "0", "0", "0", "0", "0", "0", "0", "0", "2000"};
    const RingFit fit = fitRings(text, "176", ',');
    runtime::Canvas canvas(kPlotWidth, kPlotHeight);
    drawPlot(canvas, fit, ',');
    const PlotScale s = plotScale(fit);
    for (int y = 0; y < kPlotHeight; ++y) {
        for (int x = 0; x < kPlotWidth; ++x) {
            if (y < s.top - 4 || y > s.bottom + 8 || x < s.left - 8 || x > s.right + 4) {
                EXPECT_EQ(canvas.pixel(x, y), 0xFFFFFFu) << x << "," << y;
            }
        }
    }
}

}  // namespace
}  // namespace practice
