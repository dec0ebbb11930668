/*
 * Seeding restarts the one engine that every draw then advances, so seeding again midway breaks
 * off the sequence.
 */
#include "measurement/clock_random.h"

#include <chrono>

namespace measurement {

void ClockSeededRandom::seedFromClock() {
    // Tests presence, not value: a fixed seed of 0 still counts.
    if (fixedSeed_) {
        engine_.seed(*fixedSeed_);
        return;
    }
    const auto steady = std::chrono::steady_clock::now().time_since_epoch().count();
    const auto system = std::chrono::system_clock::now().time_since_epoch().count();
    // seed_seq keeps only 32 bits per element, so each count enters as two halves.
    std::seed_seq seed{static_cast<std::uint32_t>(steady), static_cast<std::uint32_t>(steady >> 32),
                       static_cast<std::uint32_t>(system),
                       static_cast<std::uint32_t>(system >> 32)};
    engine_.seed(seed);
}

std::int32_t ClockSeededRandom::next() {
    // Shifting before the cast keeps the sign bit clear: 4294967295 gives 2147483647.
    return static_cast<std::int32_t>(engine_() >> 1);
}

}  // namespace measurement
