/*
 * Fits a least-squares line to the squared ring diameters, derives the wavelength from its slope
 * and draws the squares and the line as a plot. fitRings works on the table's texts in extended
 * arithmetic and returns a RingFit, which fitText and drawPlot only read. drawPlot takes its
 * geometry from plotScale, where roundScale adapts the value axis to the largest square, and draws
 * axes, line and points in that order, so that the points lie on top. The labels are not drawn but
 * returned with their positions.
 */
#include "practice/ring_fit.h"

#include <cmath>

#include "forms/Mainmodule.h"
#include "measurement/evaluation.h"
#include "practice/texts.h"
#include "runtime/checked.h"
#include "runtime/numtext.h"

namespace practice {

using runtime::add;
using runtime::divide;
using runtime::Extended;
using runtime::multiply;
using runtime::subtract;

namespace {

constexpr int kRingCount = 10;
constexpr double kMeanRing = 5.5;     // (1 + … + 10) / 10
// 2 · (20.25 + 12.25 + 6.25 + 2.25 + 0.25) = 82.5. This and the mean hold for exactly ten rings
// and have to change with kRingCount.
constexpr double kRingSpread = 82.5;  // Σ (k − 5.5)²

constexpr runtime::Color kWhite = 0xFFFFFF;
constexpr runtime::Color kGrid = 0xDDDDDD;
constexpr runtime::Color kLine = 0xC04000;   // blue
constexpr runtime::Color kPoint = 0x000080;  // the field's maroon
constexpr int kPointRadius = 3;
constexpr int kTick = 4;

// The frame: room on the left for the values, below for the ring numbers and the title.
constexpr int kLeft = 60;
constexpr int kColumnsPerRing = 36;  // k = 0 … 11 across 396 pixels
constexpr int kTop = 28;
constexpr int kBottom = 264;

// The value axis's top: the least of 1, 2, 2.5 and 5 times a power of ten times a whole count
// of ticks (up to 8) that reaches the largest value. Powers of ten by repeated multiplication
// or division, the same on every platform.
void roundScale(double largest, double& topValue, double& step) {
    // Written as a negation so that NaN lands here too; the axis then runs from 0 to 1 in five
    // steps.
    if (!(largest > 0) || !std::isfinite(largest)) {
        topValue = 1;
        step = 0.2;
        return;
    }
    // After both loops power is the largest power of ten not above largest / 8. For 3.61 that
    // bound is 0.45125 and power is 0.1; steps of 0.1, 0.2 and 0.25 would need 37, 19 and 15
    // ticks, 0.5 needs 8, so step becomes 0.5 and topValue 4.
    double power = 1;
    while (power * 10 <= largest / 8) {
        power *= 10;
    }
    while (power > largest / 8) {
        power /= 10;
    }
    for (const double unit : {1.0, 2.0, 2.5, 5.0, 10.0}) {
        const double candidate = unit * power;
        const double ticks = std::ceil(largest / candidate);
        if (ticks <= 8) {
            step = candidate;
            topValue = ticks * candidate;
            return;
        }
    }
    step = 10 * power;
    topValue = std::ceil(largest / step) * step;
}

int nearest(double value) {
    return static_cast<int>(std::floor(value + 0.5));
}

}  // namespace

RingFit fitRings(const std::array<std::string, 10>& diameterText, const std::string& lensText,
                 char separator) {
    RingFit fit;
    Extended sum;
    Extended weighted;  // Σ (k − 5.5)·D_k²
    for (int k = 1; k <= kRingCount; ++k) {
        const Extended d = runtime::StrToFloat(diameterText[k - 1], separator);
        fit.squares[k - 1] = multiply(d, d);
        sum = add(sum, fit.squares[k - 1]);
        // The deviations k − 5.5 add up to 0, so the mean of the squares need not be subtracted
        // from each square first.
        weighted = add(weighted, multiply(k - kMeanRing, fit.squares[k - 1]));
    }
    fit.slope = divide(weighted, kRingSpread);
    // A least-squares line passes through the point of the means, here k = 5.5 and the average
    // square.
    fit.intercept = subtract(divide(sum, 10.0), multiply(fit.slope, kMeanRing));
    const Extended lens = runtime::StrToFloat(lensText, separator);
    const Extended lambdaMm = divide(fit.slope, multiply(4.0, lens));
    fit.Lambda =
        measurement::roundToHundredths(runtime::storeDouble(multiply(lambdaMm, 1000000.0)));
    return fit;
}

std::string fitText(const RingFit& fit, const std::string& resultLine, char separator,
                    forms::Language language) {
    return layoutText(forms::Form1::texts::practiceFit, language,
                      {runtime::FloatToStr(fit.Lambda, separator), resultLine});
}

int PlotScale::column(double k) const {
    return nearest(left + k * kColumnsPerRing);
}

int PlotScale::row(double value) const {
    // Rows grow downwards while values grow upwards, hence the subtraction: with topValue 4, a
    // value of 3.61 lies 212.99 pixels above row 264, at row 51.
    return nearest(bottom - value / topValue * (bottom - top));
}

PlotScale plotScale(const RingFit& fit) {
    PlotScale scale;
    scale.left = kLeft;
    scale.right = kLeft + 11 * kColumnsPerRing;
    scale.top = kTop;
    scale.bottom = kBottom;
    double largest = 0;
    for (const Extended& square : fit.squares) {
        const double value = square.toDouble();
        if (value > largest) {
            largest = value;
        }
    }
    roundScale(largest, scale.topValue, scale.step);
    return scale;
}

std::vector<PlotLabel> drawPlot(runtime::Canvas& canvas, const RingFit& fit, char separator,
                                forms::Language language) {
    const PlotScale s = plotScale(fit);
    using Align = PlotLabel::Align;
    std::vector<PlotLabel> labels;

    canvas.clear(kWhite);
    canvas.setBrushStyle(runtime::BrushStyle::Clear);

    // The value axis: a grid line and a label at every tick.
    const int ticks = nearest(s.topValue / s.step);
    for (int i = 0; i <= ticks; ++i) {
        const double value = i * s.step;
        const int y = s.row(value);
        canvas.setPenColor(i == 0 ? runtime::clBlack : kGrid);
        canvas.moveTo(s.left, y);
        canvas.lineTo(s.right + 1, y);
        canvas.setPenColor(runtime::clBlack);
        canvas.moveTo(s.left - kTick, y);
        canvas.lineTo(s.left, y);
        labels.push_back({runtime::FloatToStr(value, separator), s.left - kTick - 3, y, Align::End,
                          Align::Centre});
    }
    canvas.moveTo(s.left, s.bottom);
    canvas.lineTo(s.left, s.top - 1);

    // The ring numbers.
    for (int k = 1; k <= kRingCount; ++k) {
        const int x = s.column(k);
        canvas.moveTo(x, s.bottom + 1);
        canvas.lineTo(x, s.bottom + 1 + kTick);
        labels.push_back(
            {runtime::IntToStr(k), x, s.bottom + kTick + 3, Align::Centre, Align::Start});
    }
    labels.push_back({"k", s.right, s.bottom + kTick + 3, Align::End, Align::Start});
    labels.push_back({layoutText(forms::Form1::texts::practicePlotAxis, language),
                      s.left - kTick - 3, s.top - 10, Align::Start, Align::End});

    // The line from k = 0.5 to 10.5, cut where it leaves the frame's values 0 … top.
    const double a = fit.intercept.toDouble();
    const double b = fit.slope.toDouble();
    double k0 = 0.5;
    double k1 = 10.5;
    if (b != 0 && std::isfinite(a) && std::isfinite(b)) {
        // Where the line crosses the bottom and the top of the frame; a falling line meets the top
        // first. With a = −0.4, b = 0.4 and topValue 4 the crossings are at 1 and 11, so the line
        // is drawn from k = 1 to 10.5.
        const double atZero = -a / b;
        const double atTop = (s.topValue - a) / b;
        const double low = b > 0 ? atZero : atTop;
        const double high = b > 0 ? atTop : atZero;
        k0 = low > k0 ? low : k0;
        k1 = high < k1 ? high : k1;
    } else if (!(a >= 0 && a <= s.topValue)) {
        k1 = k0 - 1;  // a level line outside the frame: none
    }
    // Also false when a sloping line misses the frame altogether between 0.5 and 10.5; then no
    // line is drawn.
    if (k0 <= k1) {
        canvas.setPenColor(kLine);
        canvas.moveTo(s.column(k0), s.row(a + b * k0));
        canvas.lineTo(s.column(k1), s.row(a + b * k1));
    }

    // The points over it.
    canvas.setBrushColor(kPoint);
    canvas.setPenColor(kPoint);
    for (int k = 1; k <= kRingCount; ++k) {
        const int x = s.column(k);
        const int y = s.row(fit.squares[k - 1].toDouble());
        canvas.ellipse(x - kPointRadius, y - kPointRadius, x + kPointRadius + 1,
                       y + kPointRadius + 1);
    }
    return labels;
}

}  // namespace practice
