#include "practice/ring_edges.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "instrument/micrometer.h"
#include "measurement/protocol.h"
#include "testsupport/fake_work_page.h"
#include "testsupport/fixed_random.h"
#include "testsupport/worked_exercise.h"

namespace practice {
namespace {

namespace worked = testsupport::worked;

// Rings' thickness n and pen colour, from the ring table: the band of ring k is n − 1 pixels.
struct RingLook {
    int n;
    runtime::Color pen;
};
const RingLook kLook[11] = {{0, 0},        {7, 0x202020}, {6, 0x202020}, {5, 0x202028},
                            {4, 0x202030}, {4, 0x202038}, {3, 0x202040}, {3, 0x202048},
                            {2, 0x202050}, {2, 0x202058}, {2, 0x202060}};

constexpr int kHair = 176;
constexpr int kWidestRow = 200;  // the pattern's centre row, where the rings reach furthest
// Near enough to the hair to see a ring's band at and beside its edge, too far to meet the
// neighbouring ring of the same colour (rings 1 and 2).
constexpr int kReach = 12;

runtime::Canvas viewAt(std::int32_t position, const instrument::RingShifts& shift) {
    runtime::Canvas canvas(kViewWidth, kViewWidth);
    instrument::DrawCircle(canvas, instrument::patternCentreX(position),
                           instrument::kPatternCentreY, shift);
    return canvas;
}

// The columns of ring k's dark band in the widest row of the drawn view, near the hair: the
// pixels of the ring's colour there, and the hair's own column where the black hair covers the
// band (the band is n − 1 pixels wide, and only the hair can hide a pixel of it).
struct Band {
    int first;
    int last;
};
std::optional<Band> bandNearHair(const runtime::Canvas& view, int ring) {
    const int width = kLook[ring].n - 1;
    std::set<int> seen;
    for (int x = kHair - kReach; x <= kHair + kReach; ++x) {
        if (view.pixel(x, kWidestRow) == kLook[ring].pen) {
            seen.insert(x);
        }
    }
    std::vector<Band> fits;
    for (int first = kHair - kReach - width; first <= kHair + kReach; ++first) {
        const int last = first + width - 1;
        bool ok = true;
        for (const int x : seen) {
            ok = ok && x >= first && x <= last;
        }
        for (int x = first; x <= last; ++x) {
            ok = ok && (seen.count(x) == 1 || x == kHair);
        }
        if (ok) {
            fits.push_back({first, last});
        }
    }
    if (fits.size() != 1) {
        return std::nullopt;
    }
    return fits.front();
}

// The boundary of the ring's bright interior on the edge's side, as the column of the interior
// pixel next to the band: the pixel left of the band on the right-hand side, right of it on
// the left-hand side.
std::optional<int> interiorBoundary(const runtime::Canvas& view, RingEdge edge) {
    const std::optional<Band> band = bandNearHair(view, edge.ring);
    if (!band) {
        return std::nullopt;
    }
    return edge.side == Side::Right ? band->first - 1 : band->last + 1;
}

// Whether that boundary lies left of the hair's middle: the interior's last column left of
// the hair on the right-hand side, its first column at the hair or left of it on the left.
bool boundaryLeftOfHair(int boundaryColumn, Side side) {
    return side == Side::Right ? boundaryColumn < kHair : boundaryColumn <= kHair;
}

instrument::RingShifts shifts(std::int32_t s) {
    instrument::RingShifts shift{};
    for (int k = 1; k <= 10; ++k) {
        shift[k] = s;
    }
    return shift;
}

// The worked exercise's twenty readings are the exact ones for rings without shift.
TEST(ExactReading, TheWorkedExercisesEdges) {
    for (const worked::Edge& e : worked::kEdges) {
        const RingEdge edge{e.ring, e.side == worked::Side::Right ? Side::Right : Side::Left};
        EXPECT_EQ(exactReading(edge, shifts(0)), e.position) << "ring " << e.ring;
    }
}

// In the drawn view, the exact reading is the smallest at which the edge of the ring's
// interior lies left of the hair's middle: at the reading it does, one hundredth below it
// does not. A reading d hundredths above moves the boundary 2d pixels further left, and its
// deviation is +d. Every ring, both sides, both shifts.
TEST(ExactReading, IsWhereTheDrawnEdgeMeetsTheHair) {
    for (const std::int32_t s : {0, 1}) {
        for (int ring = 1; ring <= 10; ++ring) {
            for (const Side side : {Side::Right, Side::Left}) {
                SCOPED_TRACE("ring " + std::to_string(ring) +
                             (side == Side::Right ? " right" : " left") + " shift " +
                             std::to_string(s));
                const RingEdge edge{ring, side};
                const std::int32_t exact = exactReading(edge, shifts(s));
                const std::optional<int> at = interiorBoundary(viewAt(exact, shifts(s)), edge);
                const std::optional<int> below =
                    interiorBoundary(viewAt(exact - 1, shifts(s)), edge);
                ASSERT_TRUE(at && below);
                EXPECT_TRUE(boundaryLeftOfHair(*at, side)) << *at;
                EXPECT_FALSE(boundaryLeftOfHair(*below, side)) << *below;
                for (const int d : {-2, 1, 2}) {
                    const std::optional<int> off =
                        interiorBoundary(viewAt(exact + d, shifts(s)), edge);
                    ASSERT_TRUE(off);
                    EXPECT_EQ(*off, *at - 2 * d);
                    EXPECT_EQ(deviation(exact + d, edge, shifts(s)), d);
                }
            }
        }
    }
}

// A ring's shift moves only its own edges: the right-hand one up by 0 or 1 hundredth, as its
// radius grows by one pixel, the left-hand one down by 1 or 0.
TEST(ExactReading, OnlyTheShiftedRingMoves) {
    instrument::RingShifts one{};
    one[3] = 1;
    for (int ring = 1; ring <= 10; ++ring) {
        const int r = instrument::ringBaseRadius(ring);
        const int grows = ring == 3 ? 1 : 0;
        EXPECT_EQ(exactReading({ring, Side::Right}, one) - exactReading({ring, Side::Right}, {}),
                  grows * (r % 2 == 0 ? 1 : 0));
        EXPECT_EQ(exactReading({ring, Side::Left}, one) - exactReading({ring, Side::Left}, {}),
                  -grows * (r % 2 == 0 ? 0 : 1));
    }
}

TEST(ReadingPosition, FromTheReadingText) {
    struct Case {
        const char* text;
        std::optional<std::int64_t> position;
    };
    const Case cases[] = {
        {"26,44", 2644},
        {"27,06", 2706},
        {"0,05", 5},
        {"-1,99", -1 * 100 + 99},
        {" 26,44", 2644},
        {"$1A,00", 2600},
        {",15", std::nullopt},
        {"2a,15", std::nullopt},
        {"26,4", std::nullopt},
        {"26,4x", std::nullopt},
        {"26.44", std::nullopt},
        {"2147483647,99", std::int64_t{2147483647} * 100 + 99},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(readingPosition(c.text), c.position) << c.text;
    }
}

// The line follows the cursor through a whole measurement: the right-hand edges of rings 10
// to 1, the left-hand edges of rings 1 to 10, then the full table.
TEST(NextStep, FollowsTheRecordingOrder) {
    testsupport::FakeWorkPage page;
    measurement::RecordingCursor cursor;
    instrument::RingShifts ringShift{};
    measurement::Evaluation evaluation;
    EXPECT_EQ(nextStepText(cursor, false), "Нажмите «Начать работу»");
    testsupport::FixedRandom random({0});
    measurement::beginMeasurement(page, cursor, ringShift, random,
                                  [&] { page.hundredthsChanged(); });
    for (const worked::Edge& e : worked::kEdges) {
        const std::string side = e.side == worked::Side::Right ? "правый" : "левый";
        EXPECT_EQ(nextStepText(cursor, true),
                  "Следующий отсчёт: " + side + " край кольца " + std::to_string(e.ring));
        page.turnTo(e.position);
        measurement::recordReading(page, cursor, ',', evaluation);
    }
    EXPECT_EQ(nextStepText(cursor, true), "Таблица заполнена");
    EXPECT_FALSE(edgeAt(cursor));
}

TEST(CheckReading, Texts) {
    struct Case {
        const char* reading;
        const char* text;
    };
    // Ring 7's right-hand edge lies at 26,91 without shift.
    const Case cases[] = {
        {"26,91", "Отсчёт на краю кольца 7"},
        {"26,92", "Отклонение от края кольца 7: +1 сотая мм"},
        {"26,93", "Отклонение от края кольца 7: +2 сотых мм"},
        {"26,90", "Отклонение от края кольца 7: -1 сотая мм"},
        {"26,86", "Отклонение от края кольца 7: -5 сотых мм"},
        {"27,02", "Отклонение от края кольца 7: +11 сотых мм"},
        {"27,12", "Отклонение от края кольца 7: +21 сотая мм"},
        {"25,91", "Отклонение от края кольца 7: -100 сотых мм"},
        {"x,91", "Отсчёт кольца 7 не проверен: миллиметры — не целое число"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(checkText({7, Side::Right}, c.reading, {}), c.text) << c.reading;
    }
    instrument::RingShifts shifted{};
    shifted[7] = 1;  // radius 161: the right-hand edge moves to 26,92
    EXPECT_EQ(checkText({7, Side::Right}, "26,92", shifted), "Отсчёт на краю кольца 7");
    EXPECT_EQ(checkText({1, Side::Left}, "25,78", {}), "Отсчёт на краю кольца 1");
}

}  // namespace
}  // namespace practice
