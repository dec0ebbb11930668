#pragma once

#include "runtime/canvas.h"

namespace practice {

// The magnifier: the region of the field of view around the vertical hair, where a ring's edge
// meets it, each view pixel drawn as a square of kMagnifierFactor × kMagnifierFactor pixels.
// The region is kMagnifierSpan pixels square, centred on the hair's column and on the row of
// the pattern centre, where the rings are widest. The factor is even, so that the squares stay
// whole device pixels at 150 % as well as at 200 %.
constexpr int kMagnifierFactor = 6;
constexpr int kMagnifierSpan = 27;
constexpr int kMagnifierSize = kMagnifierFactor * kMagnifierSpan;  // 162

// The magnified region of `view` onto a kMagnifierSize-square canvas; what lies beyond the
// view's edge shows as the button face.
void drawMagnifier(const runtime::Canvas& view, runtime::Canvas& magnifier);

}  // namespace practice
