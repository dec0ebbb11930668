/*
 * Drives a MainWindow through the events a front end would send it, then compares its public state
 * and the log of notifications it sent back with the worked exercise's figures. A measurement has
 * an order to keep: open the work page, begin, then turn the drum to an edge and record, twenty
 * times over. The twentieth reading evaluates the table, locks the controls and raises the notice.
 * Some tests clear the log midway, so that the next comparison sees the calls of the following
 * events alone.
 */
#include "window/main_window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "forms/Mainmodule.h"
#include "measurement/clock_random.h"
#include "runtime/error.h"
#include "testsupport/worked_exercise.h"
#include "window/field_rules.h"

namespace window {
namespace {

// The front end as a list of what the window told it, in order: "changed <control>",
// "cell <col> <row>", "drawn", "open <path>", "close", "notice", "box <text>".
class RecordingFrontEnd final : public FrontEnd {
  public:
    void changed(Control control) override {
        // Indexed by the enumerator's number, so the names must stand in the order of Control's
        // enumerators. A control added there needs its name here, or the lookup gives a wrong name
        // or reads past the array.
        static constexpr const char* kNames[] = {
            "Page",          "Millimetres", "MillimetresEnabled", "HundredthsEnabled",
            "RecordEnabled", "Result"};
        calls.push_back(std::string("changed ") + kNames[static_cast<int>(control)]);
    }
    void cellChanged(int col, int row) override {
        calls.push_back("cell " + std::to_string(col) + " " + std::to_string(row));
    }
    runtime::Canvas& viewCanvas() override { return canvas; }
    void viewDrawn() override { calls.push_back("drawn"); }
    void openDocument(const std::string& path) override { calls.push_back("open " + path); }
    void close() override { calls.push_back("close"); }
    void showNotice() override { calls.push_back("notice"); }
    void showErrorBox(const std::string& text) override { calls.push_back("box " + text); }

    // How many calls are `call`.
    long count(const std::string& call) const {
        return std::count(calls.begin(), calls.end(), call);
    }
    // Where `call` first is, or the end.
    long at(const std::string& call) const {
        // A call that never came gives calls.size(), which is larger than any real index. at(a) <
        // at(b) therefore also holds when b is missing, so a test of order has to check the counts
        // first.
        return std::find(calls.begin(), calls.end(), call) - calls.begin();
    }

    std::vector<std::string> calls;
    runtime::Canvas canvas{MainWindow::kViewSize, MainWindow::kViewSize};
};

class MainWindowTest : public ::testing::Test {
  protected:
    // The fixed seed makes the random source repeat itself from run to run. The last argument is
    // the ending of the documents the menu opens, as in data/metod.doc.
    MainWindowTest()
        : window(frontEnd, std::make_unique<measurement::ClockSeededRandom>(1u), ".doc") {}

    // Menu item 2 shows the work page; beginning then enables the controls, sets the drum to 27,15
    // and draws the view.
    void begin() {
        window.menuClicked(2);
        window.beginClicked();
    }
    // The student turns the drum by its arrows to `position` hundredths.
    void turnTo(std::int32_t position) {
        // Crossing a whole millimetre runs the carry or the borrow: from 2799 a step up has to
        // give 28 and 0, which is 2800. The loop ends only if the steps move Position, so call
        // this after a beginning and with an integer in the millimetres.
        while (window.Position != position) {
            window.hundredthsStepped(window.Position < position ? 1 : -1);
        }
    }
    // The positions are the worked exercise's, not edges computed from the rings this window drew,
    // so the table can be compared with stored figures.
    void recordAll() {
        for (const auto& edge : testsupport::worked::kEdges) {
            turnTo(edge.position);
            window.recordClicked();
        }
    }

    // Must stay declared before the window, which is built with a reference to it: members are
    // constructed in this order and destroyed in reverse.
    RecordingFrontEnd frontEnd;
    MainWindow window;
};

// What leaving the page would lose: readings in the table and no result yet.
TEST_F(MainWindowTest, ReadingsWithoutResultFromTheFirstReadingUntilTheResult) {
    EXPECT_FALSE(window.readingsWithoutResult());
    begin();
    EXPECT_FALSE(window.readingsWithoutResult());
    window.recordClicked();
    EXPECT_TRUE(window.readingsWithoutResult());
    window.beginClicked();
    EXPECT_FALSE(window.readingsWithoutResult()) << "a new beginning clears the table";
    recordAll();
    EXPECT_EQ(window.result(), testsupport::worked::kResult);
    EXPECT_FALSE(window.readingsWithoutResult());
    // Twenty readings of 27,15: the evaluation fails and leaves no result.
    window.beginClicked();
    // The drum is not turned between the readings, so the left and right edges of a ring coincide
    // and its diameter is 0. The table fills up but the result stays empty, which is why the last
    // check still expects true.
    for (int i = 0; i < 20; ++i) {
        window.recordClicked();
    }
    EXPECT_TRUE(window.result().empty());
    EXPECT_TRUE(window.readingsWithoutResult());
}

TEST_F(MainWindowTest, StartsOnTheTitlePageWithTheWorkPageLockedAndTheViewEmpty) {
    EXPECT_EQ(window.shown(), Shown::TitlePage);
    EXPECT_EQ(window.millimetres(), "27");
    EXPECT_EQ(window.hundredths().text(), "15");
    // The range reaches one step beyond 0..99 at both ends, so that an arrow can step out of it
    // and trigger the exchange with the millimetres: 100 becomes 0 with one millimetre more, -1
    // becomes 99 with one less.
    EXPECT_EQ(window.hundredths().minValue(), -1);
    EXPECT_EQ(window.hundredths().maxValue(), 100);
    EXPECT_EQ(window.lensRadius(), "176");
    EXPECT_EQ(window.result(), "");
    EXPECT_FALSE(window.recordEnabled());
    EXPECT_FALSE(window.hundredthsEnabled());
    EXPECT_FALSE(window.millimetresEnabled());
    window.menuClicked(2);
    EXPECT_EQ(window.shown(), Shown::WorkPage);
    // Showing the page draws nothing; the first drawing belongs to the beginning.
    EXPECT_EQ(frontEnd.count("drawn"), 0);
    // The page is shown before its headings are written into it.
    EXPECT_EQ(frontEnd.calls.front(), "changed Page");
    // Cells are addressed column first. Row 0 and column 0 hold the headings, columns 1 and 2 the
    // left and right readings, column 3 the diameters.
    EXPECT_EQ(window.cell(1, 0), "Левый");
    EXPECT_EQ(window.cell(0, 10), "10");
    // Recording starts at the right edge of ring 10.
    EXPECT_EQ(window.recordingCursor.RecCol, 2);
    EXPECT_EQ(window.recordingCursor.RecRow, 10);
}

TEST_F(MainWindowTest, TheWorkedExerciseGivesItsResultLocksTheControlsAndShowsTheNoticeOnce) {
    begin();
    EXPECT_TRUE(window.recordEnabled() && window.hundredthsEnabled() &&
                window.millimetresEnabled());
    // Position counts hundredths of a millimetre: 27 * 100 + 15.
    EXPECT_EQ(window.Position, 2715);
    EXPECT_EQ(frontEnd.count("drawn"), 1);
    recordAll();
    EXPECT_EQ(window.result(), testsupport::worked::kResult);
    for (int ring = 1; ring <= 10; ++ring) {
        EXPECT_EQ(window.cell(3, ring), testsupport::worked::kDiameters[ring - 1]) << ring;
    }
    EXPECT_FALSE(window.recordEnabled() || window.hundredthsEnabled() ||
                 window.millimetresEnabled());
    EXPECT_EQ(frontEnd.count("notice"), 1);
    EXPECT_EQ(frontEnd.calls.back(), "notice");
    // The last reading goes into row 10 of the left column, and the cursor then stands one row
    // past the table.
    EXPECT_EQ(window.recordingCursor.RecRow, 11);
    for (const std::string& call : frontEnd.calls) {
        // rfind with start 0 can match at the very beginning only, so this asks that no call
        // starts with "box".
        EXPECT_NE(call.rfind("box", 0), 0u) << call;
    }
}

// The twentieth reading completes the table even when the evaluation fails: the error box,
// then the notice.
TEST_F(MainWindowTest, AFailedEvaluationShowsTheBoxOnceAndThenTheNotice) {
    begin();
    // Typing accepts the text as it is; the number is read when the twentieth reading starts the
    // evaluation, and the trailing unit makes that fail.
    window.lensRadiusEdited("176 мм");
    recordAll();
    const std::string box = "box '176 мм' is not a valid floating point value.";
    EXPECT_EQ(frontEnd.count(box), 1);
    EXPECT_EQ(frontEnd.count("notice"), 1);
    EXPECT_LT(frontEnd.at(box), frontEnd.at("notice"));
    EXPECT_FALSE(window.recordEnabled());
    EXPECT_EQ(window.result(), "");
}

// A failure ends the event that the front end dispatched, nested notifications included, and
// shows one box; what was done stays done, and the window goes on.
TEST_F(MainWindowTest, AFailureShowsOneBoxAndLeavesWhatWasDone) {
    begin();
    window.millimetresEdited("abc");
    EXPECT_EQ(frontEnd.count("changed Millimetres"), 1);  // the beginning's, not the typing's
    frontEnd.calls.clear();
    // The step writes 16 into the hundredths before the millimetres are read, so the new text
    // survives the failure that follows.
    window.hundredthsStepped(1);
    EXPECT_EQ(frontEnd.calls, std::vector<std::string>{"box 'abc' is not a valid integer value."});
    EXPECT_EQ(window.hundredths().text(), "16");
    window.millimetresEdited("27");
    window.hundredthsStepped(1);
    // The hundredths went on from the 16 kept after the failure: 27 * 100 + 17.
    EXPECT_EQ(window.Position, 2717);
    frontEnd.calls.clear();
    window.dispatch([] { throw 42; });
    // An exception that is not the program's own error has no message to show, so the box text is
    // empty and the logged call ends after the space.
    EXPECT_EQ(frontEnd.calls, std::vector<std::string>{"box "});
}

TEST_F(MainWindowTest, TheHundredthsTakeTypingAsItIsClampOnLeavingAndRefuseOtherCharacters) {
    begin();
    window.hundredthsEdited("150");
    // Typing may exceed the maximum of 100, and the value counts at once: 2700 + 150.
    EXPECT_EQ(window.Position, 2850);
    frontEnd.calls.clear();
    // A letter makes the whole edit refused: the old text stays and the front end is told nothing.
    window.hundredthsEdited("1a");
    EXPECT_EQ(window.hundredths().text(), "150");
    EXPECT_TRUE(frontEnd.calls.empty());
    window.hundredthsLeft();  // 100, which carries into the millimetres
    // The 150 is clamped to 100, then 27 and 100 turn into 28 and 0, so Position falls from 2850
    // to 2800.
    EXPECT_EQ(window.hundredths().text(), "0");
    EXPECT_EQ(window.millimetres(), "28");
    EXPECT_EQ(window.Position, 2800);
    window.hundredthsLeft();  // in range: nothing changes
    EXPECT_EQ(window.Position, 2800);
    // A text that is no integer reads as -1, which borrows.
    window.hundredthsEdited("-");
    // 28 * 100 - 1 is 2799, which is shown as 27 and 99.
    EXPECT_EQ(window.hundredths().text(), "99");
    EXPECT_EQ(window.millimetres(), "27");
}

TEST_F(MainWindowTest, TheFieldsHoldAtMostTheLimit) {
    // The limit counts UTF-16 code units; with ASCII digits size() gives the same number.
    window.lensRadiusEdited(std::string(40000, '1'));
    EXPECT_EQ(window.lensRadius().size(), std::size_t(kFieldLengthLimit));
    window.millimetresEdited(std::string(40000, '2'));
    EXPECT_EQ(window.millimetres().size(), std::size_t(kFieldLengthLimit));
    // Beginning puts 27 back into the millimetres, replacing the long run of twos that could not
    // be read as an integer.
    begin();
    window.hundredthsEdited(std::string(40000, '0'));
    EXPECT_EQ(window.hundredths().text().size(), std::size_t(kFieldLengthLimit));
    // The 32767 zeros left after the cut still read as 0, hence 27 * 100 + 0.
    EXPECT_EQ(window.Position, 2700);
}

TEST_F(MainWindowTest, TheMenuOpensTheDocumentsOfItsTypeAndCloses) {
    window.menuClicked(1);
    window.menuClicked(3);
    window.menuClicked(4);
    // Closing also changes the page, and that notification comes before the request to close.
    EXPECT_EQ(frontEnd.calls,
              (std::vector<std::string>{"open data/metod.doc", "open data/otchet.doc",
                                        "changed Page", "close"}));
    EXPECT_EQ(window.shown(), Shown::Closed);
}

// The views connect every control whose layout names a click handler to `clicked`.
TEST_F(MainWindowTest, TheClickHandlersTheLayoutNamesRunTheirEvents) {
    namespace layout = forms::Form1;
    window.clicked(layout::Label1.onClick);
    window.clicked(layout::Label3.onClick);
    EXPECT_EQ(frontEnd.calls,
              (std::vector<std::string>{"open data/metod.doc", "open data/otchet.doc"}));
    window.clicked(layout::Label2.onClick);
    EXPECT_EQ(window.shown(), Shown::WorkPage);
    window.clicked(layout::Button2.onClick);
    EXPECT_TRUE(window.recordEnabled());
    EXPECT_EQ(window.Position, 2715);
    window.clicked(layout::Button1.onClick);
    // The drum has not moved since the beginning, so 2715 is written with the default comma into
    // the first cell to be recorded.
    EXPECT_EQ(window.cell(2, 10), "27,15");
    frontEnd.calls.clear();
    // A name the window does not know, or an empty one, is ignored without an error box.
    window.clicked("Button3Click");
    window.clicked("");
    EXPECT_TRUE(frontEnd.calls.empty());
    window.clicked(layout::Label4.onClick);
    EXPECT_EQ(window.shown(), Shown::Closed);
}

TEST_F(MainWindowTest, TheSeparatorReadsTheLensRadiusAndWritesTheResult) {
    begin();
    // Set before the radius is typed and the table evaluated, since both reading and writing
    // numbers follow it.
    window.setDecimalSeparator('.');
    window.lensRadiusEdited("176.0");
    recordAll();
    std::string result = testsupport::worked::kResult;
    // The radius equals the default 176, so the numbers must match the stored result and differ in
    // the separator alone.
    std::replace(result.begin(), result.end(), ',', '.');
    EXPECT_EQ(window.result(), result);
}

}  // namespace
}  // namespace window
