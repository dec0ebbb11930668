#include "web/Page.h"

#include <gtest/gtest.h>

#include <string>

#include "testsupport/worked_exercise.h"

namespace web {
namespace {

// The page as its script drives it, from the events it forwards to the state it shows.
class PageTest : public ::testing::Test {
  protected:
    PageTest() : page("/site/newton-rings.js", 1) {}

    std::string state() const { return page.stateJson(); }
    bool shows(const std::string& part) const { return state().find(part) != std::string::npos; }

    // Opens the work page and begins.
    void begin() {
        page.menuClicked(2);
        page.beginClicked();
    }
    // The student turns the drum by its arrows to `position` hundredths.
    void turnTo(std::int32_t position) {
        while (page.window().Position != position) {
            page.hundredthsStepped(page.window().Position < position ? 1 : -1);
        }
    }
    void recordWorkedExercise() {
        begin();
        for (const auto& edge : testsupport::worked::kEdges) {
            turnTo(edge.position);
            page.recordClicked();
        }
    }

    Page page;
};

TEST_F(PageTest, TheWorkedExerciseGivesItsResultTheNoticeAndLockedControls) {
    recordWorkedExercise();
    EXPECT_TRUE(shows(std::string("\"result\":\"") + testsupport::worked::kResult + '"'));
    std::string diameters;
    for (const char* diameter : testsupport::worked::kDiameters) {
        diameters += diameters.empty() ? "" : "\n";
        diameters += diameter;
    }
    EXPECT_EQ(page.tableCopy(3, 1, 3, 10), diameters);
    EXPECT_TRUE(shows("\"notice\":true"));
    EXPECT_TRUE(shows("\"recordEnabled\":false"));
    EXPECT_TRUE(shows("\"hundredthsEnabled\":false"));
    EXPECT_TRUE(shows("\"millimetresEnabled\":false"));
    EXPECT_TRUE(shows("\"errorBox\":null"));
    page.noticeClosed();
    EXPECT_TRUE(shows("\"notice\":false"));
}

// A decimal symbol beyond ASCII falls back to the point, as on the desktop.
TEST_F(PageTest, APointLocaleOrOneBeyondAsciiWritesTheResultWithAPoint) {
    std::string result = testsupport::worked::kResult;
    for (char& c : result) {
        c = c == ',' ? '.' : c;
    }
    for (const std::uint32_t symbol : {std::uint32_t{u'.'}, std::uint32_t{0x066B}}) {
        page.separatorChanged(symbol);
        recordWorkedExercise();
        EXPECT_TRUE(shows("\"result\":\"" + result + '"')) << symbol << ": " << state();
    }
    page.separatorChanged(u',');
    recordWorkedExercise();
    EXPECT_TRUE(shows(std::string("\"result\":\"") + testsupport::worked::kResult + '"'));
}

// A failure opens the error box once, with the message and its full stop; what the failed
// event had done stays done, and the page goes on once the box is closed.
TEST_F(PageTest, AFailureOpensTheErrorBoxWithItsTextAndThePageGoesOn) {
    begin();
    page.millimetresEdited("abc");
    page.hundredthsStepped(1);
    EXPECT_TRUE(
        shows("\"errorBox\":{\"caption\":\"newton-rings\","
              "\"text\":\"'abc' is not a valid integer value.\"}"))
        << state();
    EXPECT_TRUE(shows("\"hundredths\":\"16\""));
    EXPECT_EQ(page.errorBoxCopy(),
              "---------------------------\nnewton-rings\n---------------------------\n"
              "'abc' is not a valid integer value.\n---------------------------\nOK   \n"
              "---------------------------\n");
    page.errorBoxClosed();
    EXPECT_TRUE(shows("\"errorBox\":null"));
    EXPECT_EQ(page.errorBoxCopy(), "");
    page.millimetresEdited("27");
    page.hundredthsStepped(1);
    EXPECT_TRUE(shows("\"errorBox\":null"));
    EXPECT_EQ(page.window().Position, 2717);
}

TEST_F(PageTest, TheHundredthsNotifyOnEveryEditAndClampOnLeaving) {
    begin();
    page.hundredthsEdited("150");  // taken as it is while typing
    EXPECT_TRUE(shows("\"hundredths\":\"150\""));
    EXPECT_EQ(page.window().Position, 2850);
    page.hundredthsLeft();  // 100, which carries into the millimetres
    EXPECT_TRUE(shows("\"hundredths\":\"0\""));
    EXPECT_TRUE(shows("\"millimetres\":\"28\""));
    EXPECT_EQ(page.window().Position, 2800);
    // A text that is no integer reads as -1, which borrows.
    page.hundredthsEdited("-");
    EXPECT_TRUE(shows("\"hundredths\":\"99\""));
    EXPECT_TRUE(shows("\"millimetres\":\"27\""));
    EXPECT_TRUE(shows("\"hundredthsValue\":99"));
    page.hundredthsEdited("");
    EXPECT_EQ(page.window().Position, 2699);
}

TEST_F(PageTest, TheStateEscapesWhatAFieldHolds) {
    page.lensRadiusEdited(std::string("a\"b\\c\nd\0e", 9));
    EXPECT_TRUE(shows("\"lensRadius\":\"a\\\"b\\\\c\\u000ad\\u0000e\"")) << state();
}

TEST_F(PageTest, TheTableCopiesOnlyCellsThatCanBeSelected) {
    begin();
    turnTo(2706);
    page.recordClicked();
    EXPECT_EQ(page.tableCopy(0, 0, 2, 10), page.tableCopy(1, 1, 2, 10));
    EXPECT_EQ(page.tableCopy(1, 9, 3, 10), "\t\t\n\t27,06\t");
    EXPECT_EQ(page.tableCopy(0, 0, 0, 10), "");  // only headings
}

TEST_F(PageTest, TheMenuAsksForTheDocumentsAndEnds) {
    EXPECT_TRUE(shows("\"page\":\"title\""));
    page.menuClicked(1);
    EXPECT_TRUE(shows("\"documentRequests\":1,\"document\":\"data/metod.pdf\""));
    page.menuClicked(3);
    EXPECT_TRUE(shows("\"documentRequests\":2,\"document\":\"data/otchet.pdf\""));
    page.menuClicked(2);
    EXPECT_TRUE(shows("\"page\":\"work\""));
    EXPECT_EQ(page.cellsJson().rfind("[[\"№\",\"Левый\",\"Правый\",\"Диаметр\"],[\"1\",", 0), 0u)
        << page.cellsJson();
    page.menuClicked(4);
    EXPECT_TRUE(shows("\"page\":\"closed\""));
}

TEST_F(PageTest, AFixedSeedGivesTheSameRingShiftsAtEveryBeginning) {
    Page other("newton-rings", 1);
    begin();
    other.menuClicked(2);
    other.beginClicked();
    EXPECT_EQ(page.window().RingShift, other.window().RingShift);
    const auto first = page.window().RingShift;
    page.beginClicked();
    EXPECT_EQ(page.window().RingShift, first);
    int ones = 0;
    for (int ring = 1; ring <= 10; ++ring) {
        ones += page.window().RingShift[ring];
    }
    EXPECT_GT(ones, 0);  // seed 1 gives some shifted rings and some not
    EXPECT_LT(ones, 10);
}

TEST_F(PageTest, TheViewIsEmptyUntilDrawnThenAsLargeAsTheCanvas) {
    EXPECT_TRUE(page.viewPixels(350, 350, 0xEFEFEF).empty());
    begin();
    EXPECT_TRUE(shows("\"pictures\":1,\"position\":2715"));
    const auto& pixels = page.viewPixels(350, 350, 0xEFEFEF);
    ASSERT_EQ(pixels.size(), 350u * 350 * 4);
    // The corner is outside the rim: the button face, as given.
    EXPECT_EQ(pixels[0], 0xEF);
    EXPECT_EQ(pixels[3], 0xFF);
    EXPECT_EQ(page.viewPixels(525, 525, 0xEFEFEF).size(), 525u * 525 * 4);
}

}  // namespace
}  // namespace web
