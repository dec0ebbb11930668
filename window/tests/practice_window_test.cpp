/*
 * Runs practice mode on top of a real MainWindow and checks what it shows and what it asks of its
 * front end. Events enter through the window or through the Practice object, and two recording
 * front ends keep the answers: one for the window, one for practice mode. Expected values come
 * from the practice library itself, computed for the ring shifts the window has just drawn, so a
 * measurement must have begun before an exact reading is asked for. Recording those readings in
 * order fills the table, which brings the result, the summary, the score and the plot; taking one
 * back or beginning again removes them.
 */
#include "window/practice_window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "measurement/clock_random.h"
#include "practice/exact_result.h"
#include "practice/magnifier.h"
#include "practice/ring_edges.h"
#include "practice/table_csv.h"
#include "practice/variant_code.h"
#include "testsupport/worked_exercise.h"
#include "window/main_window.h"

namespace window {
namespace {

namespace worked = testsupport::worked;

// Stands in for the main window's front end where its notifications do not matter. The notice
// count shows how often a table was completed, and the canvas holds the drawn view that the
// magnifier is compared with.
class QuietFrontEnd final : public FrontEnd {
  public:
    void changed(Control) override {}
    void cellChanged(int, int) override {}
    runtime::Canvas& viewCanvas() override { return canvas; }
    void viewDrawn() override {}
    void openDocument(const std::string&) override {}
    void close() override {}
    void showNotice() override { ++notices; }
    void showErrorBox(const std::string& text) override { boxes.push_back(text); }

    runtime::Canvas canvas{MainWindow::kViewSize, MainWindow::kViewSize};
    int notices = 0;
    std::vector<std::string> boxes;
};

// Practice mode's requests, counted; what it changed since the last look, as a set.
class PracticeRecorder final : public PracticeFrontEnd {
  public:
    // Repeated news of one control is kept as it comes; told() asks only whether it came at all.
    // Tests clear the list to start a new look.
    void practiceChanged(PracticeControl control) override { changed.push_back(control); }
    runtime::Canvas& magnifierCanvas() override { return magnifier; }
    void magnifierDrawn() override { ++magnifierDraws; }
    runtime::Canvas& plotCanvas() override { return plot; }
    void showPlot() override { ++plots; }
    void saveFile(const std::string& name, const std::string& bytes) override {
        savedName = name;
        saved = bytes;
    }
    void printReport() override { ++reports; }

    bool told(PracticeControl control) const {
        return std::find(changed.begin(), changed.end(), control) != changed.end();
    }

    std::vector<PracticeControl> changed;
    // The sizes are the ones PracticeFrontEnd asks for; the drawing code works on these canvases
    // directly through the references handed out.
    runtime::Canvas magnifier{practice::kMagnifierSize, practice::kMagnifierSize};
    runtime::Canvas plot{practice::kPlotWidth, practice::kPlotHeight};
    int magnifierDraws = 0;
    int plots = 0;
    int reports = 0;
    std::string savedName;
    std::string saved;
};

class PracticeWindowTest : public ::testing::Test {
  protected:
    // Practice mode starts before any event, so it sees the first beginning too. The pointer is a
    // plain copy that stopPractice does not reset: a test that stops practice mode must ask
    // window.practice() afterwards and leave this member alone.
    PracticeWindowTest()
        : window(frontEnd, std::make_unique<measurement::ClockSeededRandom>(1u), ".doc") {
        window.startPractice(practiceFrontEnd);
        practice = window.practice();
    }

    void begin() {
        window.menuClicked(2);
        window.beginClicked();
    }
    void turnTo(std::int32_t position) {
        // One hundredth per step, as with the arrows, so the millimetre carry and the view's
        // redrawing run along the way. Without a beginning that lets the steps move Position the
        // loop would not end.
        while (window.Position != position) {
            window.hundredthsStepped(window.Position < position ? 1 : -1);
        }
    }
    // The click records wherever the drum stands, so the turning has to come first.
    void record(std::int32_t position) {
        turnTo(position);
        window.recordClicked();
    }
    // The exact reading of the i-th edge of the recording order for the window's rings.
    std::int32_t exact(std::size_t i) const { return practice::exactReadings(window.RingShift)[i]; }

    // Both front ends are declared before the window because it holds on to them; they are
    // constructed first and destroyed last.
    QuietFrontEnd frontEnd;
    PracticeRecorder practiceFrontEnd;
    MainWindow window;
    Practice* practice = nullptr;
};

// A plain TEST, since the fixture's constructor would already have started practice mode.
TEST(PracticeOff, TheWindowHasNoPracticeUnlessStarted) {
    QuietFrontEnd frontEnd;
    MainWindow window(frontEnd, std::make_unique<measurement::ClockSeededRandom>(1u), ".doc");
    EXPECT_EQ(window.practice(), nullptr);
}

// Stopped, practice mode tells its front end nothing more; the exercise goes on.
TEST_F(PracticeWindowTest, StoppedItTellsNothingMore) {
    begin();
    window.stopPractice();
    EXPECT_EQ(window.practice(), nullptr);
    // Cleared after the stop, so that news sent up to then does not count.
    practiceFrontEnd.changed.clear();
    record(worked::kEdges[0].position);
    // Without practice mode the handler's name leads nowhere; the reading still in its cell below
    // shows that nothing was taken back.
    window.clicked("TakeBackClick");
    EXPECT_TRUE(practiceFrontEnd.changed.empty());
    EXPECT_EQ(window.cell(2, 10), worked::kEdges[0].reading);
}

// The worked exercise's path: the next step at each reading, the marked cell, each exact
// reading on its edge, then the summary and the plot.
TEST_F(PracticeWindowTest, TheWholeExerciseFollowed) {
    EXPECT_EQ(practice->nextStep(), "Нажмите «Начать работу»");
    EXPECT_FALSE(practice->markedCell());
    EXPECT_FALSE(practice->takeBackEnabled());
    begin();
    for (std::size_t i = 0; i < worked::kEdges.size(); ++i) {
        const worked::Edge& e = worked::kEdges[i];
        SCOPED_TRACE("reading " + std::to_string(i + 1));
        const std::string side = e.side == worked::Side::Right ? "правый" : "левый";
        // Asked before recording: the step and the marked cell announce the edge that the reading
        // below will fill.
        EXPECT_EQ(practice->nextStep(),
                  "Следующий отсчёт: " + side + " край кольца " + std::to_string(e.ring));
        ASSERT_TRUE(practice->markedCell());
        EXPECT_EQ(*practice->markedCell(), (std::array<int, 2>{e.col(), e.row()}));
        record(exact(i));
        // The cursor has already moved on, yet the check speaks of the ring just recorded.
        EXPECT_EQ(practice->check(), "Отсчёт на краю кольца " + std::to_string(e.ring));
        EXPECT_TRUE(practice->takeBackEnabled());
        // Index 19 is the twentieth reading; until the table is complete there is neither a plot
        // nor a score.
        EXPECT_EQ(practice->plotEnabled(), i == 19);
        EXPECT_EQ(practice->score().has_value(), i == 19);
    }
    EXPECT_EQ(practice->score(), 100);
    EXPECT_EQ(practice->nextStep(), "Таблица заполнена");
    EXPECT_FALSE(practice->markedCell());
    measurement::Evaluation exactQuantities;
    // The same evaluation fed with exact readings, the default radius and the default comma. The
    // last argument receives the quantities, which the call requires but this test does not look
    // at.
    const std::string exactLine =
        practice::exactResult(window.RingShift, "176", ',', exactQuantities);
    EXPECT_EQ(window.result(), exactLine);
    // rfind with start 0 tests for a prefix; the text after it depends on the rings drawn.
    EXPECT_EQ(practice->summary().rfind("Точные отсчёты дали бы ", 0), 0u);
    EXPECT_NE(practice->summary().find("ваш результат отличается на 0 %"), std::string::npos);
    EXPECT_EQ(frontEnd.notices, 1);

    window.practice()->plotClicked();
    EXPECT_EQ(practiceFrontEnd.plots, 1);
    EXPECT_EQ(practice->plotLabels().size(), 21u);
    EXPECT_EQ(practice->fitLine().rfind("λ = наклон / (4R) = ", 0), 0u);
    EXPECT_NE(practice->fitLine().find("результат программы: " + window.result()),
              std::string::npos);
}

// The duplicate the student made: ring 9's reading recorded again for ring 8 shows at
// once, as the distance from ring 8's edge.
TEST_F(PracticeWindowTest, AReadingBesideItsEdge) {
    begin();
    record(exact(0));
    record(exact(1));
    // The drum still stands at ring 9's edge while the next cell belongs to ring 8, whose right
    // edge has the smaller reading, so the difference is positive.
    const std::int64_t off = exact(1) - exact(2);
    window.recordClicked();
    // The Russian noun follows the number: «сотая» after 1, 21 or 31, «сотых» after 11 and the
    // others. A difference of 31 gives "+31 сотая мм".
    EXPECT_EQ(practice->check(), "Отклонение от края кольца 8: +" + std::to_string(off) +
                                     (off % 10 == 1 && off != 11 ? " сотая мм" : " сотых мм"));
    // The deviation is the reading minus the edge, so stopping two hundredths short gives -2. The
    // repeated reading used up ring 8's cell, so ring 7 is next.
    record(exact(3) - 2);
    EXPECT_EQ(practice->check(), "Отклонение от края кольца 7: -2 сотых мм");
}

// Taken back and recorded again, at the start, in the middle and after the twentieth reading.
TEST_F(PracticeWindowTest, TakeBackAndRecordAgain) {
    begin();
    record(exact(0));
    practice->takeBackClicked();
    EXPECT_EQ(window.cell(2, 10), "");
    EXPECT_FALSE(practice->takeBackEnabled());
    EXPECT_EQ(practice->check(), "");
    EXPECT_EQ(practice->nextStep(), "Следующий отсчёт: правый край кольца 10");
    practice->takeBackClicked();  // nothing left: nothing happens
    // The cursor stays at its starting row instead of moving out of the table.
    EXPECT_EQ(window.recordingCursor.RecRow, 10);

    for (std::size_t i = 0; i < 20; ++i) {
        record(exact(i));
    }
    const std::string result = window.result();
    // An empty result here would make the later comparisons with it prove nothing, so the test
    // stops at once.
    ASSERT_FALSE(result.empty());
    practice->takeBackClicked();
    EXPECT_EQ(window.result(), "");
    // Only ring 10's left reading is taken back, but ring 1's diameter goes as well: the diameters
    // belong to the evaluation of the full table.
    EXPECT_EQ(window.cell(3, 1), "");
    // The twentieth reading had locked these controls; they must open again or the reading could
    // not be repeated.
    EXPECT_TRUE(window.recordEnabled());
    EXPECT_TRUE(window.hundredthsEnabled());
    EXPECT_TRUE(window.millimetresEnabled());
    EXPECT_EQ(practice->summary(), "");
    EXPECT_FALSE(practice->plotEnabled());
    EXPECT_FALSE(practice->score());
    EXPECT_EQ(practice->nextStep(), "Следующий отсчёт: левый край кольца 10");
    record(exact(19));
    EXPECT_EQ(window.result(), result);
    // The notice belongs to completing the table, so the second completion shows it again.
    EXPECT_EQ(frontEnd.notices, 2);
}

// A code gives its rings at every beginning, on every platform; an empty code keeps the
// clock's.
TEST_F(PracticeWindowTest, TheVariantCodeDrawsTheRings) {
    begin();
    const instrument::RingShifts clock = window.RingShift;
    // The space and the lower case are deliberate: the code is normalised, and " a7" must give the
    // rings of "A7".
    practice->variantCodeEdited(" a7");
    window.beginClicked();
    EXPECT_EQ(window.RingShift, practice::ringShiftsForCode("A7"));
    window.beginClicked();
    // The second beginning draws from the code afresh instead of continuing its sequence, so the
    // rings are the same again.
    EXPECT_EQ(window.RingShift, practice::ringShiftsForCode("A7"));
    EXPECT_EQ(
        practice->report(2027, 1, 3).variant.rfind("Код варианта: A7; точные отсчёты дают λ: ", 0),
        0u);
    practice->variantCodeEdited("");
    window.beginClicked();
    EXPECT_EQ(window.RingShift, clock);  // the fixed seed's rings again
    EXPECT_EQ(practice->report(2027, 1, 3).variant, "Код варианта не задан");
}

// Shown, the magnifier is drawn once after each event that redrew the view, from the view's
// canvas; hidden, never.
TEST_F(PracticeWindowTest, TheMagnifierFollowsTheView) {
    begin();
    // Beginning drew the view, but the magnifier is still hidden.
    EXPECT_EQ(practiceFrontEnd.magnifierDraws, 0);
    practice->magnifierToggled();
    EXPECT_TRUE(practice->magnifierShown());
    // Showing it draws it at once, without waiting for the next event that changes the view.
    EXPECT_EQ(practiceFrontEnd.magnifierDraws, 1);
    window.hundredthsStepped(-1);
    EXPECT_EQ(practiceFrontEnd.magnifierDraws, 2);
    window.lensRadiusEdited("177");
    // The lens radius does not appear in the view, so editing it redraws neither.
    EXPECT_EQ(practiceFrontEnd.magnifierDraws, 2);
    runtime::Canvas expected(practice::kMagnifierSize, practice::kMagnifierSize);
    // Drawn here from the same view canvas the window used, so the two pictures must agree pixel
    // for pixel.
    practice::drawMagnifier(frontEnd.canvas, expected);
    EXPECT_EQ(practiceFrontEnd.magnifier.pixels(), expected.pixels());
    practice->magnifierToggled();
    EXPECT_FALSE(practice->magnifierShown());
    window.hundredthsStepped(-1);
    EXPECT_EQ(practiceFrontEnd.magnifierDraws, 2);
}

TEST_F(PracticeWindowTest, TheTableSavedAndTheReport) {
    // Set before the beginning, so that this measurement's rings are drawn for the code.
    practice->variantCodeEdited("A7");
    begin();
    for (std::size_t i = 0; i < 20; ++i) {
        record(exact(i));
    }
    practice->saveTableClicked();
    EXPECT_EQ(practiceFrontEnd.savedName, "Лабораторная работа 26 — таблица.csv");
    // From here on this local hides the fixture's record(), so readings can no longer be recorded
    // by that name in this test.
    practice::TableRecord record;
    for (int col = 0; col < 4; ++col) {
        for (int row = 0; row < 11; ++row) {
            // The cells are indexed column first, like window.cell.
            record.cells[col][row] = window.cell(col, row);
        }
    }
    record.lensText = "176";
    record.resultText = window.result();
    record.variantCode = "A7";
    EXPECT_EQ(practiceFrontEnd.saved, practice::tableCsv(record, ','));

    practice->printReportClicked();
    EXPECT_EQ(practiceFrontEnd.reports, 1);
    EXPECT_EQ(practiceFrontEnd.plots, 0);  // drawn for the report, not shown
    EXPECT_EQ(practice->plotLabels().size(), 21u);
    // A newly made canvas serves as the blank one; any difference shows that the plot was drawn.
    EXPECT_NE(practiceFrontEnd.plot.pixels(),
              runtime::Canvas(practice::kPlotWidth, practice::kPlotHeight).pixels());
    const PracticeReport report = practice->report(2027, 1, 3);
    EXPECT_EQ(report.heading, "Лабораторная работа №26 — тренировка");
    // Day and month are padded to two digits: 3 and 1 become 03.01.
    EXPECT_EQ(report.date, "Дата: 03.01.2027");
    EXPECT_EQ(report.cells[2][10], window.cell(2, 10));
    EXPECT_EQ(report.lens, "Радиус (R), мм: 176");
    EXPECT_EQ(report.result, "λ: " + window.result());
    EXPECT_EQ(report.summary, practice->summary());
    EXPECT_TRUE(report.plot);
    // The variant line quotes what exact readings give, and exact readings were recorded, so the
    // window's own result must appear in it.
    EXPECT_NE(report.variant.find(window.result()), std::string::npos);  // exact readings
}

// Beginning again clears the last check, the summary and the plot.
TEST_F(PracticeWindowTest, BeginningAgainClearsTheResults) {
    begin();
    for (std::size_t i = 0; i < 20; ++i) {
        record(exact(i));
    }
    // Drops the news of the twenty readings, so that the checks below see what the new beginning
    // reported.
    practiceFrontEnd.changed.clear();
    window.beginClicked();
    EXPECT_EQ(practice->check(), "");
    EXPECT_EQ(practice->summary(), "");
    EXPECT_FALSE(practice->plotEnabled());
    EXPECT_TRUE(practiceFrontEnd.told(PracticeControl::Summary));
    EXPECT_TRUE(practiceFrontEnd.told(PracticeControl::PlotEnabled));
    // The complete table had no marked cell; the new beginning marks ring 10's right edge, which
    // is a change to report.
    EXPECT_TRUE(practiceFrontEnd.told(PracticeControl::MarkedCell));
    EXPECT_EQ(practice->nextStep(), "Следующий отсчёт: правый край кольца 10");
}

}  // namespace
}  // namespace window
