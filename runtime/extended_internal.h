#pragma once

// The parts of the extended type's arithmetic (extended.cpp) that its decimal conversions
// (extended_text.cpp) and the checked operations (checked.cpp) build on. Private to those
// three files.

#include <algorithm>
#include <bit>
#include <cstdint>

#include "runtime/extended.h"
#include "runtime/wide.h"

namespace runtime::detail {

// A finite non-zero value as significand × 2^exponent, the significand's top bit set.
struct Unpacked {
    bool negative;
    int exponent;
    std::uint64_t significand;
};

// For a finite non-zero x only.
inline Unpacked unpack(Extended x) {
    std::uint64_t significand = x.significand();
    // A subnormal has the exponent of the smallest normal, without the integer bit.
    int exponent = std::max<int>(x.biasedExponent(), 1) - Extended::kBias - 63;
    const int shift = std::countl_zero(significand);
    significand <<= shift;
    exponent -= shift;
    return {x.negative(), exponent, significand};
}

// (m + δ) × 2^e rounded once to the nearest extended value, ties to even, where 0 ≤ δ < 1
// and δ > 0 exactly when `sticky`; infinity beyond the range. m must not be 0.
Extended rounded(bool negative, UInt128 m, int e, bool sticky);

// Whether dividend / divisor raises the x87's division-by-zero exception (rule 4 of the
// x87's rules in extended.cpp).
bool raisesDivisionByZero(Extended dividend, Extended divisor);

}  // namespace runtime::detail
