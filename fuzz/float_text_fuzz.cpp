// Decimal texts: StrToFloat and TryStrToFloat against the written-out rules, with the comma
// and with the point as the decimal separator.
//
// For any bytes and each separator:
//   - TryStrToFloat accepts exactly what the rules accept, and gives the exact decimal value
//     rounded to the 64-bit mantissa (values beyond the extended range are rejected);
//   - StrToFloat returns that value, or throws runtime::Error with exactly
//     "'<text>' is not a valid floating point value" and nothing else;
//   - an accepted value, written by FloatToStr and read back, agrees with it to 15
//     significant digits, and the text is the general format (see format_check.h).

#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/check.h"
#include "fuzz/format_check.h"
#include "fuzz/reference.h"
#include "fuzz/x87.h"
#include "runtime/error.h"
#include "runtime/numtext.h"

namespace {

using fuzzcheck::quoted;
using fuzzcheck::require;
using fuzzcheck::show;

std::string describe(std::string_view text, char separator, std::optional<long double> expected,
                     std::optional<long double> actual) {
    auto value = [](std::optional<long double> v) { return v ? show(*v) : "rejected"; };
    return "text " + quoted(text) + " separator '" + std::string(1, separator) +
           "'\nrules:    " + value(expected) + "\nplatform: " + value(actual);
}

// The reference itself, on cases the rules spell out.
void checkReference() {
    struct Case {
        const char* text;
        char separator;
        bool accepted;
        long double value;
    };
    const Case cases[] = {
        {",15", ',', true, 0.15L},
        {"15,", ',', true, 15},
        {",", ',', true, 0},
        {"1E", ',', true, 1},
        {"1e-", ',', true, 1},
        {" -2,5E+1 ", ',', true, -25},
        {"26,85", ',', true, 26.85L},
        {"26.85", ',', false, 0},
        {"26.85", '.', true, 26.85L},
        {"E5", ',', false, 0},
        {"-", ',', false, 0},
        {"", ',', false, 0},
        {"  ", ',', false, 0},
        {"1,2,3", ',', false, 0},
        {"1 2", ',', false, 0},
        {"- 1", ',', false, 0},
        {"1E5000", ',', false, 0},
        {"1E-5000", ',', true, 0},
        {"0E99999999999999999999", ',', true, 0},
        {"1.189731495357231765E4932", '.', true, 1.189731495357231765e4932L},
        {"1.19E4932", '.', false, 0},
    };
    for (const Case& c : cases) {
        const auto v = reference::decimalValue(c.text, c.separator);
        require(v.has_value() == c.accepted && (!v || *v == c.value),
                "the reference follows the decimal rules", quoted(c.text));
    }
    require(reference::generalFormat(
                *reference::decimalValue("26.85", '.') - *reference::decimalValue("25.97", '.'),
                ',') == "0,88",
            "the reference formats 26,85 - 25,97 as 0,88", "");
    require(reference::generalFormat(1000000000000005.0L, '.') == "1.00000000000001E15",
            "the reference rounds a tie half up", "");
    require(reference::generalFormat(0.0001L, ',') == "0,0001" &&
                reference::generalFormat(0.00001L, ',') == "1E-5" &&
                reference::generalFormat(999999999999999.0L, ',') == "999999999999999" &&
                reference::generalFormat(999999999999999.5L, ',') == "1E15",
            "the reference switches notation at 0.0001 and 1E15", "");
}

void checkText(std::string_view text, char separator) {
    const auto expected = reference::decimalValue(text, separator);
    const auto parsed = runtime::TryStrToFloat(text, separator);
    const std::optional<long double> actual =
        parsed ? std::optional<long double>(x87::toHardware(*parsed)) : std::nullopt;
    // The same bits: the sign of a zero included.
    require(expected.has_value() == actual.has_value() &&
                (!expected || x87::sameBits(*expected, *parsed)),
            "TryStrToFloat accepts what the rules accept, with the correctly rounded value",
            describe(text, separator, expected, actual));

    try {
        const long double value = x87::toHardware(runtime::StrToFloat(text, separator));
        require(expected && x87::sameBits(*expected, x87::fromHardware(value)),
                "StrToFloat agrees with the rules", describe(text, separator, expected, value));
    } catch (const runtime::Error& error) {
        const std::string message =
            "'" + std::string(text) + "' is not a valid floating point value";
        require(!expected, "StrToFloat fails only on a text the rules reject",
                describe(text, separator, expected, std::nullopt));
        require(error.message() == message, "StrToFloat fails with the decimal message",
                "text " + quoted(text) + "\nmessage " + quoted(error.message()));
    } catch (...) {
        fuzzcheck::fail("StrToFloat throws only runtime::Error", "text " + quoted(text));
    }

    if (expected) {
        fuzzcheck::checkFormatted(*expected, separator);
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzcheck::useCommaLocale();
    checkReference();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    checkText(text, ',');
    checkText(text, '.');
    return 0;
}
