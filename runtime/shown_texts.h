#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace runtime {

// Rules of what the front ends show, the same on the desktop and in the browser. Texts are
// UTF-8.

// The text of the error box for an exception's message: a full stop is appended when the
// message is not empty and its last character's code is above that of "." ("Done?" gives
// "Done?.", "x)" stays).
std::string errorBoxText(const std::string& message);

// What Ctrl+C in the error box copies, laid out as the desktop's own message boxes copy
// themselves: caption, text and the button between dashed lines.
std::string errorBoxClipboardText(const std::string& caption, const std::string& text);

// The application's title, which the error box shows as its caption: the program file's name
// without its directory, cut at its first ".", every letter after the first in lower case
// ("/usr/bin/Lab26.Exe" gives "Lab26", "NEWTON" gives "Newton", "КОЛЬЦА" gives "Кольца").
// Latin, Greek and Cyrillic capitals are lowered.
std::string titleFromProgramPath(std::string_view path);

// The decimal separator for a locale whose decimal symbol begins with the UTF-16 code unit
// `first` (0 for an empty symbol): that character, or "." when it is none of ASCII.
char decimalSeparatorOf(std::uint32_t first);

// Rows of cells as a table copies them to the clipboard: cells separated by tabs, rows by
// line feeds, no line feed after the last.
std::string tabSeparated(const std::vector<std::vector<std::string>>& rows);

}  // namespace runtime
