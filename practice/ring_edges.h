#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "forms/form.h"
#include "instrument/ring_view.h"
#include "measurement/work_page.h"

namespace practice {

enum class Side { Right, Left };

// One of the twenty edges a measurement records: the right-hand or left-hand edge of ring 1
// to 10.
struct RingEdge {
    int ring = 10;
    Side side = Side::Right;
    friend bool operator==(const RingEdge&, const RingEdge&) = default;
};

// The field of view of both front ends is 350 pixels wide; its vertical hair is column
// W/2 + 1 (176).
constexpr int kViewWidth = 350;
constexpr int hairColumn(int viewWidth) {
    return viewWidth / 2 + 1;
}

// The reading, in hundredths of a millimetre, at which the hair lies on an edge of a ring.
//
// A ring of radius r (its base radius plus RingShift) has its dark band from one pixel beyond
// r on: for a pattern centred at x its bright interior is the 2r columns x − r … x + r − 1.
// The hair lies on an edge at the smallest reading at which that edge of the interior lies left
// of the hair's middle: x + r ≤ hair on the right, x − r ≤ hair on the left. The pattern centre
// moves 2 pixels per hundredth (x = 5398 − 2·Position), so for the 350-pixel view the
// right-hand edge lies at 2611 + ⌈r/2⌉ = 2611 + (r + 1)/2 and the left-hand one r hundredths
// below it: for rings without shift the twenty readings of the worked exercise, 27,06 down to
// 25,16. Readings are whole hundredths, so these are exact.
std::int32_t exactReading(RingEdge edge, const instrument::RingShifts& ringShift,
                          int viewWidth = kViewWidth);

// The edge whose reading goes into the cursor's cell: column 2 holds the right-hand edges,
// column 1 the left-hand ones, in the row of the ring. None once the table is complete.
std::optional<RingEdge> edgeAt(const measurement::RecordingCursor& cursor);

// The reading a reading text stands for, in hundredths: the millimetres (an integer text, as
// the micrometer reads them) times 100 plus the two digits after the last comma. None when the
// text is no such reading (the student typed letters into the millimetre field).
std::optional<std::int64_t> readingPosition(const std::string& readingText);

// How far a reading lies from the edge, in hundredths: positive when the reading is larger,
// that is when the hair lies right of the edge (a larger reading moves the pattern left).
std::int64_t deviation(std::int64_t position, RingEdge edge,
                       const instrument::RingShifts& ringShift, int viewWidth = kViewWidth);

// The line under the result: what to record next. "Нажмите «Начать работу»" before a
// measurement is begun, then "Следующий отсчёт: правый край кольца 10" … "левый край кольца
// 10", then "Таблица заполнена".
// In English with `language` (as all of practice mode's texts: the layout has them).
std::string nextStepText(const measurement::RecordingCursor& cursor, bool begun,
                         forms::Language language = forms::Language::Russian);

// The check of a recorded reading against its edge: "Отсчёт на краю кольца 7", or "Отклонение
// от края кольца 7: +2 сотых мм" (signed, "сотая" after 1, 21, 31 …), or, for a reading whose
// millimetres are no integer, that it could not be checked.
std::string checkText(RingEdge edge, const std::string& readingText,
                      const instrument::RingShifts& ringShift, int viewWidth = kViewWidth,
                      forms::Language language = forms::Language::Russian);

}  // namespace practice
