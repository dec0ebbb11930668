#include "practice/variant_code.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "testsupport/fake_work_page.h"
#include "testsupport/fixed_random.h"

namespace practice {
namespace {

TEST(VariantCode, Normalised) {
    struct Case {
        const char* text;
        const char* code;
    };
    const Case cases[] = {
        {"A7", "A7"},     {"  a7\t", "A7"}, {"вариант 3", "ВАРИАНТ 3"},
        {"Ёлка", "ЕЛКА"}, {"ёж", "ЕЖ"},     {"пРяМо", "ПРЯМО"},
        {"", ""},         {" \t ", ""},     {"№ 12-б", "№ 12-Б"},
        {"ß", "ß"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(normalisedVariantCode(c.text), c.code) << c.text;
    }
}

// The ring shifts a beginning draws through the code's source, as the work page draws them.
instrument::RingShifts begunWith(VariantRandom& random) {
    testsupport::FakeWorkPage page;
    measurement::RecordingCursor cursor;
    instrument::RingShifts shift{};
    measurement::beginMeasurement(page, cursor, shift, random, [&] { page.hundredthsChanged(); });
    return shift;
}

// The same code gives the same rings at every beginning, and ringShiftsForCode says which.
// These shifts were taken from the generator once: they are what every platform and every
// browser must draw for these codes (the test runs natively, under Wine, qemu and node).
TEST(VariantCode, TheSameRingsEverywhere) {
    struct Case {
        const char* code;
        instrument::RingShifts shift;
    };
    const Case cases[] = {
        {"A7", {0, 1, 0, 1, 0, 1, 1, 0, 1, 1, 0}},
        {"вариант 3", {0, 1, 0, 1, 0, 1, 1, 1, 1, 1, 0}},
        {"2027", {0, 1, 1, 1, 0, 1, 0, 0, 1, 0, 1}},
    };
    testsupport::FixedRandom clock({1});
    VariantRandom random(clock);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        random.setCode(c.code);
        EXPECT_EQ(begunWith(random), c.shift);
        EXPECT_EQ(begunWith(random), c.shift);
        EXPECT_EQ(ringShiftsForCode(c.code), c.shift);
        EXPECT_EQ(ringShiftsForCode(std::string(" ") + c.code + " "), c.shift);
    }
    EXPECT_TRUE(clock.log.empty());
}

// Codes spread over the 1024 patterns of shifts rather than crowding a few.
TEST(VariantCode, CodesGiveDifferentRings) {
    std::set<instrument::RingShifts> seen;
    for (int i = 1; i <= 200; ++i) {
        seen.insert(ringShiftsForCode(std::to_string(i)));
    }
    EXPECT_GT(seen.size(), 150u);
}

// Without a code the clock's source draws, seeded at every beginning.
TEST(VariantCode, AnEmptyCodeKeepsTheClock) {
    testsupport::FixedRandom clock({1, 0, 1, 1, 0, 0, 0, 1, 1, 1});
    VariantRandom random(clock);
    random.setCode("  ");
    EXPECT_EQ(begunWith(random), (instrument::RingShifts{0, 1, 0, 1, 1, 0, 0, 0, 1, 1, 1}));
    EXPECT_EQ(clock.log.front(), "seed");
    EXPECT_EQ(clock.log.size(), 11u);
}

}  // namespace
}  // namespace practice
