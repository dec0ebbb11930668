#pragma once

// What the run-time library's tests share: extended values written as their 80-bit patterns,
// and the message of the failure an operation ends with.

#include <cstdint>
#include <functional>
#include <string>

#include "runtime/error.h"
#include "runtime/extended.h"

namespace runtime::tests {

// An extended value by its 80-bit pattern: sign and exponent, then the significand, as the x87
// stores it.
constexpr Extended bits(std::uint16_t signExponent, std::uint64_t significand) {
    return Extended::fromFields((signExponent & 0x8000u) != 0,
                                static_cast<std::uint16_t>(signExponent & 0x7FFFu), significand);
}

// The message of the runtime::Error that `operation` ends with; empty when it ends normally.
inline std::string failureOf(const std::function<void()>& operation) {
    try {
        operation();
    } catch (const Error& error) {
        return error.message();
    }
    return "";
}

}  // namespace runtime::tests
