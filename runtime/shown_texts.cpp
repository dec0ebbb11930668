#include "runtime/shown_texts.h"

namespace runtime {

std::string errorBoxText(const std::string& message) {
    // In UTF-8 every byte of a character beyond ASCII is above "." too.
    if (!message.empty() && static_cast<unsigned char>(message.back()) > '.') {
        return message + '.';
    }
    return message;
}

std::string errorBoxClipboardText(const std::string& caption, const std::string& text) {
    const std::string line = "---------------------------\n";
    return line + caption + '\n' + line + text + '\n' + line + "OK   \n" + line;
}

namespace {

// The lower-case letter of a Latin, Greek or Cyrillic capital; any other character as it is.
char32_t lowered(char32_t c) {
    if ((c >= U'A' && c <= U'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7) ||
        (c >= 0x391 && c <= 0x3AB && c != 0x3A2) || (c >= 0x410 && c <= 0x42F)) {
        return c + 0x20;
    }
    if (c >= 0x400 && c <= 0x40F) {
        return c + 0x50;
    }
    return c;
}

constexpr char32_t kNotACharacter = 0xFFFFFFFF;

// The character that starts at `at` and its length in bytes; a byte that starts no valid
// sequence is taken alone, as no character.
std::pair<char32_t, std::size_t> decode(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    const std::size_t length = lead < 0x80                   ? 1
                               : lead >= 0xC2 && lead < 0xE0 ? 2
                               : lead >= 0xE0 && lead < 0xF0 ? 3
                               : lead >= 0xF0 && lead < 0xF5 ? 4
                                                             : 0;
    if (length == 1) {
        return {lead, 1};
    }
    if (length == 0 || at + length > text.size()) {
        return {kNotACharacter, 1};
    }
    char32_t c = lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) {
            return {kNotACharacter, 1};
        }
        c = (c << 6) | (byte(at + i) & 0x3F);
    }
    return {c, length};
}

void encode(char32_t c, std::string& out) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

}  // namespace

std::string titleFromProgramPath(std::string_view path) {
    std::string_view name = path.substr(path.find_last_of('/') + 1);
    name = name.substr(0, name.find('.'));
    std::string title;
    for (std::size_t at = 0; at < name.size();) {
        const auto [c, length] = decode(name, at);
        // Only letters with a lower case of the same length are changed (all of them below
        // U+0800), so any other byte sequence is copied unchanged.
        if (at == 0 || lowered(c) == c) {
            title.append(name.substr(at, length));
        } else {
            encode(lowered(c), title);
        }
        at += length;
    }
    return title;
}

char decimalSeparatorOf(std::uint32_t first) {
    return first == 0 || first > 0x7F ? '.' : static_cast<char>(first);
}

std::string tabSeparated(const std::vector<std::vector<std::string>>& rows) {
    std::string text;
    for (std::size_t row = 0; row < rows.size(); ++row) {
        if (row > 0) {
            text += '\n';
        }
        for (std::size_t col = 0; col < rows[row].size(); ++col) {
            if (col > 0) {
                text += '\t';
            }
            text += rows[row][col];
        }
    }
    return text;
}

}  // namespace runtime
