#pragma once

#include <cstring>

#include "runtime/canvas.h"

namespace runtime {

// Four pixels in one 16-byte store, which every x86-64 and ARM64 has; the canvas's runs are
// filled with it (the figures against std::fill_n are beside fillRun in canvas.cpp). GCC and
// Clang get the vector type; other compilers a plain structure of the same size, which they
// are free to store as one.
#if defined(__GNUC__)
typedef Color FourPixels __attribute__((vector_size(16)));
inline FourPixels fourPixels(Color color) {
    return FourPixels{color, color, color, color};
}
#else
struct FourPixels {
    Color lanes[4];
};
inline FourPixels fourPixels(Color color) {
    return FourPixels{{color, color, color, color}};
}
#endif
static_assert(sizeof(FourPixels) == 16);

inline void storeFourPixels(Color* at, const FourPixels& pixels) {
    std::memcpy(at, &pixels, sizeof pixels);
}

}  // namespace runtime
