#pragma once

// The hardware's 80-bit long double beside the software Extended, bit for bit. x86-64 only:
// there long double is the x87 extended format.

#include <cfloat>
#include <cstdint>
#include <cstring>

#include "platform/extended.h"

static_assert(LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384,
              "the differential fuzz targets need the x87 80-bit long double");

namespace x87 {

inline long double toHardware(platform::Extended x) {
    const std::uint64_t significand = x.significand();
    const auto signExponent =
        static_cast<std::uint16_t>((x.negative() ? 0x8000u : 0u) | x.biasedExponent());
    unsigned char bytes[sizeof(long double)] = {};
    std::memcpy(bytes, &significand, 8);
    std::memcpy(bytes + 8, &signExponent, 2);
    long double value;
    std::memcpy(&value, bytes, sizeof value);
    return value;
}

inline platform::Extended fromHardware(long double value) {
    unsigned char bytes[sizeof(long double)];
    std::memcpy(bytes, &value, sizeof value);
    std::uint64_t significand = 0;
    std::uint16_t signExponent = 0;
    std::memcpy(&significand, bytes, 8);
    std::memcpy(&signExponent, bytes + 8, 2);
    return platform::Extended::fromFields((signExponent & 0x8000u) != 0,
                                          static_cast<std::uint16_t>(signExponent & 0x7FFFu),
                                          significand);
}

// The same 80 bits (the padding of the long double aside).
inline bool sameBits(long double a, platform::Extended b) {
    return fromHardware(a).identical(b);
}

}  // namespace x87
