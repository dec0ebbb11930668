/*
 * Checks the conversions between text and numbers: integer and floating-point parsing, and the two
 * formatters. Tables drive most tests: an accepted text goes through the throwing and the
 * optional-returning parser and must give the same value, while a refused one must give an empty
 * optional and the exact error message. Later tests feed formatter output back into the parser,
 * compare it with the C library on random values, and repeat a few conversions under a
 * decimal-comma locale. The expected numbers need a long double with a 64-bit mantissa, and the
 * printf comparisons need the C library to be in a locale with a decimal point.
 */
#include "platform/numtext.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <random>
#include <string>

#include "platform/error.h"

namespace platform {
namespace {

// The message a failed conversion carries, or "" when it did not fail.
template <typename Conversion>
std::string failureOf(Conversion conversion) {
    try {
        // The result is dropped, since only the exception matters here. An exception of another
        // type than Error is not caught and fails the calling test.
        conversion();
    } catch (const Error& error) {
        return error.message();
    }
    return "";
}

struct IntCase {
    const char* name;
    const char* text;
    std::int32_t value;
};

// Hex digits fill a 32-bit pattern read as two's complement, and the sign is applied afterwards:
// -0xFFFFFFFF is the pattern of -1 negated, so 1, and -$80000000 wraps back to the smallest value.
// Decimal texts get no such wrapping; 2147483648 is among the refused ones below.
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
        // An empty optional compares unequal to any number, so a refusal shows up here as an
        // ordinary mismatch.
        EXPECT_EQ(TryStrToInt(c.text), c.value);
    }
}

TEST(StrToInt, RejectsOtherTextsWithTheMessage) {
    // Blanks are accepted in front of an integer but not behind it, whereas the float parser takes
    // them at both ends. The hex limit is the width of the pattern: $FFFFFFFF passes as -1,
    // $100000000 needs a 33rd bit and is refused.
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
        EXPECT_FALSE(TryStrToInt(text).has_value());
        // The message must quote the text exactly as given, with its blanks and line breaks, not a
        // trimmed copy.
        EXPECT_EQ(failureOf([&] { StrToInt(text); }),
                  std::string("'") + text + "' is not a valid integer value");
    }
}

TEST(IntToStr, WritesDecimal) {
    EXPECT_EQ(IntToStr(0), "0");
    EXPECT_EQ(IntToStr(2715), "2715");
    EXPECT_EQ(IntToStr(-1), "-1");
    // The smallest value has no positive counterpart in 32 bits, so code that negates first and
    // then writes digits would overflow on it.
    EXPECT_EQ(IntToStr(INT32_MIN), "-2147483648");
    EXPECT_EQ(IntToStr(INT32_MAX), "2147483647");
}

struct FloatCase {
    const char* name;
    const char* text;
    char separator;
    // Expected values carry the L suffix so that they are rounded once, straight to extended
    // precision. A plain 26.73 would be rounded to double first and differ from the parsed number.
    long double value;
};

// Digits may be missing on either side of the separator, even on both, and an exponent mark
// without digits counts for nothing, so "1E" is 1. Too small a number becomes zero: the smallest
// denormal is about 3.6E-4951, and 1E-4951 is less than half of it. Near the top, a mantissa
// ending in 505 still rounds down to LDBL_MAX, while the same text ending in 506 is refused below
// as overflow.
const FloatCase kFloats[] = {
    {"reading text", "26,73", ',', 26.73L},
    {"integer", "176", ',', 176.0L},
    {"fraction after separator", "176,5", ',', 176.5L},
    {"no digits before separator", ",15", ',', 0.15L},
    {"no digits after separator", "15,", ',', 15.0L},
    {"lone separator", ",", ',', 0.0L},
    {"negative lone separator", "-,", ',', 0.0L},
    {"exponent without digits", "1E", ',', 1.0L},
    {"exponent sign without digits", "1e-", ',', 1.0L},
    {"exponent", "1E-5", ',', 1e-5L},
    {"exponent plus", "2,5e+3", ',', 2500.0L},
    {"separator then exponent", ",E5", ',', 0.0L},
    {"blanks both ends", "  0,9  ", ',', 0.9L},
    {"tabs both ends", "\t0,9\t", ',', 0.9L},
    {"plus sign", "+1,5", ',', 1.5L},
    {"minus sign", "-0,66", ',', -0.66L},
    {"point separator", "26.73", '.', 26.73L},
    {"many digits", "0,12345678901234567890123", ',', 0.12345678901234567890123L},
    {"largest extended", "1,18973149535723176502E4932", ',', 1.18973149535723176502E4932L},
    {"underflow to zero", "1E-5000", ',', 0.0L},
    {"huge exponent of zero", "0E99999999999", ',', 0.0L},
    {"denormal", "3,6E-4951", ',', 3.6E-4951L},
    {"below half the smallest denormal", "1E-4951", ',', 0.0L},
    {"largest extended rounded down", "1,18973149535723176505E4932", ',', LDBL_MAX},
    // 1 + 2^-64 lies halfway between 1 and the next extended value: ties to even, so 1;
    // one more digit at the far end tips it up.
    {"mantissa tie to even", "1,0000000000000000000542101086242752217003726400434970855712890625",
     ',', 1.0L},
    {"mantissa just above the tie",
     "1,0000000000000000000542101086242752217003726400434970855712890626", ',', 1.0L + 0x1p-63L},
    {"leading zeros", "0000000000000000000000000000001,5", ',', 1.5L},
    {"exponent far below", "1E-99999999999", ',', 0.0L},
};

TEST(StrToFloat, AcceptsDecimalTexts) {
    for (const FloatCase& c : kFloats) {
        SCOPED_TRACE(c.name);
        // The comparison is exact, with no tolerance, so the parser has to round to the same
        // extended value as the compiler does for the literal. It does not tell -0 from 0, so the
        // sign of a parsed zero stays unchecked.
        EXPECT_EQ(StrToFloat(c.text, c.separator), c.value);
        EXPECT_EQ(TryStrToFloat(c.text, c.separator), c.value);
    }
}

TEST(StrToFloat, RejectsOtherTextsWithTheMessage) {
    struct Rejected {
        const char* text;
        char separator;
    };
    // An exponent needs a digit or a separator before it: "E5" is refused although ",E5" is
    // accepted as zero. Only the separator passed in counts, and there is no digit grouping.
    // "inf", "nan" and "0x10" are texts that strtold would take, so a parser that merely forwards
    // to it fails here.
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

struct FormatCase {
    const char* name;
    long double value;
    const char* text;
};

// Output has at most 15 significant digits, without trailing zeros. Subtracting in extended
// precision leaves an error beyond the 15th digit, so 26.85L - 25.97L gives 0,88; the same
// subtraction in double leaves one within them and gives 0,880000000000003. Zero and NaN lose
// their sign, infinity keeps it.
const FormatCase kFormats[] = {
    {"zero", 0.0L, "0"},
    {"negative zero", -0.0L, "0"},
    {"integer", 176.0L, "176"},
    {"round thousands", 100000.0L, "100000"},
    {"reading", 26.73L, "26,73"},
    {"negative", -0.66L, "-0,66"},
    {"extended difference", 26.85L - 25.97L, "0,88"},
    {"extended difference 2", 27.06L - 26.46L, "0,6"},
    {"double difference", static_cast<long double>(26.85 - 25.97), "0,880000000000003"},
    {"15 digits", 0.123456789012345L, "0,123456789012345"},
    {"16th digit rounds up", 123456789012345.6L, "123456789012346"},
    {"result", 511.66L, "511,66"},
    {"zeros after separator", 0.00012L, "0,00012"},
    {"carry through nines", 0.9999999999999999L, "1"},
    {"carry into integer part", 19.9999999999999999L, "20"},
    {"negative scientific", -1e-5L, "-1E-5"},
    {"three-digit exponent", 1e100L, "1E100"},
    {"three-digit negative exponent", -2.5e-100L, "-2,5E-100"},
    {"max extended", LDBL_MAX, "1,18973149535723E4932"},
    {"smallest normal", LDBL_MIN, "3,36210314311209E-4932"},
    {"smallest denormal", 0x1p-16445L, "3,64519953188247E-4951"},
    {"nan", __builtin_nanl(""), "NAN"},
    {"negative nan", -__builtin_nanl(""), "NAN"},
    {"infinity", __builtin_infl(), "INF"},
    {"negative infinity", -__builtin_infl(), "-INF"},
};

TEST(FloatToStr, WritesGeneralFormat) {
    for (const FormatCase& c : kFormats) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FloatToStr(c.value, ','), c.text);
    }
}

// Fixed notation from 0.0001 up to, not including, 1E15, judged after rounding to 15 digits.
const FormatCase kNotationThresholds[] = {
    {"smallest fixed", 0.0001L, "0,0001"},
    {"rounds up to 0.0001", 9.9999999999999996e-5L, "0,0001"},
    {"just below fixed", 0.00009999L, "9,999E-5"},
    {"15 nines below 0.0001", 9.99999999999999e-5L, "9,99999999999999E-5"},
    {"scientific small", 1e-5L, "1E-5"},
    {"scientific with digits", 4.42615029219009e-5L, "4,42615029219009E-5"},
    {"largest fixed", 999999999999999.0L, "999999999999999"},
    {"largest fixed with a fraction", 999999999999999.4L, "999999999999999"},
    {"1E15 is scientific", 1e15L, "1E15"},
    {"rounds into 1E15", 999999999999999.5L, "1E15"},
    {"negative rounds into 1E15", -999999999999999.5L, "-1E15"},
    {"scientific large", 1234567890123456.0L, "1,23456789012346E15"},
};

TEST(FloatToStr, ChoosesTheNotationAfterRounding) {
    // Two rows cross a threshold only through rounding: 9.9999999999999996e-5 becomes 0.0001 at 15
    // digits and is written fixed, and 999999999999999.5 becomes 1E15 and is written scientific,
    // though both values lie below the limit.
    for (const FormatCase& c : kNotationThresholds) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FloatToStr(c.value, ','), c.text);
    }
}

// The exact binary value decides, and an exact tie at the 16th digit goes up (away from
// zero), where printf's own rounding would go to the even digit.
struct TieCase {
    const char* name;
    long double value;
    const char* exact;  // %.40Le of the value, as glibc prints it in full
    const char* text;
};

// In 12345678901234.25 the 15th digit is 2 and exactly half a unit follows, so the result ends in
// 3, where half-even would keep 2. The "text tie" rows look like ties only in the source:
// 2.000000000000005L is stored slightly below and gives 2, 1.000000000000005L slightly above and
// gives 1,00000000000001.
const TieCase kTies[] = {
    {"exact tie in the fraction", 12345678901234.25L,
     "1.2345678901234250000000000000000000000000e+13", "12345678901234,3"},
    {"exact tie, negative", -123456789012344.5L, "-1.2345678901234450000000000000000000000000e+14",
     "-123456789012345"},
    {"exact tie, scientific large", 1000000000000005000.0L,
     "1.0000000000000050000000000000000000000000e+18", "1,00000000000001E18"},
    {"exact tie, scientific small", 13.0L / 1048576.0L,
     "1.2397766113281250000000000000000000000000e-05", "1,23977661132813E-5"},
    {"text tie stored above", 1.000000000000005L, "1.0000000000000050000151588514007983121701e+00",
     "1,00000000000001"},
    {"text tie stored below", 2.000000000000005L, "2.0000000000000049999067386341522478687693e+00",
     "2"},
    {"text tie stored below, scientific", 5.000000000000005e-5L,
     "5.0000000000000049998676692394601432656298e-05", "5E-5"},
    {"text tie below 0.0001 stays below", 9.999999999999995e-5L,
     "9.9999999999999949999729826873376414830830e-05", "9,99999999999999E-5"},
};

TEST(FloatToStr, RoundsHalfUpFromTheExactValue) {
    for (const TieCase& c : kTies) {
        SCOPED_TRACE(c.name);
        char exact[64];
        std::snprintf(exact, sizeof exact, "%.40Le", c.value);
        // This is fatal because the rounding check after it means nothing if the compiler stored
        // another value than the row assumes.
        ASSERT_STREQ(exact, c.exact) << "the case does not hold the value it claims";
        EXPECT_EQ(FloatToStr(c.value, ','), c.text);
    }
}

// The tables above format with a comma only, so the point is checked here in scientific and in
// fixed notation.
TEST(FloatToStr, UsesTheGivenSeparator) {
    EXPECT_EQ(FloatToStr(26.73L, '.'), "26.73");
    EXPECT_EQ(FloatToStr(4.42615029219009e-5L, '.'), "4.42615029219009E-5");
    EXPECT_EQ(FloatToStr(0.0001L, '.'), "0.0001");
}

TEST(NumberTexts, CanonicalTextsSurviveARoundTrip) {
    // Only texts that the formatter itself would write belong here. "1,50" parses well but comes
    // back as "1,5".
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
        // These texts have at most 15 significant digits, fewer than the 18 that extended
        // precision preserves, so parsing loses nothing that formatting would show.
        EXPECT_EQ(FloatToStr(StrToFloat(text, ','), ','), text);
    }
}

// Random values over the whole range, checked against printf's correctly rounded 15 digits
// (half-even ties there cannot matter: a random value is never an exact decimal tie).
TEST(NumberTexts, FormattedValuesMatchTheCorrectlyRoundedFifteenDigits) {
    // A fixed seed and plain remainders instead of a standard distribution give the same values on
    // each run and with each standard library, so a failure can be repeated.
    std::mt19937_64 random(2611);
    for (int i = 0; i < 20000; ++i) {
        // Setting the top bit makes use of the full 64-bit mantissa, which long double holds
        // exactly.
        const std::uint64_t mantissa = random() | (std::uint64_t{1} << 63);
        // Even rounds spread the exponent from -16445 to 16354, from the denormals to near the top
        // of the range. Odd rounds use -30 to 59, about 5E-10 to 6E17, so that both notation
        // thresholds are crossed often. The remainder is cast before the subtraction, which would
        // wrap around in unsigned arithmetic.
        const int exponent = i % 2 == 0 ? static_cast<int>(random() % 32800) - 16445
                                        : static_cast<int>(random() % 90) - 30;
        long double x = std::ldexp(static_cast<long double>(mantissa), exponent - 64);
        if (random() % 2 != 0) {
            x = -x;
        }
        // Neither fits the checks below: zero is written without an exponent though it is under
        // 1E-4, and infinity gives no decimal text to parse back.
        if (x == 0 || std::isinf(x)) {
            continue;
        }
        char printed[64];
        // One digit before the point and 14 after it make the 15 significant digits to compare
        // with.
        std::snprintf(printed, sizeof printed, "%.14Le", x);
        const long double rounded = std::strtold(printed, nullptr);
        const std::string text = FloatToStr(x, '.');
        SCOPED_TRACE(printed);
        SCOPED_TRACE(text);
        // Values are compared rather than texts, because printf writes an exponent even where the
        // formatter uses fixed notation.
        ASSERT_EQ(StrToFloat(text, '.'), rounded);
        // The notation follows from the rounded number, not from x, which may lie on the other
        // side of a threshold.
        const bool fixed = std::fabs(rounded) >= 1e-4L && std::fabs(rounded) < 1e15L;
        ASSERT_EQ(text.find('E') == std::string::npos, fixed);
        // Without an 'E', find returns npos and substr takes the whole text.
        const std::string mantissaText = text.substr(0, text.find('E'));
        // Trailing zeros are superfluous only after a separator; in a whole number such as 100000
        // they carry the value.
        if (mantissaText.find('.') != std::string::npos) {
            ASSERT_NE(mantissaText.back(), '0');
            ASSERT_NE(mantissaText.back(), '.');
        }
    }
}

// The toolkit switches the C library to the user's locale; the conversions must not notice.
// Two locales with the decimal comma, in the names of each C library: the Windows run-time
// knows no POSIX names, glibc no Windows ones.
struct CommaLocale {
    const char* label;
    const char* name;
};
#ifdef _WIN32
constexpr CommaLocale commaLocales[] = {{"ru_RU", "Russian_Russia.1251"},
                                        {"de_DE", "German_Germany.1252"}};
#else
constexpr CommaLocale commaLocales[] = {{"ru_RU", "ru_RU.UTF-8"}, {"de_DE", "de_DE.UTF-8"}};
#endif
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// CommaLocale. Without it a failing parameter would be printed as raw bytes.
void PrintTo(const CommaLocale& locale, std::ostream* out) {
    *out << locale.name;
}

class UnderCommaLocale : public ::testing::TestWithParam<CommaLocale> {
  protected:
    void SetUp() override {
        // A null result means that the locale was not switched. Skipping in SetUp keeps the test
        // body from running and passing under the wrong locale.
        if (std::setlocale(LC_ALL, GetParam().name) == nullptr) {
            GTEST_SKIP() << GetParam().name << " is not installed (locale-gen or localedef)";
        }
        // Makes sure that the locale really brings the comma; otherwise the test would prove
        // nothing.
        ASSERT_STREQ(std::localeconv()->decimal_point, ",");
    }
    // The locale belongs to the whole process, and this runs after a skip too. Left in place, it
    // would break the snprintf and strtold comparisons in other tests.
    void TearDown() override { std::setlocale(LC_ALL, "C"); }
};

TEST_P(UnderCommaLocale, ConversionsKeepTheirOwnSeparator) {
    EXPECT_EQ(StrToFloat("26,73", ','), 26.73L);
    EXPECT_EQ(StrToFloat("26.73", '.'), 26.73L);
    EXPECT_EQ(StrToFloat(" -1,5E-3 ", ','), -1.5e-3L);
    // EXPECT_FALSE asks whether the optional holds a value, not whether the number is zero.
    EXPECT_FALSE(TryStrToFloat("26.73", ','));
    EXPECT_FALSE(TryStrToFloat("26,73", '.'));
    EXPECT_EQ(FloatToStr(26.85L - 25.97L, ','), "0,88");
    EXPECT_EQ(FloatToStr(26.85L - 25.97L, '.'), "0.88");
    EXPECT_EQ(FloatToStr(4.42615029219009e-5L, '.'), "4.42615029219009E-5");
    EXPECT_EQ(FloatToStr(12345678901234.25L, '.'), "12345678901234.3");
    EXPECT_EQ(StrToInt(" -27"), -27);
}

// The label becomes part of the test name, where GoogleTest allows only letters, digits and
// underscores; the locale names contain dots.
INSTANTIATE_TEST_SUITE_P(Locales, UnderCommaLocale, ::testing::ValuesIn(commaLocales),
                         [](const auto& info) { return std::string(info.param.label); });

TEST(NumberTexts, MessageKeepsATextWithANulByteWhole) {
    using namespace std::string_literals;
    // The s suffix keeps all three characters. As a plain C string the text would end at the NUL
    // and pass as a valid 2.
    const std::string integer = "2\0x"s;
    EXPECT_EQ(failureOf([&] { StrToInt(integer); }), "'2\0x' is not a valid integer value"s);
    const std::string decimal = "5\0"s;
    EXPECT_EQ(failureOf([&] { StrToFloat(decimal, ','); }),
              "'5\0' is not a valid floating point value"s);
}

}  // namespace
}  // namespace platform
