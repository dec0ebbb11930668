/*
 * One flag links a press to the release after it, so the signal needs both to come from the left
 * button and the release to fall inside the label.
 */
#include "ui/widgets/MenuLabel.h"

#include <QMouseEvent>

namespace ui {

MenuLabel::MenuLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setTextFormat(Qt::PlainText);
}

void MenuLabel::mousePressEvent(QMouseEvent* event) {
    pressed_ = event->button() == Qt::LeftButton;
    event->accept();
}

void MenuLabel::mouseReleaseEvent(QMouseEvent* event) {
    const bool click = pressed_ && event->button() == Qt::LeftButton &&
                       rect().contains(event->position().toPoint());
    pressed_ = false;
    event->accept();
    // Emitted last, with the flag already cleared, so a slot finds no press pending.
    if (click) {
        emit clicked();
    }
}

}  // namespace ui
