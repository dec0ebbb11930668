#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace runtime {

// The value model of the integer spin control: the text it shows, its range and its change
// notification. The window's spin widget shows this text; tests use it directly.
//
// The notification runs inside the call that changed the text, so a failure in it ends the
// caller too. The text is already changed when the notification runs.
class SpinValue {
  public:
    SpinValue(std::int32_t minValue, std::int32_t maxValue, std::int32_t value);

    // Called after every change of the text (the control's change notification).
    std::function<void()> onChange;
    // Called when the program rewrites the text, before onChange, so a widget can show it.
    std::function<void(const std::string&)> onTextShown;

    const std::string& text() const { return text_; }
    std::int32_t minValue() const { return min_; }
    std::int32_t maxValue() const { return max_; }

    // The integer the text holds. A text that is not an integer (empty, a lone sign, letters)
    // is first rewritten to the minimum, notifying, and the minimum is returned.
    std::int32_t value();
    // Shows `v` clamped to the range; notifies once if, and only if, the shown text changes.
    void setValue(std::int32_t v);
    // An arrow button or the Up/Down key: value() + delta, set as by setValue.
    void step(std::int32_t delta);
    // The user edited the text: taken as it is, unclamped, and always notified.
    void edit(const std::string& text);
    // The control lost the focus: a value outside the range is written back clamped.
    void focusLost();

  private:
    void show(const std::string& text);

    std::int32_t min_;
    std::int32_t max_;
    std::string text_;
};

}  // namespace runtime
