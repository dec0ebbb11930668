/*
 * Exercises a bounded integer field held as text, checking both the text it ends with and the
 * notifications sent on the way. The fixture gives its tests a fresh field and log, and a test
 * that needs a prepared state clears the log before the call it examines. Values set by the
 * program are clamped and notify only when the text differs, whereas typed text stays out of range
 * until a step or a loss of focus brings it back.
 */
#include "runtime/spin_value.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace runtime {
namespace {

// The hundredths control: -1 .. 100, starting at 15, recording every notification together
// with the text it saw.
class SpinValueTest : public ::testing::Test {
  protected:
    SpinValueTest() : spin(-1, 100, 15) {
        // Set after construction, so the log starts empty; some tests replace it with a handler of
        // their own.
        spin.onChange = [this] { seen.push_back(spin.text()); };
    }

    SpinValue spin;
    std::vector<std::string> seen;
};

TEST_F(SpinValueTest, SetValueClampsAndNotifiesOnlyOnAChangedText) {
    spin.setValue(15);
    EXPECT_TRUE(seen.empty());
    spin.setValue(150);
    EXPECT_EQ(spin.text(), "100");
    spin.setValue(100);
    // Clamped to 100, which the field already shows, so nothing is sent.
    spin.setValue(101);
    spin.setValue(-5);
    EXPECT_EQ(spin.text(), "-1");
    EXPECT_EQ(seen, (std::vector<std::string>{"100", "-1"}));
}

TEST_F(SpinValueTest, StepAtEitherEndDoesNothing) {
    spin.setValue(100);
    seen.clear();
    // 101 is clamped back to 100, so the text stays and no handler runs.
    spin.step(+1);
    EXPECT_EQ(spin.text(), "100");
    spin.setValue(-1);
    seen.clear();
    spin.step(-1);
    EXPECT_EQ(spin.text(), "-1");
    EXPECT_TRUE(seen.empty());
    spin.step(+1);
    EXPECT_EQ(seen, std::vector<std::string>{"0"});
}

TEST_F(SpinValueTest, ReadingANonIntegerRewritesTheMinimumOnce) {
    for (const char* text : {"", "-", "ab", "1,5", "15 "}) {
        SCOPED_TRACE(text);
        spin.edit(text);
        // The edit itself notifies, so the log is emptied to leave just what value() sends.
        seen.clear();
        EXPECT_EQ(spin.value(), -1);
        EXPECT_EQ(spin.text(), "-1");
        EXPECT_EQ(seen, std::vector<std::string>{"-1"});
    }
}

TEST_F(SpinValueTest, EditIsUnclampedAndAlwaysNotifies) {
    // Same as the starting text and still logged, unlike setValue(15).
    spin.edit("15");
    spin.edit("150");
    EXPECT_EQ(spin.value(), 150);
    EXPECT_EQ(seen, (std::vector<std::string>{"15", "150"}));
}

TEST_F(SpinValueTest, FocusLostClampsOnlyOutOfRange) {
    spin.edit("150");
    seen.clear();
    spin.focusLost();
    EXPECT_EQ(spin.text(), "100");
    EXPECT_EQ(seen, std::vector<std::string>{"100"});
    seen.clear();
    spin.edit("50");
    spin.focusLost();
    EXPECT_EQ(spin.text(), "50");
    EXPECT_EQ(seen, std::vector<std::string>{"50"});
}

TEST_F(SpinValueTest, StepFromATypedValueStartsFromIt) {
    spin.edit("150");
    seen.clear();
    // Clamping follows the step: clamping 150 to 100 first would have given 99.
    spin.step(-1);  // 149, shown clamped
    EXPECT_EQ(spin.text(), "100");
    spin.edit("-7");
    seen.clear();
    spin.step(+1);  // -6, shown clamped
    EXPECT_EQ(spin.text(), "-1");
    EXPECT_EQ(seen, std::vector<std::string>{"-1"});
}

TEST_F(SpinValueTest, StepFromANonIntegerFirstResetsToTheMinimum) {
    spin.edit("");
    seen.clear();
    // Reading the empty text writes -1 and notifies, then the step to 0 notifies again.
    spin.step(+1);
    EXPECT_EQ(spin.text(), "0");
    EXPECT_EQ(seen, (std::vector<std::string>{"-1", "0"}));
}

TEST_F(SpinValueTest, FocusLostOnANonIntegerResetsToTheMinimumOnce) {
    spin.edit("abc");
    seen.clear();
    // The reset to -1 is already in range, so no second notification for clamping follows.
    spin.focusLost();
    EXPECT_EQ(spin.text(), "-1");
    EXPECT_EQ(seen, std::vector<std::string>{"-1"});
}

TEST_F(SpinValueTest, FocusLostBelowTheRangeClampsToTheMinimum) {
    spin.edit("-5");
    seen.clear();
    spin.focusLost();
    EXPECT_EQ(spin.text(), "-1");
    EXPECT_EQ(seen, std::vector<std::string>{"-1"});
}

TEST(SpinValue, StartsClamped) {
    EXPECT_EQ(SpinValue(-1, 100, 150).text(), "100");
    EXPECT_EQ(SpinValue(-1, 100, -20).text(), "-1");
    EXPECT_EQ(SpinValue(-1, 100, 15).text(), "15");
}

// A handler that wraps the drum like the micrometer does: at 100 it sets 0, which notifies
// again, nested, before the outer run goes on.
TEST_F(SpinValueTest, NotificationRunsNestedWithTheTextAlreadyChanged) {
    int depth = 0;
    std::vector<std::string> events;
    spin.onTextShown = [&](const std::string& text) { events.push_back("shown " + text); };
    spin.onChange = [&] {
        ++depth;
        events.push_back("change " + spin.text() + " at depth " + std::to_string(depth));
        // value() reads the new text here, so the nested setValue(0) runs its own notification to
        // the end before the outer handler resumes and finds 0.
        if (spin.value() == 100) {
            spin.setValue(0);
            events.push_back("outer continues with " + spin.text());
        }
        --depth;
    };
    spin.setValue(99);
    events.clear();
    spin.step(+1);
    EXPECT_EQ(events, (std::vector<std::string>{
                          "shown 100",
                          "change 100 at depth 1",
                          "shown 0",
                          "change 0 at depth 2",
                          "outer continues with 0",
                      }));
    EXPECT_EQ(spin.text(), "0");
}

TEST_F(SpinValueTest, TypedTextIsNotShownBackToTheWidget) {
    std::vector<std::string> shown;
    spin.onTextShown = [&](const std::string& text) { shown.push_back(text); };
    spin.edit("150");
    // The widget already holds what was typed; only the correction by focusLost goes back to it.
    EXPECT_TRUE(shown.empty());
    spin.focusLost();
    EXPECT_EQ(shown, std::vector<std::string>{"100"});
}

// A failure in the notification ends the call that changed the text; the text stays changed.
TEST_F(SpinValueTest, FailureInTheNotificationLeavesTheTextChanged) {
    struct Failure {};
    spin.onChange = [] { throw Failure{}; };
    EXPECT_THROW(spin.setValue(100), Failure);
    EXPECT_EQ(spin.text(), "100");
    // Steps from the 100 that the failed call left behind.
    EXPECT_THROW(spin.step(-1), Failure);
    EXPECT_EQ(spin.text(), "99");
    EXPECT_THROW(spin.edit(""), Failure);
    EXPECT_EQ(spin.text(), "");
    // The reset to -1 is stored before the handler throws, so the caller gets no value but the
    // text has changed.
    EXPECT_THROW(spin.value(), Failure);
    EXPECT_EQ(spin.text(), "-1");
    EXPECT_NO_THROW(spin.setValue(-1));  // the text does not change: no notification
}

}  // namespace
}  // namespace runtime
