#pragma once

#include <QFont>
#include <QStringList>

namespace ui {

// The typefaces of the windows. The layout was drawn for a sans serif with Cyrillic letters
// whose heights are given in pixels: 11 for ordinary text, 13 and 16 for headings and the
// micrometer fields. PT Sans keeps every caption inside its control; the program carries it as
// "Lab26 Sans" (below). A character that face lacks is drawn in PT Sans where the desktop has
// it, else in another sans.
QFont sansFont(int pixelSize, bool bold = false);

// The Greek letter λ of the result's caption, which PT Sans lacks: a serif face that has it
// (DejaVu Serif, carried as "Lab26 Serif").
QFont greekFont(int pixelSize);

// Both typefaces are compiled into the program (PT Sans regular and bold, DejaVu Serif), since
// neither comes with Windows, and the program then looks the same on every desktop. They are cut
// down to the characters the program shows and a student types (tools/fonts/subset.py) and
// renamed "Lab26 Sans" and "Lab26 Serif", as PT Sans' licence asks of a modified copy. The first
// font asked for registers them with the application's font database, once (the application
// object must exist). Returns the families registered, one entry per file, in the order sans,
// sans bold, serif (empty entries for files the database refused).
QStringList registerFonts();

}  // namespace ui
