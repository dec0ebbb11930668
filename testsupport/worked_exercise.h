#pragma once

#include <array>
#include <cstdint>

namespace testsupport::worked {

// The worked exercise of testsupport/worked_exercise.txt (its values are in
// worked_exercise_data.h, which CMake generates from that file): from the start reading
// kStartPosition, kStartReading, the twenty ring edges kEdges in the order they are recorded,
// the ten diameters kDiameters that the completed table shows under a comma locale, the lens
// radius kLensRadius and the result line kResult they give.
enum class Side { Right, Left };

struct Edge {
    int ring;
    Side side;
    std::int32_t position;  // the reading in hundredths
    const char* reading;    // the reading text

    // The table cell the reading goes into: the right-hand edges in column 2, the left-hand
    // ones in column 1, in the row of the ring.
    constexpr int col() const { return side == Side::Right ? 2 : 1; }
    constexpr int row() const { return ring; }
};

}  // namespace testsupport::worked

#include "testsupport/worked_exercise_data.h"  // IWYU pragma: export
