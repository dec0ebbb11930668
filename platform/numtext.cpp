#include "platform/numtext.h"

#include <locale.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/error.h"

namespace platform {

namespace {

// Blanks around numbers: the space and the tab.
bool isBlank(char c) {
    return c == ' ' || c == '\t';
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

int hexDigit(char c) {
    if (isDigit(c)) {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// The "C" locale, so that numbers are read with '.' whatever setlocale() chose: the window's
// toolkit switches the C library to the user's locale at start-up.
locale_t cLocale() {
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    return locale;
}

}  // namespace

std::optional<std::int32_t> TryStrToInt(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && isBlank(text[i])) {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    bool hex = false;
    if (i < text.size() && text[i] == '$') {
        hex = true;
        ++i;
    } else if (i + 1 < text.size() && text[i] == '0' &&
               (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        hex = true;
        i += 2;
    }
    if (i == text.size()) {
        return std::nullopt;
    }
    // Hexadecimal texts take any 32-bit pattern, so "$FFFFFFFF" is -1; decimal texts must
    // stay within the signed range, "-2147483648" included.
    const std::uint64_t limit = hex ? 0xFFFFFFFFu : (negative ? 0x80000000u : 0x7FFFFFFFu);
    const std::uint64_t base = hex ? 16 : 10;
    std::uint64_t magnitude = 0;
    for (; i < text.size(); ++i) {
        const int digit = hex ? hexDigit(text[i]) : (isDigit(text[i]) ? text[i] - '0' : -1);
        if (digit < 0) {
            return std::nullopt;
        }
        magnitude = magnitude * base + static_cast<std::uint64_t>(digit);
        if (magnitude > limit) {
            return std::nullopt;
        }
    }
    const auto bits = static_cast<std::uint32_t>(negative ? 0u - magnitude : magnitude);
    return static_cast<std::int32_t>(bits);
}

std::int32_t StrToInt(std::string_view text) {
    if (const auto value = TryStrToInt(text)) {
        return *value;
    }
    throw Error("'" + std::string(text) + "' is not a valid integer value");
}

std::string IntToStr(std::int32_t value) {
    return std::to_string(value);
}

std::optional<long double> TryStrToFloat(std::string_view text, char separator) {
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n && isBlank(text[i])) {
        ++i;
    }
    // The number is rewritten as "[-]digits.digits[e[-]digits]" and read in the "C" locale.
    std::string normal;
    normal.reserve(n + 8);
    if (i < n && (text[i] == '+' || text[i] == '-')) {
        if (text[i] == '-') {
            normal += '-';
        }
        ++i;
    }
    if (i == n || !(isDigit(text[i]) || text[i] == separator)) {
        return std::nullopt;
    }
    normal += '0';  // a lone separator, or one without digits before it, reads as 0
    while (i < n && isDigit(text[i])) {
        normal += text[i++];
    }
    if (i < n && text[i] == separator) {
        normal += '.';
        ++i;
        while (i < n && isDigit(text[i])) {
            normal += text[i++];
        }
    }
    if (i < n && (text[i] == 'E' || text[i] == 'e')) {
        ++i;
        bool negativeExponent = false;
        if (i < n && (text[i] == '+' || text[i] == '-')) {
            negativeExponent = text[i] == '-';
            ++i;
        }
        // An exponent beyond any representable magnitude is kept saturated, so that it still
        // overflows or underflows rather than wrapping.
        long exponent = 0;
        while (i < n && isDigit(text[i])) {
            if (exponent < 1000000) {
                exponent = exponent * 10 + (text[i] - '0');
            }
            ++i;
        }
        normal += 'e';
        if (negativeExponent) {
            normal += '-';
        }
        normal += std::to_string(exponent);
    }
    while (i < n && isBlank(text[i])) {
        ++i;
    }
    if (i != n) {
        return std::nullopt;
    }
    const long double value = strtold_l(normal.c_str(), nullptr, cLocale());
    if (std::isinf(value)) {
        return std::nullopt;  // beyond the extended range
    }
    return value;
}

long double StrToFloat(std::string_view text, char separator) {
    if (const auto value = TryStrToFloat(text, separator)) {
        return *value;
    }
    throw Error("'" + std::string(text) + "' is not a valid floating point value");
}

namespace {

constexpr int kSignificantDigits = 15;

// The decimal digits of |value| (no leading zero) and the power of ten of the first one:
// |value| = 0.d1d2d3... * 10^exponent, rounded half up to 15 significant digits from the
// exact binary value, trailing zeros dropped.
struct Decimal {
    std::string digits;
    int exponent = 0;
};

// The significant digits of `magnitude` printed with `precision` digits after the first, and
// the power of ten of the first digit. The digits are picked out one by one, so whatever
// radix character the C library's locale prints does not matter.
std::string printedDigits(long double magnitude, int precision, int& exponent) {
    std::vector<char> buffer(static_cast<std::size_t>(precision) + 32);
    std::snprintf(buffer.data(), buffer.size(), "%.*Le", precision, magnitude);
    std::string digits;
    const char* p = buffer.data();
    for (; *p != 'e'; ++p) {
        if (isDigit(*p)) {
            digits += *p;
        }
    }
    exponent = std::atoi(p + 1);
    return digits;
}

Decimal roundedDigits(long double magnitude) {
    // printf rounds at its last digit. With 41 digits that rounding reaches the 16th only by
    // carrying through 25 nines, and then digits 17 to 41 print as zeros; only then is the
    // exact expansion needed. That of m * 2^e (m < 2^64) has at most 20 + 0.7 * (-e)
    // significant digits for e < 0 and about 0.302 * (e + 64) for e >= 0.
    int printedExponent = 0;
    std::string all = printedDigits(magnitude, 40, printedExponent);
    if (all.find_first_not_of('0', kSignificantDigits + 1) == std::string::npos) {
        int binaryExponent = 0;
        std::frexp(magnitude, &binaryExponent);
        const int e = binaryExponent - 64;
        const int exact = e < 0 ? 24 + (-e * 7 + 9) / 10 : 24 + (binaryExponent * 31 + 99) / 100;
        all = printedDigits(magnitude, exact, printedExponent);
    }

    Decimal result;
    result.exponent = printedExponent + 1;
    result.digits = all.substr(0, kSignificantDigits);
    if (all.size() > kSignificantDigits && all[kSignificantDigits] >= '5') {
        int k = kSignificantDigits - 1;
        while (k >= 0 && result.digits[k] == '9') {
            result.digits[k] = '0';
            --k;
        }
        if (k >= 0) {
            ++result.digits[k];
        } else {
            result.digits.insert(result.digits.begin(), '1');
            result.digits.pop_back();
            ++result.exponent;
        }
    }
    while (result.digits.size() > 1 && result.digits.back() == '0') {
        result.digits.pop_back();
    }
    return result;
}

}  // namespace

std::string FloatToStr(long double value, char separator) {
    if (std::isnan(value)) {
        return "NAN";
    }
    if (std::isinf(value)) {
        return value < 0 ? "-INF" : "INF";
    }
    if (value == 0) {
        return "0";  // negative zero too
    }
    const Decimal d = roundedDigits(std::fabs(value));
    std::string text = value < 0 ? "-" : "";
    const int count = static_cast<int>(d.digits.size());
    if (d.exponent >= -3 && d.exponent <= kSignificantDigits) {
        // Fixed notation: from 0.0001 up to 999999999999999.
        if (d.exponent <= 0) {
            text += '0';
            text += separator;
            text.append(static_cast<std::size_t>(-d.exponent), '0');
            text += d.digits;
        } else if (count <= d.exponent) {
            text += d.digits;
            text.append(static_cast<std::size_t>(d.exponent - count), '0');
        } else {
            text.append(d.digits, 0, static_cast<std::size_t>(d.exponent));
            text += separator;
            text.append(d.digits, static_cast<std::size_t>(d.exponent));
        }
    } else {
        text += d.digits[0];
        if (count > 1) {
            text += separator;
            text.append(d.digits, 1);
        }
        text += 'E';
        text += std::to_string(d.exponent - 1);
    }
    return text;
}

}  // namespace platform
