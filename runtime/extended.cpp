#include "runtime/extended.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <utility>
#include <vector>

#include "runtime/bit_cast.h"
#include "runtime/wide.h"

namespace runtime {

namespace {

constexpr std::uint64_t kIntegerBit = std::uint64_t{1} << 63;
constexpr std::uint64_t kQuietBit = std::uint64_t{1} << 62;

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

// A finite non-zero value as significand × 2^exponent, the significand's top bit set.
struct Unpacked {
    bool negative;
    int exponent;
    std::uint64_t significand;
};

Unpacked unpack(Extended x) {
    std::uint64_t significand = x.significand();
    // A subnormal has the exponent of the smallest normal, without the integer bit.
    int exponent = std::max<int>(x.biasedExponent(), 1) - Extended::kBias - 63;
    const int shift = std::countl_zero(significand);
    significand <<= shift;
    exponent -= shift;
    return {x.negative(), exponent, significand};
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

Extended rounded(bool negative, UInt128 m, int e, bool sticky) {
    return packExtended(negative, roundTo(kExtendedFormat, m, e, sticky));
}

Extended zero(bool negative) {
    return Extended::fromFields(negative, 0, 0);
}

bool isSignalling(Extended x) {
    return x.isNaN() && (x.significand() & kQuietBit) == 0;
}

Extended quieted(Extended x) {
    return Extended::fromFields(x.negative(), Extended::kMaxExponent, x.significand() | kQuietBit);
}

// The NaN result of an operation with a NaN operand, as the x87 chooses it: a quiet NaN
// before a signalling one, else the larger significand, else the positive one; quieted.
Extended propagateNaN(Extended a, Extended b) {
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

Extended::Extended(double value) {
    const auto bits = bitCast<std::uint64_t>(value);
    const bool negative = (bits >> 63) != 0;
    const int exponent = static_cast<int>((bits >> 52) & 0x7FF);
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
    if (exponent == 0x7FF) {
        // Infinity, or a NaN with its payload at the top of the fraction (quieted on loading,
        // as the x87 does).
        *this = fromFields(negative, kMaxExponent,
                           kIntegerBit | (fraction << 11) | (fraction != 0 ? kQuietBit : 0));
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

Extended Extended::defaultNaN() {
    return fromFields(true, kMaxExponent, kIntegerBit | kQuietBit);
}

bool Extended::isNaN() const {
    return biasedExponent() == kMaxExponent && (significand_ & ~kIntegerBit) != 0;
}

bool Extended::isInfinite() const {
    return biasedExponent() == kMaxExponent && (significand_ & ~kIntegerBit) == 0;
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
        return a.isZero() ? b : a;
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
    // Negating the NaN would change the NaN chosen as the result.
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
        return quieted(*this);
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
        return isNaN() ? quieted(*this) : *this;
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
    std::uint64_t bits = negative() ? std::uint64_t{1} << 63 : 0;
    if (isNaN()) {
        bits |= (std::uint64_t{0x7FF} << 52) | (std::uint64_t{1} << 51) |
                ((significand_ >> 11) & ((std::uint64_t{1} << 52) - 1));
    } else if (isInfinite()) {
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
        const UInt128 magnitude(x.biasedExponent(), x.significand());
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

// Decimal conversions. Both directions are exact: the decimal number and the binary one are
// turned into big integers with a common scale, and only their quotient's leading bits (or
// digits) and whether a remainder is left are taken.

namespace {

// An unsigned integer of any size, 32-bit limbs, least significant first, no leading zeros.
class BigInt {
  public:
    BigInt() = default;
    explicit BigInt(std::uint64_t value) {
        for (; value != 0; value >>= 32) {
            limbs_.push_back(static_cast<std::uint32_t>(value));
        }
    }

    static BigInt fromDigits(std::string_view digits) {
        BigInt n;
        std::size_t i = 0;
        // Nine digits at a time.
        while (i < digits.size()) {
            const std::size_t chunk = std::min<std::size_t>(9, digits.size() - i);
            std::uint32_t value = 0;
            std::uint32_t scale = 1;
            for (std::size_t j = 0; j < chunk; ++j) {
                value = value * 10 + static_cast<std::uint32_t>(digits[i + j] - '0');
                scale *= 10;
            }
            n.multiplyAdd(scale, value);
            i += chunk;
        }
        return n;
    }

    bool isZero() const { return limbs_.empty(); }

    int bitLength() const {
        if (limbs_.empty()) {
            return 0;
        }
        return static_cast<int>(limbs_.size() * 32) - std::countl_zero(limbs_.back());
    }

    void multiplyAdd(std::uint32_t factor, std::uint32_t addend) {
        std::uint64_t carry = addend;
        for (std::uint32_t& limb : limbs_) {
            const std::uint64_t t = std::uint64_t{limb} * factor + carry;
            limb = static_cast<std::uint32_t>(t);
            carry = t >> 32;
        }
        if (carry != 0) {
            limbs_.push_back(static_cast<std::uint32_t>(carry));
        }
    }

    void multiplyByPowerOfFive(std::int64_t k) {
        constexpr std::uint32_t kFive13 = 1220703125;  // 5^13, the largest power in 32 bits
        for (; k >= 13; k -= 13) {
            multiplyAdd(kFive13, 0);
        }
        std::uint32_t rest = 1;
        for (; k > 0; --k) {
            rest *= 5;
        }
        multiplyAdd(rest, 0);
    }

    void shiftLeft(int bits) {
        if (limbs_.empty() || bits == 0) {
            return;
        }
        const int whole = bits / 32;
        const int part = bits % 32;
        if (part != 0) {
            std::uint32_t carry = 0;
            for (std::uint32_t& limb : limbs_) {
                const std::uint32_t next = limb >> (32 - part);
                limb = (limb << part) | carry;
                carry = next;
            }
            if (carry != 0) {
                limbs_.push_back(carry);
            }
        }
        limbs_.insert(limbs_.begin(), static_cast<std::size_t>(whole), 0);
    }

    void shiftRightOne() {
        for (std::size_t i = 0; i < limbs_.size(); ++i) {
            limbs_[i] >>= 1;
            if (i + 1 < limbs_.size()) {
                limbs_[i] |= limbs_[i + 1] << 31;
            }
        }
        trim();
    }

    void setBit(int i) {
        const auto limb = static_cast<std::size_t>(i / 32);
        if (limbs_.size() <= limb) {
            limbs_.resize(limb + 1, 0);
        }
        limbs_[limb] |= std::uint32_t{1} << (i % 32);
    }

    bool bit(int i) const {
        const auto limb = static_cast<std::size_t>(i / 32);
        return limb < limbs_.size() && ((limbs_[limb] >> (i % 32)) & 1) != 0;
    }

    // Whether any of the bits below bit n is set.
    bool lowBitsSet(int n) const {
        for (int i = 0; i < n / 32 && i < static_cast<int>(limbs_.size()); ++i) {
            if (limbs_[static_cast<std::size_t>(i)] != 0) {
                return true;
            }
        }
        const int part = n % 32;
        const auto limb = static_cast<std::size_t>(n / 32);
        return part != 0 && limb < limbs_.size() && (limbs_[limb] << (32 - part)) != 0;
    }

    // Bits n … n + 127 as a 128-bit number.
    UInt128 bitsFrom(int n) const {
        UInt128 m;
        for (int i = 127; i >= 0; --i) {
            m = m << 1;
            if (bit(n + i)) {
                m.lo |= 1;
            }
        }
        return m;
    }

    friend int compare(const BigInt& a, const BigInt& b) {
        if (a.limbs_.size() != b.limbs_.size()) {
            return a.limbs_.size() < b.limbs_.size() ? -1 : 1;
        }
        for (std::size_t i = a.limbs_.size(); i-- > 0;) {
            if (a.limbs_[i] != b.limbs_[i]) {
                return a.limbs_[i] < b.limbs_[i] ? -1 : 1;
            }
        }
        return 0;
    }

    // *this −= b, for b ≤ *this.
    void subtract(const BigInt& b) {
        std::int64_t borrow = 0;
        for (std::size_t i = 0; i < limbs_.size(); ++i) {
            std::int64_t t = std::int64_t{limbs_[i]} - borrow -
                             (i < b.limbs_.size() ? std::int64_t{b.limbs_[i]} : 0);
            borrow = t < 0 ? 1 : 0;
            limbs_[i] = static_cast<std::uint32_t>(t + (borrow << 32));
        }
        trim();
    }

    // Divides by d in place and gives the remainder.
    std::uint32_t divideSmall(std::uint32_t d) {
        std::uint64_t remainder = 0;
        for (std::size_t i = limbs_.size(); i-- > 0;) {
            const std::uint64_t t = (remainder << 32) | limbs_[i];
            limbs_[i] = static_cast<std::uint32_t>(t / d);
            remainder = t % d;
        }
        trim();
        return static_cast<std::uint32_t>(remainder);
    }

    std::string toDecimal() const {
        BigInt n = *this;
        std::string reversed;
        while (!n.isZero()) {
            std::uint32_t chunk = n.divideSmall(1000000000);
            for (int i = 0; i < 9 && (chunk != 0 || !n.isZero()); ++i) {
                reversed += static_cast<char>('0' + chunk % 10);
                chunk /= 10;
            }
        }
        return reversed.empty() ? "0" : std::string(reversed.rbegin(), reversed.rend());
    }

  private:
    void trim() {
        while (!limbs_.empty() && limbs_.back() == 0) {
            limbs_.pop_back();
        }
    }

    std::vector<std::uint32_t> limbs_;
};

// floor(a / b) for b ≠ 0; a is left holding the remainder. One quotient bit at a time: the
// callers want a few dozen bits.
BigInt divide(BigInt& a, const BigInt& b) {
    BigInt q;
    const int shift = a.bitLength() - b.bitLength();
    if (shift < 0) {
        return q;
    }
    BigInt t = b;
    t.shiftLeft(shift);
    for (int i = shift; i >= 0; --i) {
        if (compare(a, t) >= 0) {
            a.subtract(t);
            q.setBit(i);
        }
        t.shiftRightOne();
    }
    return q;
}

// 5^k for k ≤ 27, below 2^63.
std::uint64_t powerOfFive(std::int64_t k) {
    std::uint64_t p = 1;
    for (; k > 0; --k) {
        p *= 5;
    }
    return p;
}

// A nonzero integer, exactly.
Extended exactInteger(std::uint64_t n) {
    const int shift = std::countl_zero(n);
    return Extended::fromFields(false, static_cast<std::uint16_t>(Extended::kBias + 63 - shift),
                                n << shift);
}

// A decimal text with more significant digits than this is cut to them, and a digit 1 put
// after, which stands for the nonzero rest. Exact: every extended number and every midpoint
// between two neighbours, m · 2^e with m < 2^65 and e ≥ −16446, has fewer than 11,520
// significant digits, so none lies strictly between the cut text and the cut text plus one
// unit of its last digit, and a value there rounds like any other value there.
constexpr std::size_t kMaxSignificantDigits = 11600;

}  // namespace

Extended decimalToExtended(bool negative, std::string_view digits, std::int64_t exponent) {
    const std::size_t first = digits.find_first_not_of('0');
    if (first == std::string_view::npos) {
        return zero(negative);
    }
    digits.remove_prefix(first);
    const std::size_t last = digits.find_last_not_of('0');
    exponent += static_cast<std::int64_t>(digits.size() - 1 - last);
    digits = digits.substr(0, last + 1);

    // The texts of measurements: up to 19 digits and a power of ten up to 10^27 are both exact
    // extended values (10^27 = 5^27 · 2^27, 5^27 < 2^63), so one multiplication or division
    // rounds the exact value once, and the power of two left over is exact.
    if (digits.size() <= 19 && exponent >= -27 && exponent <= 27) {
        std::uint64_t n = 0;
        for (const char c : digits) {
            n = n * 10 + static_cast<std::uint64_t>(c - '0');
        }
        const Extended q = exponent >= 0 ? exactInteger(n) * exactInteger(powerOfFive(exponent))
                                         : exactInteger(n) / exactInteger(powerOfFive(-exponent));
        return Extended::fromFields(
            negative, static_cast<std::uint16_t>(q.biasedExponent() + exponent), q.significand());
    }

    std::string cut;
    if (digits.size() > kMaxSignificantDigits) {
        // The last digit is not 0, so what is cut off is not zero.
        exponent += static_cast<std::int64_t>(digits.size() - kMaxSignificantDigits) - 1;
        cut.assign(digits.substr(0, kMaxSignificantDigits));
        cut += '1';
        digits = cut;
    }

    // The value lies in [10^(magnitude − 1), 10^magnitude). The largest extended number is
    // about 1.19E4932 and half the smallest subnormal about 1.8E-4951.
    const std::int64_t magnitude = static_cast<std::int64_t>(digits.size()) + exponent;
    if (magnitude > 4933) {
        return Extended::infinity(negative);
    }
    if (magnitude < -4950) {
        return zero(negative);
    }

    BigInt n = BigInt::fromDigits(digits);
    if (exponent >= 0) {
        // An integer: digits · 5^exponent · 2^exponent.
        n.multiplyByPowerOfFive(exponent);
        const int below = std::max(n.bitLength() - 128, 0);
        return rounded(negative, n.bitsFrom(below), static_cast<int>(exponent) + below,
                       n.lowBitsSet(below));
    }
    // digits / 10^k = (digits · 2^s / 5^k) · 2^(−k−s), with s chosen so that the quotient
    // has 66 or 67 bits; the remainder is the sticky part.
    const std::int64_t k = -exponent;
    BigInt d(1);
    d.multiplyByPowerOfFive(k);
    const int s = 66 + d.bitLength() - n.bitLength();
    if (s >= 0) {
        n.shiftLeft(s);
    } else {
        d.shiftLeft(-s);
    }
    const BigInt q = divide(n, d);
    return rounded(negative, q.bitsFrom(0), static_cast<int>(-k - s), !n.isZero());
}

LeadingDigits exactLeadingDigits(Extended value, int count) {
    const Unpacked x = unpack(value);
    // A first guess at the power of ten of the leading digit, from the binary exponent;
    // corrected below when it is one off.
    const int lead = x.exponent + 63;
    int power = static_cast<int>(lead * 0.30102999566398120) - (lead < 0 ? 1 : 0);
    for (;;) {
        // floor(|value| · 10^t), which has `count` digits when the guess is right.
        const int t = count - 1 - power;
        if (count <= 18 && t >= 0 && t <= 27 && x.exponent + t <= 0) {
            // The results of measurements: significand · 5^t is exact in 128 bits, and the
            // power of two a shift to the right. The quotient has at most 19 digits.
            const UInt128 product = UInt128::product(x.significand, powerOfFive(t));
            const int shift = -(x.exponent + t);
            const UInt128 q = shift >= 128 ? UInt128() : product >> shift;
            if (q.hi == 0) {
                const std::string digits = std::to_string(q.lo);
                const int size = static_cast<int>(digits.size());
                if (size == count) {
                    return {digits, power};
                }
                power += size > count ? 1 : -1;
                continue;
            }
        }
        BigInt numerator(x.significand);
        BigInt denominator(1);
        if (t >= 0) {
            numerator.multiplyByPowerOfFive(t);
        } else {
            denominator.multiplyByPowerOfFive(-t);
        }
        if (x.exponent + t >= 0) {
            numerator.shiftLeft(x.exponent + t);
        } else {
            denominator.shiftLeft(-(x.exponent + t));
        }
        const std::string digits = divide(numerator, denominator).toDecimal();
        const int size = static_cast<int>(digits.size());
        if (size == count) {
            return {digits, power};
        }
        power += size > count ? 1 : -1;
    }
}

}  // namespace runtime
