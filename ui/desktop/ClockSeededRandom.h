#pragma once

#include <cstdint>
#include <random>

#include "measurement/protocol.h"

namespace ui {

// The window's source of the ring irregularities: a Mersenne twister seeded from the steady and
// the system clock at each beginning.
class ClockSeededRandom final : public measurement::RandomSource {
  public:
    void seedFromClock() override;
    // The twister's upper 31 bits: a uniformly distributed non-negative 32-bit integer.
    std::int32_t next() override;

  private:
    std::mt19937 engine_;
};

}  // namespace ui
