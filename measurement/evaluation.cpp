#include "measurement/evaluation.h"

#include "runtime/checked.h"
#include "runtime/numtext.h"

namespace measurement {

using runtime::add;
using runtime::divide;
using runtime::Extended;
using runtime::multiply;
using runtime::squareRoot;
using runtime::storeDouble;
using runtime::subtract;

namespace {

// The constants of the evaluation are held in extended precision: 1/12, 1/3 and 1/6 to the
// full 64-bit mantissa, and the confidence coefficient as the extended value nearest 2.97.
// (The double nearest 2.97 gives the same stored RandErr for the worked example 511,66±0,22.)
// As raw fields: 4/3 = 1.0101…₂ rounds up to the significand AAAA AAAA AAAA AAAB, scaled by
// 2^-4, 2^-2 and 2^-3; 2.97 = 1.485 · 2^1 rounds up to BE14 7AE1 47AE 147B.
constexpr Extended kOneTwelfth = Extended::fromFields(false, 0x3FFB, 0xAAAAAAAAAAAAAAABu);
constexpr Extended kOneThird = Extended::fromFields(false, 0x3FFD, 0xAAAAAAAAAAAAAAABu);
constexpr Extended kOneSixth = Extended::fromFields(false, 0x3FFC, 0xAAAAAAAAAAAAAAABu);
constexpr Extended kConfidenceCoefficient =
    Extended::fromFields(false, 0x4000, 0xBE147AE147AE147Bu);

Extended square(Extended x) {
    return multiply(x, x);
}

// (D4 − Dk) × (D4 + Dk) is stored before it is scaled, as each estimate is kept in a double.
double estimate(double d4, double dk, Extended scale) {
    const double product = storeDouble(multiply(subtract(d4, dk), add(d4, dk)));
    return storeDouble(multiply(product, scale));
}

}  // namespace

double roundToHundredths(double value) {
    // The double nearest 0.01 lies slightly above it, so a value that reads as ending in 5 in
    // the third place may round either way (0.125 gives 0.12, 0.135 gives 0.14).
    constexpr double kHundredth = 0.01;
    const Extended quotient = runtime::roundHalfEven(divide(value, kHundredth));
    return storeDouble(multiply(quotient, kHundredth));
}

std::string evaluateWavelength(const std::array<std::string, 4>& diameterText,
                               const std::string& lensText, char separator,
                               Evaluation& quantities) {
    // Ring 4 first: every estimate pairs it with one of the inner rings.
    quantities.D4 = storeDouble(runtime::StrToFloat(diameterText[3], separator));
    quantities.D1 = storeDouble(runtime::StrToFloat(diameterText[0], separator));
    quantities.D2 = storeDouble(runtime::StrToFloat(diameterText[1], separator));
    quantities.D3 = storeDouble(runtime::StrToFloat(diameterText[2], separator));

    // λ·R = (D4² − Dk²) / (4·(4 − k)) for k = 1, 2, 3.
    quantities.Est1 = estimate(quantities.D4, quantities.D1, kOneTwelfth);
    quantities.Est2 = estimate(quantities.D4, quantities.D2, 0.125);
    quantities.Est3 = estimate(quantities.D4, quantities.D3, 0.25);
    quantities.EstMean = storeDouble(
        multiply(add(add(quantities.Est1, quantities.Est2), quantities.Est3), kOneThird));

    quantities.LensR = storeDouble(runtime::StrToFloat(lensText, separator));
    quantities.Lambda = storeDouble(divide(quantities.EstMean, quantities.LensR));

    quantities.SumSq = storeDouble(add(add(square(subtract(quantities.Est1, quantities.EstMean)),
                                           square(subtract(quantities.Est2, quantities.EstMean))),
                                       square(subtract(quantities.Est3, quantities.EstMean))));
    // The standard error of the mean of n = 3 estimates: divisor n·(n − 1) = 6.
    quantities.StdErr = storeDouble(squareRoot(multiply(quantities.SumSq, kOneSixth)));
    quantities.RandErr = storeDouble(multiply(kConfidenceCoefficient, quantities.StdErr));

    // The random part relative to the mean, and 0.5 over the difference D4 − Est1.
    const Extended randomPart = divide(quantities.RandErr, quantities.EstMean);
    const Extended readingPart = divide(0.5, subtract(quantities.D4, quantities.Est1));
    quantities.RelErr = storeDouble(squareRoot(add(square(randomPart), square(readingPart))));
    quantities.LambdaErr = storeDouble(multiply(quantities.RelErr, quantities.Lambda));

    // The wavelength in nanometres; its error by 1000 only, in micrometres beside it (the line
    // carries no unit).
    quantities.Lambda = storeDouble(multiply(quantities.Lambda, 1000000.0));
    quantities.LambdaErr = storeDouble(multiply(quantities.LambdaErr, 1000.0));
    quantities.Lambda = roundToHundredths(quantities.Lambda);
    quantities.LambdaErr = roundToHundredths(quantities.LambdaErr);

    return runtime::FloatToStr(quantities.Lambda, separator) + "\u00B1" +
           runtime::FloatToStr(quantities.LambdaErr, separator);
}

}  // namespace measurement
