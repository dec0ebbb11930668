#pragma once

#include <cstdint>

#include "instrument/micrometer.h"
#include "runtime/spin_value.h"

namespace testsupport {

// The student turns the drum one arrow step at a time until the micrometer shows `target`
// hundredths; `hundredths` is the spin value whose change notification runs the micrometer
// over `controls`, so each carry and borrow happens on the way.
void turnTo(const instrument::MicrometerControls& controls, runtime::SpinValue& hundredths,
            std::int32_t target);

}  // namespace testsupport
