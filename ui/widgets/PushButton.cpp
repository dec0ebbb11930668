/*
 * Turns a plain Return or Enter into a click and leaves other keys to the base class.
 */
#include "ui/widgets/PushButton.h"

#include <QKeyEvent>

namespace ui {

PushButton::PushButton(const QString& text, QWidget* parent) : QPushButton(text, parent) {}

void PushButton::keyPressEvent(QKeyEvent* event) {
    // The keypad's Enter carries KeypadModifier, so that bit is masked out before the test for
    // modifiers.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        event->accept();
        click();
        return;
    }
    QPushButton::keyPressEvent(event);
}

}  // namespace ui
