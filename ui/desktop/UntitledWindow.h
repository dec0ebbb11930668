#pragma once

class QWidget;

namespace ui {

// Gives a shown window an empty caption in the window manager's title bar. The toolkit puts the
// program's name in place of an empty title; on X11 this writes the empty title into the
// window's name properties (_NET_WM_NAME, WM_NAME) itself, after the toolkit has set them and
// before the window is mapped, and on Windows into the window's own text: call it from the
// window's show event. Elsewhere it does nothing.
void clearWindowManagerTitle(QWidget* window);

// The caption buttons of a window of fixed size: the close box alone, or none at all.
enum class CaptionButtons { CloseBox, None };

// Tells an X11 window manager what the window's frame offers: the Motif functions (move, and
// close where there is a close box; neither resize, minimise nor maximise) and decorations
// (border and title, and the window menu where there is a close box). The toolkit's own hints
// always allow resizing, and for a window without buttons name no decorations at all. Call it
// from the window's show event, after the toolkit has set its hints and before the window is
// mapped. On Windows the window's flags give the styles; elsewhere it does nothing.
void setFrameHints(QWidget* window, CaptionButtons buttons);

}  // namespace ui
