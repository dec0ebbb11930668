#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "measurement/protocol.h"

namespace testsupport {

// A repeatable sequence instead of the clock-seeded generator: each seeding starts it again
// from its first value, and it repeats once used up. `log` records "seed" and "next" in the
// order they were asked for.
class FixedRandom final : public measurement::RandomSource {
  public:
    explicit FixedRandom(std::vector<std::int32_t> values) : values_(std::move(values)) {}
    void seedFromClock() override {
        log.push_back("seed");
        next_ = 0;
    }
    std::int32_t next() override {
        log.push_back("next");
        return values_.at(next_++ % values_.size());
    }

    std::vector<std::string> log;

  private:
    std::vector<std::int32_t> values_;
    std::size_t next_ = 0;
};

}  // namespace testsupport
