#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace instrument {

// The two micrometer controls as the logic sees them: the millimetre field's text and the
// hundredths spin control (see runtime::SpinValue for its behaviour). Setting the hundredths
// may run the change notification nested inside the call.
class MicrometerControls {
  public:
    virtual ~MicrometerControls() = default;
    virtual std::string millimetreText() const = 0;
    virtual void setMillimetreText(const std::string& text) = 0;
    virtual std::int32_t hundredths() = 0;
    virtual void setHundredths(std::int32_t value) = 0;
};

// The centre of the ring pattern for a reading: one hundredth moves it 2 pixels, a larger
// reading moves it left, and 26,11 mm puts it on the vertical hair of a 350-pixel view.
// In 32-bit arithmetic that wraps round for far-off readings instead of overflowing.
constexpr int patternCentreX(std::int32_t position) {
    return static_cast<std::int32_t>((175 - (std::int64_t{position} - 2524)) * 2);
}
constexpr int kPatternCentreY = 200;

// The change notification of the hundredths: the drum wraps into the millimetres at 100 and
// borrows from them at -1, then Position = mm * 100 + hundredths and the view is redrawn
// through `drawCircle(x, y)`. A failure leaves what was already done.
void hundredthsChanged(MicrometerControls& controls, std::int32_t& position,
                       const std::function<void(int x, int y)>& drawCircle);

// The reading as written into the table: the millimetre text unchanged, a literal comma, and
// the hundredths with a leading "0" below 10 ("26,07").
std::string readingText(const std::string& millimetreText, std::int32_t hundredths);

}  // namespace instrument
