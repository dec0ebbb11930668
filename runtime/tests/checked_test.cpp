/*
 * Runs the extended-precision operations on chosen bit patterns and compares the outcome with an
 * exact result or an error text. Operands are mostly built from their raw fields, because the
 * interesting ones differ in bits that a double cannot hold. Failing operations are wrapped in
 * functions and reported through failureOf, while successful ones are checked down to the sign of
 * zero. Conversion to double and rounding to a whole number have tables of their own.
 */
#include "runtime/checked.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <functional>
#include <limits>
#include <string>

#include "runtime/error.h"
#include "runtime/tests/helpers.h"

namespace runtime {
namespace {

using tests::bits;
using tests::failureOf;

const Extended kZero = 0.0;
const Extended kOne = 1.0;
const Extended kTwo = 2.0;
// The first field holds the sign in its top bit and the exponent plus 16383; the second is the
// significand with its leading 1 written out. So 0x3FFF with 0x8000000000000000 is 1.
const Extended kMax = bits(0x7FFE, 0xFFFFFFFFFFFFFFFF);
const Extended kMinNormal = bits(0x0001, 0x8000000000000000);
// An exponent field of 0 has the same scale as 1 but no leading 1, which makes this single unit
// 2^-16445.
const Extended kMinDenormal = bits(0x0000, 0x0000000000000001);
const Extended kInf = Extended::infinity();
const Extended kNaN = Extended::defaultNaN();

const char kInvalid[] = "Invalid floating point operation";
const char kZeroDivide[] = "Floating point division by zero";
const char kOverflow[] = "Floating point overflow";

TEST(CheckedArithmetic, ReportsEachError) {
    struct Case {
        const char* name;
        // Held as a function so that it runs inside failureOf; called while the table is being
        // built, the first error would end the test.
        std::function<void()> operation;
        const char* message;
    };
    // Zero over zero and infinity over infinity are invalid, whereas a nonzero finite number over
    // a zero of either sign is a division by zero. Overflow is judged after rounding, so a sum
    // just past the largest value counts only from the tie upwards.
    const Case cases[] = {
        {"0/0", [] { divide(kZero, kZero); }, kInvalid},
        {"1/0", [] { divide(kOne, kZero); }, kZeroDivide},
        {"-1/0", [] { divide(-kOne, kZero); }, kZeroDivide},
        {"1/-0", [] { divide(kOne, -kZero); }, kZeroDivide},
        {"max/0.5", [] { divide(kMax, 0.5); }, kOverflow},
        {"inf/inf", [] { divide(kInf, kInf); }, kInvalid},
        {"max+max", [] { add(kMax, kMax); }, kOverflow},
        {"-max-max", [] { subtract(-kMax, kMax); }, kOverflow},
        {"max*2", [] { multiply(kMax, kTwo); }, kOverflow},
        // Half a unit in the last place above the largest value ties to the even neighbour,
        // which is beyond the range.
        {"max+half ulp", [] { add(kMax, bits(0x7FBE, 0x8000000000000000)); }, kOverflow},
        {"inf-inf", [] { subtract(kInf, kInf); }, kInvalid},
        {"inf+-inf", [] { add(kInf, -kInf); }, kInvalid},
        {"0*inf", [] { multiply(kZero, kInf); }, kInvalid},
        {"nan+1", [] { add(kNaN, kOne); }, kInvalid},
        {"1*nan", [] { multiply(kOne, kNaN); }, kInvalid},
        {"nan/1", [] { divide(kNaN, kOne); }, kInvalid},
        {"sqrt(-1)", [] { squareRoot(-kOne); }, kInvalid},
        {"sqrt(-denormal)", [] { squareRoot(-kMinDenormal); }, kInvalid},
        {"sqrt(nan)", [] { squareRoot(kNaN); }, kInvalid},
        {"store max", [] { storeDouble(kMax); }, kOverflow},
        {"store the tie above the largest double",
         [] { storeDouble(bits(0x43FE, 0xFFFFFFFFFFFFFC00)); }, kOverflow},
        {"store nan", [] { storeDouble(kNaN); }, kInvalid},
        {"round nan", [] { roundHalfEven(kNaN); }, kInvalid},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(failureOf(c.operation), c.message);
    }
}

// Results that a slip in the rounding, the alignment or the subnormal handling changes.
TEST(CheckedArithmetic, RoundsEachResultOnceToNearestEven) {
    struct Case {
        const char* name;
        // Already computed when the table is built, as none of these operations may fail.
        Extended result;
        Extended expected;
    };
    const Extended onePlusUlp = bits(0x3FFF, 0x8000000000000001);  // 1 + 2^-63
    const Extended halfUlp = bits(0x3FBF, 0x8000000000000000);     // 2^-64
    // Two cases worth tracing. For 26,85 - 25,97 the leading five bits cancel and the difference
    // is exact, so the operands' own rounding surfaces as the final C0. The root of 1 - 2^-64 is a
    // little below 1 - 2^-65, the midpoint between the operand and 1, and so rounds back to the
    // operand.
    const Case cases[] = {
        {"1 + 2^-64 ties down to even", add(kOne, halfUlp), kOne},
        {"1 + 2^-63 + 2^-64 ties up to even", add(onePlusUlp, halfUlp),
         bits(0x3FFF, 0x8000000000000002)},
        {"just above the tie", add(kOne, add(halfUlp, bits(0x3F87, 0x8000000000000000))),
         onePlusUlp},
        // 1 − (2^-65 + 2^-100): the far bit lost in aligning decides against the tie.
        {"sticky bit in a subtraction",
         subtract(kOne, add(bits(0x3FBE, 0x8000000000000000), bits(0x3F9B, 0x8000000000000000))),
         bits(0x3FFE, 0xFFFFFFFFFFFFFFFF)},
        {"total cancellation leaves the last bit", subtract(kOne, subtract(kOne, halfUlp)),
         halfUlp},
        {"x - x is +0", subtract(onePlusUlp, onePlusUlp), kZero},
        {"26,85 - 25,97",
         subtract(bits(0x4003, 0xD6CCCCCCCCCCCCCD), bits(0x4003, 0xCFC28F5C28F5C28F)),
         bits(0x3FFE, 0xE147AE147AE147C0)},
        // (2^32 + 1)² has 65 bits ending in 1: a tie, to even.
        {"product tie", multiply(4294967297.0, 4294967297.0), bits(0x403F, 0x8000000100000000)},
        {"1/3", divide(kOne, 3.0), bits(0x3FFD, 0xAAAAAAAAAAAAAAAB)},
        {"subnormal quotient", divide(kMinNormal, 3.0), bits(0x0000, 0x2AAAAAAAAAAAAAAB)},
        {"exact subnormal", multiply(kMinNormal, 0.5), bits(0x0000, 0x4000000000000000)},
        {"half the smallest denormal ties to 0", multiply(kMinDenormal, 0.5), kZero},
        {"1.5 denormal units tie to 2", multiply(kMinDenormal, 1.5), bits(0x0000, 2)},
        {"0.75 denormal units round to 1", multiply(kMinDenormal, 0.75), kMinDenormal},
        // 2^-16446 · (1 + 2^-64 − 2^-127): rounded to 64 bits first it would be exactly half
        // the smallest denormal and tie to 0; rounded once it is above the half.
        {"no double rounding into the subnormals",
         multiply(bits(0x0001, 0x8000000000000001), bits(0x3FBE, 0xFFFFFFFFFFFFFFFF)),
         kMinDenormal},
        {"just below the overflow tie", add(kMax, bits(0x7FBD, 0xFFFFFFFFFFFFFFFF)), kMax},
        {"sqrt 4", squareRoot(4.0), kTwo},
        {"sqrt 2", squareRoot(kTwo), bits(0x3FFF, 0xB504F333F9DE6484)},
        {"sqrt of the smallest denormal", squareRoot(kMinDenormal),
         bits(0x1FE0, 0xB504F333F9DE6484)},
        {"sqrt of the largest value", squareRoot(kMax), bits(0x5FFE, 0xFFFFFFFFFFFFFFFF)},
        {"sqrt(1 + 2^-63) rounds down to 1", squareRoot(onePlusUlp), kOne},
        {"sqrt just below 1", squareRoot(bits(0x3FFE, 0xFFFFFFFFFFFFFFFF)),
         bits(0x3FFE, 0xFFFFFFFFFFFFFFFF)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Compared field by field, so a failure shows which part is off. The sign matters even for
        // zeros: x - x has to be +0.
        EXPECT_EQ(c.result.biasedExponent(), c.expected.biasedExponent());
        EXPECT_EQ(c.result.significand(), c.expected.significand());
        EXPECT_EQ(c.result.negative(), c.expected.negative());
    }
    // Negative zero is the one negative operand that has a root, and it keeps its sign.
    EXPECT_TRUE(squareRoot(-kZero).negative());
    EXPECT_TRUE(squareRoot(-kZero).isZero());
}

TEST(CheckedArithmetic, UnderflowAndInfinityOperandsAreNoErrors) {
    // The exact product, 2^-32764, is far below half the smallest denormal and becomes +0 without
    // an error.
    EXPECT_TRUE(multiply(kMinNormal, kMinNormal).identical(kZero));
    EXPECT_TRUE(divide(kMinNormal, kTwo).identical(bits(0x0000, 0x4000000000000000)));
    EXPECT_TRUE(add(kInf, kOne).identical(kInf));
    // As on the x87: only a finite dividend makes a division by zero.
    EXPECT_TRUE(divide(kInf, -kZero).identical(-kInf));
    // 2^-16382 is far below the smallest double, 2^-1074, and is stored as zero.
    EXPECT_EQ(storeDouble(kMinNormal), 0.0);
    // An infinite operand passes through, while the finite kMax is reported as an overflow when
    // stored.
    EXPECT_EQ(storeDouble(kInf), std::numeric_limits<double>::infinity());
}

TEST(StoreDouble, RoundsToNearestEven) {
    struct Case {
        const char* name;
        Extended x;
        double stored;
    };
    // A double keeps 53 of the 64 significand bits, so the low 11 decide: one unit is 0x800 and
    // the tie is 0x400. 0xC00 is one and a half units and goes to the even two, which is 2^-51.
    const Case cases[] = {
        // 1 + 2^-53 lies halfway between two doubles: ties to the even one, 1.
        {"tie down", bits(0x3FFF, 0x8000000000000400), 1.0},
        {"tie up", bits(0x3FFF, 0x8000000000000C00), 1.0 + 0x1p-51},
        {"just above the tie", bits(0x3FFF, 0x8000000000000408), 1.0 + 0x1p-52},
        {"largest double", DBL_MAX, DBL_MAX},
        {"just below the overflow tie", bits(0x43FE, 0xFFFFFFFFFFFFFBFF), DBL_MAX},
        // Double subnormals are rounded once at their own precision.
        {"half the smallest double denormal", bits(0x3BCC, 0x8000000000000000), 0.0},
        {"just above that half", bits(0x3BCC, 0x8000000000000001), 0x1p-1074},
        {"1.5 double denormal units", bits(0x3BCD, 0xC000000000000000), 0x1p-1073},
        {"negative subnormal", bits(0xBBCD, 0xC000000000000000), -0x1p-1073},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(storeDouble(c.x), c.stored);
    }
}

TEST(RoundHalfEven, TiesGoToEven) {
    struct Case {
        Extended x;
        Extended rounded;
    };
    // Both signs are covered, and 51166.5 and 51167.5 go opposite ways to reach an even number.
    // From 2^63 upwards each value is already whole, so the last case must come back unchanged.
    const Case cases[] = {
        {0.5, 0.0},
        {1.5, 2.0},
        {2.5, 2.0},
        {3.5, 4.0},
        {-0.5, -0.0},
        {-1.5, -2.0},
        {-2.5, -2.0},
        {2.4, 2.0},
        {2.6, 3.0},
        {12.0, 12.0},
        {51166.5, 51166.0},
        {51167.5, 51168.0},
        {bits(0x3FFE, 0x8000000000000001), 1.0},  // 0.5 + 2^-64
        {kMinDenormal, 0.0},
        {bits(0x403C, 0x8000000000000001), 0x1p61},  // 2^61 + 1/4
        // 2^63 − 1/2: the tie carries into the next power of two.
        {bits(0x403D, 0xFFFFFFFFFFFFFFFF), 0x1p63},
        {bits(0x403F, 0xFFFFFFFFFFFFFFFF), bits(0x403F, 0xFFFFFFFFFFFFFFFF)},
    };
    for (const Case& c : cases) {
        // Only a label: as a double, 0.5 + 2^-64 cannot be told from 0.5.
        SCOPED_TRACE(c.x.toDouble());
        // A numeric comparison would take +0 for the -0 expected from -0.5.
        EXPECT_TRUE(roundHalfEven(c.x).identical(c.rounded));
    }
}

}  // namespace
}  // namespace runtime
