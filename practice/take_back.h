#pragma once

#include "measurement/work_page.h"

namespace practice {

// Whether a reading of this measurement can be taken back: once the cursor has left its first
// cell, (2, 10). Before a beginning, and after the work page was opened again, it stands there.
bool canTakeBack(const measurement::RecordingCursor& cursor);

// "Отменить отсчёт": the last reading is removed and the cursor steps back onto its cell, the
// recording order run backwards (down column 1 from below ring 10 to ring 1, then onto ring 1
// of column 2 and up it to ring 10). Taking back the twentieth reading also clears the
// diameters and the result and enables the record button and the micrometer again, so
// recording goes on. Nothing happens when nothing can be taken back.
void takeBackReading(measurement::WorkPageControls& controls, measurement::RecordingCursor& cursor);

}  // namespace practice
