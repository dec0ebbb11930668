#include "platform/numtext.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/error.h"

namespace platform {
namespace {

// The message a failed conversion carries, or "" when it did not fail.
template <typename Conversion>
std::string failureOf(Conversion conversion) {
    try {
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
    };
    for (const char* text : rejected) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(TryStrToInt(text).has_value());
        EXPECT_EQ(failureOf([&] { StrToInt(text); }),
                  std::string("'") + text + "' is not a valid integer value");
    }
}

TEST(IntToStr, WritesDecimal) {
    EXPECT_EQ(IntToStr(0), "0");
    EXPECT_EQ(IntToStr(2715), "2715");
    EXPECT_EQ(IntToStr(-1), "-1");
    EXPECT_EQ(IntToStr(INT32_MIN), "-2147483648");
    EXPECT_EQ(IntToStr(INT32_MAX), "2147483647");
}

struct FloatCase {
    const char* name;
    const char* text;
    char separator;
    long double value;
};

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
};

TEST(StrToFloat, AcceptsDecimalTexts) {
    for (const FloatCase& c : kFloats) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(StrToFloat(c.text, c.separator), c.value);
        EXPECT_EQ(TryStrToFloat(c.text, c.separator), c.value);
    }
}

TEST(StrToFloat, RejectsOtherTextsWithTheMessage) {
    struct Rejected {
        const char* text;
        char separator;
    };
    const Rejected rejected[] = {
        {"", ','},     {"  ", ','},     {"-", ','},       {"+", ','},
        {"E5", ','},   {"-E5", ','},    {"26.73", ','},   {"26,73", '.'},
        {"1,5,", ','}, {"1 000", ','},  {"1.000,5", ','}, {"abc", ','},
        {"12a", ','},  {"1E5E", ','},   {"1E5,", ','},    {"1E 5", ','},
        {"- 1", ','},  {"--1", ','},    {"inf", ','},     {"nan", ','},
        {"0x10", ','}, {"1E5000", ','}, {"-1E5000", ','}, {"1,2E99999999999", ','},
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

const FormatCase kFormats[] = {
    {"zero", 0.0L, "0"},
    {"negative zero", -0.0L, "0"},
    {"integer", 176.0L, "176"},
    {"reading", 26.73L, "26,73"},
    {"negative", -0.66L, "-0,66"},
    {"extended difference", 26.85L - 25.97L, "0,88"},
    {"extended difference 2", 27.06L - 26.46L, "0,6"},
    {"double difference", static_cast<long double>(26.85 - 25.97), "0,880000000000003"},
    {"smallest fixed", 0.0001L, "0,0001"},
    {"just below fixed", 0.00009999L, "9,999E-5"},
    {"scientific small", 1e-5L, "1E-5"},
    {"scientific with digits", 4.42615029219009e-5L, "4,42615029219009E-5"},
    {"largest fixed", 999999999999999.0L, "999999999999999"},
    {"1E15 is scientific", 1e15L, "1E15"},
    {"rounds into 1E15", 999999999999999.5L, "1E15"},
    {"scientific large", 1234567890123456.0L, "1,23456789012346E15"},
    {"15 digits", 0.123456789012345L, "0,123456789012345"},
    {"result", 511.66L, "511,66"},
    {"max extended", 1.18973149535723176502E4932L, "1,18973149535723E4932"},
    {"nan", __builtin_nanl(""), "NAN"},
    {"infinity", __builtin_infl(), "INF"},
    {"negative infinity", -__builtin_infl(), "-INF"},
};

TEST(FloatToStr, WritesGeneralFormat) {
    for (const FormatCase& c : kFormats) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FloatToStr(c.value, ','), c.text);
    }
}

TEST(FloatToStr, UsesTheGivenSeparator) {
    EXPECT_EQ(FloatToStr(26.73L, '.'), "26.73");
    EXPECT_EQ(FloatToStr(4.42615029219009e-5L, '.'), "4.42615029219009E-5");
}

}  // namespace
}  // namespace platform
