#pragma once

// The soak's own account of what the work page must show, written apart from the program's
// code so that the two can disagree: the integer texts the micrometer accepts, the reading in
// hundredths, the pattern centre, the reading text and the order in which the twenty readings
// fill the table.

#include <QString>
#include <array>
#include <cstdint>
#include <optional>

namespace soak {

// An integer text as the micrometer reads its fields: blanks (space, tab) before it, a sign,
// then decimal digits within the signed 32-bit range, or "$"/"0x"/"0X" and hexadecimal digits
// taking any 32-bit pattern ("$FFFFFFFF" is -1). Nothing may follow.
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

}  // namespace soak
