#pragma once

class QHelpEvent;
class QWidget;

namespace ui {

// Shows a widget's tooltip for a tooltip event: in the program's sans typeface, dark text on the
// pale tooltip ground, and wholly inside the widget's window. The toolkit's own tooltip takes
// the desktop's tooltip face and colours (under Wine a serif in pale grey) and keeps only
// inside the screen, so near the window's edge it ran off it. Returns false, and shows
// nothing, when the widget has no tooltip.
bool showToolTip(QWidget* widget, const QHelpEvent& event);

}  // namespace ui
