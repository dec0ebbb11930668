#include "testsupport/turn.h"

#include "platform/numtext.h"

namespace testsupport {

void turnTo(const instrument::MicrometerControls& controls, platform::SpinValue& hundredths,
            std::int32_t target) {
    for (;;) {
        const std::int32_t now =
            platform::StrToInt(controls.millimetreText()) * 100 + hundredths.value();
        if (now == target) {
            return;
        }
        hundredths.step(now < target ? 1 : -1);
    }
}

}  // namespace testsupport
