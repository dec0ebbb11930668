/*
 * Drives a page in practice mode through its public events and checks the state, table cells,
 * pictures and saved bytes that follow. After begin(), the page's ring shifts give the exact drum
 * positions through practice::exactReadings, and turnTo() steps the drum to one of them before a
 * reading is recorded. One test builds a page without practice mode, where the same events must
 * leave no state, picture or file behind.
 */
#include <gtest/gtest.h>

#include <string>

#include "practice/exact_result.h"
#include "practice/magnifier.h"
#include "practice/ring_fit.h"
#include "testsupport/worked_exercise.h"
#include "web/Page.h"

namespace web {
namespace {

namespace worked = testsupport::worked;

class PracticePageTest : public ::testing::Test {
  protected:
    PracticePageTest() : page("/site/newton-rings.js", 0, true) {}

    // Dereferences the optional, so it needs a page built with practice mode on. The result is a
    // snapshot: call it again after each event.
    Page::PracticeState practice() const { return *page.state().practice; }
    // Ends only when Position equals the target, so call begin() first and pass a position the
    // drum can reach.
    void turnTo(std::int32_t position) {
        while (page.window().Position != position) {
            page.hundredthsStepped(page.window().Position < position ? 1 : -1);
        }
    }
    void begin() {
        page.menuClicked(2);
        page.beginClicked();
    }

    Page page;
};

TEST(PracticePageOff, NoPracticeStateAndItsEventsDoNothing) {
    Page plain("/site/newton-rings.js", 1);
    EXPECT_FALSE(plain.state().practice);
    plain.menuClicked(2);
    plain.beginClicked();
    plain.takeBackClicked();
    plain.saveTableClicked();
    plain.magnifierToggled();
    EXPECT_FALSE(plain.state().errorBox);
    EXPECT_TRUE(plain.magnifierPixels(162, 162, 0xEFEFEF).empty());
    EXPECT_TRUE(plain.savedBytes().empty());
}

// The worked exercise as the page's script drives it: the next step and the marked cell
// before each reading, its check after, then the table saved and the report asked for.
TEST_F(PracticePageTest, TheWorkedExerciseFollowed) {
    begin();
    // Read after begin(), which sets the shifts; entry i belongs to kEdges[i], so both run in
    // recording order.
    const auto exact = practice::exactReadings(page.window().RingShift);
    for (std::size_t i = 0; i < worked::kEdges.size(); ++i) {
        const worked::Edge& edge = worked::kEdges[i];
        EXPECT_EQ(practice().markedCol, edge.col());
        EXPECT_EQ(practice().markedRow, edge.row());
        turnTo(exact[i]);
        page.recordClicked();
        EXPECT_EQ(practice().check, "Отсчёт на краю кольца " + std::to_string(edge.ring));
    }
    measurement::Evaluation quantities;
    // The test never edits the lens radius or the separator, so "176" and the comma must match
    // what the page starts with.
    const std::string result =
        practice::exactResult(page.window().RingShift, "176", ',', quantities);
    EXPECT_EQ(page.state().result, result);
    EXPECT_EQ(practice().nextStep, "Таблица заполнена");
    EXPECT_EQ(practice().markedCol, 0);
    EXPECT_EQ(practice().score, 100);
    EXPECT_TRUE(practice().plotEnabled);

    page.saveTableClicked();
    EXPECT_EQ(practice().saves, 1u);
    EXPECT_EQ(page.savedName(), "Лабораторная работа 26 — таблица.csv");
    // rfind from position 0 can match only at the very start, where the UTF-8 byte order mark must
    // stand.
    EXPECT_EQ(page.savedBytes().rfind("\xEF\xBB\xBF", 0), 0u);
    EXPECT_NE(page.savedBytes().find("\r\n10;" + page.cell(1, 10) + ";" + page.cell(2, 10) + ";"),
              std::string::npos);

    page.printReportClicked();
    EXPECT_EQ(practice().reports, 1u);
    EXPECT_EQ(page.report(2027, 1, 3).result, "λ: " + result);
    EXPECT_EQ(page.plotPixels(practice::kPlotWidth, practice::kPlotHeight).size(),
              std::size_t{4} * practice::kPlotWidth * practice::kPlotHeight);
    page.plotClicked();
    EXPECT_EQ(practice().plots, 1u);
}

// The magnifier's pixels come from its canvas as the view's do, for any device size.
TEST_F(PracticePageTest, TheMagnifierAfterEachStep) {
    begin();
    EXPECT_TRUE(page.magnifierPixels(162, 162, 0xEFEFEF).empty());
    page.magnifierToggled();
    EXPECT_TRUE(practice().magnifierShown);
    // A baseline, as only the increase matters: one drum step must draw exactly one more picture.
    const std::uint32_t drawn = practice().magnifiers;
    EXPECT_GE(drawn, 1u);
    page.hundredthsStepped(-1);
    EXPECT_EQ(practice().magnifiers, drawn + 1);
    EXPECT_EQ(page.magnifierPixels(243, 243, 0xEFEFEF).size(), std::size_t{4} * 243 * 243);
}

TEST_F(PracticePageTest, ATakenBackReading) {
    begin();
    // One hundredth past the exact first edge, hence the +1 in the check below.
    turnTo(practice::exactReadings(page.window().RingShift)[0] + 1);
    page.recordClicked();
    EXPECT_EQ(practice().check, "Отклонение от края кольца 10: +1 сотая мм");
    EXPECT_TRUE(practice().takeBackEnabled);
    page.takeBackClicked();
    EXPECT_FALSE(practice().takeBackEnabled);
    EXPECT_EQ(page.cell(2, 10), "");
    EXPECT_EQ(practice().nextStep, "Следующий отсчёт: правый край кольца 10");
}

}  // namespace
}  // namespace web
