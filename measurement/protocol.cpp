#include "measurement/protocol.h"

#include <string>

#include "forms/Mainmodule.h"
#include "instrument/micrometer.h"
#include "runtime/checked.h"
#include "runtime/numtext.h"

namespace measurement {

namespace {

constexpr int kRingCount = 10;
constexpr int kLeftColumn = 1;
constexpr int kRightColumn = 2;
constexpr int kDiameterColumn = 3;

// Readings are written with a literal comma whatever the locale (instrument::readingText), so
// they are read back with one. The diameters, the lens radius and the result line are number
// texts of the locale and use its separator.
constexpr char kReadingSeparator = ',';

using Control = WorkPageControls::Control;

}  // namespace

void writeHeadings(WorkPageControls& controls, RecordingCursor& cursor, forms::Language language) {
    const auto& headings = forms::Form1::StringGrid1.headings;
    for (int c = 0; c < static_cast<int>(headings.size()); ++c) {
        controls.setCell(c, 0, std::string(headings[static_cast<std::size_t>(c)](language)));
    }
    for (int r = 1; r <= kRingCount; ++r) {
        controls.setCell(0, r, runtime::IntToStr(r));
    }
    cursor = RecordingCursor{};
}

void beginMeasurement(WorkPageControls& controls, RecordingCursor& cursor,
                      instrument::RingShifts& ringShift, RandomSource& random,
                      const std::function<void()>& hundredthsChanged) {
    cursor = RecordingCursor{};
    random.seedFromClock();
    for (int r = 1; r <= kRingCount; ++r) {
        controls.setCell(kLeftColumn, r, "");
        controls.setCell(kRightColumn, r, "");
        controls.setCell(kDiameterColumn, r, "");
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
    for (int r = 1; r <= kRingCount; ++r) {
        const runtime::Extended right =
            runtime::StrToFloat(controls.cell(kRightColumn, r), kReadingSeparator);
        const runtime::Extended left =
            runtime::StrToFloat(controls.cell(kLeftColumn, r), kReadingSeparator);
        controls.setCell(kDiameterColumn, r,
                         runtime::FloatToStr(runtime::subtract(right, left), separator));
    }

    const std::array<std::string, 4> diameters = {
        controls.cell(kDiameterColumn, 1), controls.cell(kDiameterColumn, 2),
        controls.cell(kDiameterColumn, 3), controls.cell(kDiameterColumn, 4)};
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
    if (cursor.RecCol == kLeftColumn) {
        cursor.RecRow = cursor.RecRow + 1;
    } else {
        cursor.RecRow = cursor.RecRow - 1;
    }
    if (cursor.RecRow == 0) {
        cursor.RecCol = kLeftColumn;
        cursor.RecRow = 1;
    }
    if (tableComplete(cursor)) {
        completeTable(controls, separator, evaluation);
    }
}

}  // namespace measurement
