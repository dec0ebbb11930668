#pragma once

// std::bit_cast where the standard library has it; the compiler's own built-in, which every
// standard library's std::bit_cast is made of, where it does not (the libc++ of some
// WebAssembly tool chains).

#include <bit>
#include <type_traits>

namespace runtime {

template <typename To, typename From>
requires(sizeof(To) == sizeof(From) && std::is_trivially_copyable_v<To> &&
         std::is_trivially_copyable_v<From>) constexpr To bitCast(const From& from) noexcept {
#if defined(__cpp_lib_bit_cast)
    return std::bit_cast<To>(from);
#else
    return __builtin_bit_cast(To, from);
#endif
}

}  // namespace runtime
