#pragma once

#include <QFont>

namespace ui {

// The typefaces of the windows. The layout was drawn for a sans serif with Cyrillic letters
// whose heights are given in pixels: 11 for ordinary text, 13 and 16 for headings and the
// micrometer fields. PT Sans (Debian's fonts-paratype) keeps every caption inside its control.
QFont sansFont(int pixelSize, bool bold = false);

// The Greek letter λ of the result's caption, which PT Sans lacks: a serif face that has it
// (DejaVu Serif, Debian's fonts-dejavu-core).
QFont greekFont(int pixelSize);

}  // namespace ui
