#pragma once

#include <cstdint>
#include <optional>
#include <random>

#include "measurement/protocol.h"

namespace measurement {

// The ring irregularities' source of both front ends: a Mersenne twister seeded from the steady
// and the system clock at each beginning, or, given a fixed seed (the browser page's test
// hook), from that seed at every beginning.
class ClockSeededRandom final : public RandomSource {
  public:
    ClockSeededRandom() = default;
    explicit ClockSeededRandom(std::optional<std::uint32_t> fixedSeed) : fixedSeed_(fixedSeed) {}

    void seedFromClock() override;
    // The twister's upper 31 bits: a uniformly distributed non-negative 32-bit integer.
    std::int32_t next() override;

  private:
    std::optional<std::uint32_t> fixedSeed_;
    std::mt19937 engine_;
};

}  // namespace measurement
