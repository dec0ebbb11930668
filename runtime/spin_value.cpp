/*
 * Holds the text as the one record of the value and parses it on demand. Rewrites made by the
 * program go through show, which informs the widget and then the change listener; typed text
 * enters through edit, which informs only the listener.
 */
#include "runtime/spin_value.h"

#include <algorithm>

#include "runtime/numtext.h"

namespace runtime {

SpinValue::SpinValue(std::int32_t minValue, std::int32_t maxValue, std::int32_t value)
    : min_(minValue), max_(maxValue), text_(IntToStr(std::clamp(value, minValue, maxValue))) {}

std::int32_t SpinValue::value() {
    if (const auto v = TryStrToInt(text_)) {
        return *v;
    }
    show(IntToStr(min_));
    return min_;
}

void SpinValue::setValue(std::int32_t v) {
    const std::string shown = IntToStr(std::clamp(v, min_, max_));
    if (shown != text_) {
        show(shown);
    }
}

void SpinValue::step(std::int32_t delta) {
    // Added in 64 bits, so INT32_MAX plus 1 reaches the clamp without overflowing.
    const std::int64_t target = static_cast<std::int64_t>(value()) + delta;
    setValue(static_cast<std::int32_t>(std::clamp<std::int64_t>(target, min_, max_)));
}

void SpinValue::edit(const std::string& text) {
    text_ = text;
    if (onChange) {
        onChange();
    }
}

void SpinValue::focusLost() {
    const std::int32_t v = value();
    if (v < min_ || v > max_) {
        setValue(v);
    }
}

void SpinValue::show(const std::string& text) {
    text_ = text;
    if (onTextShown) {
        onTextShown(text_);
    }
    if (onChange) {
        onChange();
    }
}

}  // namespace runtime
