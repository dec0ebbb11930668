#include "runtime/numtext.h"

#include <cstdint>
#include <string>

#include "runtime/error.h"

namespace runtime {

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

std::optional<Extended> TryStrToFloat(std::string_view text, char separator) {
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n && isBlank(text[i])) {
        ++i;
    }
    bool negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    if (i == n || !(isDigit(text[i]) || text[i] == separator)) {
        return std::nullopt;
    }
    // The value is digits × 10^(exponent − fractionDigits); a separator without digits on
    // one side, or a lone one, leaves them out.
    std::string digits;
    std::int64_t fractionDigits = 0;
    while (i < n && isDigit(text[i])) {
        digits += text[i++];
    }
    if (i < n && text[i] == separator) {
        ++i;
        while (i < n && isDigit(text[i])) {
            digits += text[i++];
            ++fractionDigits;
        }
    }
    std::int64_t exponent = 0;
    if (i < n && (text[i] == 'E' || text[i] == 'e')) {
        ++i;
        bool negativeExponent = false;
        if (i < n && (text[i] == '+' || text[i] == '-')) {
            negativeExponent = text[i] == '-';
            ++i;
        }
        // An exponent beyond any representable magnitude is kept saturated, so that it still
        // overflows or underflows rather than wrapping.
        while (i < n && isDigit(text[i])) {
            if (exponent < 1000000) {
                exponent = exponent * 10 + (text[i] - '0');
            }
            ++i;
        }
        if (negativeExponent) {
            exponent = -exponent;
        }
    }
    while (i < n && isBlank(text[i])) {
        ++i;
    }
    if (i != n) {
        return std::nullopt;
    }
    const Extended value = decimalToExtended(negative, digits, exponent - fractionDigits);
    if (value.isInfinite()) {
        return std::nullopt;  // beyond the extended range
    }
    return value;
}

Extended StrToFloat(std::string_view text, char separator) {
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

Decimal roundedDigits(Extended magnitude) {
    // Half up needs the exact digits up to the 16th only: a 16th digit of 5 or more rounds up,
    // whatever follows.
    const LeadingDigits all = exactLeadingDigits(magnitude, kSignificantDigits + 1);
    Decimal result;
    result.exponent = all.exponent + 1;
    result.digits = all.digits.substr(0, kSignificantDigits);
    if (all.digits[kSignificantDigits] >= '5') {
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

std::string FloatToStr(Extended value, char separator) {
    if (value.isNaN()) {
        return "NAN";
    }
    if (value.isInfinite()) {
        return value.negative() ? "-INF" : "INF";
    }
    if (value.isZero()) {
        return "0";  // negative zero too
    }
    const Decimal d = roundedDigits(value.abs());
    std::string text = value.negative() ? "-" : "";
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

}  // namespace runtime
