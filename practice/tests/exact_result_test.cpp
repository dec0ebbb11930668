/*
 * Checks the result that the exact readings would give, and the summary and score built on it. The
 * result is compared with the worked exercise's and with that of a simulated student, who records
 * the exact readings on a fake work page through the measurement calls. The order there is fixed:
 * begin the measurement, then turn to each reading and record it. The remaining tests pin the
 * wording, the percentage and the score.
 */
#include "practice/exact_result.h"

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

TEST(ExactResult, TheWorkedExerciseForRingsWithoutShift) {
    measurement::Evaluation quantities;
    EXPECT_EQ(exactResult({}, worked::kLensRadius, ',', quantities), worked::kResult);
    EXPECT_EQ(quantities.Lambda, 511.66);
    EXPECT_EQ(exactResult({}, worked::kLensRadius, '.', quantities), "511.66±0.22");
}

// For any ring shifts the exact result is what a student gets who turns the micrometer to
// each exact reading and records it on the work page.
TEST(ExactResult, IsTheStudentsResultAtTheExactReadings) {
    // Element 0 only fills the place before ring 1, since shifts are indexed by ring number; draws
    // therefore starts at begin() + 1.
    const instrument::RingShifts cases[] = {
        {0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1},
        {0, 1, 0, 0, 1, 0, 1, 0, 1, 0, 1},
        {0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0},
    };
    for (const instrument::RingShifts& shift : cases) {
        testsupport::FakeWorkPage page;
        measurement::RecordingCursor cursor;
        instrument::RingShifts drawn{};
        std::vector<std::int32_t> draws(shift.begin() + 1, shift.end());
        testsupport::FixedRandom random(draws);
        measurement::beginMeasurement(page, cursor, drawn, random,
                                      [&] { page.hundredthsChanged(); });
        // Stops the test if the drawn shifts differ from the case, since the readings below are
        // computed from shift and would belong to another pattern.
        ASSERT_EQ(drawn, shift);
        measurement::Evaluation student;
        // No cell is named in this loop: the cursor moves on with each recording, so exactReadings
        // has to give the readings in recording order.
        for (const std::int32_t reading : exactReadings(shift)) {
            page.turnTo(reading);
            measurement::recordReading(page, cursor, ',', student);
        }
        measurement::Evaluation exact;
        EXPECT_EQ(exactResult(shift, "176", ',', exact), page.result);
        EXPECT_EQ(exact.Lambda, student.Lambda);
    }
}

TEST(Summary, Texts) {
    EXPECT_EQ(summaryText({}, "176", ',', 511.66),
              "Точные отсчёты дали бы 511,66 нм; ваш результат отличается на 0 %");
    // (512 − 511.66) / 511.66 = 0.0665 %; (579.07 − 511.66) / 511.66 = 13.17 %.
    EXPECT_EQ(summaryText({}, "176", ',', 512.0),
              "Точные отсчёты дали бы 511,66 нм; ваш результат отличается на 0,07 %");
    EXPECT_EQ(summaryText({}, "176", ',', 579.07),
              "Точные отсчёты дали бы 511,66 нм; ваш результат отличается на 13,17 %");
    // A result that is too small counts like one that is too large: |444.25 − 511.66| = 67.41,
    // again 13.17 %.
    EXPECT_EQ(summaryText({}, "176", '.', 444.25),
              "Точные отсчёты дали бы 511.66 нм; ваш результат отличается на 13.17 %");
    EXPECT_EQ(summaryText({}, "176", ',', std::nullopt),
              "Точные отсчёты дали бы 511,66 нм; ваш результат не вычислен");
    EXPECT_EQ(summaryText({}, "17б", ',', 511.66),
              "Точные отсчёты не дают результата: '17б' is not a valid floating point value");
    EXPECT_EQ(summaryText({}, "0", ',', std::nullopt),
              "Точные отсчёты не дают результата: Floating point division by zero");
}

// The expected scores follow 25 · (5 − percent), rounded to a whole number and held between 0 and
// 100: 2.51 gives 62.25 and so 62, 1.01 gives 99.75 and so 100.
TEST(Summary, Score) {
    const struct {
        double percent;
        int score;
    } cases[] = {
        {0, 100},   {0.35, 100}, {1, 100},  {1.01, 100}, {1.03, 99}, {1.2, 95},
        {2.51, 62}, {3, 50},     {4.97, 1}, {4.99, 0},   {5, 0},     {13.17, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(practiceScore(c.percent), c.score) << c.percent;
    }
    EXPECT_EQ(summarise({}, "176", ',', 512.0).percent, 0.07);
    EXPECT_FALSE(summarise({}, "176", ',', std::nullopt).percent);
}

}  // namespace
}  // namespace practice
