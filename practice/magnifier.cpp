/*
 * Enlarges a square region of the view, pixel by pixel, onto a second canvas. That canvas is first
 * cleared to the button face, and positions outside the view are skipped, so their squares keep
 * that colour.
 */
#include "practice/magnifier.h"

#include "instrument/micrometer.h"
#include "practice/ring_edges.h"

namespace practice {

void drawMagnifier(const runtime::Canvas& view, runtime::Canvas& magnifier) {
    // For the 350-pixel view left is 176 − 13 = 163, so sx = 13 is the hair's column and fills
    // magnifier columns 78 to 83.
    const int left = hairColumn(view.width()) - kMagnifierSpan / 2;
    const int top = instrument::kPatternCentreY - kMagnifierSpan / 2;
    magnifier.clear(runtime::clBtnFace);
    magnifier.setBrushStyle(runtime::BrushStyle::Solid);
    for (int sy = 0; sy < kMagnifierSpan; ++sy) {
        for (int sx = 0; sx < kMagnifierSpan; ++sx) {
            const int x = left + sx;
            const int y = top + sy;
            if (x < 0 || y < 0 || x >= view.width() || y >= view.height()) {
                continue;
            }
            // A filled square of the pixel's colour: an ellipse cannot draw one, so one line
            // per row.
            magnifier.setPenColor(view.pixel(x, y));
            for (int row = 0; row < kMagnifierFactor; ++row) {
                const int my = sy * kMagnifierFactor + row;
                magnifier.moveTo(sx * kMagnifierFactor, my);
                magnifier.lineTo((sx + 1) * kMagnifierFactor, my);
            }
        }
    }
}

}  // namespace practice
