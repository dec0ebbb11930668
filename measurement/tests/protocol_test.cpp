#include "measurement/protocol.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "runtime/error.h"
#include "testsupport/fake_work_page.h"
#include "testsupport/fixed_random.h"
#include "testsupport/worked_exercise.h"

namespace measurement {
namespace {

using testsupport::FakeWorkPage;
using testsupport::FixedRandom;
using Events = std::vector<std::string>;

namespace worked = testsupport::worked;
using worked::Edge;

// The cell the reading after `i` presses of the worked exercise goes into: the next edge's,
// and below ring 10 of the left-hand column after the twentieth.
int nextCol(std::size_t i) {
    return i + 1 < worked::kEdges.size() ? worked::kEdges[i + 1].col() : 1;
}
int nextRow(std::size_t i) {
    return i + 1 < worked::kEdges.size() ? worked::kEdges[i + 1].row() : 11;
}

const std::vector<std::int32_t> kSomeDraws = {7, 4, 0, 2147483647, 10, 3, 8, 1, 6, 5};
const instrument::RingShifts kSomeShifts = {0, 1, 0, 0, 1, 0, 1, 0, 1, 0, 1};

std::string withSeparator(std::string text, char separator) {
    std::replace(text.begin(), text.end(), ',', separator);
    return text;
}

// Beginning a measurement sets the controls in an order that nothing shows; what shows is the
// view, drawn for the reading 27,15 after the hundredths were set. So the calls are compared
// as a set, and only "set the hundredths, then draw" as an order.
void expectBegun(const Events& events, const Events& calls) {
    Events made = events;
    Events expected = calls;
    std::sort(made.begin(), made.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(made, expected);
    const auto set = std::find(events.begin(), events.end(), "hundredths 15");
    const auto draw = std::find(events.begin(), events.end(), "draw -32 200");
    EXPECT_LT(set - events.begin(), draw - events.begin());
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back(), "draw -32 200");
}

class Exercise : public ::testing::Test {
  protected:
    void begin(const std::vector<std::int32_t>& draws = kSomeDraws) {
        FixedRandom random(draws);
        beginMeasurement(page, cursor, ringShift, random, [this] { page.hundredthsChanged(); });
    }
    void press(char separator = ',') { recordReading(page, cursor, separator, evaluation); }
    // Turns the micrometer to the edge's reading and presses, as the student does.
    void turnAndPress(const Edge& edge, char separator = ',') {
        page.turnTo(edge.position);
        press(separator);
    }
    void recordExercise(char separator = ',') {
        for (const Edge& edge : worked::kEdges) {
            turnAndPress(edge, separator);
        }
    }
    // Runs the action; the message of the failure that ended it, if one did.
    std::optional<std::string> failureOf(const std::function<void()>& action) {
        try {
            action();
        } catch (const runtime::Error& e) {
            return e.message();
        }
        return std::nullopt;
    }

    FakeWorkPage page;
    RecordingCursor cursor;
    instrument::RingShifts ringShift{};
    Evaluation evaluation;
};

TEST_F(Exercise, HeadingsOnAFreshPage) {
    cursor = {1, 7};
    writeHeadings(page, cursor);
    EXPECT_EQ(cursor.RecCol, 2);
    EXPECT_EQ(cursor.RecRow, 10);
    EXPECT_EQ(page.cell(0, 0), "№");
    EXPECT_EQ(page.cell(1, 0), "Левый");
    EXPECT_EQ(page.cell(2, 0), "Правый");
    EXPECT_EQ(page.cell(3, 0), "Диаметр");
    for (int r = 1; r <= 10; ++r) {
        EXPECT_EQ(page.cell(0, r), std::to_string(r));
    }
    EXPECT_EQ(page.cellWrites.size(), 14u);
    EXPECT_TRUE(page.events.empty());
}

TEST_F(Exercise, BeginOnAFreshPage) {
    page.cells[1][3] = "26,00";
    page.cells[3][10] = "1";
    page.cells[0][4] = "4";
    FixedRandom random(kSomeDraws);
    cursor = {1, 5};
    beginMeasurement(page, cursor, ringShift, random, [this] { page.hundredthsChanged(); });

    EXPECT_EQ(cursor.RecCol, 2);
    EXPECT_EQ(cursor.RecRow, 10);
    EXPECT_EQ(random.log.front(), "seed");
    EXPECT_EQ(random.log.size(), 11u);
    EXPECT_EQ(ringShift, kSomeShifts);
    for (int r = 1; r <= 10; ++r) {
        for (int c = 1; c <= 3; ++c) {
            EXPECT_EQ(page.cell(c, r), "");
        }
    }
    EXPECT_EQ(page.cell(0, 4), "4");
    // The hundredths already show 15: only the direct call draws.
    expectBegun(page.events, {"enable RecordButton", "millimetres 27", "enable Hundredths",
                              "enable Millimetres", "result ", "hundredths 15", "draw -32 200"});
    EXPECT_EQ(page.position, 2715);
}

TEST_F(Exercise, RecordingOrderAndCursor) {
    writeHeadings(page, cursor);
    begin();
    for (std::size_t i = 0; i < worked::kEdges.size(); ++i) {
        const Edge& edge = worked::kEdges[i];
        SCOPED_TRACE("press " + std::to_string(i + 1));
        page.turnTo(edge.position);
        page.cellWrites.clear();
        page.events.clear();
        press();
        ASSERT_FALSE(page.cellWrites.empty());
        EXPECT_EQ(page.cellWrites.front().col, edge.col());
        EXPECT_EQ(page.cellWrites.front().row, edge.row());
        EXPECT_EQ(page.cellWrites.front().text, edge.reading);
        EXPECT_EQ(cursor.RecCol, nextCol(i));
        EXPECT_EQ(cursor.RecRow, nextRow(i));
        EXPECT_EQ(tableComplete(cursor), i == 19);
        if (i < 19) {
            EXPECT_EQ(page.cellWrites.size(), 1u);
            EXPECT_TRUE(page.events.empty());
        }
    }
    for (int r = 1; r <= 10; ++r) {
        EXPECT_EQ(page.cell(2, r), worked::kEdges[10 - r].reading);
        EXPECT_EQ(page.cell(1, r), worked::kEdges[9 + r].reading);
    }
}

class WholeExercise : public Exercise, public ::testing::WithParamInterface<char> {};

// The readings carry a comma in every locale; the diameters and the result line use the
// locale's separator.
TEST_P(WholeExercise, EndsWithTheWavelength) {
    const char separator = GetParam();
    writeHeadings(page, cursor);
    begin();
    page.events.clear();
    recordExercise(separator);

    EXPECT_EQ(page.result, withSeparator(worked::kResult, separator));
    // The twentieth reading ends with the three locks and the result line, in an order that
    // nothing shows.
    ASSERT_GE(page.events.size(), 4u);
    Events last(page.events.end() - 4, page.events.end());
    std::sort(last.begin(), last.end());
    EXPECT_EQ(last, (Events{"disable Hundredths", "disable Millimetres", "disable RecordButton",
                            "result " + withSeparator(worked::kResult, separator)}));
    for (int r = 1; r <= 10; ++r) {
        SCOPED_TRACE("ring " + std::to_string(r));
        EXPECT_EQ(page.cell(3, r), withSeparator(worked::kDiameters[r - 1], separator));
        EXPECT_EQ(page.cell(2, r), worked::kEdges[10 - r].reading);
    }
    EXPECT_EQ(evaluation.Lambda, 511.66);
    EXPECT_EQ(evaluation.LambdaErr, 0.22);
    EXPECT_FALSE(page.isEnabled(WorkPageControls::Control::RecordButton));
}

INSTANTIATE_TEST_SUITE_P(Separators, WholeExercise, ::testing::Values(',', '.'),
                         [](const auto& info) {
                             return std::string(info.param == ',' ? "Comma" : "Point");
                         });

// Rows 1 to 4 and 6 to 10 hold the exercise; row 5 holds the pair under test. The last
// reading (ring 10, left) is recorded by a press.
struct DiameterCase {
    const char* name;
    const char* right;
    const char* left;
    const char* diameter;
};

void PrintTo(const DiameterCase& c, std::ostream* os) {
    *os << c.name;
}

class Diameters : public Exercise,
                  public ::testing::WithParamInterface<std::tuple<DiameterCase, char>> {};

TEST_P(Diameters, RightMinusLeftInExtendedPrecision) {
    const auto& [c, separator] = GetParam();
    begin();
    for (std::size_t i = 0; i < 19; ++i) {
        const Edge& edge = worked::kEdges[i];
        page.cells[edge.col()][edge.row()] = edge.reading;
    }
    page.cells[2][5] = c.right;
    page.cells[1][5] = c.left;
    cursor = {1, 10};
    page.turnTo(worked::kEdges[19].position);
    press(separator);

    EXPECT_EQ(page.cell(3, 5), withSeparator(c.diameter, separator));
    // Ring 5 does not enter the result.
    EXPECT_EQ(page.result, withSeparator(worked::kResult, separator));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Diameters,
    ::testing::Combine(
        ::testing::Values(
            // Through doubles these would show 0,880000000000003 and 0,599999999999998.
            DiameterCase{"NotThroughADouble", "26,85", "25,97", "0,88"},
            DiameterCase{"TrailingZeroDropped", "27,06", "26,46", "0,6"},
            DiameterCase{"SameReading", "27,15", "27,15", "0"},
            DiameterCase{"LeftBeyondRight", "25,97", "26,85", "-0,88"},
            DiameterCase{"EmptyMillimetresReadAsAFraction", ",79", ",05", "0,74"},
            DiameterCase{"LeadingBlank", " 26,79", "25,43", "1,36"}),
        ::testing::Values(',', '.')),
    [](const auto& info) {
        return std::string(std::get<0>(info.param).name) +
               (std::get<1>(info.param) == ',' ? "Comma" : "Point");
    });

// The student types into the millimetre field before one press; the reading carries the text
// unchanged and the completion meets it.
struct TypedMillimetres {
    const char* name;
    int press;  // 1..20
    const char* millimetres;
    char separator;
    const char* failingCell;  // nullptr: the completion goes through
    int failingRow;
};

void PrintTo(const TypedMillimetres& c, std::ostream* os) {
    *os << c.name;
}

class MillimetresTyped : public Exercise, public ::testing::WithParamInterface<TypedMillimetres> {};

TEST_P(MillimetresTyped, CompletionStopsAtTheRowThatDoesNotRead) {
    const TypedMillimetres& c = GetParam();
    writeHeadings(page, cursor);
    begin();
    page.result = "untouched";
    std::optional<std::string> failure = failureOf([&] {
        for (int i = 0; i < 20; ++i) {
            page.turnTo(worked::kEdges[i].position);
            if (i + 1 == c.press) {
                const std::string before = page.millimetres;
                page.millimetres = c.millimetres;
                press(c.separator);
                page.millimetres = before;
            } else {
                press(c.separator);
            }
        }
    });

    const Edge& typed = worked::kEdges[c.press - 1];
    EXPECT_EQ(page.cell(typed.col(), typed.row()),
              std::string(c.millimetres) + (typed.reading + 2));
    EXPECT_EQ(cursor.RecRow, 11);
    EXPECT_FALSE(page.isEnabled(WorkPageControls::Control::RecordButton));
    EXPECT_FALSE(page.isEnabled(WorkPageControls::Control::Hundredths));
    EXPECT_FALSE(page.isEnabled(WorkPageControls::Control::Millimetres));
    if (c.failingCell == nullptr) {
        EXPECT_FALSE(failure.has_value()) << *failure;
        EXPECT_EQ(page.result, withSeparator(worked::kResult, c.separator));
        return;
    }
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(*failure, "'" + std::string(c.failingCell) + "' is not a valid floating point value");
    for (int r = 1; r <= 10; ++r) {
        SCOPED_TRACE("ring " + std::to_string(r));
        EXPECT_EQ(page.cell(3, r),
                  r < c.failingRow ? withSeparator(worked::kDiameters[r - 1], c.separator) : "");
    }
    EXPECT_EQ(page.result, "untouched");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MillimetresTyped,
    ::testing::Values(TypedMillimetres{"LettersRightOfRing5", 6, "2a", ',', "2a,79", 5},
                      TypedMillimetres{"LettersRightOfRing5PointLocale", 6, "2a", '.', "2a,79", 5},
                      TypedMillimetres{"PointLeftOfRing7", 17, "25.0", ',', "25.0,31", 7},
                      TypedMillimetres{"PointLeftOfRing7PointLocale", 17, "25.0", '.', "25.0,31",
                                       7},
                      TypedMillimetres{"InnerBlankLeftOfRing1", 11, "2 5", ',', "2 5,78", 1},
                      TypedMillimetres{"EmptyIsAFraction", 6, "", ',', nullptr, 0},
                      TypedMillimetres{"LeadingBlankReads", 6, " 26", '.', nullptr, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Exercise, TwentyPressesWithoutTurningTheMicrometer) {
    writeHeadings(page, cursor);
    begin();
    page.events.clear();
    evaluation.RelErr = -1;
    std::optional<std::string> failure = failureOf([&] {
        for (int i = 0; i < 20; ++i) {
            press();
        }
    });

    EXPECT_EQ(failure, "Invalid floating point operation");
    for (int r = 1; r <= 10; ++r) {
        EXPECT_EQ(page.cell(1, r), "27,15");
        EXPECT_EQ(page.cell(2, r), "27,15");
        EXPECT_EQ(page.cell(3, r), "0");
    }
    // The locks, and no result line: the field stays as the beginning left it.
    Events made = page.events;
    std::sort(made.begin(), made.end());
    EXPECT_EQ(made, (Events{"disable Hundredths", "disable Millimetres", "disable RecordButton"}));
    EXPECT_EQ(page.result, "");
    EXPECT_EQ(evaluation.LensR, 176.0);
    EXPECT_EQ(evaluation.RandErr, 0.0);
    EXPECT_EQ(evaluation.RelErr, -1.0);
}

TEST_F(Exercise, BeginAgainAfterCompletion) {
    writeHeadings(page, cursor);
    begin({0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    recordExercise();
    ASSERT_EQ(page.result, worked::kResult);
    page.events.clear();
    begin();

    EXPECT_EQ(cursor.RecCol, 2);
    EXPECT_EQ(cursor.RecRow, 10);
    EXPECT_EQ(ringShift, kSomeShifts);
    EXPECT_EQ(page.cell(1, 0), "Левый");
    EXPECT_EQ(page.cell(3, 0), "Диаметр");
    for (int r = 1; r <= 10; ++r) {
        EXPECT_EQ(page.cell(0, r), std::to_string(r));
        for (int c = 1; c <= 3; ++c) {
            EXPECT_EQ(page.cell(c, r), "");
        }
    }
    // The micrometer stood at 25,16: the millimetres are reset silently, the hundredths
    // notify once inside the setting, and the direct call draws again.
    expectBegun(page.events,
                {"enable RecordButton", "millimetres 27", "enable Hundredths", "enable Millimetres",
                 "result ", "hundredths 15", "draw -32 200", "draw -32 200"});
    EXPECT_EQ(page.millimetres, "27");
    EXPECT_EQ(page.spin.text(), "15");
    EXPECT_EQ(page.position, 2715);
    EXPECT_EQ(page.result, "");

    // And a second exercise runs as the first.
    recordExercise();
    EXPECT_EQ(page.result, worked::kResult);
}

TEST_F(Exercise, HeadingsAgainMidMeasurementOnlyMoveTheCursor) {
    writeHeadings(page, cursor);
    begin();
    for (std::size_t i = 0; i < 12; ++i) {
        turnAndPress(worked::kEdges[i]);
    }
    page.events.clear();
    writeHeadings(page, cursor);

    EXPECT_EQ(cursor.RecCol, 2);
    EXPECT_EQ(cursor.RecRow, 10);
    EXPECT_TRUE(page.events.empty());
    EXPECT_TRUE(page.isEnabled(WorkPageControls::Control::RecordButton));
    EXPECT_EQ(page.cell(2, 10), "27,06");
    EXPECT_EQ(page.cell(1, 2), "25,66");

    // The next reading overwrites ring 10's right-hand edge.
    page.turnTo(2700);
    press();
    EXPECT_EQ(page.cell(2, 10), "27,00");
    EXPECT_EQ(page.cell(2, 9), "27,01");
    EXPECT_EQ(cursor.RecRow, 9);
}

// A press while the hundredths field still holds a value typed out of range (the focus left
// it without the clamp of leaving it): the press clamps it first, with the carry or borrow
// and the failure that leaving the field has, and records only an in-range reading.
struct StillTyped {
    const char* name;
    const char* typed;
    const char* millimetres;  // the millimetre field at the press
    const char* recorded;     // nullptr: the press fails before recording
    const char* millimetresAfter;
    const char* hundredthsAfter;
    Events events;  // what the press did besides writing the cell
};

void PrintTo(const StillTyped& c, std::ostream* os) {
    *os << c.name;
}

class HundredthsStillTyped : public Exercise, public ::testing::WithParamInterface<StillTyped> {};

TEST_P(HundredthsStillTyped, ArePutInRangeBeforeTheReading) {
    const StillTyped& c = GetParam();
    writeHeadings(page, cursor);
    begin();
    page.spin.edit(c.typed);
    page.millimetres = c.millimetres;
    page.events.clear();
    const std::int32_t positionBefore = page.position;
    const std::size_t writesBefore = page.cellWrites.size();

    const std::optional<std::string> failure = failureOf([&] { press(); });

    EXPECT_EQ(page.events, c.events);
    EXPECT_EQ(page.millimetres, c.millimetresAfter);
    EXPECT_EQ(page.spin.text(), c.hundredthsAfter);
    if (c.recorded == nullptr) {
        EXPECT_EQ(failure, "'" + std::string(c.millimetres) + "' is not a valid integer value");
        EXPECT_EQ(page.cellWrites.size(), writesBefore);
        EXPECT_EQ(cursor.RecRow, 10);
        EXPECT_EQ(page.position, positionBefore);
        return;
    }
    EXPECT_FALSE(failure.has_value()) << *failure;
    EXPECT_EQ(page.cell(2, 10), c.recorded);
    EXPECT_EQ(cursor.RecRow, 9);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HundredthsStillTyped,
    ::testing::Values(
        // 150 becomes 100, which carries: the nested notification draws 27,00, the outer 28,00.
        StillTyped{"AboveCarries", "150", "27", "28,00", "28", "0",
                   Events{"hundredths 0", "draw -2 200", "millimetres 28", "draw -202 200"}},
        StillTyped{"BelowBorrows", "-7", "27", "26,99", "26", "99",
                   Events{"hundredths 99", "draw -200 200", "millimetres 26", "draw 0 200"}},
        StillTyped{"InRangeIsLeftAlone", "99", "27", "27,99", "27", "99", Events{}},
        StillTyped{"ZeroIsLeftAlone", "0", "27", "27,00", "27", "0", Events{}},
        // A millimetre field that is no integer fails the carry as leaving the field fails it:
        // the hundredths already 0, the millimetres untouched, nothing recorded.
        StillTyped{"CarryIntoLettersFails", "150", "abc", nullptr, "abc", "0",
                   Events{"hundredths 0"}},
        StillTyped{"BorrowFromLettersFails", "-7", "abc", nullptr, "abc", "99",
                   Events{"hundredths 99"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace measurement
