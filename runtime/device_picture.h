#pragma once

#include <cstdint>
#include <vector>

#include "runtime/canvas.h"

namespace runtime {

// A canvas as a picture of `width` x `height` device pixels, as RGBA bytes (4 per pixel, rows
// from the top), with `face` (0x00BBGGRR) for the button-face colour. Each canvas pixel is
// first widened without blending to the next whole number of device pixels, then that is
// reduced to the device size by averaging the areas each device pixel covers. At a whole
// ratio every canvas pixel is a square of whole device pixels; at any other, a one-pixel
// outline carries the same weight wherever it falls (1.5 device pixels at 150 %, not 2 and 1
// by turns).
void devicePicture(const Canvas& canvas, int width, int height, Color face,
                   std::vector<std::uint8_t>& rgba);

}  // namespace runtime
