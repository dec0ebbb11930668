#include "runtime/extended.h"

#include <algorithm>
#include <bit>
#include <utility>

#include "runtime/bit_cast.h"
#include "runtime/extended_internal.h"
#include "runtime/wide.h"

namespace runtime {

using detail::unpack;
using detail::Unpacked;

namespace {

constexpr std::uint64_t kIntegerBit = std::uint64_t{1} << 63;
constexpr std::uint64_t kQuietBit = std::uint64_t{1} << 62;

}  // namespace

// ---- The x87's own rules ----------------------------------------------------------------
//
// IEEE 754 fixes the value of every result here, its rounding and its exceptions. What it
// leaves to the hardware, the x87 chose once, and this type chooses the same, in this block
// and nowhere else:
//  1. The default NaN, the result of an invalid operation (0/0, ∞/∞, ∞ − ∞, 0 · ∞, the
//     square root of a number below zero): negative, quiet, no payload
//     (FFFF C000000000000000, the x87's "real indefinite").
//  2. A NaN operand: the result is that NaN, quieted (the quiet bit set). Of two NaNs, a
//     quiet one goes before a signalling one, else the one with the larger significand, else
//     the positive one. Subtraction passes a NaN on as it is: the x87 does not negate the
//     operand first, so a − b with a NaN b is a + b, not a + (−b).
//  3. A double NaN loaded is quieted, its payload at the top of the significand; an extended
//     NaN stored to a double keeps its sign and the top 51 bits of its fraction, quiet.
//  4. The division-by-zero exception is raised only for a finite non-zero dividend over a
//     zero: ∞/0 is ∞ without an exception, and 0/0 is an invalid operation (rule 1).
//  5. The integer bit is explicit, and the encodings where it is clear though the exponent is
//     not 0 are refused (since the 80387): unnormals (exponent 1 to 0x7FFE, pseudo-zeros
//     among them), pseudo-infinities and pseudo-NaNs (exponent 0x7FFF). Every operation on
//     one is invalid and gives the default NaN, even beside a NaN; stored to a double it is
//     the double's default NaN (FFF8000000000000); it compares unordered. Here such an
//     encoding counts as a NaN, neither finite nor infinite (the predicates on encodings,
//     isUnsupported, isNaN, isInfinite and isFinite, are inline in extended.h).
//  6. A pseudo-denormal (exponent 0, the integer bit set) is accepted as the number that its
//     significand gives with exponent 1; a result of that value has exponent 1. The x87
//     makes neither form itself.
// One choice is ours, not the hardware's: checked.h reports any NaN operand as an invalid
// operation, where the x87 passes a quiet NaN on without an exception.

Extended Extended::defaultNaN() {
    return fromFields(true, kMaxExponent, kIntegerBit | kQuietBit);
}

namespace {

// Rule 6: the canonical encoding of the same value.
Extended canonical(Extended x) {
    if (x.biasedExponent() == 0 && (x.significand() & kIntegerBit) != 0) {
        return Extended::fromFields(x.negative(), 1, x.significand());
    }
    return x;
}

bool isSignalling(Extended x) {
    return x.isNaN() && (x.significand() & kQuietBit) == 0;
}

Extended quieted(Extended x) {
    return Extended::fromFields(x.negative(), Extended::kMaxExponent, x.significand() | kQuietBit);
}

// The result of an operation on a NaN x (rules 2 and 5).
Extended nanResult(Extended x) {
    return x.isUnsupported() ? Extended::defaultNaN() : quieted(x);
}

// The result of an operation on a and b, one of them or both NaN (rules 2 and 5).
Extended propagateNaN(Extended a, Extended b) {
    if (a.isUnsupported() || b.isUnsupported()) {
        return Extended::defaultNaN();
    }
    if (!a.isNaN()) {
        return quieted(b);
    }
    if (!b.isNaN()) {
        return quieted(a);
    }
    if (isSignalling(a) != isSignalling(b)) {
        return quieted(isSignalling(a) ? b : a);
    }
    const std::uint64_t sa = a.significand() | kQuietBit;
    const std::uint64_t sb = b.significand() | kQuietBit;
    if (sa != sb) {
        return quieted(sa > sb ? a : b);
    }
    return quieted(a.negative() ? b : a);
}

// Rule 3: a double NaN by the 52 bits of its fraction, and the bits of a NaN stored.
Extended loadedNaN(bool negative, std::uint64_t fraction) {
    return Extended::fromFields(negative, Extended::kMaxExponent,
                                kIntegerBit | kQuietBit | (fraction << 11));
}

std::uint64_t storedNaN(Extended nan) {
    return (nan.negative() ? std::uint64_t{1} << 63 : 0) | (std::uint64_t{0xFFF} << 51) |
           ((nan.significand() >> 11) & ((std::uint64_t{1} << 52) - 1));
}

}  // namespace

// Rule 4.
bool detail::raisesDivisionByZero(Extended dividend, Extended divisor) {
    return divisor.isZero() && dividend.isFinite() && !dividend.isZero();
}

// ---- Rounding -----------------------------------------------------------------------------

namespace {

int leadingZeros(UInt128 m) {
    return m.hi != 0 ? std::countl_zero(m.hi) : 64 + std::countl_zero(m.lo);
}

// Whether any of bits 0 … n − 1 of m is set (0 ≤ n ≤ 128).
bool lowBitsSet(UInt128 m, int n) {
    if (n <= 0) {
        return false;
    }
    if (n >= 128) {
        return !m.isZero();
    }
    if (n >= 64) {
        return m.lo != 0 || (n > 64 && (m.hi << (128 - n)) != 0);
    }
    return (m.lo << (64 - n)) != 0;
}

bool bitAt(UInt128 m, int i) {
    return ((i >= 64 ? m.hi >> (i - 64) : m.lo >> i) & 1) != 0;
}

// A binary format by its precision and the exponent range of its leading bit.
struct Format {
    int precision;
    int minExponent;
    int maxExponent;
};
constexpr Format kExtendedFormat{64, 1 - Extended::kBias, Extended::kBias};
constexpr Format kDoubleFormat{53, -1022, 1023};

// A value rounded to a format: significand × 2^(exponent − precision + 1). A significand
// below 2^(precision − 1) is subnormal (exponent is then the format's smallest) or zero.
struct Rounded {
    std::uint64_t significand;
    int exponent;
    bool overflow;
};

// Rounds (m + δ) × 2^e to the format, to nearest with ties to even, where 0 ≤ δ < 1 and δ > 0
// exactly when `sticky`: the callers keep every bit of the exact result down to the last one
// that can matter and fold all below it into δ. m must not be 0. The rounding happens once,
// at the bit the result keeps, be it normal or subnormal: no double rounding.
Rounded roundTo(const Format& format, UInt128 m, int e, bool sticky) {
    const int zeros = leadingZeros(m);
    m = m << zeros;
    e -= zeros;
    int lead = e + 127;
    const bool normal = lead >= format.minExponent;
    // How many low bits of m fall below the result's last bit; at least 64.
    const int shift =
        normal ? 128 - format.precision : (format.minExponent - format.precision + 1) - e;
    std::uint64_t q = shift >= 128 ? 0 : (m >> shift).lo;
    const bool half = shift <= 128 && bitAt(m, shift - 1);
    const bool rest = sticky || lowBitsSet(m, std::min(shift - 1, 128));
    if (half && (rest || (q & 1) != 0)) {
        ++q;
    }
    const std::uint64_t top = std::uint64_t{1} << (format.precision - 1);
    if (normal) {
        // Rounding up past the largest significand (for 64 bits it wraps to 0).
        if (q == 0 || (format.precision < 64 && q == top << 1)) {
            q = top;
            ++lead;
        }
        return {q, lead, lead > format.maxExponent};
    }
    // A subnormal that rounds up to 2^(precision − 1) is the smallest normal number.
    return {q, format.minExponent, false};
}

Extended packExtended(bool negative, const Rounded& r) {
    if (r.overflow) {
        return Extended::infinity(negative);
    }
    if (r.significand < kIntegerBit) {
        return Extended::fromFields(negative, 0, r.significand);
    }
    return Extended::fromFields(negative, static_cast<std::uint16_t>(r.exponent + Extended::kBias),
                                r.significand);
}

}  // namespace

Extended detail::rounded(bool negative, UInt128 m, int e, bool sticky) {
    return packExtended(negative, roundTo(kExtendedFormat, m, e, sticky));
}

namespace {

using detail::rounded;

Extended zero(bool negative) {
    return Extended::fromFields(negative, 0, 0);
}

// x shifted right by n bits, with whether any bit fell off.
UInt128 shiftRightSticky(UInt128 x, int n, bool& sticky) {
    if (n >= 128) {
        sticky = !x.isZero();
        return {};
    }
    sticky = lowBitsSet(x, n);
    return x >> n;
}

}  // namespace

// ---- The arithmetic -------------------------------------------------------------------------

Extended::Extended(double value) {
    const auto bits = bitCast<std::uint64_t>(value);
    const bool negative = (bits >> 63) != 0;
    const int exponent = static_cast<int>((bits >> 52) & 0x7FF);
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
    if (exponent == 0x7FF) {
        *this = fraction != 0 ? loadedNaN(negative, fraction) : infinity(negative);
    } else if (exponent == 0 && fraction == 0) {
        *this = zero(negative);
    } else if (exponent == 0) {
        // A double subnormal is a normal extended number.
        const int shift = std::countl_zero(fraction);
        *this = fromFields(negative, static_cast<std::uint16_t>(kBias - 1022 - (shift - 11)),
                           fraction << shift);
    } else {
        *this = fromFields(negative, static_cast<std::uint16_t>(exponent - 1023 + kBias),
                           kIntegerBit | (fraction << 11));
    }
}

Extended Extended::infinity(bool negative) {
    return fromFields(negative, kMaxExponent, kIntegerBit);
}

Extended operator+(Extended a, Extended b) {
    if (a.isNaN() || b.isNaN()) {
        return propagateNaN(a, b);
    }
    if (a.isInfinite()) {
        return b.isInfinite() && a.negative() != b.negative() ? Extended::defaultNaN() : a;
    }
    if (b.isInfinite()) {
        return b;
    }
    if (a.isZero() || b.isZero()) {
        if (a.isZero() && b.isZero()) {
            return zero(a.negative() && b.negative());
        }
        return canonical(a.isZero() ? b : a);
    }
    Unpacked x = unpack(a);
    Unpacked y = unpack(b);
    if (y.exponent > x.exponent || (y.exponent == x.exponent && y.significand > x.significand)) {
        std::swap(x, y);
    }
    // Both at bit 126 of 128, so that the sum cannot carry out and a difference keeps at
    // least 62 bits below the 64 it rounds to; what y loses when aligned only matters as δ.
    const UInt128 mx = UInt128(x.significand) << 63;
    bool sticky = false;
    const UInt128 my = shiftRightSticky(UInt128(y.significand) << 63,
                                        std::min(x.exponent - y.exponent, 128), sticky);
    const int e = x.exponent - 63;
    if (x.negative == y.negative) {
        return rounded(x.negative, mx + my, e, sticky);
    }
    UInt128 difference = mx - my;
    if (sticky) {
        // mx − (my + δ) = (mx − my − 1) + (1 − δ).
        difference = difference - 1;
    }
    if (difference.isZero()) {
        return zero(false);  // x − x is +0 when rounding to nearest
    }
    return rounded(x.negative, difference, e, sticky);
}

Extended operator-(Extended a, Extended b) {
    // Rule 2: a NaN b is passed on as it is.
    return b.isNaN() ? a + b : a + (-b);
}

Extended operator*(Extended a, Extended b) {
    if (a.isNaN() || b.isNaN()) {
        return propagateNaN(a, b);
    }
    const bool negative = a.negative() != b.negative();
    if (a.isInfinite() || b.isInfinite()) {
        return a.isZero() || b.isZero() ? Extended::defaultNaN() : Extended::infinity(negative);
    }
    if (a.isZero() || b.isZero()) {
        return zero(negative);
    }
    const Unpacked x = unpack(a);
    const Unpacked y = unpack(b);
    return rounded(negative, UInt128::product(x.significand, y.significand),
                   x.exponent + y.exponent, false);
}

Extended operator/(Extended a, Extended b) {
    if (a.isNaN() || b.isNaN()) {
        return propagateNaN(a, b);
    }
    const bool negative = a.negative() != b.negative();
    if (a.isInfinite()) {
        return b.isInfinite() ? Extended::defaultNaN() : Extended::infinity(negative);
    }
    if (b.isInfinite()) {
        return zero(negative);
    }
    if (b.isZero()) {
        return a.isZero() ? Extended::defaultNaN() : Extended::infinity(negative);
    }
    if (a.isZero()) {
        return zero(negative);
    }
    const Unpacked x = unpack(a);
    const Unpacked y = unpack(b);
    // Long division, one quotient bit at a time: q = floor(sx · 2^65 / sy), between 2^64 and
    // 2^66, so at least one bit beyond the 64 kept; the remainder is the sticky part.
    const std::uint64_t divisor = y.significand;
    std::uint64_t remainder = x.significand;
    UInt128 q = 0;
    if (remainder >= divisor) {
        remainder -= divisor;
        q = 1;
    }
    for (int i = 0; i < 65; ++i) {
        // The remainder stays below the divisor, so doubling it needs at most 65 bits.
        const bool carry = (remainder >> 63) != 0;
        remainder <<= 1;
        q = q << 1;
        if (carry || remainder >= divisor) {
            remainder -= divisor;
            q.lo |= 1;
        }
    }
    return rounded(negative, q, x.exponent - y.exponent - 65, remainder != 0);
}

Extended Extended::squareRoot() const {
    if (isNaN()) {
        return nanResult(*this);
    }
    if (isZero()) {
        return *this;  // √−0 is −0
    }
    if (negative()) {
        return defaultNaN();
    }
    if (isInfinite()) {
        return *this;
    }
    const Unpacked x = unpack(*this);
    // n = s · 2^k with an even exponent left over and n between 2^126 and 2^128, so that its
    // integer square root has exactly 64 bits.
    const int k = x.exponent % 2 != 0 ? 63 : 64;
    const UInt128 n = UInt128(x.significand) << k;
    // Digit-by-digit square root, two bits of n per bit of the root.
    UInt128 root = 0;
    UInt128 remainder = 0;
    for (int i = 63; i >= 0; --i) {
        remainder = (remainder << 2) | UInt128((n >> (2 * i)).lo & 3);
        const UInt128 trial = (root << 2) | UInt128(1);
        root = root << 1;
        if (remainder >= trial) {
            remainder -= trial;
            root.lo |= 1;
        }
    }
    // √n = root + f with 0 ≤ f < 1, and n − root² = remainder ≤ 2·root. f > 1/2 exactly when
    // n > root² + root + 1/4, that is remainder > root; f = 1/2 cannot happen.
    if (remainder > root) {
        root = root + 1;
    }
    return rounded(false, root, (x.exponent - k) / 2, false);
}

Extended Extended::roundToInteger() const {
    if (!isFinite() || isZero()) {
        return isNaN() ? nanResult(*this) : *this;
    }
    const Unpacked x = unpack(*this);
    if (x.exponent >= 0) {
        return *this;  // already an integer
    }
    const int shift = -x.exponent;
    if (shift > 64) {
        return zero(negative());  // below 1/2
    }
    std::uint64_t q = shift == 64 ? 0 : x.significand >> shift;
    const bool half = ((x.significand >> (shift - 1)) & 1) != 0;
    const bool rest = shift > 1 && (x.significand << (65 - shift)) != 0;
    if (half && (rest || (q & 1) != 0)) {
        ++q;
    }
    if (q == 0) {
        return zero(negative());
    }
    return rounded(negative(), q, 0, false);
}

double Extended::toDouble() const {
    if (isNaN()) {
        return bitCast<double>(storedNaN(nanResult(*this)));
    }
    std::uint64_t bits = negative() ? std::uint64_t{1} << 63 : 0;
    if (isInfinite()) {
        bits |= std::uint64_t{0x7FF} << 52;
    } else if (!isZero()) {
        const Unpacked x = unpack(*this);
        const Rounded r = roundTo(kDoubleFormat, x.significand, x.exponent, false);
        const std::uint64_t top = std::uint64_t{1} << 52;
        if (r.overflow) {
            bits |= std::uint64_t{0x7FF} << 52;
        } else if (r.significand < top) {
            bits |= r.significand;  // subnormal or zero
        } else {
            bits |= (static_cast<std::uint64_t>(r.exponent + 1023) << 52) | (r.significand - top);
        }
    }
    return bitCast<double>(bits);
}

bool operator==(Extended a, Extended b) {
    return (a <=> b) == 0;
}

std::partial_ordering operator<=>(Extended a, Extended b) {
    if (a.isNaN() || b.isNaN()) {
        return std::partial_ordering::unordered;
    }
    if (a.isZero() && b.isZero()) {
        return std::partial_ordering::equivalent;
    }
    // Canonical encodings order by (exponent, significand) within one sign.
    auto key = [](Extended x) {
        const UInt128 magnitude(canonical(x).biasedExponent(), x.significand());
        return std::pair{x.negative(), magnitude};
    };
    const auto [negativeA, magnitudeA] = key(a);
    const auto [negativeB, magnitudeB] = key(b);
    if (negativeA != negativeB) {
        return negativeA ? std::partial_ordering::less : std::partial_ordering::greater;
    }
    if (magnitudeA == magnitudeB) {
        return std::partial_ordering::equivalent;
    }
    const bool less = (magnitudeA < magnitudeB) != negativeA;
    return less ? std::partial_ordering::less : std::partial_ordering::greater;
}

}  // namespace runtime
