#pragma once

// The rules of the number texts, written a second time from their description and kept
// deliberately plain, so that the fuzz targets can hold the run-time library's conversions against
// them. Nothing here calls run-time library code.
//
// Where the description leaves a point open these follow the platform's stated choice:
// a blank is a space or a tab; "0x" and "0X" both open a hexadecimal text; a hexadecimal
// text is any 32-bit pattern, negated modulo 2^32 by a "-" ("$FFFFFFFF" is -1).

#include <locale.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace reference {

inline bool blank(char c) {
    return c == ' ' || c == '\t';
}
inline bool digit(char c) {
    return c >= '0' && c <= '9';
}

// The "C" locale, for reading and printing numbers whatever setlocale() chose.
inline locale_t cLocale() {
    static const locale_t kLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    return kLocale;
}

// Switches this thread to the "C" locale while it lives.
class CLocaleScope {
  public:
    CLocaleScope() : previous_(uselocale(cLocale())) {}
    ~CLocaleScope() { uselocale(previous_); }
    CLocaleScope(const CLocaleScope&) = delete;
    CLocaleScope& operator=(const CLocaleScope&) = delete;

  private:
    locale_t previous_;
};

// Integer text: blanks, a sign, then decimal digits within the signed 32-bit range, or "$",
// "0x" or "0X" and hexadecimal digits within 32 bits; nothing after.
inline std::optional<std::int32_t> integerValue(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size() && blank(s[i])) {
        i++;
    }
    int sign = 1;
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) {
        sign = s[i] == '-' ? -1 : 1;
        i++;
    }
    int base = 10;
    if (s.substr(i, 1) == "$") {
        base = 16;
        i += 1;
    } else if (s.substr(i, 2) == "0x" || s.substr(i, 2) == "0X") {
        base = 16;
        i += 2;
    }
    if (i == s.size()) {
        return std::nullopt;
    }
    long long magnitude = 0;  // saturates just above anything accepted
    for (; i < s.size(); i++) {
        int d = -1;
        const char c = s[i];
        if (digit(c)) {
            d = c - '0';
        } else if (base == 16 && c >= 'a' && c <= 'f') {
            d = c - 'a' + 10;
        } else if (base == 16 && c >= 'A' && c <= 'F') {
            d = c - 'A' + 10;
        }
        if (d < 0) {
            return std::nullopt;
        }
        magnitude = magnitude * base + d;
        if (magnitude > 0x1'0000'0000LL) {
            magnitude = 0x1'0000'0000LL;
        }
    }
    if (base == 16) {
        if (magnitude > 0xFFFF'FFFFLL) {
            return std::nullopt;
        }
        const long long wrapped = (sign * magnitude) & 0xFFFF'FFFFLL;
        return static_cast<std::int32_t>(wrapped >= 0x8000'0000LL ? wrapped - 0x1'0000'0000LL
                                                                  : wrapped);
    }
    const long long value = sign * magnitude;
    if (value < -2147483648LL || value > 2147483647LL) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(value);
}

// Decimal text: blanks, a sign, digits with at most one separator, an optional exponent
// ("E" or "e", a sign, digits, each part optional), blanks. Fails when neither a digit nor the
// separator follows the sign, when anything else is left over, or when the value lies beyond
// the extended range. The value is the exact decimal rounded once to the 64-bit mantissa.
inline std::optional<long double> decimalValue(std::string_view s, char separator) {
    std::size_t i = 0;
    const std::size_t n = s.size();
    while (i < n && blank(s[i])) {
        i++;
    }
    bool negative = false;
    if (i < n && (s[i] == '-' || s[i] == '+')) {
        negative = s[i] == '-';
        i++;
    }
    if (i == n || (!digit(s[i]) && s[i] != separator)) {
        return std::nullopt;
    }
    std::string mantissa;
    long long scale = 0;  // the value is mantissa * 10^(exponent - scale)
    while (i < n && digit(s[i])) {
        mantissa += s[i++];
    }
    if (i < n && s[i] == separator) {
        i++;
        while (i < n && digit(s[i])) {
            mantissa += s[i++];
            scale++;
        }
    }
    long long exponent = 0;
    if (i < n && (s[i] == 'e' || s[i] == 'E')) {
        i++;
        bool negativeExponent = false;
        if (i < n && (s[i] == '-' || s[i] == '+')) {
            negativeExponent = s[i] == '-';
            i++;
        }
        // Beyond 10^(100000 + n) no n-digit mantissa stays within range or above zero, so the
        // exponent may be capped there without changing the outcome.
        const long long cap = 100000 + static_cast<long long>(n);
        while (i < n && digit(s[i])) {
            exponent = exponent * 10 + (s[i++] - '0');
            if (exponent > cap) {
                exponent = cap;
            }
        }
        if (negativeExponent) {
            exponent = -exponent;
        }
    }
    while (i < n && blank(s[i])) {
        i++;
    }
    if (i != n) {
        return std::nullopt;
    }
    const std::string normal = std::string(negative ? "-" : "") +
                               (mantissa.empty() ? "0" : mantissa) + "e" +
                               std::to_string(exponent - scale);
    const long double value = strtold_l(normal.c_str(), nullptr, cLocale());
    if (std::isinf(value)) {
        return std::nullopt;
    }
    return value;
}

// The significant digits of the exact value of magnitude > 0, at least 16 of them, and the
// power of ten of the first: magnitude = d.ddd... * 10^exponent.
struct Digits {
    std::string digits;
    int exponent = 0;
};

inline Digits printDigits(long double magnitude, int precision) {
    CLocaleScope c;
    std::vector<char> buffer(static_cast<std::size_t>(precision) + 40);
    std::snprintf(buffer.data(), buffer.size(), "%.*Le", precision, magnitude);
    Digits d;
    const char* p = buffer.data();
    d.digits += *p++;
    if (*p == '.') {
        p++;
    }
    while (digit(*p)) {
        d.digits += *p++;
    }
    // p is at 'e'
    d.exponent = std::atoi(p + 1);
    return d;
}

inline Digits exactDigits(long double magnitude) {
    // 40 digits, rounded by printf at the 40th. Its rounding can only reach the 16th digit by
    // carrying through a run of nines, which then prints as a run of zeros; in that case (and
    // for a run of nines, to be safe) print the full expansion, which for m * 2^e with
    // m < 2^64 and e >= -16445 has fewer than 11600 significant digits.
    Digits d = printDigits(magnitude, 39);
    const std::string tail = d.digits.substr(16);
    if (tail.find_first_not_of('0') == std::string::npos ||
        tail.find_first_not_of('9') == std::string::npos) {
        d = printDigits(magnitude, 11600);
    }
    return d;
}

// 15 significant digits rounded half up from the exact value, trailing zeros dropped.
inline Digits roundedDigits(long double magnitude) {
    Digits d = exactDigits(magnitude);
    const bool up = d.digits[15] >= '5';
    d.digits.resize(15);
    if (up) {
        int k = 14;
        for (; k >= 0 && d.digits[k] == '9'; k--) {
            d.digits[k] = '0';
        }
        if (k < 0) {
            d.digits = "1" + d.digits.substr(0, 14);
            d.exponent++;
        } else {
            d.digits[k]++;
        }
    }
    while (d.digits.size() > 1 && d.digits.back() == '0') {
        d.digits.pop_back();
    }
    return d;
}

// Whether the general format writes a rounded value with this power of ten in fixed
// notation: from 0.0001 up to, not including, 10^15.
inline bool fixedNotation(int exponent) {
    return exponent >= -4 && exponent <= 14;
}

// General format of a finite value.
inline std::string generalFormat(long double value, char separator) {
    if (value == 0) {
        return "0";
    }
    const Digits d = roundedDigits(std::fabs(value));
    std::string out = std::signbit(value) ? "-" : "";
    const std::string& g = d.digits;
    if (fixedNotation(d.exponent)) {
        if (d.exponent < 0) {
            out += "0";
            out += separator;
            out += std::string(static_cast<std::size_t>(-d.exponent - 1), '0') + g;
        } else {
            const auto whole = static_cast<std::size_t>(d.exponent) + 1;
            std::string padded = g;
            if (padded.size() < whole) {
                padded += std::string(whole - padded.size(), '0');
            }
            out += padded.substr(0, whole);
            if (padded.size() > whole) {
                out += separator;
                out += padded.substr(whole);
            }
        }
    } else {
        out += g.substr(0, 1);
        if (g.size() > 1) {
            out += separator;
            out += g.substr(1);
        }
        out += "E" + std::to_string(d.exponent);
    }
    return out;
}

}  // namespace reference
