#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "forms/form.h"

namespace practice {

// A text of the window's layout (forms::Form1::texts) in `language`, each %1, %2, … in it
// replaced by the value of that number.
std::string layoutText(const forms::Text& text, forms::Language language,
                       std::initializer_list<std::string_view> values = {});

}  // namespace practice
