#include "SoakApplication.h"

bool SoakApplication::notify(QObject* receiver, QEvent* event) {
    if (depth_ == 0) {
        ++serial_;
    }
    ++depth_;
    // Nothing throws through here: the program's guard catches at each handler.
    const bool handled = QApplication::notify(receiver, event);
    --depth_;
    return handled;
}
