#pragma once

#include <array>
#include <string>

namespace measurement {

// The quantities of one evaluation, each stored as a double. Each pair (ring 4, ring k)
// estimates λ·R = (D4² − Dk²) / (4·(4 − k)); λ is their mean divided by R.
struct Evaluation {
    double D1 = 0, D2 = 0, D3 = 0, D4 = 0;
    double LensR = 0;
    double Est1 = 0, Est2 = 0, Est3 = 0;
    double EstMean = 0;
    double SumSq = 0;
    double StdErr = 0;
    double RandErr = 0;
    double RelErr = 0;
    double Lambda = 0;
    double LambdaErr = 0;
};

// Evaluates the diameters of rings 1..4 (texts of the table's column 3) and the lens radius
// text, filling `quantities` step by step; returns the result line "Lambda±LambdaErr". Throws
// runtime::Error at the step that fails, leaving the quantities computed before it.
std::string evaluateWavelength(const std::array<std::string, 4>& diameterText,
                               const std::string& lensText, char separator, Evaluation& quantities);

// Two decimal places: the quotient by the double nearest 0.01, taken in extended precision,
// rounded ties-to-even, multiplied back and stored as a double.
double roundToHundredths(double value);

}  // namespace measurement
