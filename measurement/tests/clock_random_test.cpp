#include "measurement/clock_random.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<std::int32_t> draws(measurement::ClockSeededRandom& random, int count) {
    std::vector<std::int32_t> values;
    for (int i = 0; i < count; ++i) {
        values.push_back(random.next());
    }
    return values;
}

}  // namespace

// Before any seeding the twister stands at its standard's default seed, whose 10000th output is
// 4123659995: the source hands out its upper 31 bits, never a negative number. Seeding from the
// clock starts another sequence.
TEST(ClockSeededRandom, DrawsTheTwistersUpperBits) {
    measurement::ClockSeededRandom random;
    EXPECT_EQ(draws(random, 10000).back(), std::int32_t(4123659995u >> 1));
    measurement::ClockSeededRandom fresh;
    const std::int32_t first = fresh.next();
    random.seedFromClock();
    EXPECT_NE(random.next(), first);
}

// With a fixed seed every beginning draws the same sequence, the twister's for that seed.
TEST(ClockSeededRandom, AFixedSeedDrawsTheSameAtEveryBeginning) {
    measurement::ClockSeededRandom random(7u);
    random.seedFromClock();
    const std::vector<std::int32_t> once = draws(random, 11);
    random.seedFromClock();
    EXPECT_EQ(draws(random, 11), once);
    std::mt19937 twister(7u);
    EXPECT_EQ(once.front(), static_cast<std::int32_t>(twister() >> 1));
}
