/*
 * Undoes the latest recording by moving the cursor back one cell and emptying that cell. The
 * cursor alone decides whether there is something to undo and where; the controls are only written
 * to.
 */
#include "practice/take_back.h"

namespace practice {

namespace {

using Control = measurement::WorkPageControls::Control;

constexpr int kLeftColumn = 1;
constexpr int kRightColumn = 2;
constexpr int kDiameterColumn = 3;

}  // namespace

bool canTakeBack(const measurement::RecordingCursor& cursor) {
    if (cursor.RecCol == kLeftColumn) {
        return cursor.RecRow >= 1 && cursor.RecRow <= 11;
    }
    // Column 2 is filled from row 10 up, so row 10 there means that nothing has been recorded yet.
    return cursor.RecCol == kRightColumn && cursor.RecRow >= 1 && cursor.RecRow < 10;
}

void takeBackReading(measurement::WorkPageControls& controls,
                     measurement::RecordingCursor& cursor) {
    if (!canTakeBack(cursor)) {
        return;
    }
    // Has to be asked before the cursor moves, since the answer depends on it: below, (1, 11)
    // becomes (1, 10).
    if (measurement::tableComplete(cursor)) {
        for (int r = 1; r <= 10; ++r) {
            controls.setCell(kDiameterColumn, r, "");
        }
        controls.setResultText("");
        controls.setEnabled(Control::RecordButton, true);
        controls.setEnabled(Control::Hundredths, true);
        controls.setEnabled(Control::Millimetres, true);
    }
    if (cursor.RecCol == kLeftColumn && cursor.RecRow == 1) {
        cursor.RecCol = kRightColumn;
    } else if (cursor.RecCol == kLeftColumn) {
        cursor.RecRow = cursor.RecRow - 1;
    } else {
        cursor.RecRow = cursor.RecRow + 1;
    }
    controls.setCell(cursor.RecCol, cursor.RecRow, "");
}

}  // namespace practice
