#pragma once

// The properties of FloatToStr for one finite value, shared by the two decimal targets.

#include <cmath>
#include <cstdio>
#include <string>

#include "fuzz/check.h"
#include "fuzz/reference.h"
#include "fuzz/x87.h"
#include "runtime/numtext.h"

namespace fuzzcheck {

inline std::string show(long double value) {
    reference::CLocaleScope c;
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.21Lg", value);
    return buffer;
}

// The shape of a general-format text: "-"?, digits with at most one separator, then
// optionally "E", "-"? and digits. Returns the number of significant digits (leading zeros
// not counted) and whether it is in scientific notation, or -1 for a malformed text.
inline int significantDigits(const std::string& text, char separator, bool& scientific) {
    std::size_t i = 0;
    if (i < text.size() && text[i] == '-') {
        i++;
    }
    int count = 0;
    int separators = 0;
    int digits = 0;
    bool leading = true;
    for (; i < text.size() && text[i] != 'E'; i++) {
        const char c = text[i];
        if (c == separator) {
            separators++;
        } else if (reference::digit(c)) {
            digits++;
            if (c != '0') {
                leading = false;
            }
            if (!leading) {
                count++;
            }
        } else {
            return -1;
        }
    }
    if (separators > 1 || digits == 0) {
        return -1;
    }
    scientific = i < text.size();
    if (scientific) {
        i++;
        if (i < text.size() && text[i] == '-') {
            i++;
        }
        if (i == text.size()) {
            return -1;
        }
        for (; i < text.size(); i++) {
            if (!reference::digit(text[i])) {
                return -1;
            }
        }
    }
    return count;
}

inline void checkFormatted(long double value, char separator) {
    const std::string text = runtime::FloatToStr(x87::fromHardware(value), separator);
    const std::string where = "value " + show(value) + " separator '" + std::string(1, separator) +
                              "'\ntext     " + quoted(text) + "\nexpected " +
                              quoted(reference::generalFormat(value, separator));

    bool scientific = false;
    const int count = significantDigits(text, separator, scientific);
    require(count >= 0, "FloatToStr writes sign, digits, the given separator and exponent only",
            where);
    require(count <= 15, "FloatToStr writes at most 15 significant digits", where);
    if (value != 0) {
        const reference::Digits rounded = reference::roundedDigits(std::fabs(value));
        require(scientific == !reference::fixedNotation(rounded.exponent),
                "FloatToStr is fixed from 0.0001 up to 1E15 and scientific otherwise", where);
    }

    const auto back = runtime::TryStrToFloat(text, separator);
    require(back.has_value(), "FloatToStr's text parses back with StrToFloat", where);
    // Rounding to 15 digits moves the value by at most half a unit of the 15th digit, and
    // reading the text back by at most half a unit in the last place of the result.
    const long double error = std::fabs(x87::toHardware(*back) - value);
    long double tolerance = 0;
    if (value != 0) {
        const int exponent = reference::exactDigits(std::fabs(value)).exponent;
        const long double backValue = std::fabs(x87::toHardware(*back));
        const long double ulp = std::nextafterl(backValue, HUGE_VALL) - backValue;
        tolerance = 0.5L * std::pow(10.0L, exponent - 14) * (1 + 1e-15L) + ulp;
    }
    require(error <= tolerance, "the text read back agrees with the value to 15 digits",
            where + "\nread back " + show(x87::toHardware(*back)));

    require(text == reference::generalFormat(value, separator),
            "FloatToStr writes the general format of the rules", where);
}

}  // namespace fuzzcheck
