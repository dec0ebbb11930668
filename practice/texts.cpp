/*
 * Fills the placeholders %1 to %9 of a pattern, chosen by language, with the given values in one
 * pass, so a % inside an inserted value is not expanded.
 */
#include "practice/texts.h"

#include <cstddef>

namespace practice {

std::string layoutText(const forms::Text& text, forms::Language language,
                       std::initializer_list<std::string_view> values) {
    const std::string_view pattern = text(language);
    std::string filled;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char next = i + 1 < pattern.size() ? pattern[i + 1] : '\0';
        const std::size_t n = static_cast<std::size_t>(next - '1');
        // With two values, %3 stays as written, as does a % at the end.
        if (pattern[i] == '%' && next >= '1' && next <= '9' && n < values.size()) {
            filled += values.begin()[n];
            ++i;
        } else {
            filled += pattern[i];
        }
    }
    return filled;
}

}  // namespace practice
