#pragma once

#include <cstdint>
#include <string>

#include "instrument/micrometer.h"

namespace measurement {

// The controls of the work page that a measurement reads and writes. The window implements it
// over its widgets; tests implement it over plain values.
class WorkPageControls : public instrument::MicrometerControls {
  public:
    // The table: 4 columns x 11 rows of texts addressed (column, row); row 0 and column 0 are
    // the headings.
    virtual std::string cell(int col, int row) const = 0;
    virtual void setCell(int col, int row, const std::string& text) = 0;

    enum class Control { RecordButton, Hundredths, Millimetres };
    virtual void setEnabled(Control control, bool enabled) = 0;

    // What leaving the hundredths field does: a value outside its range is written back
    // clamped, with its change notification; a value in range stays as it is.
    virtual void clampHundredths() = 0;

    virtual std::string lensRadiusText() const = 0;
    virtual void setResultText(const std::string& text) = 0;
};

// The cell that the next reading goes into.
struct RecordingCursor {
    std::int32_t RecCol = 2;
    std::int32_t RecRow = 10;
};

// The table is complete once the twentieth reading has moved the cursor below ring 10 of the
// left-hand column; it stays so until the next beginning.
constexpr bool tableComplete(const RecordingCursor& cursor) {
    return cursor.RecRow == 11;
}

}  // namespace measurement
