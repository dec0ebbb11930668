#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace window {

// The rules of the main window's fields that are the window's own and not its toolkit's; both
// front ends apply them. Texts are UTF-8.

// The most a field holds, in UTF-16 code units as the desktop's edits count them: the one-line
// edit's default limit there, and the same in the browser, for typing and for pasting alike.
inline constexpr int kFieldLengthLimit = 32767;

// `text` cut to the field length limit (never inside a character).
std::string fieldText(std::string_view text);

// The text up to its first line break (a carriage return or a line feed).
std::string firstLine(std::string_view text);

// What a paste (or a drop) puts into a field: the first line of the clipboard's text, cut to
// what the field can still take, `room` UTF-16 code units. A line break never gets into a
// field: every field is one line.
std::string pastedText(std::string_view clipboard, int room = kFieldLengthLimit);

// The characters that may be typed into the hundredths, as a pattern for a whole text (the
// toolkits' validators take it as it is): signs and digits. The text is still free while
// typing: no range check, and an empty text or a lone sign allowed.
inline constexpr const char* kHundredthsPattern = "[-+0-9]*";
bool hundredthsAccepts(std::string_view text);

// The hundredths' arrows: held down, an arrow steps again after the delay and then at every
// interval while the pointer stays on it.
inline constexpr int kRepeatDelayMs = 400;
inline constexpr int kRepeatIntervalMs = 100;

// The length of `text` in UTF-16 code units.
std::size_t utf16Length(std::string_view text);

}  // namespace window
