// The decimal conversions of Extended. Both directions are exact: the decimal number and the
// binary one are turned into big integers with a common scale, and only their quotient's
// leading bits (or digits) and whether a remainder is left are taken.

#include "runtime/extended.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/extended_internal.h"
#include "runtime/wide.h"

namespace runtime {

using detail::rounded;
using detail::unpack;
using detail::Unpacked;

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

Extended zero(bool negative) {
    return Extended::fromFields(negative, 0, 0);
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

// a + b for b ≥ 0, held at the largest value rather than wrapping: an exponent beyond the
// range stays beyond it.
std::int64_t plusSaturated(std::int64_t a, std::size_t b) {
    constexpr std::int64_t kLargest = std::numeric_limits<std::int64_t>::max();
    // Compared as 64-bit values: size_t is 32 bits wide in WebAssembly.
    const auto wide = static_cast<std::uint64_t>(b);
    const std::int64_t n =
        wide > static_cast<std::uint64_t>(kLargest) ? kLargest : static_cast<std::int64_t>(wide);
    return a > kLargest - n ? kLargest : a + n;
}

}  // namespace

Extended decimalToExtended(bool negative, std::string_view digits, std::int64_t exponent) {
    for (const char c : digits) {
        if (c < '0' || c > '9') {
            throw std::invalid_argument("decimalToExtended: a character that is not a digit");
        }
    }
    const std::size_t first = digits.find_first_not_of('0');
    if (first == std::string_view::npos) {
        return zero(negative);
    }
    digits.remove_prefix(first);
    const std::size_t last = digits.find_last_not_of('0');
    exponent = plusSaturated(exponent, digits.size() - 1 - last);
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
        exponent = plusSaturated(exponent, digits.size() - kMaxSignificantDigits - 1);
        cut.assign(digits.substr(0, kMaxSignificantDigits));
        cut += '1';
        digits = cut;
    }

    // The value lies in [10^(magnitude − 1), 10^magnitude). The largest extended number is
    // about 1.19E4932 and half the smallest subnormal about 1.8E-4951.
    const std::int64_t magnitude = plusSaturated(exponent, digits.size());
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
    if (!value.isFinite()) {
        throw std::invalid_argument("exactLeadingDigits: not a finite number");
    }
    if (count < 1) {
        LeadingDigits first = exactLeadingDigits(value, 1);
        first.digits.clear();
        return first;
    }
    if (value.isZero()) {
        return {std::string(static_cast<std::size_t>(count), '0'), 0};
    }
    if (static_cast<std::size_t>(count) > kMaxSignificantDigits) {
        // The exact expansion ends before this digit: zeros follow.
        LeadingDigits all = exactLeadingDigits(value, static_cast<int>(kMaxSignificantDigits));
        all.digits.resize(static_cast<std::size_t>(count), '0');
        return all;
    }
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
