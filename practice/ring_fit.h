#pragma once

#include <array>
#include <string>
#include <vector>

#include "forms/form.h"
#include "runtime/canvas.h"
#include "runtime/extended.h"

namespace practice {

// The straight line through D_k² against k for all ten rings by least squares. With
// D_k² = 4·k·λ·R the slope gives λ = slope / (4R): D in mm and R in mm give the slope in mm²
// per ring and λ in mm, shown in nm.
struct RingFit {
    std::array<runtime::Extended, 10> squares;  // D_k², mm², ring 1 first
    runtime::Extended slope;                    // mm² per ring
    runtime::Extended intercept;                // mm²
    double Lambda = 0;                          // nm, rounded to hundredths
};

// The fit of the completed table's diameters (column 3, ring 1 first) with the lens radius;
// every step checked extended arithmetic, so every platform gives the same digits. Throws
// runtime::Error for a diameter or lens radius that is no number, or a lens radius of 0.
RingFit fitRings(const std::array<std::string, 10>& diameterText, const std::string& lensText,
                 char separator);

// The line beside the plot: "λ = наклон / (4R) = 496,45 нм; результат программы: 511,66±0,22".
std::string fitText(const RingFit& fit, const std::string& resultLine, char separator,
                    forms::Language language = forms::Language::Russian);

// The plot's canvas: white, with the axes, the points and the line drawn, and room left for
// the labels, which the front ends draw in the program's typefaces where the plot says.
constexpr int kPlotWidth = 480;
constexpr int kPlotHeight = 320;

// A label of the plot: its text with the point of its box that lies at (x, y).
struct PlotLabel {
    enum class Align { Start, Centre, End };
    std::string text;
    int x = 0;
    int y = 0;
    Align horizontal = Align::Start;  // Start: the box's left edge at x
    Align vertical = Align::Start;    // Start: the box's top at y
    friend bool operator==(const PlotLabel&, const PlotLabel&) = default;
};

// The geometry of a plot: k from 0 to 11 across, D² from 0 to a round top up. The points and
// the line's ends are mapped in IEEE double arithmetic, which gives the same pixels on every
// platform.
struct PlotScale {
    int left = 0, right = 0, top = 0, bottom = 0;  // the plot area's frame, in pixels
    double topValue = 1;                           // mm² at `top`
    double step = 1;                               // between the value axis's ticks
    int column(double k) const;
    int row(double value) const;
};
PlotScale plotScale(const RingFit& fit);

// Draws the plot onto a kPlotWidth × kPlotHeight canvas and returns its labels: the ring
// numbers under the axis, the values beside the other, and the two axis titles.
std::vector<PlotLabel> drawPlot(runtime::Canvas& canvas, const RingFit& fit, char separator,
                                forms::Language language = forms::Language::Russian);

}  // namespace practice
