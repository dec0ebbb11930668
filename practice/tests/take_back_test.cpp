#include "practice/take_back.h"

#include <gtest/gtest.h>

#include <string>

#include "measurement/protocol.h"
#include "runtime/error.h"
#include "testsupport/fake_work_page.h"
#include "testsupport/fixed_random.h"
#include "testsupport/worked_exercise.h"

namespace practice {
namespace {

namespace worked = testsupport::worked;
using Control = measurement::WorkPageControls::Control;

class TakeBack : public ::testing::Test {
  protected:
    void begin() {
        testsupport::FixedRandom random({0});
        measurement::writeHeadings(page, cursor);
        measurement::beginMeasurement(page, cursor, ringShift, random,
                                      [this] { page.hundredthsChanged(); });
    }
    void record(std::size_t i) {
        page.turnTo(worked::kEdges[i].position);
        measurement::recordReading(page, cursor, ',', evaluation);
    }

    testsupport::FakeWorkPage page;
    measurement::RecordingCursor cursor;
    instrument::RingShifts ringShift{};
    measurement::Evaluation evaluation;
};

TEST_F(TakeBack, NothingToTakeBackBeforeTheFirstReading) {
    EXPECT_FALSE(canTakeBack(cursor));
    begin();
    EXPECT_FALSE(canTakeBack(cursor));
    const auto cells = page.cells;
    page.events.clear();
    takeBackReading(page, cursor);
    EXPECT_EQ(page.cells, cells);
    EXPECT_TRUE(page.events.empty());
    EXPECT_EQ(cursor.RecCol, 2);
    EXPECT_EQ(cursor.RecRow, 10);
}

// After each of the twenty readings, taking it back leaves the table, the cursor, the result
// and the controls as they were before it; recording it again goes on to the same result.
TEST_F(TakeBack, AtEveryPointOfTheProtocol) {
    for (std::size_t n = 1; n <= worked::kEdges.size(); ++n) {
        SCOPED_TRACE("after reading " + std::to_string(n));
        begin();
        for (std::size_t i = 0; i + 1 < n; ++i) {
            record(i);
        }
        const auto cells = page.cells;
        const measurement::RecordingCursor before = cursor;
        const auto enabled = page.enabled;
        record(n - 1);
        ASSERT_TRUE(canTakeBack(cursor));
        takeBackReading(page, cursor);
        EXPECT_EQ(page.cells, cells);
        EXPECT_EQ(cursor.RecCol, before.RecCol);
        EXPECT_EQ(cursor.RecRow, before.RecRow);
        EXPECT_EQ(page.enabled, enabled);
        EXPECT_EQ(page.result, "");
        EXPECT_EQ(canTakeBack(cursor), n > 1);
        for (std::size_t i = n - 1; i < worked::kEdges.size(); ++i) {
            record(i);
        }
        EXPECT_EQ(page.result, worked::kResult);
    }
}

// Taking back the twentieth reading clears every diameter and the result and unlocks the
// micrometer and the record button, so that the last reading is recorded again.
TEST_F(TakeBack, AfterTheTwentiethReading) {
    begin();
    for (std::size_t i = 0; i < worked::kEdges.size(); ++i) {
        record(i);
    }
    ASSERT_TRUE(measurement::tableComplete(cursor));
    ASSERT_EQ(page.result, worked::kResult);
    takeBackReading(page, cursor);
    for (int r = 1; r <= 10; ++r) {
        EXPECT_EQ(page.cell(3, r), "");
        EXPECT_EQ(page.cell(2, r), worked::kEdges[10 - r].reading);
    }
    EXPECT_EQ(page.cell(1, 10), "");
    EXPECT_EQ(page.cell(1, 9), worked::kEdges[18].reading);
    EXPECT_EQ(page.result, "");
    for (const Control c : {Control::RecordButton, Control::Hundredths, Control::Millimetres}) {
        EXPECT_TRUE(page.isEnabled(c)) << testsupport::FakeWorkPage::name(c);
    }
    EXPECT_EQ(cursor.RecCol, 1);
    EXPECT_EQ(cursor.RecRow, 10);
}

// A completion that failed (a lens radius that is no number) is taken back as well: the
// diameters written so far go, and with the radius corrected the reading is recorded again.
TEST_F(TakeBack, AfterAFailedCompletion) {
    begin();
    page.lens = "17б";
    for (std::size_t i = 0; i + 1 < worked::kEdges.size(); ++i) {
        record(i);
    }
    EXPECT_THROW(record(19), runtime::Error);
    ASSERT_TRUE(measurement::tableComplete(cursor));
    takeBackReading(page, cursor);
    EXPECT_EQ(page.cell(3, 1), "");
    EXPECT_TRUE(page.isEnabled(Control::RecordButton));
    page.lens = "176";
    record(19);
    EXPECT_EQ(page.result, worked::kResult);
}

// Back over the turn from the right-hand column to the left-hand one and on up to ring 10 of
// the right-hand column, where nothing is left to take back.
TEST_F(TakeBack, AllTheWayBack) {
    begin();
    const auto cells = page.cells;
    for (std::size_t i = 0; i < 12; ++i) {
        record(i);
    }
    for (int i = 0; i < 12; ++i) {
        takeBackReading(page, cursor);
    }
    EXPECT_EQ(page.cells, cells);
    EXPECT_FALSE(canTakeBack(cursor));
    EXPECT_EQ(cursor.RecCol, 2);
    EXPECT_EQ(cursor.RecRow, 10);
}

}  // namespace
}  // namespace practice
