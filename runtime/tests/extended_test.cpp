/*
 * Checks 80-bit extended arithmetic bit for bit: reading decimal digits, operations on unusual
 * encodings, exact decimal expansion, and the 128-bit integer shifts. Most expectations are tables
 * of sign-and-exponent and significand patterns, compared with identical() because == cannot tell
 * the two zeros apart and is false for NaNs. Operations come in two forms here: the operators and
 * members return a value, while the free functions such as add and divide end with an Error whose
 * message failureOf returns.
 */
#include "runtime/extended.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <utility>

#include "runtime/checked.h"
#include "runtime/error.h"
#include "runtime/tests/helpers.h"
#include "runtime/wide.h"

namespace runtime {
namespace {

using tests::bits;
using tests::failureOf;

// Writes a value as its 80-bit pattern for failure messages, the sign merged into the exponent
// word. The text takes 4 + 1 + 16 characters and a terminator, so 32 bytes are enough.
std::string shown(Extended x) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%04X %016llX",
                  (x.negative() ? 0x8000u : 0u) | x.biasedExponent(),
                  static_cast<unsigned long long>(x.significand()));
    return buffer;
}

// Copies the bits out of the double so that a NaN's payload and a zero's sign can be compared;
// memcpy avoids the undefined behaviour of a pointer cast.
std::uint64_t bitsOf(double d) {
    std::uint64_t u;
    std::memcpy(&u, &d, sizeof u);
    return u;
}

const Extended kPlusZero = bits(0x0000, 0);
const Extended kMinusZero = bits(0x8000, 0);
const Extended kInf = Extended::infinity();
const Extended kMinusInf = Extended::infinity(true);
const Extended kSmallestSubnormal = bits(0x0000, 1);
const char kInvalid[] = "Invalid floating point operation";

// The extreme exponents make any unguarded addition to them overflow, which is what the first test
// provokes.
constexpr std::int64_t kMost = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kLeast = std::numeric_limits<std::int64_t>::min();

TEST(DecimalToExtended, AnyExponentGivesInfinityZeroOrTheValue) {
    // Longer than the texts that are cut before they are read.
    const std::string longDigits(12000, '7');
    struct Case {
        bool negative;
        std::string digits;
        std::int64_t exponent;
        Extended expected;
    };
    // At the lower edge the smallest subnormal is about 3.645E-4951, and half of it about
    // 1.823E-4951. So 19E-4952 = 1.9E-4951 rounds up to it, and 18E-4952 = 1.8E-4951 rounds down
    // to zero. Zero digits give zero whatever the exponent, and the sign is kept.
    const Case cases[] = {
        {false, "1", kMost, kInf},
        {true, "1", kMost, kMinusInf},
        // Trailing zeros and cut digits move the exponent further up.
        {false, "1000", kMost - 1, kInf},
        {false, "00010", kMost, kInf},
        {false, longDigits, kMost, kInf},
        {false, longDigits + "000", kMost - 2, kInf},
        {false, "1", std::int64_t{1} << 31, kInf},
        {false, "1", kLeast, kPlusZero},
        {true, "1", kLeast, kMinusZero},
        {false, "1000", kLeast, kPlusZero},
        {false, longDigits, kLeast, kPlusZero},
        {true, longDigits, kLeast + 1, kMinusZero},
        {false, "1", -(std::int64_t{1} << 31) - 1, kPlusZero},
        {false, "", kMost, kPlusZero},
        {true, "000", kLeast, kMinusZero},
        // The edges of the range.
        {false, "1", 4932, bits(0x7FFE, 0xD72CB2A95C7EF6CD)},
        {false, "118973149535723176502", 4912, bits(0x7FFE, 0xFFFFFFFFFFFFFFFF)},
        {false, "11897314953572317651", 4913, kInf},
        {false, "2", 4932, kInf},
        {false, "19", -4952, kSmallestSubnormal},
        {false, "18", -4952, kPlusZero},
        {true, "1", -4951, kMinusZero},
    };
    for (const Case& c : cases) {
        const Extended actual = decimalToExtended(c.negative, c.digits, c.exponent);
        // The message shows only the first 25 digits and the length, because some cases have
        // 12,000 digits.
        EXPECT_TRUE(actual.identical(c.expected))
            << (c.negative ? "-" : "") << c.digits.substr(0, 25) << " (" << c.digits.size()
            << " digits) E" << c.exponent << ": " << shown(actual) << ", expected "
            << shown(c.expected);
    }
}

TEST(DecimalToExtended, RejectsAnythingButDigits) {
    // "1&" once made the integer 1 · 10 + ('&' − '0') = 0, which has no leading one bit.
    for (const char* digits : {"1&", "12a", "-1", " 1", "1,5"}) {
        EXPECT_THROW(decimalToExtended(false, digits, 0), std::invalid_argument) << digits;
    }
}

// The encodings the x87 refuses as operands: every operation gives the default NaN and is an
// invalid operation, whatever the other operand, NaNs included.
TEST(Extended, RefusedEncodingsAreInvalidOperands) {
    const Extended refused[] = {
        bits(0x3FFF, 0x4000000000000000),  // unnormal
        bits(0x0005, 0),                   // pseudo-zero
        bits(0x7FFE, 0x7FFFFFFFFFFFFFFF),  // the largest unnormal
        bits(0xFFFF, 0),                   // pseudo-infinity
        bits(0x7FFF, 0x4000000000000001),  // pseudo-NaN, quiet bit set
        bits(0x7FFF, 0x0000000000000001),  // pseudo-NaN, quiet bit clear
    };
    // The last entry is itself a refused encoding, so the pairs also include two refused operands,
    // and for the first x even the same pattern twice.
    const Extended others[] = {
        kPlusZero,
        kMinusZero,
        1.0,
        kInf,
        bits(0x0000, 0x8000000000000005),  // pseudo-denormal
        bits(0x7FFF, 0xC000000000000007),  // quiet NaN
        bits(0x7FFF, 0x8000000000000003),  // signalling NaN
        bits(0x3FFF, 0x4000000000000000),  // unnormal
    };
    const Extended nan = Extended::defaultNaN();
    for (const Extended x : refused) {
        SCOPED_TRACE(shown(x));
        EXPECT_TRUE(x.isNaN());
        EXPECT_FALSE(x.isFinite());
        EXPECT_FALSE(x.isInfinite());
        EXPECT_FALSE(x.isZero());
        // The members return the default NaN quietly; the free functions of the same operations,
        // further down, end with the Error instead.
        EXPECT_TRUE(x.squareRoot().identical(nan));
        EXPECT_TRUE(x.roundToInteger().identical(nan));
        // This pattern is the double form of the default NaN: sign set, quiet bit set, the rest of
        // the fraction zero.
        EXPECT_EQ(bitsOf(x.toDouble()), 0xFFF8000000000000u);
        EXPECT_EQ(failureOf([&] { squareRoot(x); }), kInvalid);
        EXPECT_EQ(failureOf([&] { roundHalfEven(x); }), kInvalid);
        EXPECT_EQ(failureOf([&] { storeDouble(x); }), kInvalid);
        for (const Extended y : others) {
            SCOPED_TRACE(shown(y));
            // Plain variables, not structured bindings: the WebAssembly build's clang cannot
            // capture those in the lambdas below.
            for (const auto& operands : {std::pair{x, y}, std::pair{y, x}}) {
                const Extended a = operands.first;
                const Extended b = operands.second;
                // NaN operands in the list carry their own payloads, 7 and 3. Comparing patterns
                // shows that the refused operand wins and no payload is passed on.
                EXPECT_TRUE((a + b).identical(nan)) << shown(a + b);
                EXPECT_TRUE((a - b).identical(nan)) << shown(a - b);
                EXPECT_TRUE((a * b).identical(nan)) << shown(a * b);
                EXPECT_TRUE((a / b).identical(nan)) << shown(a / b);
                EXPECT_EQ(a <=> b, std::partial_ordering::unordered);
                EXPECT_FALSE(a == b);
                EXPECT_EQ(failureOf([&] { add(a, b); }), kInvalid);
                EXPECT_EQ(failureOf([&] { subtract(a, b); }), kInvalid);
                EXPECT_EQ(failureOf([&] { multiply(a, b); }), kInvalid);
                // Not a division by zero: the invalid operand comes first.
                EXPECT_EQ(failureOf([&] { divide(a, b); }), kInvalid);
            }
        }
    }
}

// A pseudo-denormal is the number it gives with exponent 1, and results have that exponent.
TEST(Extended, PseudoDenormalsAreTheirValue) {
    // With exponent field 0 the scale is that of field 1, so the set top bit makes this the normal
    // number 2^-16382 · (1 + 5 · 2^-63). The expected results below are therefore written with
    // field 1 or above unless they fall into the subnormal range.
    const Extended pd = bits(0x0000, 0x8000000000000005);
    const Extended pdLeast = bits(0x0000, 0x8000000000000000);
    const Extended one = 1.0;
    struct Case {
        const char* name;
        Extended actual;
        Extended expected;
    };
    // The sum pdLeast + pd is 2^64 + 5 units; halved for the next exponent it is 2^63 + 2.5, a tie
    // that goes to the even 2^63 + 2. The difference pdLeast - pd is -5 units, which has no top
    // bit and so keeps exponent field 0.
    const Case cases[] = {
        {"pd + 0", pd + kPlusZero, bits(0x0001, 0x8000000000000005)},
        {"0 - pd", kPlusZero - pd, bits(0x8001, 0x8000000000000005)},
        {"pd * 1", pd * one, bits(0x0001, 0x8000000000000005)},
        {"pd + pd", pd + pd, bits(0x0002, 0x8000000000000005)},
        {"pd - pd", pd - pd, kPlusZero},
        {"pd * pd", pd * pd, kPlusZero},
        {"pd / pd", pd / pd, bits(0x3FFF, 0x8000000000000000)},
        {"pdLeast + pd", pdLeast + pd, bits(0x0002, 0x8000000000000002)},
        {"pdLeast - pd", pdLeast - pd, bits(0x8000, 0x0000000000000005)},
        {"1 / pd", one / pd, bits(0x7FFC, 0xFFFFFFFFFFFFFFF6)},
        {"pd / 0", pd / kPlusZero, kInf},
        {"sqrt pd", pd.squareRoot(), bits(0x2000, 0x8000000000000002)},
        {"pd rounded", pd.roundToInteger(), kPlusZero},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(c.actual.identical(c.expected))
            << c.name << ": " << shown(c.actual) << ", expected " << shown(c.expected);
    }
    // The value is near 2^-16382, far below the smallest double, 2^-1074, so it becomes plus zero.
    EXPECT_EQ(bitsOf(pd.toDouble()), 0u);
    EXPECT_TRUE(pdLeast == bits(0x0001, 0x8000000000000000));
    // Comparison has to place the value between its neighbours with exponent field 1, and above
    // the largest subnormal, which shares its exponent field 0.
    EXPECT_TRUE(pd > bits(0x0001, 0x8000000000000004));
    EXPECT_TRUE(pd < bits(0x0001, 0x8000000000000006));
    EXPECT_TRUE(pd > bits(0x0000, 0x7FFFFFFFFFFFFFFF));
    EXPECT_TRUE(-pd < kMinusZero);
    EXPECT_EQ(failureOf([&] { divide(pd, kPlusZero); }), "Floating point division by zero");
    // Two encodings of one number must give one expansion.
    EXPECT_EQ(exactLeadingDigits(pdLeast, 20).digits,
              exactLeadingDigits(bits(0x0001, 0x8000000000000000), 20).digits);
}

TEST(ExactLeadingDigits, AnyCountOfAnyFiniteValue) {
    struct Case {
        Extended value;
        int count;
        std::string digits;
        int exponent;
    };
    // This is 26.73. Two digits give "26" and not "27", so the digits are cut and not rounded.
    const Extended reading = decimalToExtended(false, "2673", -2);
    // The exponent is the power of ten of the first digit and is reported even when the count is
    // zero or negative and no digits are wanted. Zeros count as exponent 0, and the sign is left
    // out of the digits: -0.5 gives "500" with exponent -1.
    const Case cases[] = {
        {reading, 2, "26", 1},
        {reading, 0, "", 1},
        {reading, -3, "", 1},
        {1.0, 0, "", 0},
        {kSmallestSubnormal, 0, "", -4951},
        {bits(0x7FFE, 0xFFFFFFFFFFFFFFFF), 0, "", 4932},
        {kPlusZero, 4, "0000", 0},
        {kMinusZero, 1, "0", 0},
        {kMinusZero, 0, "", 0},
        {1.0, 30, "1" + std::string(29, '0'), 0},
        {-0.5, 3, "500", -1},
    };
    for (const Case& c : cases) {
        const LeadingDigits d = exactLeadingDigits(c.value, c.count);
        EXPECT_EQ(d.digits, c.digits) << shown(c.value) << ", " << c.count;
        EXPECT_EQ(d.exponent, c.exponent) << shown(c.value) << ", " << c.count;
    }
}

TEST(ExactLeadingDigits, MoreDigitsThanTheExpansionHasAreZeros) {
    // 2^−16445 = 5^16445 · 10^−16445, and 5^16445 has 11,495 digits, the last a 5.
    const LeadingDigits d = exactLeadingDigits(kSmallestSubnormal, 12000);
    ASSERT_EQ(d.digits.size(), 12000u);
    // The integer's first digit stands at 10^11494, and 11494 - 16445 = -4951.
    EXPECT_EQ(d.exponent, -4951);
    EXPECT_EQ(d.digits.substr(0, 20), "36451995318824746025");
    // Index 11494 is the last of the 11,495 digits; from there on only padding may follow.
    EXPECT_EQ(d.digits[11494], '5');
    EXPECT_EQ(d.digits.find_first_not_of('0', 11495), std::string::npos);

    const LeadingDigits one = exactLeadingDigits(1.0, 20000);
    EXPECT_EQ(one.digits, "1" + std::string(19999, '0'));
    EXPECT_EQ(one.exponent, 0);
}

TEST(ExactLeadingDigits, RejectsNaNsAndInfinities) {
    // The last two patterns have ordinary exponent fields, so a check for the field 0x7FFF alone
    // would let them through.
    for (const Extended x :
         {kInf, kMinusInf, Extended::defaultNaN(), bits(0x7FFF, 0xC000000000000001),
          bits(0x0005, 0), bits(0x3FFF, 0x4000000000000000)}) {
        EXPECT_THROW(exactLeadingDigits(x, 16), std::invalid_argument) << shown(x);
    }
}

TEST(UInt128, ShiftsByAnyCount) {
    // Both halves have their outer bits set, so a bit lost or misplaced between the halves shows
    // up.
    const UInt128 x(0x8000000000000001u, 0x8000000000000001u);
    struct Case {
        int n;
        UInt128 left;
        UInt128 right;
    };
    // Counts of 63, 64 and 127 lie around the point where one half moves wholly into the other.
    // C++ leaves a 64-bit shift by 64 or more undefined, so those counts need their own path.
    // Negative counts leave the value as it is, and from 128 on nothing remains.
    const Case cases[] = {
        {0, x, x},
        {-1, x, x},
        {1, {0x0000000000000003u, 0x0000000000000002u}, {0x4000000000000000u, 0xC000000000000000u}},
        {63,
         {0xC000000000000000u, 0x8000000000000000u},
         {0x0000000000000001u, 0x0000000000000003u}},
        {64, {0x8000000000000001u, 0}, {0, 0x8000000000000001u}},
        {127, {0x8000000000000000u, 0}, {0, 1}},
        {128, {}, {}},
        {200, {}, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(x << c.n, c.left) << c.n;
        EXPECT_EQ(x >> c.n, c.right) << c.n;
    }
}

}  // namespace
}  // namespace runtime
