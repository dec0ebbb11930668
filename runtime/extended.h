#pragma once

#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

namespace runtime {

// A binary floating-point number of extended precision, computed in software so that every
// machine gives the same bits: a sign, a 15-bit exponent with bias 16383 and a 64-bit
// significand with an explicit integer bit, the layout of the 80-bit extended format.
// Subnormal numbers, signed zeros, infinities and NaNs are those of that format. Every
// operation gives the exact result rounded once to nearest, ties to even; a result below the
// normal range is rounded once at its own (subnormal) precision.
//
// The operations here never fail: they give the IEEE result (NaN for an invalid operation,
// infinity on overflow or division by zero). The checked functions of checked.h turn those
// into errors.
class Extended {
  public:
    static constexpr int kBias = 16383;
    static constexpr std::uint16_t kMaxExponent = 0x7FFF;  // infinities and NaNs

    // +0.
    constexpr Extended() = default;
    // Exact: every double is an extended value.
    Extended(double value);  // NOLINT: implicit on purpose, the conversion loses nothing
    // The raw fields, any 80 bits. The operations make only canonical encodings (the integer
    // bit, bit 63, set for exponents 1 to 0x7FFF and clear for exponent 0) and take the others
    // as the x87 does: an unnormal, a pseudo-infinity or a pseudo-NaN (exponent 1 to 0x7FFF,
    // the integer bit clear) is an invalid operand and counts as a NaN; a pseudo-denormal
    // (exponent 0, the integer bit set) is the number its significand gives with exponent 1.
    static constexpr Extended fromFields(bool negative, std::uint16_t biasedExponent,
                                         std::uint64_t significand) {
        Extended x;
        x.signExponent_ =
            static_cast<std::uint16_t>((negative ? 0x8000u : 0u) | (biasedExponent & 0x7FFFu));
        x.significand_ = significand;
        return x;
    }
    static Extended infinity(bool negative = false);
    // The NaN an invalid operation produces (negative, quiet, no payload).
    static Extended defaultNaN();

    bool negative() const { return (signExponent_ & 0x8000u) != 0; }
    std::uint16_t biasedExponent() const { return signExponent_ & 0x7FFFu; }
    std::uint64_t significand() const { return significand_; }

    // An encoding the x87 refuses as an operand: the integer bit clear with an exponent
    // other than 0 (see fromFields, and rule 5 of the x87's rules in extended.cpp).
    bool isUnsupported() const { return biasedExponent() != 0 && (significand_ >> 63) == 0; }
    // A NaN, or an unsupported encoding.
    bool isNaN() const {
        return biasedExponent() == kMaxExponent ? significand_ != kInfinitySignificand
                                                : isUnsupported();
    }
    bool isInfinite() const {
        return biasedExponent() == kMaxExponent && significand_ == kInfinitySignificand;
    }
    // Neither a NaN nor infinite.
    bool isFinite() const { return biasedExponent() != kMaxExponent && !isUnsupported(); }
    bool isZero() const { return biasedExponent() == 0 && significand_ == 0; }

    Extended operator-() const { return fromFields(!negative(), biasedExponent(), significand_); }
    Extended abs() const { return fromFields(false, biasedExponent(), significand_); }

    friend Extended operator+(Extended a, Extended b);
    friend Extended operator-(Extended a, Extended b);
    friend Extended operator*(Extended a, Extended b);
    friend Extended operator/(Extended a, Extended b);
    Extended squareRoot() const;
    // Rounded to the nearest integer, ties to even; the sign of a zero result is kept.
    Extended roundToInteger() const;
    // Rounded to the nearest double, ties to even, with double subnormals; infinity beyond
    // the double range.
    double toDouble() const;

    // IEEE comparison: NaN is unordered (and unequal to itself), -0 equals +0.
    friend bool operator==(Extended a, Extended b);
    friend std::partial_ordering operator<=>(Extended a, Extended b);

    // The same bits, NaNs included.
    bool identical(Extended other) const {
        return signExponent_ == other.signExponent_ && significand_ == other.significand_;
    }

  private:
    static constexpr std::uint64_t kInfinitySignificand = std::uint64_t{1} << 63;

    std::uint16_t signExponent_ = 0;
    std::uint64_t significand_ = 0;
};

// The value digits × 10^exponent, correctly rounded, with the given sign; infinity beyond the
// extended range, zero below half the smallest subnormal, for every exponent. `digits` holds
// decimal digits only, any number of them (an empty string is zero); any other character
// throws std::invalid_argument.
Extended decimalToExtended(bool negative, std::string_view digits, std::int64_t exponent);

// The first `count` significant decimal digits of a finite |value|, cut off (not rounded)
// from its exact expansion, and the power of ten of the first digit:
// |value| = d1.d2d3... × 10^exponent. A zero gives `count` zeros and the exponent 0; a count
// below 1 gives no digits, only the exponent. A NaN or an infinity throws
// std::invalid_argument.
struct LeadingDigits {
    std::string digits;
    int exponent = 0;
};
LeadingDigits exactLeadingDigits(Extended value, int count);

}  // namespace runtime
