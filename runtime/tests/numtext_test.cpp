/*
 * Checks the conversions between numbers and text in both directions. Tables list accepted texts
 * with their exact values, rejected texts with their messages, and values with the text they must
 * give. A randomised test then compares FloatToStr with a separate big-number expansion written
 * here, and a parameterised fixture repeats some conversions under a C locale with a decimal
 * comma. Values are compared by their 80-bit patterns, so an error in the last bit or in the sign
 * of a zero fails a test.
 */
#include "runtime/numtext.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <cstdint>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "runtime/error.h"
#include "runtime/tests/helpers.h"

namespace runtime {
namespace {

using tests::bits;

// The message a failed conversion carries, or "" when it did not fail.
template <typename Conversion>
std::string failureOf(Conversion conversion) {
    // Only Error is caught. An exception of another type leaves the function and fails the test,
    // so it cannot pass for a conversion that succeeded.
    try {
        conversion();
    } catch (const Error& error) {
        return error.message();
    }
    return "";
}

// One accepted text and its value; the name appears in the trace when the case fails.
struct IntCase {
    const char* name;
    const char* text;
    std::int32_t value;
};

// Decimal texts must fit the signed range, but hexadecimal ones may fill all 32 bits and are read
// as two's complement. A minus then negates with wrapping: $FFFFFFFF is -1, so -0xFFFFFFFF is 1,
// and -$80000000 stays INT32_MIN because its negation does not fit.
const IntCase kIntegers[] = {
    {"plain", "27", 27},
    {"zero", "0", 0},
    {"leading zeros", "007", 7},
    {"plus sign", "+5", 5},
    {"minus sign", "-1", -1},
    {"leading blanks", "   42", 42},
    {"leading tab", "\t42", 42},
    {"blank before sign", " -3", -3},
    {"largest", "2147483647", 2147483647},
    {"smallest", "-2147483648", INT32_MIN},
    {"dollar hex", "$1F", 31},
    {"0x hex", "0x1f", 31},
    {"0X hex", "0XFF", 255},
    {"negative hex", "-$10", -16},
    {"hex all ones wraps", "$FFFFFFFF", -1},
    {"hex sign bit", "$80000000", INT32_MIN},
    {"hex largest positive", "0x7FFFFFFF", 2147483647},
    {"lower-case hex", "$ffffffff", -1},
    {"plus hex", "+$A", 10},
    {"negative hex sign bit", "-$80000000", INT32_MIN},
    {"negative hex all ones", "-0xFFFFFFFF", 1},
    {"negative zero", "-0", 0},
};

TEST(StrToInt, AcceptsIntegerTexts) {
    for (const IntCase& c : kIntegers) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(StrToInt(c.text), c.value);
        EXPECT_EQ(TryStrToInt(c.text), c.value);
    }
}

TEST(StrToInt, RejectsOtherTextsWithTheMessage) {
    const char* const rejected[] = {
        "",             // empty
        " ",            // blanks only
        "-",            // a lone sign
        "+",            //
        "27 ",          // trailing blank
        "2 7",          // inner blank
        "27,5",         // a fraction
        "27.5",         //
        "abc",          // letters
        "12a",          //
        "2147483648",   // one above the range
        "-2147483649",  // one below
        "99999999999",  //
        "$",            // a prefix without digits
        "0x",           //
        "$G",           //
        "$100000000",   // more than 32 bits
        "--1",          // two signs
        "- 1",          // blank after the sign
        "1e3",          //
        "x10",          //
        "\n27",         // only spaces and tabs are blanks
        "$-1",          //
        "0x-1",         //
        "$ 1",          //
        "\xD9\xA3",     // a non-ASCII digit
    };
    for (const char* text : rejected) {
        SCOPED_TRACE(text);
        // Both forms must agree on what is invalid: the Try form returns an empty optional where
        // the other ends with an Error that quotes the whole text, blanks included.
        EXPECT_FALSE(TryStrToInt(text).has_value());
        EXPECT_EQ(failureOf([&] { StrToInt(text); }),
                  std::string("'") + text + "' is not a valid integer value");
    }
}

TEST(IntToStr, WritesDecimal) {
    EXPECT_EQ(IntToStr(0), "0");
    EXPECT_EQ(IntToStr(2715), "2715");
    EXPECT_EQ(IntToStr(-1), "-1");
    // The smallest value has no positive counterpart in 32 bits, so negating it before writing the
    // digits would overflow.
    EXPECT_EQ(IntToStr(INT32_MIN), "-2147483648");
    EXPECT_EQ(IntToStr(INT32_MAX), "2147483647");
}

const Extended kLargest = bits(0x7FFE, 0xFFFFFFFFFFFFFFFF);           // 1,18973149535723E4932
const Extended kSmallestNormal = bits(0x0001, 0x8000000000000000);    // 3,36210314311209E-4932
const Extended kSmallestDenormal = bits(0x0000, 0x0000000000000001);  // 3,64519953188247E-4951
const Extended k26_73 = bits(0x4003, 0xD5D70A3D70A3D70A);
// 26,85 − 25,97 and 27,06 − 26,46 in extended precision, and the first through doubles.
const Extended kExtendedDifference = bits(0x3FFE, 0xE147AE147AE147C0);
// Like the one before, this lies a few units in the last place away from the nearest value to its
// short decimal, too little to show in 15 digits.
const Extended kExtendedDifference2 = bits(0x3FFE, 0x99999999999999A0);
// Here the error is about 2.6E-15, large enough to reach the 15th digit: the text is
// 0,880000000000003 and not 0,88.
const Extended kDoubleDifference = bits(0x3FFE, 0xE147AE147AE20000);
const Extended k4_42615029219009e_5 = bits(0x3FF0, 0xB9A56D4807B95B83);

// One accepted text, the separator it is read with, and the exact value it must give.
struct FloatCase {
    const char* name;
    const char* text;
    char separator;
    Extended value;
};

// A single separator or an exponent letter without digits is accepted: "," is zero and "1E" is 1.
// Values too small for the format become zero, whereas values too large are rejected in a later
// test. The edge at the bottom is half the smallest denormal, about 1.82E-4951: 3,6E-4951 lies
// above it and gives one unit, 1E-4951 lies below and gives zero.
const FloatCase kFloats[] = {
    {"reading text", "26,73", ',', k26_73},
    {"integer", "176", ',', 176.0},
    {"fraction after separator", "176,5", ',', 176.5},
    {"no digits before separator", ",15", ',', bits(0x3FFC, 0x999999999999999A)},
    {"no digits after separator", "15,", ',', 15.0},
    {"lone separator", ",", ',', 0.0},
    {"negative lone separator", "-,", ',', -0.0},
    {"exponent without digits", "1E", ',', 1.0},
    {"exponent sign without digits", "1e-", ',', 1.0},
    {"exponent", "1E-5", ',', bits(0x3FEE, 0xA7C5AC471B478423)},
    {"exponent plus", "2,5e+3", ',', 2500.0},
    {"separator then exponent", ",E5", ',', 0.0},
    {"blanks both ends", "  0,9  ", ',', bits(0x3FFE, 0xE666666666666666)},
    {"tabs both ends", "\t0,9\t", ',', bits(0x3FFE, 0xE666666666666666)},
    {"plus sign", "+1,5", ',', 1.5},
    {"minus sign", "-0,66", ',', bits(0xBFFE, 0xA8F5C28F5C28F5C3)},
    {"point separator", "26.73", '.', k26_73},
    {"many digits", "0,12345678901234567890123", ',', bits(0x3FFB, 0xFCD6E9BA37B2F8E2)},
    {"largest extended", "1,18973149535723176502E4932", ',', kLargest},
    {"underflow to zero", "1E-5000", ',', 0.0},
    {"huge exponent of zero", "0E99999999999", ',', 0.0},
    {"denormal", "3,6E-4951", ',', kSmallestDenormal},
    {"below half the smallest denormal", "1E-4951", ',', 0.0},
    {"largest extended rounded down", "1,18973149535723176505E4932", ',', kLargest},
    // 1 + 2^-64 lies halfway between 1 and the next extended value: ties to even, so 1;
    // one more digit at the far end tips it up.
    {"mantissa tie to even", "1,0000000000000000000542101086242752217003726400434970855712890625",
     ',', 1.0},
    {"mantissa just above the tie",
     "1,0000000000000000000542101086242752217003726400434970855712890626", ',',
     bits(0x3FFF, 0x8000000000000001)},
    {"leading zeros", "0000000000000000000000000000001,5", ',', 1.5},
    {"exponent far below", "1E-99999999999", ',', 0.0},
};

TEST(StrToFloat, AcceptsDecimalTexts) {
    for (const FloatCase& c : kFloats) {
        SCOPED_TRACE(c.name);
        // identical() is needed here because == would accept plus zero for the text "-,".
        EXPECT_TRUE(StrToFloat(c.text, c.separator).identical(c.value));
        const auto value = TryStrToFloat(c.text, c.separator);
        ASSERT_TRUE(value.has_value());
        EXPECT_TRUE(value->identical(c.value));
    }
}

// Beyond 11,600 significant digits the text is cut and the rest stands for a nonzero tail:
// a digit that far out still decides a tie.
TEST(StrToFloat, ReadsEveryDigitOfALongText) {
    // This is 1 + 2^-64 written out in full, exactly halfway between 1 and the next extended
    // value.
    const std::string tie = "1,0000000000000000000542101086242752217003726400434970855712890625";
    const std::string zeros(12000, '0');
    // Zeros after the tie leave it a tie, so the result is the even neighbour; a single 1 behind
    // 12,000 zeros must still tip it upwards.
    EXPECT_TRUE(StrToFloat(tie + zeros, ',').identical(1.0));
    EXPECT_TRUE(StrToFloat(tie + zeros + "1", ',').identical(bits(0x3FFF, 0x8000000000000001)));
    // The digit 1 stands at 10^-12001, and the exponent brings it to 10^-1. The leading zeros must
    // move the exponent without using up the digits that are kept.
    EXPECT_TRUE(
        StrToFloat("0," + zeros + "1E12000", ',').identical(bits(0x3FFB, 0xCCCCCCCCCCCCCCCD)));
}

TEST(StrToFloat, RejectsOtherTextsWithTheMessage) {
    struct Rejected {
        const char* text;
        char separator;
    };
    // The largest extended value is about 1,189731495357231765021E4932, and the midpoint to the
    // step above it is near ...765053. The text ending in 505 therefore still rounds down to the
    // largest value, and the one ending in 506 rounds past it and is rejected.
    const Rejected rejected[] = {
        {"", ','},
        {"  ", ','},
        {"-", ','},
        {"+", ','},
        {"E5", ','},
        {"-E5", ','},
        {"26.73", ','},
        {"26,73", '.'},
        {"1,5,", ','},
        {"1 000", ','},
        {"1.000,5", ','},
        {"abc", ','},
        {"12a", ','},
        {"1E5E", ','},
        {"1E5,", ','},
        {"1E 5", ','},
        {"- 1", ','},
        {"--1", ','},
        {"inf", ','},
        {"nan", ','},
        {"0x10", ','},
        {"1E5000", ','},
        {"-1E5000", ','},
        {"1,2E99999999999", ','},
        {"1,18973149535723176506E4932", ','},
        {"1,5\n", ','},
        {"\n1,5", ','},
    };
    for (const Rejected& r : rejected) {
        SCOPED_TRACE(r.text);
        EXPECT_FALSE(TryStrToFloat(r.text, r.separator).has_value());
        EXPECT_EQ(failureOf([&] { StrToFloat(r.text, r.separator); }),
                  std::string("'") + r.text + "' is not a valid floating point value");
    }
}

// One value and the text FloatToStr must give for it; the tables of this type are written with the
// decimal comma.
struct FormatCase {
    const char* name;
    Extended value;
    const char* text;
};

// The text carries at most 15 significant digits, with trailing zeros dropped. A carry can
// therefore shorten it: 0,9999999999999999 has 16 nines, rounds up through all of them and becomes
// "1". Neither a negative zero nor a NaN shows a sign, but a negative infinity does.
const FormatCase kFormats[] = {
    {"zero", 0.0, "0"},
    {"negative zero", -0.0, "0"},
    {"integer", 176.0, "176"},
    {"round thousands", 100000.0, "100000"},
    {"reading", k26_73, "26,73"},
    {"negative", bits(0xBFFE, 0xA8F5C28F5C28F5C3), "-0,66"},
    {"extended difference", kExtendedDifference, "0,88"},
    {"extended difference 2", kExtendedDifference2, "0,6"},
    {"double difference", kDoubleDifference, "0,880000000000003"},
    {"15 digits", bits(0x3FFB, 0xFCD6E9BA37B17186), "0,123456789012345"},
    {"16th digit rounds up", bits(0x402D, 0xE0910C1BBEF33333), "123456789012346"},
    {"result", bits(0x4007, 0xFFD47AE147AE147B), "511,66"},
    {"zeros after separator", bits(0x3FF1, 0xFBA8826AA8EB4635), "0,00012"},
    {"carry through nines", bits(0x3FFE, 0xFFFFFFFFFFFFF8CB), "1"},  // 0,9999999999999999
    {"carry into integer part", bits(0x4003, 0x9FFFFFFFFFFFFFC6), "20"},
    {"negative scientific", bits(0xBFEE, 0xA7C5AC471B478423), "-1E-5"},
    {"three-digit exponent", bits(0x414B, 0x924D692CA61BE758), "1E100"},
    {"three-digit negative exponent", bits(0xBEB4, 0x8BFBEA76C619EF36), "-2,5E-100"},
    {"max extended", kLargest, "1,18973149535723E4932"},
    {"smallest normal", kSmallestNormal, "3,36210314311209E-4932"},
    {"smallest denormal", kSmallestDenormal, "3,64519953188247E-4951"},
    {"nan", Extended::defaultNaN(), "NAN"},
    {"positive nan", -Extended::defaultNaN(), "NAN"},
    {"infinity", Extended::infinity(), "INF"},
    {"negative infinity", Extended::infinity(true), "-INF"},
};

TEST(FloatToStr, WritesGeneralFormat) {
    for (const FormatCase& c : kFormats) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FloatToStr(c.value, ','), c.text);
    }
}

// Fixed notation from 0.0001 up to, not including, 1E15, judged after rounding to 15 digits.
const FormatCase kNotationThresholds[] = {
    {"smallest fixed", bits(0x3FF1, 0xD1B71758E219652C), "0,0001"},
    {"rounds up to 0.0001", bits(0x3FF1, 0xD1B71758E21962CF), "0,0001"},  // 9,9999999999999996E-5
    {"just below fixed", bits(0x3FF1, 0xD1B1B8F5298D421D), "9,999E-5"},
    {"15 nines below 0.0001", bits(0x3FF1, 0xD1B71758E2192A24), "9,99999999999999E-5"},
    {"scientific small", bits(0x3FEE, 0xA7C5AC471B478423), "1E-5"},
    {"scientific with digits", k4_42615029219009e_5, "4,42615029219009E-5"},
    {"largest fixed", 999999999999999.0, "999999999999999"},
    {"largest fixed with a fraction", bits(0x4030, 0xE35FA9319FFFD99A), "999999999999999"},
    {"1E15 is scientific", 1e15, "1E15"},
    {"rounds into 1E15", 999999999999999.5, "1E15"},
    {"negative rounds into 1E15", -999999999999999.5, "-1E15"},
    {"scientific large", 1234567890123456.0, "1,23456789012346E15"},
};

TEST(FloatToStr, ChoosesTheNotationAfterRounding) {
    // The thresholds come in pairs that differ only past the 15th digit. 999999999999999.5 is
    // below 1E15 but rounds to it, so it must be written as 1E15; a choice made before rounding
    // would give the fixed form.
    for (const FormatCase& c : kNotationThresholds) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FloatToStr(c.value, ','), c.text);
    }
}

// The exact binary value decides, and an exact tie at the 16th digit goes up (away from
// zero), where printf's own rounding would go to the even digit.
struct TieCase {
    const char* name;
    // The value as stored, which may lie slightly off the decimal tie that its name speaks of.
    Extended value;
    const char* exact;  // the first 40 digits of the value's expansion, as glibc prints it in full
    // The power of ten of the first digit in `exact`.
    int exponent;
    const char* text;
};

// The 16th digit decides. 12345678901234.25 has the digits 123456789012342 and then exactly 5, so
// it goes up to ...343, where rounding to even would keep ...342. The value stored just below
// 2.000000000000005 continues with 4999..., so it goes down and the text is "2", although a first
// rounding to 17 digits would have turned it into a tie.
const TieCase kTies[] = {
    {"exact tie in the fraction", 12345678901234.25, "1234567890123425000000000000000000000000", 13,
     "12345678901234,3"},
    {"exact tie, negative", -123456789012344.5, "1234567890123445000000000000000000000000", 14,
     "-123456789012345"},
    {"exact tie, scientific large", bits(0x403A, 0xDE0B6B3A76413880),
     "1000000000000005000000000000000000000000", 18, "1,00000000000001E18"},
    {"exact tie, scientific small", 13.0 / 1048576.0, "1239776611328125000000000000000000000000",
     -5, "1,23977661132813E-5"},
    {"text tie stored above", bits(0x3FFF, 0x800000000000B425),
     "1000000000000005000015158851400798312170", 0, "1,00000000000001"},
    {"text tie stored below", bits(0x4000, 0x8000000000005A12),
     "2000000000000004999906738634152247868769", 0, "2"},
    {"text tie stored below, scientific", bits(0x3FF0, 0xD1B71758E219A033),
     "5000000000000004999867669239460143265629", -5, "5E-5"},
    {"text tie below 0.0001 stays below", bits(0x3FF1, 0xD1B71758E21947A8),
     "9999999999999994999972982687337641483082", -5, "9,99999999999999E-5"},
};

TEST(FloatToStr, RoundsHalfUpFromTheExactValue) {
    for (const TieCase& c : kTies) {
        SCOPED_TRACE(c.name);
        // Checking the expansion first shows which side of the tie the stored pattern lies on; the
        // text below is only meaningful if that holds.
        const LeadingDigits exact = exactLeadingDigits(c.value, 40);
        EXPECT_EQ(exact.digits, c.exact);
        EXPECT_EQ(exact.exponent, c.exponent);
        EXPECT_EQ(FloatToStr(c.value, ','), c.text);
    }
}

// The separator comes from the argument in fixed and in scientific notation alike.
TEST(FloatToStr, UsesTheGivenSeparator) {
    EXPECT_EQ(FloatToStr(k26_73, '.'), "26.73");
    EXPECT_EQ(FloatToStr(k4_42615029219009e_5, '.'), "4.42615029219009E-5");
    EXPECT_EQ(FloatToStr(bits(0x3FF1, 0xD1B71758E219652C), '.'), "0.0001");
}

// Texts survive only if they already have the form FloatToStr writes: no plus sign, no superfluous
// zeros, the right notation and at most 15 digits. The 64-bit significand is precise enough to
// bring 15 digits back unchanged.
TEST(NumberTexts, CanonicalTextsSurviveARoundTrip) {
    const char* const texts[] = {
        "0",
        "26,73",
        "0,88",
        "511,66",
        "0,22",
        "-0,66",
        "176,5",
        "1E-5",
        "-2,5E-100",
        "4,42615029219009E-5",
        "1,23456789012346E15",
        "999999999999999",
        "0,0001",
        "123456789012345",
        "0,123456789012345",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        EXPECT_EQ(FloatToStr(StrToFloat(text, ','), ','), text);
    }
}

// The exact decimal expansion of m · 2^e, written plainly in base 10^9 so that it shares
// nothing with the code under test: all its digits, and the power of ten of the first.
struct Expansion {
    std::string digits;
    int exponent;
};

// Builds the integer m · 2^e, or m · 5^-e when e is negative, and takes its decimal digits. m must
// not be zero: it would leave no chunks, and reading the last one would be undefined.
Expansion expansionOf(std::uint64_t m, int e) {
    std::vector<std::uint32_t> chunks;  // base 10^9, least significant first
    for (std::uint64_t v = m; v != 0; v /= 1000000000) {
        chunks.push_back(static_cast<std::uint32_t>(v % 1000000000));
    }
    // Multiplies the whole number in place, passing the carry upwards. A chunk below 10^9 times a
    // 32-bit factor, plus the carry, stays below 2^64, so the sum cannot overflow.
    auto multiply = [&](std::uint32_t factor) {
        std::uint64_t carry = 0;
        for (std::uint32_t& c : chunks) {
            const std::uint64_t t = std::uint64_t{c} * factor + carry;
            c = static_cast<std::uint32_t>(t % 1000000000);
            carry = t / 1000000000;
        }
        for (; carry != 0; carry /= 1000000000) {
            chunks.push_back(static_cast<std::uint32_t>(carry % 1000000000));
        }
    };
    // m · 2^e, or m · 5^-e / 10^-e.
    for (int k = e < 0 ? -e : e; k > 0; k -= 13) {
        // Thirteen steps at a time is the most a 32-bit factor can hold for fives: 5^13 =
        // 1,220,703,125 fits, 5^14 = 6,103,515,625 does not.
        const int step = std::min(k, 13);
        std::uint32_t factor = 1;
        for (int i = 0; i < step; ++i) {
            factor *= e < 0 ? 5 : 2;
        }
        multiply(factor);
    }
    // The top chunk is written without padding, so the digits begin with a nonzero one.
    std::string digits = std::to_string(chunks.back());
    // The decrement sits in the condition because the index is unsigned; the loop starts at the
    // second-highest chunk and ends after index 0.
    for (std::size_t i = chunks.size() - 1; i-- > 0;) {
        const std::string chunk = std::to_string(chunks[i]);
        // Lower chunks need their leading zeros: a chunk of 42 stands for 000000042.
        digits += std::string(9 - chunk.size(), '0') + chunk;
    }
    // For a negative e the integer is too large by 10^-e, which is taken off here. With m = 3 and
    // e = -2 the digits are "75", and 2 - 1 - 2 = -1 is the power of the 7 in 0.75.
    const int exponent = static_cast<int>(digits.size()) - 1 + (e < 0 ? e : 0);
    return {digits, exponent};
}

// Random values over the whole range: the text holds the expansion's first 15 digits rounded
// half up, trailing zeros dropped, in fixed notation exactly from 0.0001 up to 1E15.
TEST(NumberTexts, FormattedValuesMatchTheExactExpansion) {
    // The fixed seed gives the same values on each run, because the standard defines this
    // generator's output exactly.
    std::mt19937_64 random(2611);
    for (int i = 0; i < 3000; ++i) {
        // The set top bit makes the significand that of a normal number. It also makes the integer
        // at least 2^63, which has 19 digits, so the 16th digit read below exists.
        const std::uint64_t mantissa = random() | (std::uint64_t{1} << 63);
        // Mostly moderate magnitudes, every tenth value anywhere in the normal range.
        const int exponent = i % 10 == 0 ? static_cast<int>(random() % 32765) - 16445
                                         : static_cast<int>(random() % 150) - 110;
        const bool negative = random() % 2 != 0;
        // The format reads the significand as a number from 1 up to 2, so m · 2^e needs the
        // exponent e + 63. With the bias the wide range runs from 1 to 32765, which leaves out
        // both the subnormals and the field of infinities and NaNs.
        const Extended x = Extended::fromFields(
            negative, static_cast<std::uint16_t>(exponent + 63 + Extended::kBias), mantissa);

        Expansion exact = expansionOf(mantissa, exponent);
        std::string digits = exact.digits.substr(0, 15);
        // Looking at the 16th digit alone is enough for rounding half up: whatever follows a 5
        // cannot change the direction.
        if (exact.digits[15] >= '5') {
            int k = 14;
            // The carry turns nines into zeros until it finds a digit that can take it: 1299
            // becomes 1300.
            for (; k >= 0 && digits[k] == '9'; --k) {
                digits[k] = '0';
            }
            // All 15 digits were nines, so the number is now the next power of ten: a 1, fourteen
            // zeros, and an exponent one higher.
            if (k < 0) {
                digits = "1" + digits.substr(0, 14);
                ++exact.exponent;
            } else {
                ++digits[k];
            }
        }
        // The first digit is never zero, so at least one digit remains.
        digits.erase(digits.find_last_not_of('0') + 1);

        const std::string text = FloatToStr(x, '.');
        SCOPED_TRACE(text);
        // The text's own digits and power of ten.
        const std::size_t e = text.find('E');
        std::string shown;
        int pointAt = -1;
        // Without an exponent part, e is npos and the text's length ends the loop; a leading minus
        // is skipped.
        for (std::size_t j = negative ? 1 : 0; j < std::min(e, text.size()); ++j) {
            if (text[j] == '.') {
                // Holds how many digits stand before the point, since the point itself is not
                // collected.
                pointAt = static_cast<int>(shown.size());
            } else {
                shown += text[j];
            }
        }
        const std::size_t leading = shown.find_first_not_of('0');
        ASSERT_NE(leading, std::string::npos);
        const int before = pointAt < 0 ? static_cast<int>(shown.size()) : pointAt;
        // Takes the power of ten of the first nonzero digit from the text. For "0.00012" the
        // digits are 000012, with 1 before the point and 4 leading zeros, so the power is 0 + 1 -
        // 4 - 1 = -4.
        const int power = (e == std::string::npos ? 0 : std::stoi(text.substr(e + 1))) + before -
                          static_cast<int>(leading) - 1;
        shown.erase(0, leading);
        shown.erase(shown.find_last_not_of('0') + 1);  // the zeros of an integer
        ASSERT_EQ(text[0] == '-', negative);
        ASSERT_EQ(shown, digits);
        ASSERT_EQ(power, exact.exponent);
        // Fixed notation must appear exactly when the power after rounding lies from -4 to 14,
        // which is 0.0001 up to but not including 1E15.
        ASSERT_EQ(e == std::string::npos, power >= -4 && power <= 14);
        if (pointAt >= 0) {
            // A fraction must not end in zero, which the digit comparison above cannot notice
            // because it strips such zeros itself.
            ASSERT_NE(text.substr(0, e).back(), '0');
        }
    }
}

// The toolkit switches the C library to the user's locale; the conversions must not notice.
// Two locales with the decimal comma, in the names of each C library: the Windows run-time
// knows no POSIX names, glibc no Windows ones.
struct CommaLocale {
    // Becomes part of the test's name, where GoogleTest allows only letters, digits and
    // underscores; the library's own names contain points and hyphens.
    const char* label;
    const char* name;
};
#ifdef _WIN32
constexpr CommaLocale kCommaLocales[] = {{"ru_RU", "Russian_Russia.1251"},
                                         {"de_DE", "German_Germany.1252"}};
#else
constexpr CommaLocale kCommaLocales[] = {{"ru_RU", "ru_RU.UTF-8"}, {"de_DE", "de_DE.UTF-8"}};
#endif
#ifdef __EMSCRIPTEN__
// The WebAssembly C library (musl) accepts any locale name and keeps the C number format under
// every one of them: there is no comma locale to switch to.
constexpr bool kLibraryHasCommaLocales = false;
#else
constexpr bool kLibraryHasCommaLocales = true;
#endif
// GoogleTest finds this function by its name and the argument's type, and prints the parameter
// with it. Otherwise it would show the raw bytes of the two pointers.
void PrintTo(const CommaLocale& locale, std::ostream* out) {
    *out << locale.name;
}

// Runs each test once per locale in the table, with that locale set for the whole process from
// SetUp until TearDown.
class UnderCommaLocale : public ::testing::TestWithParam<CommaLocale> {
  protected:
    void SetUp() override {
        // Must come before the call to setlocale: a library that accepts any name would get past
        // the null check and then fail the assertion on the decimal point.
        if (!kLibraryHasCommaLocales) {
            GTEST_SKIP() << "the C library has no locale with a decimal comma";
        }
        // A null result means the locale is unknown on this machine and the current one is
        // unchanged. That says nothing about the conversions, so the test is skipped and not
        // failed.
        if (std::setlocale(LC_ALL, GetParam().name) == nullptr) {
            GTEST_SKIP() << GetParam().name << " is not installed (locale-gen or localedef)";
        }
        // Proves that the switch took effect; under a locale with a point the tests would pass
        // without testing anything.
        ASSERT_STREQ(std::localeconv()->decimal_point, ",");
    }
    // The locale is shared by the whole process, so it goes back to the "C" locale a program
    // starts with. GoogleTest calls this even when SetUp has skipped the test.
    void TearDown() override { std::setlocale(LC_ALL, "C"); }
};

TEST_P(UnderCommaLocale, ConversionsKeepTheirOwnSeparator) {
    EXPECT_TRUE(StrToFloat("26,73", ',').identical(k26_73));
    EXPECT_TRUE(StrToFloat("26.73", '.').identical(k26_73));
    EXPECT_TRUE(StrToFloat(" -1,5E-3 ", ',').identical(bits(0xBFF5, 0xC49BA5E353F7CED9)));
    // With a comma locale in force, a conversion that asked the library for the decimal point
    // would confuse the two separators in one of these calls.
    EXPECT_FALSE(TryStrToFloat("26.73", ','));
    EXPECT_FALSE(TryStrToFloat("26,73", '.'));
    EXPECT_EQ(FloatToStr(kExtendedDifference, ','), "0,88");
    EXPECT_EQ(FloatToStr(kExtendedDifference, '.'), "0.88");
    EXPECT_EQ(FloatToStr(k4_42615029219009e_5, '.'), "4.42615029219009E-5");
    EXPECT_EQ(FloatToStr(12345678901234.25, '.'), "12345678901234.3");
    EXPECT_EQ(StrToInt(" -27"), -27);
}

// The generator names each instance after its label, so a failure shows the locale instead of an
// index.
INSTANTIATE_TEST_SUITE_P(Locales, UnderCommaLocale, ::testing::ValuesIn(kCommaLocales),
                         [](const auto& info) { return std::string(info.param.label); });

TEST(NumberTexts, MessageKeepsATextWithANulByteWhole) {
    using namespace std::string_literals;
    // The s suffix keeps all three characters; as a plain C string the text would end at the NUL,
    // and so would the expected message below.
    const std::string integer = "2\0x"s;
    EXPECT_EQ(failureOf([&] { StrToInt(integer); }), "'2\0x' is not a valid integer value"s);
    const std::string decimal = "5\0"s;
    EXPECT_EQ(failureOf([&] { StrToFloat(decimal, ','); }),
              "'5\0' is not a valid floating point value"s);
}

}  // namespace
}  // namespace runtime
