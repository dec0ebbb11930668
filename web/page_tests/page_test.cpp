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

    Page::State state() const { return page.state(); }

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
    EXPECT_EQ(state().result, testsupport::worked::kResult);
    std::string diameters;
    for (const char* diameter : testsupport::worked::kDiameters) {
        diameters += diameters.empty() ? "" : "\n";
        diameters += diameter;
    }
    EXPECT_EQ(page.tableCopy(3, 1, 3, 10), diameters);
    EXPECT_TRUE(state().notice);
    EXPECT_FALSE(state().recordEnabled);
    EXPECT_FALSE(state().hundredthsEnabled);
    EXPECT_FALSE(state().millimetresEnabled);
    EXPECT_FALSE(state().errorBox);
    page.noticeClosed();
    EXPECT_FALSE(state().notice);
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
        EXPECT_EQ(state().result, result) << symbol;
    }
    page.separatorChanged(u',');
    recordWorkedExercise();
    EXPECT_EQ(state().result, testsupport::worked::kResult);
}

// A failure opens the error box once, with the message and its full stop; what the failed
// event had done stays done, and the page goes on once the box is closed.
TEST_F(PageTest, AFailureOpensTheErrorBoxWithItsTextAndThePageGoesOn) {
    begin();
    page.millimetresEdited("abc");
    page.hundredthsStepped(1);
    ASSERT_TRUE(state().errorBox);
    EXPECT_EQ(state().errorBox->caption, "newton-rings");
    EXPECT_EQ(state().errorBox->text, "'abc' is not a valid integer value.");
    EXPECT_EQ(state().hundredths, "16");
    EXPECT_EQ(page.errorBoxCopy(),
              "---------------------------\nnewton-rings\n---------------------------\n"
              "'abc' is not a valid integer value.\n---------------------------\nOK   \n"
              "---------------------------\n");
    page.errorBoxClosed();
    EXPECT_FALSE(state().errorBox);
    EXPECT_EQ(page.errorBoxCopy(), "");
    page.millimetresEdited("27");
    page.hundredthsStepped(1);
    EXPECT_FALSE(state().errorBox);
    EXPECT_EQ(page.window().Position, 2717);
}

TEST_F(PageTest, TheHundredthsNotifyOnEveryEditAndClampOnLeaving) {
    begin();
    page.hundredthsEdited("150");  // taken as it is while typing
    EXPECT_EQ(state().hundredths, "150");
    EXPECT_EQ(page.window().Position, 2850);
    page.hundredthsLeft();  // 100, which carries into the millimetres
    EXPECT_EQ(state().hundredths, "0");
    EXPECT_EQ(state().millimetres, "28");
    EXPECT_EQ(page.window().Position, 2800);
    // A text that is no integer reads as -1, which borrows.
    page.hundredthsEdited("-");
    EXPECT_EQ(state().hundredths, "99");
    EXPECT_EQ(state().millimetres, "27");
    EXPECT_EQ(state().hundredthsValue, 99);
    page.hundredthsEdited("");
    EXPECT_EQ(page.window().Position, 2699);
}

TEST_F(PageTest, TheStateKeepsWhatAFieldHoldsWhole) {
    page.lensRadiusEdited(std::string("a\"b\\c\nd\0e", 9));
    EXPECT_EQ(state().lensRadius, std::string("a\"b\\c\nd\0e", 9));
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
    EXPECT_EQ(std::string(state().page), "title");
    page.menuClicked(1);
    EXPECT_EQ(state().documentRequests, 1u);
    EXPECT_EQ(state().document, "data/metod.pdf");
    page.menuClicked(3);
    EXPECT_EQ(state().documentRequests, 2u);
    EXPECT_EQ(state().document, "data/otchet.pdf");
    const std::uint32_t cellsVersion = state().cellsVersion;
    page.menuClicked(2);
    EXPECT_EQ(std::string(state().page), "work");
    EXPECT_GT(state().cellsVersion, cellsVersion);
    EXPECT_EQ(page.cell(2, 0), "Правый");
    EXPECT_EQ(page.cell(0, 1), "1");
    page.menuClicked(4);
    EXPECT_EQ(std::string(state().page), "closed");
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
    EXPECT_EQ(state().pictures, 1u);
    EXPECT_EQ(state().position, 2715);
    const auto& pixels = page.viewPixels(350, 350, 0xEFEFEF);
    ASSERT_EQ(pixels.size(), 350u * 350 * 4);
    // The corner is outside the rim: the button face, as given.
    EXPECT_EQ(pixels[0], 0xEF);
    EXPECT_EQ(pixels[3], 0xFF);
    EXPECT_EQ(page.viewPixels(525, 525, 0xEFEFEF).size(), 525u * 525 * 4);
}

}  // namespace
}  // namespace web
