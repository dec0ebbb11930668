#include "instrument/micrometer.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "runtime/error.h"
#include "runtime/spin_value.h"
#include "testsupport/fake_work_page.h"

namespace {

using instrument::hundredthsChanged;
using instrument::patternCentreX;

// The two micrometer fields over plain values: the millimetres as a string, the hundredths as
// the spin control's own value model, whose change notification runs the handler, so that
// setting the hundredths from the handler really nests a second run inside the first.
using Micrometer = testsupport::FakeWorkPage;
using Centre = Micrometer::Centre;

// The view left on screen shows the pattern of the final pair of values.
void expectPictureMatchesFields(const Micrometer& m) {
    ASSERT_FALSE(m.drawn.empty());
    const std::int32_t finalPosition = std::stoi(m.millimetres) * 100 + std::stoi(m.spin.text());
    EXPECT_EQ(m.position, finalPosition);
    EXPECT_EQ(m.drawn.back().x, patternCentreX(finalPosition));
    for (const Centre& c : m.drawn) {
        EXPECT_EQ(c.y, 200);
    }
}

enum class Turn { Up, Down, Type, TypeAndLeave, Direct };

struct TurnCase {
    const char* name;
    const char* millimetres;
    std::int32_t hundredths;  // set before the turn, with the notification detached
    Turn turn;
    const char* typed;  // for Type and TypeAndLeave
    const char* wantMillimetres;
    const char* wantHundredths;
    std::int32_t wantPosition;
    int wantX;
};

const TurnCase kTurns[] = {
    {"carry at 100", "27", 99, Turn::Up, "", "28", "0", 2800, 5398 - 5600},
    {"plain step up", "27", 15, Turn::Up, "", "27", "16", 2716, 5398 - 5432},
    {"borrow at -1", "27", 0, Turn::Down, "", "26", "99", 2699, 5398 - 5398},
    {"borrow below zero mm", "0", 0, Turn::Down, "", "-1", "99", -1, 5400},
    {"start reading", "27", 15, Turn::Direct, "", "27", "15", 2715, -32},
    {"on the vertical hair", "26", 11, Turn::Direct, "", "26", "11", 2611, 176},
    {"typed 150 while focused", "27", 15, Turn::Type, "150", "27", "150", 2850, 5398 - 5700},
    {"typed 150 then left", "27", 15, Turn::TypeAndLeave, "150", "28", "0", 2800, -202},
    {"typed -7 while focused", "27", 15, Turn::Type, "-7", "27", "-7", 2693, 12},
    {"typed -7 then left", "27", 15, Turn::TypeAndLeave, "-7", "26", "99", 2699, 0},
    {"hundredths deleted", "27", 15, Turn::Type, "", "26", "99", 2699, 0},
    {"hundredths letters", "27", 15, Turn::Type, "x", "26", "99", 2699, 0},
    {"leading blank in mm", " 27", 99, Turn::Up, "", "28", "0", 2800, -202},
    {"mm at int32 maximum wraps", "2147483647", 99, Turn::Up, "", "-2147483648", "0", 0, 5398},
};

TEST(HundredthsChanged, TurnsTheMicrometer) {
    for (const TurnCase& c : kTurns) {
        SCOPED_TRACE(c.name);
        Micrometer m(c.millimetres);
        m.spin.onChange = nullptr;
        m.spin.setValue(c.hundredths);
        m.spin.onChange = [&m] { m.hundredthsChanged(); };

        switch (c.turn) {
            case Turn::Up:
                m.spin.step(+1);
                break;
            case Turn::Down:
                m.spin.step(-1);
                break;
            case Turn::Type:
                m.spin.edit(c.typed);
                break;
            case Turn::TypeAndLeave:
                m.spin.edit(c.typed);
                m.spin.focusLost();
                break;
            case Turn::Direct:
                m.hundredthsChanged();
                break;
        }

        EXPECT_EQ(m.millimetres, c.wantMillimetres);
        EXPECT_EQ(m.spin.text(), c.wantHundredths);
        EXPECT_EQ(m.position, c.wantPosition);
        ASSERT_FALSE(m.drawn.empty());
        EXPECT_EQ(m.drawn.back().x, c.wantX);
        EXPECT_EQ(m.drawn.back().y, 200);
        if (c.wantMillimetres != std::string("-2147483648")) {
            expectPictureMatchesFields(m);
        }
    }
}

// The carry sets the hundredths to 0 first, which runs the handler once more with the old
// millimetres; then the outer run moves the millimetres and draws the final pair.
TEST(HundredthsChanged, NestedRunDrawsOldMillimetresThenOuterRunDrawsFinalPair) {
    Micrometer m("27");
    m.spin.setValue(99);
    m.drawn.clear();

    m.spin.step(+1);

    ASSERT_EQ(m.drawn.size(), 2u);
    EXPECT_EQ(m.drawn[0].x, patternCentreX(2700));
    EXPECT_EQ(m.drawn[1].x, patternCentreX(2800));
    EXPECT_EQ(m.millimetreWrites, 1);
}

// Typing into the hundredths raises a change on every keystroke, and each one redraws.
TEST(HundredthsChanged, EveryKeystrokeRedraws) {
    Micrometer m("27");
    m.spin.edit("4");
    m.spin.edit("42");
    ASSERT_EQ(m.drawn.size(), 2u);
    EXPECT_EQ(m.drawn[0].x, patternCentreX(2704));
    EXPECT_EQ(m.drawn[1].x, patternCentreX(2742));
    EXPECT_EQ(m.position, 2742);
}

struct BadMillimetres {
    const char* name;
    const char* text;
    Turn turn;  // Up from 99 (a carry) or Down from 0 (a borrow)
};

const BadMillimetres kBadMillimetres[] = {
    {"letters, carry", "abc", Turn::Up},
    {"empty, carry", "", Turn::Up},
    {"trailing blank, carry", "28 ", Turn::Up},
    {"fraction, carry", "27,5", Turn::Up},
    {"letters, borrow", "abc", Turn::Down},
    {"fraction, borrow", "27.5", Turn::Down},
    {"beyond 32 bits, carry", "99999999999", Turn::Up},
};

// The parse fails inside the nested run that setting the hundredths raised; that failure ends
// the outer run too, at its setter: one error for the student, the hundredths already
// changed, the millimetres, Position and the picture as they were.
TEST(HundredthsChanged, BadMillimetresLeaveWhatWasDone) {
    for (const BadMillimetres& c : kBadMillimetres) {
        SCOPED_TRACE(c.name);
        const bool carry = c.turn == Turn::Up;
        Micrometer m("27");
        m.spin.setValue(carry ? 99 : 0);
        const std::int32_t positionBefore = m.position;
        const Centre drawnBefore = m.drawn.back();
        const std::size_t drawsBefore = m.drawn.size();
        m.millimetres = c.text;
        m.millimetreReads = 0;

        int errors = 0;
        try {
            m.spin.step(carry ? +1 : -1);
        } catch (const runtime::Error& e) {
            ++errors;
            EXPECT_EQ(e.message(), "'" + std::string(c.text) + "' is not a valid integer value");
        }

        EXPECT_EQ(errors, 1);
        EXPECT_EQ(m.spin.text(), carry ? "0" : "99");
        EXPECT_EQ(m.millimetres, c.text);
        EXPECT_EQ(m.millimetreWrites, 0);
        // Only the nested run got as far as reading the millimetres.
        EXPECT_EQ(m.millimetreReads, 1);
        EXPECT_EQ(m.position, positionBefore);
        ASSERT_EQ(m.drawn.size(), drawsBefore);
        EXPECT_EQ(m.drawn.back().x, drawnBefore.x);
    }
}

// Once the student corrects the millimetres, the next turn goes on from the state left.
TEST(HundredthsChanged, RecoversAfterTheMillimetresAreCorrected) {
    Micrometer m("27");
    m.spin.setValue(99);
    m.millimetres = "2x";
    EXPECT_THROW(m.spin.step(+1), runtime::Error);

    m.millimetres = "27";
    m.spin.step(+1);

    EXPECT_EQ(m.spin.text(), "1");
    EXPECT_EQ(m.millimetres, "27");
    expectPictureMatchesFields(m);
}

TEST(PatternCentre, FollowsTheReading) {
    const struct {
        std::int32_t position;
        int x;
    } cases[] = {
        {2611, 176}, {2715, -32}, {2800, -202},       {-1, 5400},
        {0, 5398},   {2524, 350}, {2147483647, 5400}, {-2147483647 - 1, 5398},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.position);
        EXPECT_EQ(patternCentreX(c.position), c.x);
    }
}

TEST(ReadingText, PadsTheHundredthsToTwoDigits) {
    const struct {
        const char* millimetres;
        std::int32_t hundredths;
        const char* text;
    } cases[] = {
        {"26", 7, "26,07"},
        {"27", 15, "27,15"},
        {"28", 0, "28,00"},
        {"26", 9, "26,09"},
        {"26", 10, "26,10"},
        {"26", 99, "26,99"},
        // The millimetre text goes in as the student left it.
        {" 26", 5, " 26,05"},
        {"-1", 99, "-1,99"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(instrument::readingText(c.millimetres, c.hundredths), c.text);
    }
}

}  // namespace
