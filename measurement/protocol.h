#pragma once

#include <cstdint>
#include <functional>

#include "forms/form.h"
#include "instrument/ring_view.h"
#include "measurement/evaluation.h"
#include "measurement/work_page.h"

namespace measurement {

// Pseudo-random non-negative integers for the ring irregularities; only their parity is used.
class RandomSource {
  public:
    virtual ~RandomSource() = default;
    virtual void seedFromClock() = 0;
    virtual std::int32_t next() = 0;
};

// Opening the work page: the heading row (the grid's headings of the window's layout, in
// `language`), the ring numbers 1..10 and the cursor (2, 10). Readings already in the table
// stay.
void writeHeadings(WorkPageControls& controls, RecordingCursor& cursor,
                   forms::Language language = forms::Language::Russian);

// "Начать работу": cursor reset, table body cleared, new ring shifts, the micrometer and the
// record button enabled, the reading reset to 27,15 and the view drawn through
// `hundredthsChanged` (the window's CSpinEdit1Change).
void beginMeasurement(WorkPageControls& controls, RecordingCursor& cursor,
                      instrument::RingShifts& ringShift, RandomSource& random,
                      const std::function<void()>& hundredthsChanged);

// "Записать результат": the hundredths clamped as leaving their field clamps them, the
// reading into the cursor cell, the cursor up column 2 from row 10
// to row 1, then down column 1 from row 1 to row 10. The twentieth reading locks the
// micrometer, writes the diameters and evaluates the wavelength; afterwards cursor.RecRow is 11.
// A failure while completing leaves the controls locked and the diameters written so far.
void recordReading(WorkPageControls& controls, RecordingCursor& cursor, char separator,
                   Evaluation& evaluation);

}  // namespace measurement
