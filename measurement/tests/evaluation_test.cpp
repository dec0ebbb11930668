/*
 * Checks evaluateWavelength and roundToHundredths against fixed numbers, with exact comparison of
 * doubles nearly everywhere. A worked example pins each stored quantity, one table of cases pins
 * the text of the result line, and a second table pins the failures. For a failure the quantities
 * are first filled with a marker value, so that after the exception the test can count how far the
 * evaluation got. That count relies on kWriteOrder matching the order in which evaluateWavelength
 * stores its results.
 */
#include "measurement/evaluation.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <ostream>
#include <string>

#include "runtime/error.h"
#include "testsupport/worked_exercise.h"

namespace measurement {
namespace {

// The quantities in the order the evaluation writes them.
constexpr std::array<double Evaluation::*, 15> kWriteOrder = {
    &Evaluation::D4,      &Evaluation::D1,     &Evaluation::D2,       &Evaluation::D3,
    &Evaluation::Est1,    &Evaluation::Est2,   &Evaluation::Est3,     &Evaluation::EstMean,
    &Evaluation::LensR,   &Evaluation::Lambda, &Evaluation::SumSq,    &Evaluation::StdErr,
    &Evaluation::RandErr, &Evaluation::RelErr, &Evaluation::LambdaErr};
// Runs parallel to kWriteOrder: the failure test indexes both with the same i and takes its bound
// from kWriteOrder. A quantity added to one must be added to the other at the same place, since a
// shorter list of names would be read past its end.
constexpr const char* kWriteOrderNames[] = {"D4",    "D1",     "D2",      "D3",     "Est1",
                                            "Est2",  "Est3",   "EstMean", "LensR",  "Lambda",
                                            "SumSq", "StdErr", "RandErr", "RelErr", "LambdaErr"};

// A value no step produces, so that an untouched quantity can be told from a written one.
constexpr double kUntouched = -7777.0;

// Writes through the member pointers, so only the quantities listed in kWriteOrder receive the
// marker.
Evaluation untouchedQuantities() {
    Evaluation q;
    for (auto member : kWriteOrder) {
        q.*member = kUntouched;
    }
    return q;
}

namespace worked = testsupport::worked;

// Rings 1 to 4 of the method's worked example.
const std::array<std::string, 4> kWorkedExample = {worked::kDiameters[0], worked::kDiameters[1],
                                                   worked::kDiameters[2], worked::kDiameters[3]};

// EXPECT_EQ compares doubles without tolerance, so a change in the order or the precision of an
// intermediate step can fail this test even when the printed line stays the same.
TEST(EvaluateWavelength, WorkedExampleKeepsEveryQuantityAsADouble) {
    Evaluation q = untouchedQuantities();
    const std::string line = evaluateWavelength(kWorkedExample, worked::kLensRadius, ',', q);

    EXPECT_EQ(line, worked::kResult);
    EXPECT_EQ(q.D1, 0.66);
    EXPECT_EQ(q.D2, 0.9);
    EXPECT_EQ(q.D3, 1.09);
    EXPECT_EQ(q.D4, 1.24);
    EXPECT_EQ(q.LensR, 176.0);
    // Exact doubles: each product is stored before it is scaled, and the diameters are doubles,
    // which puts Est3 below 0.087375.
    EXPECT_EQ(q.Est1, 0.09183333333333332);
    // (1.24² − 0.9²) / 8 = 0.7276 / 8 = 0.09095, less the last-digit error of the stored doubles.
    EXPECT_EQ(q.Est2, 0.09094999999999999);
    EXPECT_EQ(q.Est3, 0.08737499999999995);
    EXPECT_EQ(q.EstMean, 0.09005277777777776);
    EXPECT_EQ(q.SumSq, 1.1145879629629824e-05);
    // The square root of SumSq / 6, where 6 is 3 × 2 for three estimates: 1.11459e-5 / 6 =
    // 1.85765e-6, whose root is 0.00136296.
    EXPECT_EQ(q.StdErr, 0.0013629551001182335);
    EXPECT_EQ(q.RandErr, 0.004047976647351154);
    EXPECT_EQ(q.RelErr, 0.4377906931540381);
    // Before rounding the wavelength is 511.6635… nm.
    EXPECT_NEAR(q.EstMean / q.LensR * 1e6, 511.6635, 1e-4);
    EXPECT_EQ(q.Lambda, 511.66);
    // RelErr is in thousandths here: 0.43779 × 511.6635 / 1000 = 0.2240, which rounds to 0.22.
    EXPECT_EQ(q.LambdaErr, 0.22);
}

// (D4 − D1) × (D4 + D1) goes through a double before the scaling by 1/12: for 0,08 and 0,01
// that gives the double nearest 0.000525, scaling the extended product gives the one above.
TEST(EvaluateWavelength, FirstProductIsStoredBeforeItIsScaled) {
    // Only rings 1 and 4 enter Est1: (0.08² − 0.01²) / 12 = 0.0063 / 12 = 0.000525. Rings 2 and 3
    // can therefore be zero.
    const std::array<std::string, 4> diameters = {"0,01", "0", "0", "0,08"};
    Evaluation q;
    evaluateWavelength(diameters, "176", ',', q);
    EXPECT_EQ(q.Est1, 0.000525);
}

struct SuccessCase {
    const char* name;
    std::array<std::string, 4> diameters;
    std::string lens;
    // The decimal separator serves both ways: the diameters and the lens text are read with it,
    // and the result line is written with it.
    char separator;
    std::string line;
};

// GoogleTest finds this overload by argument-dependent lookup. Without it a failing case would be
// printed as the raw bytes of the struct.
void PrintTo(const SuccessCase& c, std::ostream* os) {
    *os << c.name;
}

class EvaluationSucceeds : public ::testing::TestWithParam<SuccessCase> {};

TEST_P(EvaluationSucceeds, WritesTheResultLine) {
    const SuccessCase& c = GetParam();
    Evaluation q;
    EXPECT_EQ(evaluateWavelength(c.diameters, c.lens, c.separator, q), c.line);
}

// The wavelength goes inversely with the lens radius, so 176.5 in place of 176 gives 511.6635 ×
// 176 / 176.5 = 510.214, shown as 510.21. Blanks around a number are accepted; a blank inside one
// is among the failures below.
INSTANTIATE_TEST_SUITE_P(
    Cases, EvaluationSucceeds,
    ::testing::Values(SuccessCase{"WorkedExample", kWorkedExample, "176", ',', worked::kResult},
                      SuccessCase{"PointLocale",
                                  {"0.66", "0.9", "1.09", "1.24"},
                                  "176",
                                  '.',
                                  "511.66\u00B1"
                                  "0.22"},
                      SuccessCase{"LensWithFractionInCommaLocale", kWorkedExample, "176,5", ',',
                                  "510,21\u00B1"
                                  "0,22"},
                      SuccessCase{"LensWithFractionInPointLocale",
                                  {"0.66", "0.9", "1.09", "1.24"},
                                  "176.5",
                                  '.',
                                  "510.21\u00B1"
                                  "0.22"},
                      SuccessCase{"LensWithBlanksAndExponent", kWorkedExample, " 1,76E2 ", ',',
                                  worked::kResult},
                      SuccessCase{"DiametersInExponentForm",
                                  {"6,6E-1", "9E-1", "1,09", "124e-2"},
                                  "176",
                                  ',',
                                  worked::kResult}),
    [](const auto& info) { return std::string(info.param.name); });

struct FailureCase {
    const char* name;
    std::array<std::string, 4> diameters;
    std::string lens;
    char separator;
    std::string message;
    // How many quantities, in the order of kWriteOrder, were stored before the failure.
    std::size_t written;
};

void PrintTo(const FailureCase& c, std::ostream* os) {
    *os << c.name;
}

class EvaluationFails : public ::testing::TestWithParam<FailureCase> {};

TEST_P(EvaluationFails, StopsWhereItFailsAndKeepsWhatWasDone) {
    const FailureCase& c = GetParam();
    Evaluation q = untouchedQuantities();
    // Stays empty when the call throws, because the assignment is then never reached. This is how
    // a missing exception is noticed, as the message is compared only inside the handler.
    std::optional<std::string> line;
    try {
        line = evaluateWavelength(c.diameters, c.lens, c.separator, q);
    } catch (const runtime::Error& e) {
        EXPECT_EQ(e.message(), c.message);
    }
    // The streamed text is evaluated only if the expectation fails, that is, when line holds a
    // value, so the dereference never meets an empty optional.
    EXPECT_FALSE(line.has_value()) << "no failure; the line was " << *line;
    for (std::size_t i = 0; i < kWriteOrder.size(); ++i) {
        SCOPED_TRACE(kWriteOrderNames[i]);
        // With written = 9, indexes 0 to 8 (D4 to LensR) must have changed, and Lambda and
        // everything after it must still hold the marker.
        if (i < c.written) {
            EXPECT_NE(q.*kWriteOrder[i], kUntouched);
        } else {
            EXPECT_EQ(q.*kWriteOrder[i], kUntouched);
        }
    }
}

// Begins with a blank because each case puts the rejected text, in single quotes, in front of it.
const std::string kNotAFloat = " is not a valid floating point value";
const std::string kDivisionByZero = "Floating point division by zero";
// Reported for 0 / 0, whereas a nonzero value over 0 gives kDivisionByZero. The two cases with
// lens "0" differ only in whether the mean is zero.
const std::string kInvalidOperation = "Invalid floating point operation";
const std::string kOverflow = "Floating point overflow";

// The counts follow from kWriteOrder: 8 means the lens text failed, 9 the division by the lens, 13
// the step for RelErr. For overflow, 1E200 squared is 1E400, beyond a double, so Est1 is never
// stored and the count is 4. With lens 1E-305 the wavelength is about 9E303 mm and still fits, but
// a million times that does not, so all 15 are stored before the failure.
INSTANTIATE_TEST_SUITE_P(
    Cases, EvaluationFails,
    ::testing::Values(
        // Ring 4 is read first, so its text is the one reported.
        FailureCase{"Ring4WithPointInCommaLocale",
                    {"x", "0,9", "1,09", "1.24"},
                    "176",
                    ',',
                    "'1.24'" + kNotAFloat,
                    0},
        FailureCase{"Ring1AfterRing4",
                    {"0,6 6", "0,9", "1,09", "1,24"},
                    "176",
                    ',',
                    "'0,6 6'" + kNotAFloat,
                    1},
        FailureCase{"Ring3Empty", {"0,66", "0,9", "", "1,24"}, "176", ',', "''" + kNotAFloat, 3},
        FailureCase{"Ring2WithCommaInPointLocale",
                    {"0.66", "0,9", "1.09", "1.24"},
                    "176",
                    '.',
                    "'0,9'" + kNotAFloat,
                    2},
        FailureCase{"LensWithPointInCommaLocale", kWorkedExample, "176.5", ',',
                    "'176.5'" + kNotAFloat, 8},
        FailureCase{"LensEmpty", kWorkedExample, "", ',', "''" + kNotAFloat, 8},
        FailureCase{"LensZero", kWorkedExample, "0", ',', kDivisionByZero, 9},
        FailureCase{"LensZeroAndMeanZero", {"1", "1", "1", "1"}, "0", ',', kInvalidOperation, 9},
        // Twenty readings without moving the micrometer: every diameter 0.
        FailureCase{"AllDiametersZero", {"0", "0", "0", "0"}, "176", ',', kInvalidOperation, 13},
        FailureCase{"AllDiametersEqual",
                    {"1,24", "1,24", "1,24", "1,24"},
                    "176",
                    ',',
                    kInvalidOperation,
                    13},
        // Est1 = 0, Est2 = -2, Est3 = 2: the mean is 0 but the spread is not.
        FailureCase{"MeanZeroWithSpread", {"3", "5", "1", "3"}, "176", ',', kDivisionByZero, 13},
        // D4 = 16 and D1 = 8 give Est1 = 192 / 12 = 16 = D4.
        FailureCase{
            "Ring4EqualsFirstEstimate", {"8", "8", "8", "16"}, "176", ',', kDivisionByZero, 13},
        FailureCase{
            "Ring4BeyondDouble", {"0,66", "0,9", "1,09", "1E400"}, "176", ',', kOverflow, 0},
        FailureCase{"LensBeyondDouble", kWorkedExample, "-1E309", ',', kOverflow, 8},
        FailureCase{"FirstProductOverflows", {"0", "0", "0", "1E200"}, "176", ',', kOverflow, 4},
        FailureCase{"LambdaOverflows", {"0", "0", "0", "1E150"}, "1E-200", ',', kOverflow, 9},
        FailureCase{"SumOfSquaresOverflows", {"0", "0", "0", "1E153"}, "1", ',', kOverflow, 10},
        // Everything is stored in millimetres; the scaling to nanometres leaves the double.
        FailureCase{"NanometresOverflow", kWorkedExample, "1E-305", ',', kOverflow, 15}),
    [](const auto& info) { return std::string(info.param.name); });

// The quotient has to be wider than a double. 0.125 / 0.01 falls just below 12.5 and gives 0.12,
// while 0.025 / 0.01 falls just above 2.5 and gives 0.03. Rounded to doubles, both would become
// exact ties, and neither ties-to-even nor ties-away-from-zero would give both results.
TEST(RoundToHundredths, TiesFallAsTheFactorAboveOneHundredthMakesThem) {
    struct Case {
        double value;
        double rounded;
    };
    // The double nearest 0.01 is slightly above it: the quotient of a value that reads as
    // ending in 5 lands just below or just above the tie.
    const Case cases[] = {
        {0.125, 0.12},
        {0.135, 0.14},
        {0.115, 0.12},
        {0.145, 0.14},
        {0.005, 0.0},
        {0.015, 0.01},
        {0.025, 0.03},
        {1.005, 1.0},
        {2.675, 2.67},
        {-0.125, -0.12},
        {-0.135, -0.14},
        {0.5, 0.5},
        {511.66351010101005, 511.66},
        {0.22400152274874935, 0.22},
        {0.0, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        // Positive and negative zero compare equal here, so the sign of a zero result is not
        // checked.
        EXPECT_EQ(roundToHundredths(c.value), c.rounded);
    }
}

}  // namespace
}  // namespace measurement
