#include "window/field_rules.h"

#include <algorithm>

namespace window {

namespace {

// The bytes of the longest beginning of `text` that is at most `units` UTF-16 code units and
// ends at a character's end.
std::size_t prefixBytes(std::string_view text, std::size_t units) {
    std::size_t counted = 0;
    std::size_t at = 0;
    while (at < text.size()) {
        const auto lead = static_cast<unsigned char>(text[at]);
        const std::size_t bytes = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
        const std::size_t width = bytes == 4 ? 2 : 1;
        if (counted + width > units) {
            break;
        }
        counted += width;
        // A character cut short at the end of the text ends with it.
        at = std::min(text.size(), at + bytes);
        // Stray continuation bytes belong to the character before them.
        while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) {
            ++at;
        }
    }
    return at;
}

}  // namespace

std::size_t utf16Length(std::string_view text) {
    std::size_t units = 0;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte & 0xC0) != 0x80) {
            units += byte >= 0xF0 ? 2 : 1;
        }
    }
    return units;
}

std::string fieldText(std::string_view text) {
    return std::string(text.substr(0, prefixBytes(text, kFieldLengthLimit)));
}

std::string firstLine(std::string_view text) {
    return std::string(text.substr(0, text.find_first_of("\r\n")));
}

std::string pastedText(std::string_view clipboard, int room) {
    const std::string line = firstLine(clipboard);
    const std::size_t units = room > 0 ? static_cast<std::size_t>(room) : 0;
    return line.substr(0, prefixBytes(line, units));
}

bool hundredthsAccepts(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return c == '-' || c == '+' || (c >= '0' && c <= '9'); });
}

}  // namespace window
