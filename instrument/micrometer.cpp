#include "instrument/micrometer.h"

#include "runtime/numtext.h"

namespace instrument {

namespace {

// The micrometer's arithmetic is 32-bit, wrapping round at the ends of the range as the
// instrument always did for absurd millimetre texts; computed wide so that nothing overflows.
std::int32_t wrap32(std::int64_t value) {
    return static_cast<std::int32_t>(value);
}

void addToMillimetres(MicrometerControls& controls, std::int32_t delta) {
    const std::int32_t mm = runtime::StrToInt(controls.millimetreText());
    controls.setMillimetreText(runtime::IntToStr(wrap32(std::int64_t{mm} + delta)));
}

}  // namespace

void hundredthsChanged(MicrometerControls& controls, std::int32_t& position,
                       const std::function<void(int x, int y)>& drawCircle) {
    // Setting the hundredths runs this notification again, nested, before the millimetres
    // move; that inner run draws the old millimetres, and this run draws the final pair.
    if (controls.hundredths() == 100) {
        controls.setHundredths(0);
        addToMillimetres(controls, +1);
    }
    if (controls.hundredths() == -1) {
        controls.setHundredths(99);
        addToMillimetres(controls, -1);
    }
    const std::int32_t mm = runtime::StrToInt(controls.millimetreText());
    const std::int32_t hundredths = controls.hundredths();
    position = wrap32(std::int64_t{mm} * 100 + hundredths);
    drawCircle(patternCentreX(position), kPatternCentreY);
}

std::string readingText(const std::string& millimetreText, std::int32_t hundredths) {
    return millimetreText + "," + (hundredths < 10 ? "0" : "") + runtime::IntToStr(hundredths);
}

}  // namespace instrument
