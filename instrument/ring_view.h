#pragma once

#include <array>
#include <cstdint>

#include "runtime/canvas.h"

namespace instrument {

// The extra radius, 0 or 1 pixel, of rings 1 to 10; index 0 is unused so that the ring number
// is the index.
using RingShifts = std::array<std::int32_t, 11>;

// The field of view of the microscope for a ring pattern centred at (x, y), anywhere in the
// range of int, with each ring's shift 0 or 1, drawn from scratch onto the whole canvas: a maroon
// disc, the dark central spot, ten dark rings, the crosshair, the rim, and the background colour
// outside the rim.
void DrawCircle(runtime::Canvas& canvas, int x, int y, const RingShifts& ringShift);

// One ring: with the current pen and a clear brush, the outlines at radius r+1 .. r+n-1.
void DrawCircleR(runtime::Canvas& canvas, int x, int y, int r, int n);

// The radius of ring k (1 to 10) before its shift, in pixels: DrawCircle draws the ring with
// radius ringBaseRadius(k) + RingShift[k].
int ringBaseRadius(int ring);

}  // namespace instrument
