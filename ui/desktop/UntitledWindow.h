#pragma once

class QWidget;

namespace ui {

// Gives a shown window an empty caption in the window manager's title bar. The toolkit puts the
// program's name in place of an empty title; on X11 this writes the empty title into the
// window's name properties (_NET_WM_NAME, WM_NAME) itself, after the toolkit has set them and
// before the window is mapped, and on Windows into the window's own text: call it from the
// window's show event. Elsewhere it does nothing.
void clearWindowManagerTitle(QWidget* window);

}  // namespace ui
