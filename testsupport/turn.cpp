/*
 * Steps a spin value towards a target of millimetres times 100 plus hundredths, rereading both
 * fields on every pass because a step's change handler may rewrite them.
 */
#include "testsupport/turn.h"

#include "runtime/numtext.h"

namespace testsupport {

void turnTo(const instrument::MicrometerControls& controls, runtime::SpinValue& hundredths,
            std::int32_t target) {
    for (;;) {
        const std::int32_t now =
            runtime::StrToInt(controls.millimetreText()) * 100 + hundredths.value();
        if (now == target) {
            return;
        }
        hundredths.step(now < target ? 1 : -1);
    }
}

}  // namespace testsupport
