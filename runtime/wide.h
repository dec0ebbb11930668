#pragma once

#include <cstdint>

namespace runtime {

// An unsigned 128-bit integer in plain standard C++: the extended arithmetic needs exact
// 64 × 64-bit products and the canvas exact w²·h² for very large ellipses. Arithmetic wraps
// modulo 2^128 like the built-in unsigned types.
struct UInt128 {
    std::uint64_t hi = 0;
    std::uint64_t lo = 0;

    constexpr UInt128() = default;
    constexpr UInt128(std::uint64_t low) : lo(low) {}  // NOLINT: widening is exact
    constexpr UInt128(std::uint64_t high, std::uint64_t low) : hi(high), lo(low) {}

    // The exact product of two 64-bit numbers, from four 32 × 32-bit partial products.
    static constexpr UInt128 product(std::uint64_t a, std::uint64_t b) {
        const std::uint64_t a0 = a & 0xFFFFFFFFu;
        const std::uint64_t a1 = a >> 32;
        const std::uint64_t b0 = b & 0xFFFFFFFFu;
        const std::uint64_t b1 = b >> 32;
        const std::uint64_t low = a0 * b0;
        const std::uint64_t mid1 = a1 * b0;
        const std::uint64_t mid2 = a0 * b1;
        const std::uint64_t middle = (low >> 32) + (mid1 & 0xFFFFFFFFu) + (mid2 & 0xFFFFFFFFu);
        return {a1 * b1 + (mid1 >> 32) + (mid2 >> 32) + (middle >> 32),
                (middle << 32) | (low & 0xFFFFFFFFu)};
    }

    constexpr bool isZero() const { return hi == 0 && lo == 0; }

    friend constexpr UInt128 operator+(UInt128 a, UInt128 b) {
        const std::uint64_t lo = a.lo + b.lo;
        return {a.hi + b.hi + (lo < a.lo ? 1u : 0u), lo};
    }
    friend constexpr UInt128 operator-(UInt128 a, UInt128 b) {
        return {a.hi - b.hi - (a.lo < b.lo ? 1u : 0u), a.lo - b.lo};
    }
    friend constexpr UInt128 operator*(UInt128 a, UInt128 b) {
        UInt128 p = product(a.lo, b.lo);
        p.hi += a.hi * b.lo + a.lo * b.hi;
        return p;
    }
    UInt128& operator+=(UInt128 b) { return *this = *this + b; }
    UInt128& operator-=(UInt128 b) { return *this = *this - b; }

    // Shifts by n bits: by 128 or more the result is 0, and n ≤ 0 leaves a as it is.
    friend constexpr UInt128 operator<<(UInt128 a, int n) {
        if (n <= 0) {
            return a;
        }
        if (n >= 128) {
            return {};
        }
        if (n >= 64) {
            return {a.lo << (n - 64), 0};
        }
        return {(a.hi << n) | (a.lo >> (64 - n)), a.lo << n};
    }
    friend constexpr UInt128 operator>>(UInt128 a, int n) {
        if (n <= 0) {
            return a;
        }
        if (n >= 128) {
            return {};
        }
        if (n >= 64) {
            return {0, a.hi >> (n - 64)};
        }
        return {a.hi >> n, (a.lo >> n) | (a.hi << (64 - n))};
    }
    friend constexpr UInt128 operator|(UInt128 a, UInt128 b) { return {a.hi | b.hi, a.lo | b.lo}; }

    friend constexpr bool operator==(const UInt128&, const UInt128&) = default;
    friend constexpr bool operator<(UInt128 a, UInt128 b) {
        return a.hi != b.hi ? a.hi < b.hi : a.lo < b.lo;
    }
    friend constexpr bool operator<=(UInt128 a, UInt128 b) { return !(b < a); }
    friend constexpr bool operator>(UInt128 a, UInt128 b) { return b < a; }
    friend constexpr bool operator>=(UInt128 a, UInt128 b) { return !(a < b); }

    // Close to the value (rounded twice at worst); for estimates only.
    explicit operator double() const {
        return static_cast<double>(hi) * 18446744073709551616.0 + static_cast<double>(lo);
    }
};

}  // namespace runtime
