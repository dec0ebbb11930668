/*
 * Tests the checked arithmetic from both sides: which operands raise which error text, and which
 * values come back otherwise. Failing operations sit as lambdas in a table and run through one
 * helper that turns a thrown Error into its message, so a single loop compares texts. The value
 * tests call the functions directly, so an unexpected throw there fails the test itself.
 */
#include "platform/checked.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <functional>
#include <string>

#include "platform/error.h"

namespace platform {
namespace {

// Operands read at run time, so the compiler folds nothing.
volatile long double vZero = 0.0L;
volatile long double vOne = 1.0L;
volatile long double vTwo = 2.0L;
volatile long double vMax = LDBL_MAX;
volatile long double vInf = __builtin_infl();
volatile long double vNaN = __builtin_nanl("");

// Returns the message of the Error that the operation throws, or an empty text when it returns
// normally, which matches none of the expected messages. Exceptions of other types pass through to
// the test framework.
std::string failureOf(const std::function<void()>& operation) {
    try {
        operation();
    } catch (const Error& error) {
        return error.message();
    }
    return "";
}

const char kInvalid[] = "Invalid floating point operation";
const char kZeroDivide[] = "Floating point division by zero";
const char kOverflow[] = "Floating point overflow";

TEST(CheckedArithmetic, ReportsEachError) {
    struct Case {
        const char* name;
        std::function<void()> operation;
        const char* message;
    };
    // Overflow needs finite operands: max/0.5 becomes infinite and is reported as such, while
    // inf-inf gives NaN and counts as invalid. A zero divisor splits by dividend: 0/0 is invalid,
    // 1/0 a division by zero.
    const Case cases[] = {
        {"0/0", [] { Divide(vZero, vZero); }, kInvalid},
        {"1/0", [] { Divide(vOne, vZero); }, kZeroDivide},
        {"-1/0", [] { Divide(-vOne, vZero); }, kZeroDivide},
        {"1/-0", [] { Divide(vOne, -vZero); }, kZeroDivide},
        {"max/0.5", [] { Divide(vMax, vOne / vTwo); }, kOverflow},
        {"inf/inf", [] { Divide(vInf, vInf); }, kInvalid},
        {"max+max", [] { Add(vMax, vMax); }, kOverflow},
        {"-max-max", [] { Subtract(-vMax, vMax); }, kOverflow},
        {"max*2", [] { Multiply(vMax, vTwo); }, kOverflow},
        {"inf-inf", [] { Subtract(vInf, vInf); }, kInvalid},
        {"inf+-inf", [] { Add(vInf, -vInf); }, kInvalid},
        {"0*inf", [] { Multiply(vZero, vInf); }, kInvalid},
        {"nan+1", [] { Add(vNaN, vOne); }, kInvalid},
        {"1*nan", [] { Multiply(vOne, vNaN); }, kInvalid},
        {"nan/1", [] { Divide(vNaN, vOne); }, kInvalid},
        {"sqrt(-1)", [] { SquareRoot(-vOne); }, kInvalid},
        {"sqrt(nan)", [] { SquareRoot(vNaN); }, kInvalid},
        {"store max", [] { StoreDouble(vMax); }, kOverflow},
        {"store nan", [] { StoreDouble(vNaN); }, kInvalid},
        {"round nan", [] { RoundHalfEven(vNaN); }, kInvalid},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(failureOf(c.operation), c.message);
    }
}

TEST(CheckedArithmetic, ComputesInExtendedPrecision) {
    volatile long double a = 26.85L;
    volatile long double b = 25.97L;
    EXPECT_EQ(Subtract(a, b), 26.85L - 25.97L);
    EXPECT_EQ(Add(vOne, vTwo), 3.0L);
    EXPECT_EQ(Multiply(vTwo, vTwo), 4.0L);
    EXPECT_EQ(Divide(vOne, vTwo), 0.5L);
    EXPECT_EQ(SquareRoot(vTwo * vTwo), 2.0L);
    EXPECT_EQ(SquareRoot(vZero), 0.0L);
    // -0 equals 0 in a comparison, so only the sign bit shows that it was kept.
    EXPECT_TRUE(std::signbit(SquareRoot(-vZero)));
    // 1/3 keeps the 64-bit mantissa: it differs from the double 1/3.
    EXPECT_NE(Divide(vOne, vOne + vTwo), static_cast<long double>(1.0 / 3.0));
    EXPECT_EQ(Divide(vOne, vOne + vTwo), 1.0L / 3.0L);
}

TEST(CheckedArithmetic, UnderflowAndInfinityOperandsAreNoErrors) {
    volatile long double tiny = LDBL_MIN;
    // The exact product is 2^-32764, far below the smallest extended denormal, 2^-16445, so it
    // rounds to zero.
    EXPECT_EQ(Multiply(tiny, tiny), 0.0L);
    EXPECT_GT(Divide(tiny, vTwo), 0.0L);  // a denormal
    // The infinity comes in as an operand, so the finite range was not left and no overflow is
    // raised.
    EXPECT_EQ(Add(vInf, vOne), vInf);
    EXPECT_EQ(StoreDouble(tiny), 0.0);
    EXPECT_EQ(StoreDouble(vInf), static_cast<double>(vInf));
}

TEST(StoreDouble, RoundsToNearestEven) {
    // 1 + 2^-53 lies halfway between two doubles: ties to the even one, 1.
    volatile long double half = 1.0L + 0x1p-53L;
    EXPECT_EQ(StoreDouble(half), 1.0);
    // Halfway between 1 + 2^-52 and 1 + 2^-51; the second has the even last bit, so this tie goes
    // up.
    volatile long double halfAbove = 1.0L + 3 * 0x1p-53L;
    EXPECT_EQ(StoreDouble(halfAbove), 1.0 + 0x1p-51);
    // The sum fits the 64-bit mantissa, and the extra 2^-60 breaks the tie upwards.
    volatile long double justAbove = 1.0L + 0x1p-53L + 0x1p-60L;
    EXPECT_EQ(StoreDouble(justAbove), 1.0 + 0x1p-52);
    volatile long double largest = DBL_MAX;
    EXPECT_EQ(StoreDouble(largest), DBL_MAX);
}

TEST(RoundHalfEven, TiesGoToEven) {
    struct Case {
        long double x;
        long double rounded;
    };
    // 51166.5 goes down and 51167.5 goes up, each to its even neighbour.
    static const Case cases[] = {
        {0.5L, 0.0L},   {1.5L, 2.0L},   {2.5L, 2.0L},         {3.5L, 4.0L},
        {-0.5L, -0.0L}, {-1.5L, -2.0L}, {-2.5L, -2.0L},       {2.4L, 2.0L},
        {2.6L, 3.0L},   {12.0L, 12.0L}, {51166.5L, 51166.0L}, {51167.5L, 51168.0L},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<double>(c.x));
        volatile long double x = c.x;
        EXPECT_EQ(RoundHalfEven(x), c.rounded);
    }
}

}  // namespace
}  // namespace platform
