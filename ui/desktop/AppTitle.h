#pragma once

#include <QString>

namespace ui {

// The application's title, as the error box shows it in its caption: the program file's name
// without its directory, cut at its first ".", every character after the first in lower case
// ("/usr/bin/Lab26.Exe" gives "Lab26", "NEWTON" gives "Newton").
QString titleFromProgramPath(const QString& path);

// The title of the running program, from the path of its file.
QString applicationTitle();

}  // namespace ui
