#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "instrument/ring_view.h"
#include "measurement/protocol.h"

namespace practice {

// A variant code as the teacher gives it to a class: blanks at either end dropped, Latin and
// Russian letters in capitals (ё as Е), so that "a7 " and "A7" are one variant. Any other
// character stays as it is.
std::string normalisedVariantCode(std::string_view text);

// The ring irregularities' source of practice mode. With an empty code it is the clock's
// (the source handed in); with a code every beginning starts one generator of our own afresh
// from the code, so a code gives the same ring shifts on every platform and in every browser:
// SplitMix64 over the 64-bit FNV-1a hash of the normalised code's UTF-8 bytes, of which next()
// hands out the upper 31 bits.
class VariantRandom final : public measurement::RandomSource {
  public:
    explicit VariantRandom(measurement::RandomSource& clock) : clock_(clock) {}

    void setCode(std::string_view text) { code_ = normalisedVariantCode(text); }
    const std::string& code() const { return code_; }

    void seedFromClock() override;
    std::int32_t next() override;

  private:
    measurement::RandomSource& clock_;
    std::string code_;
    std::uint64_t state_ = 0;
};

// The ring shifts a beginning draws for a code, as a teacher looks them up.
instrument::RingShifts ringShiftsForCode(std::string_view code);

}  // namespace practice
