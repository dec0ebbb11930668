// runtime::Extended's decimal conversions against glibc on the x87, bit for bit.
//
// An input gives an operand a as a selector byte and ten bytes (see x87::operand), a byte of
// choices and the bytes of a decimal text. Then:
//   - the exact midpoint between |a| and its upper neighbour, and values a hair above and
//     below it, convert (decimalToExtended) to what strtold_l gives, up to the tie above the
//     largest value and below the smallest subnormal, with up to 11,700 digits;
//   - the decimal text, a digit string with a power of ten, converts to what strtold_l gives,
//     the power of ten up to the ends of a 64-bit exponent;
//   - the leading digits of |a| (exactLeadingDigits, 0 to 40 of them) are those of its exact
//     expansion as glibc prints it, and FloatToStr writes the general format of the rules
//     (see format_check.h).

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "fuzz/check.h"
#include "fuzz/format_check.h"
#include "fuzz/reference.h"
#include "fuzz/x87.h"
#include "runtime/extended.h"

namespace {

using fuzzcheck::require;
using runtime::Extended;
using x87::bitsOf;
using x87::requireSame;

// Decimal digits as an integer with a power of ten: value = digits × 10^scale.
struct Decimal {
    std::string digits;
    int scale;
};

// The exact expansion of a finite x > 0.
Decimal exactDecimal(long double x) {
    int binary = 0;
    std::frexp(x, &binary);
    // x = m · 2^e with m < 2^64 and e = binary − 64 has at most p − min(e, 0) + 1 significant
    // digits, p its power of ten, which is below binary · log10 2.
    const int e = std::max(binary - 64, -16445);
    const int power = static_cast<int>(std::floor((binary - 1) * 0.30102999566398120)) + 1;
    const int precision = std::max(power - std::min(e, 0), 0) + 30;
    const reference::Digits d = reference::printDigits(x, precision);
    return {d.digits, d.exponent - precision};
}

std::string withZeros(const Decimal& d, int scale) {
    return d.digits + std::string(static_cast<std::size_t>(d.scale - scale), '0');
}

// Sum of two digit strings.
std::string add(const std::string& x, const std::string& y) {
    std::string out;
    int carry = 0;
    for (std::size_t i = 0; i < std::max(x.size(), y.size()) || carry != 0; ++i) {
        int t = carry;
        if (i < x.size()) {
            t += x[x.size() - 1 - i] - '0';
        }
        if (i < y.size()) {
            t += y[y.size() - 1 - i] - '0';
        }
        out += static_cast<char>('0' + t % 10);
        carry = t / 10;
    }
    return std::string(out.rbegin(), out.rend());
}

// The midpoint of two values.
Decimal midpoint(const Decimal& x, const Decimal& y) {
    const int scale = std::min(x.scale, y.scale) - 1;
    // Times ten, so that halving leaves no remainder.
    const std::string sum = add(withZeros(x, scale), withZeros(y, scale));
    std::string half;
    int remainder = 0;
    for (const char c : sum) {
        const int t = remainder * 10 + (c - '0');
        half += static_cast<char>('0' + t / 2);
        remainder = t % 2;
    }
    half.erase(0, std::min(half.find_first_not_of('0'), half.size() - 1));
    return {half, scale};
}

void requireParsed(bool negative, const std::string& digits, std::int64_t scale, const char* what) {
    const std::string text =
        (negative ? "-" : "") + (digits.empty() ? "0" : digits) + "e" + std::to_string(scale);
    const long double expected = strtold_l(text.c_str(), nullptr, reference::cLocale());
    const Extended actual = runtime::decimalToExtended(negative, digits, scale);
    const std::string shown =
        text.size() > 200 ? text.substr(0, 100) + "…" + text.substr(text.size() - 100) : text;
    requireSame(what, actual, expected,
                "text " + shown + " (" + std::to_string(digits.size()) + " digits)");
}

void checkMidpoints(Extended a, std::uint8_t choices) {
    if (!a.isFinite() || a.isNaN()) {
        return;
    }
    const Extended magnitude = a.abs();
    const long double x = x87::toHardware(magnitude);
    const bool largest =
        magnitude.identical(Extended::fromFields(false, 0x7FFE, ~std::uint64_t{0}));
    Decimal low = x == 0 ? Decimal{"0", 0} : exactDecimal(x);
    Decimal high;
    if (largest) {
        // The neighbour above is 2^16384, twice 2^16383.
        const Decimal power = exactDecimal(
            x87::toHardware(Extended::fromFields(false, 0x7FFE, std::uint64_t{1} << 63)));
        high = {add(power.digits, power.digits), power.scale};
    } else {
        high = exactDecimal(std::nextafterl(x, HUGE_VALL));
    }
    const Decimal tie = midpoint(low, high);
    requireParsed(a.negative(), tie.digits, tie.scale, "the midpoint ties to even");

    // A unit 10^−pad of the tie's last digit above and below it.
    const int pad = 7 + 50 * (choices % 4);
    requireParsed(a.negative(),
                  tie.digits + std::string(static_cast<std::size_t>(pad - 1), '0') + "1",
                  tie.scale - pad, "just above the midpoint");
    std::string below = tie.digits;
    std::size_t i = below.size();
    while (i-- > 0 && below[i] == '0') {
        below[i] = '9';
    }
    --below[i];  // the midpoint is not zero
    requireParsed(a.negative(), below + std::string(static_cast<std::size_t>(pad), '9'),
                  tie.scale - pad, "just below the midpoint");
}

void checkText(const std::uint8_t* bytes, std::size_t size, std::uint8_t choices) {
    if (size < 2) {
        return;
    }
    // A power of ten over the whole range and beyond, one of the magnitudes of measurements,
    // or (one text in sixteen) one near the ends of the exponent's type and of int, where a
    // sum of exponents overflows; then digits.
    std::int64_t scale = 0;
    if ((choices & 0x80) != 0 && bytes[0] % 8 == 0) {
        constexpr std::int64_t kEnds[] = {std::numeric_limits<std::int64_t>::max(),
                                          std::numeric_limits<std::int64_t>::min(),
                                          std::numeric_limits<int>::max(),
                                          std::numeric_limits<int>::min(),
                                          std::int64_t{1} << 32,
                                          -(std::int64_t{1} << 32)};
        const std::int64_t end = kEnds[(bytes[0] >> 3) % 6];
        scale = end > 0 ? end - bytes[1] : end + bytes[1];
    } else {
        const int powers = (choices & 0x08) != 0 ? 5200 : 60;
        scale = static_cast<int>((bytes[0] | (bytes[1] << 8)) % (2 * powers)) - powers;
    }
    std::string digits;
    for (std::size_t i = 2; i < size; ++i) {
        digits += static_cast<char>('0' + bytes[i] % 10);
    }
    requireParsed((choices & 0x10) != 0, digits, scale, "a decimal text converts as strtold_l");
}

void checkDigits(Extended a, std::uint8_t choices) {
    if (!a.isFinite() || a.isNaN() || a.isZero()) {
        return;
    }
    const int count = choices % 41;
    const Decimal exact = exactDecimal(x87::toHardware(a.abs()));
    const runtime::LeadingDigits leading = runtime::exactLeadingDigits(a, count);
    std::string expected = exact.digits.substr(0, static_cast<std::size_t>(count));
    expected += std::string(static_cast<std::size_t>(count) - expected.size(), '0');
    const int power = exact.scale + static_cast<int>(exact.digits.size()) - 1;
    require(leading.digits == expected && leading.exponent == power,
            "the leading digits are those of the exact expansion",
            "a = " + bitsOf(a) + "\nexpected " + expected + " E" + std::to_string(power) +
                "\nsoftware " + leading.digits + " E" + std::to_string(leading.exponent));
    if ((choices & 0x20) != 0) {
        fuzzcheck::checkFormatted(x87::toHardware(a), (choices & 0x40) != 0 ? '.' : ',');
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    x87::requireDefaultControlWord();
    fuzzcheck::useCommaLocale();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 12) {
        return 0;
    }
    Extended a = x87::operand(data[0], data + 1, nullptr);
    const std::uint8_t choices = data[11];
    if ((choices & 0x04) == 0 && a.isFinite() && a.biasedExponent() != 0) {
        // Every other input keeps to the magnitudes of measurements: a text near the ends of
        // the range has thousands of digits and takes a hundred times longer.
        const int exponent = 0x3FFF + (a.biasedExponent() % 2048) - 1024;
        a = Extended::fromFields(a.negative(), static_cast<std::uint16_t>(exponent),
                                 a.significand());
    }
    checkMidpoints(a, choices);
    checkDigits(a, choices);
    checkText(data + 12, std::min<std::size_t>(size - 12, 600), choices);
    return 0;
}
