#pragma once

// The soak's own account of what the work page must do, written apart from the program's code
// so that the two can disagree: the reading in hundredths, the pattern centre, the reading text,
// the order in which the twenty readings fill the table and the field of view's fixed pixels.
// The integer texts are read by the fuzz targets' independent reference of the number texts.

#include <QString>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "instrument/ring_view.h"
#include "runtime/canvas.h"

namespace soak {

// An integer text as the micrometer reads its fields (fuzz/reference.h).
std::optional<std::int32_t> integerText(const QString& text);

// Position = millimetres * 100 + hundredths, a 32-bit reading that wraps round.
std::int32_t readingInHundredths(std::int32_t millimetres, std::int32_t hundredths);

// The pattern centre for a reading: one hundredth is two view pixels, 26,11 mm is x = 176; in
// 32-bit arithmetic like the reading.
std::int32_t centreX(std::int32_t position);
constexpr int kCentreY = 200;

// The millimetre text unchanged, a comma, and two-digit hundredths.
QString readingText(const QString& millimetres, std::int32_t hundredths);

// The cell that the n-th reading (0..19) of a measurement goes into: (2,10) up to (2,1), then
// (1,1) down to (1,10).
struct Cell {
    int col;
    int row;
    bool operator==(const Cell&) const = default;
};
Cell recordingCell(int n);
constexpr int kReadingsPerMeasurement = 20;

// A pixel of the 350 x 350 field of view whose colour follows from the figure's geometry alone,
// and what it belongs to (for messages).
struct FixedPixel {
    int x;
    int y;
    runtime::Color color;
    const char* what;
};

// The pixels that the view for the pattern centre x (y = 200) and the ring shifts must show:
// the crosshair, the rim and the background outside it, and the two middle rows of the ring
// pattern, where every outline of radius ρ about (x − ½, 199½) lies in columns x − ρ and
// x + ρ − 1, each column of those rows belonging to the spot, one ring's outlines, the
// field or the vertical hair.
std::vector<FixedPixel> fixedPixels(std::int64_t x, const instrument::RingShifts& shifts);

}  // namespace soak
