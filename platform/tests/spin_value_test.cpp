/*
 * Checks a bounded integer that is kept as text, through the notifications it sends. Setting and
 * stepping clamp to the range and notify only when the text changes, while typed text is stored as
 * it is and brought into range later, when it is read or the focus leaves.
 */
#include "platform/spin_value.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform {
namespace {

// The hundredths control: -1 .. 100, starting at 15, recording every notification together
// with the text it saw.
class SpinValueTest : public ::testing::Test {
  protected:
    SpinValueTest() : spin(-1, 100, 15) {
        // Attached after construction, so the initial 15 is not recorded.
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
    // 101 clamps to the 100 already shown, so no second "100" is recorded.
    spin.setValue(101);
    spin.setValue(-5);
    EXPECT_EQ(spin.text(), "-1");
    EXPECT_EQ(seen, (std::vector<std::string>{"100", "-1"}));
}

TEST_F(SpinValueTest, StepAtEitherEndDoesNothing) {
    spin.setValue(100);
    seen.clear();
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
        seen.clear();
        // Reading has a side effect: text that is no integer is replaced by the minimum, with a
        // notification.
        EXPECT_EQ(spin.value(), -1);
        EXPECT_EQ(spin.text(), "-1");
        EXPECT_EQ(seen, std::vector<std::string>{"-1"});
    }
}

TEST_F(SpinValueTest, EditIsUnclampedAndAlwaysNotifies) {
    spin.edit("15");
    spin.edit("150");
    // An integer out of range is returned as typed; only focusLost() pulls it back to 100.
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

}  // namespace
}  // namespace platform
