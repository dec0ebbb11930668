#include "measurement/evaluation.h"

#include "platform/checked.h"
#include "platform/numtext.h"

namespace measurement {

using platform::Add;
using platform::Divide;
using platform::Extended;
using platform::Multiply;
using platform::SquareRoot;
using platform::StoreDouble;
using platform::Subtract;

namespace {

// The constants of the evaluation are held in extended precision: 1/12, 1/3 and 1/6 to the
// full 64-bit mantissa, and the confidence coefficient as the extended value nearest 2.97.
// (The double nearest 2.97 gives the same stored RandErr for the worked example 511,66±0,22.)
// As raw fields: 4/3 = 1.0101…₂ rounds up to the significand AAAA AAAA AAAA AAAB, scaled by
// 2^-4, 2^-2 and 2^-3; 2.97 = 1.485 · 2^1 rounds up to BE14 7AE1 47AE 147B.
constexpr Extended oneTwelfth = Extended::fromFields(false, 0x3FFB, 0xAAAAAAAAAAAAAAABu);
constexpr Extended oneThird = Extended::fromFields(false, 0x3FFD, 0xAAAAAAAAAAAAAAABu);
constexpr Extended oneSixth = Extended::fromFields(false, 0x3FFC, 0xAAAAAAAAAAAAAAABu);
constexpr Extended confidenceCoefficient = Extended::fromFields(false, 0x4000, 0xBE147AE147AE147Bu);

Extended square(Extended x) {
    return Multiply(x, x);
}

// (D4 − Dk) × (D4 + Dk) is stored before it is scaled, as each estimate is kept in a double.
double estimate(double d4, double dk, Extended scale) {
    const double product = StoreDouble(Multiply(Subtract(d4, dk), Add(d4, dk)));
    return StoreDouble(Multiply(product, scale));
}

}  // namespace

double roundToHundredths(double value) {
    // The double nearest 0.01 lies slightly above it, so a value that reads as ending in 5 in
    // the third place may round either way (0.125 gives 0.12, 0.135 gives 0.14).
    constexpr double factor = 0.01;
    const Extended quotient = platform::RoundHalfEven(Divide(value, factor));
    return StoreDouble(Multiply(quotient, factor));
}

std::string evaluateWavelength(const std::string diameterText[4], const std::string& lensText,
                               char separator, Evaluation& q) {
    // Ring 4 first: every estimate pairs it with one of the inner rings.
    q.D4 = StoreDouble(platform::StrToFloat(diameterText[3], separator));
    q.D1 = StoreDouble(platform::StrToFloat(diameterText[0], separator));
    q.D2 = StoreDouble(platform::StrToFloat(diameterText[1], separator));
    q.D3 = StoreDouble(platform::StrToFloat(diameterText[2], separator));

    // λ·R = (D4² − Dk²) / (4·(4 − k)) for k = 1, 2, 3.
    q.Est1 = estimate(q.D4, q.D1, oneTwelfth);
    q.Est2 = estimate(q.D4, q.D2, 0.125);
    q.Est3 = estimate(q.D4, q.D3, 0.25);
    q.EstMean = StoreDouble(Multiply(Add(Add(q.Est1, q.Est2), q.Est3), oneThird));

    q.LensR = StoreDouble(platform::StrToFloat(lensText, separator));
    q.Lambda = StoreDouble(Divide(q.EstMean, q.LensR));

    q.SumSq = StoreDouble(
        Add(Add(square(Subtract(q.Est1, q.EstMean)), square(Subtract(q.Est2, q.EstMean))),
            square(Subtract(q.Est3, q.EstMean))));
    // The standard error of the mean of n = 3 estimates: divisor n·(n − 1) = 6.
    q.StdErr = StoreDouble(SquareRoot(Multiply(q.SumSq, oneSixth)));
    q.RandErr = StoreDouble(Multiply(confidenceCoefficient, q.StdErr));

    // The random part relative to the mean, and 0.5 over the difference D4 − Est1.
    const Extended randomPart = Divide(q.RandErr, q.EstMean);
    const Extended readingPart = Divide(0.5, Subtract(q.D4, q.Est1));
    q.RelErr = StoreDouble(SquareRoot(Add(square(randomPart), square(readingPart))));
    q.LambdaErr = StoreDouble(Multiply(q.RelErr, q.Lambda));

    // The wavelength in nanometres; its error by 1000 only, in micrometres beside it (the line
    // carries no unit).
    q.Lambda = StoreDouble(Multiply(q.Lambda, 1000000.0));
    q.LambdaErr = StoreDouble(Multiply(q.LambdaErr, 1000.0));
    q.Lambda = roundToHundredths(q.Lambda);
    q.LambdaErr = roundToHundredths(q.LambdaErr);

    return platform::FloatToStr(q.Lambda, separator) + "\u00B1" +
           platform::FloatToStr(q.LambdaErr, separator);
}

}  // namespace measurement
