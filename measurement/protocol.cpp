#include "measurement/protocol.h"

#include <string>

#include "instrument/micrometer.h"
#include "runtime/checked.h"
#include "runtime/numtext.h"

namespace measurement {

namespace {

constexpr int ringCount = 10;
constexpr int leftColumn = 1;
constexpr int rightColumn = 2;
constexpr int diameterColumn = 3;

// Readings are written with a literal comma whatever the locale (instrument::readingText), so
// they are read back with one. The diameters, the lens radius and the result line are number
// texts of the locale and use its separator.
constexpr char readingSeparator = ',';

using Control = WorkPageControls::Control;

}  // namespace

void writeHeadings(WorkPageControls& controls, RecordingCursor& cursor) {
    controls.setCell(0, 0, "№");
    controls.setCell(leftColumn, 0, "Левый");
    controls.setCell(rightColumn, 0, "Правый");
    controls.setCell(diameterColumn, 0, "Диаметр");
    for (int r = 1; r <= ringCount; ++r) {
        controls.setCell(0, r, runtime::IntToStr(r));
    }
    cursor = RecordingCursor{};
}

void beginMeasurement(WorkPageControls& controls, RecordingCursor& cursor,
                      instrument::RingShift& ringShift, RandomSource& random,
                      const std::function<void()>& hundredthsChanged) {
    cursor = RecordingCursor{};
    random.seedFromClock();
    for (int r = 1; r <= ringCount; ++r) {
        controls.setCell(leftColumn, r, "");
        controls.setCell(rightColumn, r, "");
        controls.setCell(diameterColumn, r, "");
        ringShift[r] = random.next() % 2;
    }
    controls.setEnabled(Control::RecordButton, true);
    controls.setMillimetreText("27");
    controls.setEnabled(Control::Hundredths, true);
    controls.setEnabled(Control::Millimetres, true);
    controls.setResultText("");
    // Setting 15 notifies only when the shown text changes; the direct call draws the view
    // for 27,15 in every case.
    controls.setHundredths(15);
    hundredthsChanged();
}

namespace {

void completeTable(WorkPageControls& controls, char separator, Evaluation& evaluation) {
    controls.setEnabled(Control::RecordButton, false);
    controls.setEnabled(Control::Hundredths, false);
    controls.setEnabled(Control::Millimetres, false);

    // The difference stays extended up to its text: through a double, 26,85 − 25,97 would
    // show as 0,880000000000003.
    for (int r = 1; r <= ringCount; ++r) {
        const runtime::Extended right =
            runtime::StrToFloat(controls.cell(rightColumn, r), readingSeparator);
        const runtime::Extended left =
            runtime::StrToFloat(controls.cell(leftColumn, r), readingSeparator);
        controls.setCell(diameterColumn, r,
                         runtime::FloatToStr(runtime::Subtract(right, left), separator));
    }

    const std::array<std::string, 4> diameters = {
        controls.cell(diameterColumn, 1), controls.cell(diameterColumn, 2),
        controls.cell(diameterColumn, 3), controls.cell(diameterColumn, 4)};
    controls.setResultText(
        evaluateWavelength(diameters, controls.lensRadiusText(), separator, evaluation));
}

}  // namespace

void recordReading(WorkPageControls& controls, RecordingCursor& cursor, char separator,
                   Evaluation& evaluation) {
    // Pressing the button normally takes the focus out of the hundredths field first, which
    // clamps a value typed out of range (with its carry or borrow). The focus can go without
    // that, though: after a message box closed with no window manager to give it back, no
    // control has it. So the same clamp runs here, doing nothing when the field is in range,
    // and a recorded reading always has hundredths 00 to 99. Its failure ends the press.
    controls.clampHundredths();
    const std::string millimetres = controls.millimetreText();
    const std::int32_t hundredths = controls.hundredths();
    controls.setCell(cursor.RecCol, cursor.RecRow,
                     instrument::readingText(millimetres, hundredths));

    // Up the right-hand column from ring 10 to ring 1, then down the left-hand one.
    if (cursor.RecCol == leftColumn) {
        cursor.RecRow = cursor.RecRow + 1;
    } else {
        cursor.RecRow = cursor.RecRow - 1;
    }
    if (cursor.RecRow == 0) {
        cursor.RecCol = leftColumn;
        cursor.RecRow = 1;
    }
    if (tableComplete(cursor)) {
        completeTable(controls, separator, evaluation);
    }
}

}  // namespace measurement
