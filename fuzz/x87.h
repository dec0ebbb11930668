#pragma once

// The x87 beside the software Extended, for the differential fuzz targets: the 80-bit long
// double and Extended bit for bit, the hardware's own instructions with the exceptions they
// raise, and operands that reach every corner of the format. x86-64 only: there long double
// is the x87 extended format.

#include <algorithm>
#include <cfloat>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "fuzz/check.h"
#include "runtime/extended.h"

static_assert(LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384,
              "the differential fuzz targets need the x87 80-bit long double");

namespace x87 {

using runtime::Extended;

inline long double toHardware(Extended x) {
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

inline Extended fromHardware(long double value) {
    unsigned char bytes[sizeof(long double)];
    std::memcpy(bytes, &value, sizeof value);
    std::uint64_t significand = 0;
    std::uint16_t signExponent = 0;
    std::memcpy(&significand, bytes, 8);
    std::memcpy(&signExponent, bytes + 8, 2);
    return Extended::fromFields((signExponent & 0x8000u) != 0,
                                static_cast<std::uint16_t>(signExponent & 0x7FFFu), significand);
}

// The same 80 bits (the padding of the long double aside).
inline bool sameBits(long double a, Extended b) {
    return fromHardware(a).identical(b);
}

// x87 status word exception bits.
inline constexpr unsigned kInvalid = 0x01;
inline constexpr unsigned kZeroDivide = 0x04;
inline constexpr unsigned kOverflow = 0x08;

struct Hardware {
    long double value;
    unsigned status;
};

// One instruction on the operands, the exceptions cleared before and read after, so that the
// compiler neither folds, reorders nor picks the instruction.
enum class Op { add, subtract, multiply, divide };

inline Hardware binary(Op op, long double a, long double b) {
    long double r;
    std::uint16_t status;
    // st(0) = a, st(1) = b; st(0) op= st(1); the result replaces b and is popped into place.
#define NEWTON_X87_BINARY(instruction)                          \
    asm volatile("fnclex\n\tfldt %3\n\tfldt %2\n\t" instruction \
                 " %%st(1), %%st\n\tfstp %%st(1)\n\tfnstsw %1"  \
                 : "=t"(r), "=m"(status)                        \
                 : "m"(a), "m"(b))
    switch (op) {
        case Op::add:
            NEWTON_X87_BINARY("fadd");
            break;
        case Op::subtract:
            NEWTON_X87_BINARY("fsub");
            break;
        case Op::multiply:
            NEWTON_X87_BINARY("fmul");
            break;
        case Op::divide:
            NEWTON_X87_BINARY("fdiv");
            break;
    }
#undef NEWTON_X87_BINARY
    return {r, status};
}

inline Hardware squareRoot(long double a) {
    long double r;
    std::uint16_t status;
    asm volatile("fnclex\n\tfldt %2\n\tfsqrt\n\tfnstsw %1" : "=t"(r), "=m"(status) : "m"(a));
    return {r, status};
}

inline Hardware roundToInteger(long double a) {
    long double r;
    std::uint16_t status;
    asm volatile("fnclex\n\tfldt %2\n\tfrndint\n\tfnstsw %1" : "=t"(r), "=m"(status) : "m"(a));
    return {r, status};
}

struct Stored {
    double value;
    unsigned status;
};

inline Stored storeDouble(long double a) {
    double r;
    std::uint16_t status;
    asm volatile("fnclex\n\tfldt %2\n\tfstpl %0\n\tfnstsw %1" : "=m"(r), "=m"(status) : "m"(a));
    return {r, status};
}

inline long double loadDouble(double d) {
    long double r;
    asm volatile("fldl %1" : "=t"(r) : "m"(d));
    return r;
}

inline std::string bitsOf(Extended x) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%04X %016llX",
                  (x.negative() ? 0x8000u : 0u) | x.biasedExponent(),
                  static_cast<unsigned long long>(x.significand()));
    return buffer;
}

inline std::string bitsOf(double d) {
    std::uint64_t u;
    std::memcpy(&u, &d, 8);
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%016llX", static_cast<unsigned long long>(u));
    return buffer;
}

inline void requireSame(const char* property, Extended software, long double hardware,
                        const std::string& operands) {
    fuzzcheck::require(sameBits(hardware, software), property,
                       operands + "\nx87:      " + bitsOf(fromHardware(hardware)) +
                           "\nsoftware: " + bitsOf(software));
}

// A canonical pattern: the integer bit follows the exponent.
inline Extended canonical(bool negative, std::uint16_t exponent, std::uint64_t significand) {
    constexpr std::uint64_t kIntegerBit = std::uint64_t{1} << 63;
    exponent &= 0x7FFF;
    significand = exponent == 0 ? significand & ~kIntegerBit : significand | kIntegerBit;
    return Extended::fromFields(negative, exponent, significand);
}

inline Extended special(std::uint8_t pick, bool negative) {
    constexpr std::uint64_t kTop = std::uint64_t{1} << 63;
    constexpr std::uint64_t kAll = ~std::uint64_t{0};
    const Extended table[] = {
        Extended::fromFields(negative, 0, 0),                        // zero
        Extended::fromFields(negative, 0, 1),                        // smallest subnormal
        Extended::fromFields(negative, 0, kAll >> 1),                // largest subnormal
        Extended::fromFields(negative, 1, kTop),                     // smallest normal
        Extended::fromFields(negative, 0x7FFE, kAll),                // largest
        Extended::fromFields(negative, 0x7FFE, kTop),                // 2^16383
        Extended::infinity(negative),                                //
        Extended::fromFields(negative, 0x7FFF, kTop | (kTop >> 1)),  // quiet NaN
        Extended::fromFields(negative, 0x7FFF, kTop | 1),            // signalling NaN
        Extended::fromFields(negative, 0x3FFF, kTop),                // 1
        Extended::fromFields(negative, 0x3FFF, kTop | 1),            // 1 + 2^-63
        Extended::fromFields(negative, 0x3FFE, kAll),                // 1 − 2^-64
        Extended::fromFields(negative, 0x403E, kAll),                // 2^64 − 1
        Extended::fromFields(negative, 0x43FE, kAll << 11),          // the largest double
        Extended::fromFields(negative, 0x43FE, kAll << 10),          // the tie above it
        Extended::fromFields(negative, 0x3C01, kTop),                // the smallest normal double
        Extended::fromFields(negative, 0x3BCC, kTop),                // half the least double
        Extended::fromFields(negative, 0x3FFE, kTop),                // 1/2
    };
    constexpr std::size_t kCount = sizeof table / sizeof table[0];
    return table[pick % kCount];
}

// An operand from a selector and ten bytes; `other` is the operand already made, if any.
inline Extended operand(std::uint8_t selector, const std::uint8_t* bytes, const Extended* other) {
    std::uint64_t significand;
    std::uint16_t signExponent;
    std::memcpy(&significand, bytes, 8);
    std::memcpy(&signExponent, bytes + 8, 2);
    const bool negative = (signExponent & 0x8000u) != 0;
    const unsigned low = signExponent & 0x7FFFu;
    switch (selector % 8) {
        case 0:
            return canonical(negative, static_cast<std::uint16_t>(low), significand);
        case 1:  // the magnitudes of measurements, give or take
            return canonical(negative, static_cast<std::uint16_t>(0x3FFF + low % 1024 - 512),
                             significand);
        case 2:  // near the subnormals
            return canonical(negative, static_cast<std::uint16_t>(low % 80), significand);
        case 3:  // near the largest
            return canonical(negative, static_cast<std::uint16_t>(0x7FFE - low % 80), significand);
        case 4:
            return special(static_cast<std::uint8_t>(low), negative);
        case 5: {  // a double
            double d;
            std::memcpy(&d, bytes, 8);
            return Extended(d);
        }
        case 6: {  // near the other operand, or near 1
            const int base = other != nullptr && other->isFinite() && !other->isZero()
                                 ? other->biasedExponent()
                                 : 0x3FFF;
            const int shift = static_cast<int>(low % 151) - 75;
            const int exponent = std::min(std::max(base + shift, 0), 0x7FFE);
            std::uint64_t s = significand;
            if (other != nullptr && (bytes[8] & 1) != 0) {
                // The other's significand moved by a little: long cancellations.
                s = other->significand() +
                    static_cast<std::uint64_t>(static_cast<std::int8_t>(bytes[0]));
            }
            return canonical(negative, static_cast<std::uint16_t>(exponent), s);
        }
        default: {  // few significant bits: exact results and ties
            const int keep = 1 + static_cast<int>(low % 64);
            const std::uint64_t mask =
                keep == 64 ? ~std::uint64_t{0} : ~(~std::uint64_t{0} >> keep);
            const int exponent = 0x3FFF + static_cast<int>((low >> 6) % 257) - 128;
            return canonical(negative, static_cast<std::uint16_t>(exponent), significand & mask);
        }
    }
}

// An encoding the x87 never makes itself, from a selector and ten bytes: one it refuses as an
// operand (an unnormal, a pseudo-zero, a pseudo-infinity, a pseudo-NaN), a pseudo-denormal,
// which it takes as a number, or the 80 bits as they come.
inline Extended nonCanonical(std::uint8_t selector, const std::uint8_t* bytes) {
    constexpr std::uint64_t kIntegerBit = std::uint64_t{1} << 63;
    std::uint64_t significand;
    std::uint16_t signExponent;
    std::memcpy(&significand, bytes, 8);
    std::memcpy(&signExponent, bytes + 8, 2);
    const bool negative = (signExponent & 0x8000u) != 0;
    const unsigned low = signExponent & 0x7FFFu;
    const auto unnormalExponent = static_cast<std::uint16_t>(1 + low % 0x7FFE);
    const std::uint64_t fraction = significand & ~kIntegerBit;
    switch (selector % 8) {
        case 0:  // unnormal
            return Extended::fromFields(negative, unnormalExponent, fraction);
        case 1:  // pseudo-zero
            return Extended::fromFields(negative, unnormalExponent, 0);
        case 2:  // pseudo-infinity
            return Extended::fromFields(negative, 0x7FFF, 0);
        case 3:  // pseudo-NaN
            return Extended::fromFields(negative, 0x7FFF, fraction != 0 ? fraction : 1);
        case 4:  // pseudo-denormal
            return Extended::fromFields(negative, 0, significand | kIntegerBit);
        case 5:  // pseudo-denormal with few significant bits: exact results and ties
            return Extended::fromFields(
                negative, 0,
                kIntegerBit | (significand & (~std::uint64_t{0} << 56)) | (significand & 0xFF));
        default:
            return Extended::fromFields(negative, static_cast<std::uint16_t>(low), significand);
    }
}

// Checks that the x87 runs as it comes out of reset: 64-bit precision, rounding to nearest,
// exceptions masked.
inline void requireDefaultControlWord() {
    std::uint16_t control;
    asm volatile("fnstcw %0" : "=m"(control));
    fuzzcheck::require((control & 0x0F3F) == 0x033F,
                       "the x87 runs with 64-bit precision, rounding to nearest, exceptions masked",
                       "control word " + std::to_string(control));
}

}  // namespace x87
