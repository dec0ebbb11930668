/*
 * Implements three small controls that answer Qt's paint, mouse, show, move and resize events. A
 * picture decodes its resource on first use and keeps the result, and a menu label turns a press
 * and a release into one signal. The edit recomputes its caption label's place from its own
 * position whenever either may have changed.
 */
#include "ui/Controls.h"

#include <QMouseEvent>
#include <QPainter>

namespace ui {

Picture::Picture(const QString& resource, QWidget* parent) : QWidget(parent), resource_(resource) {}

const QImage& Picture::image() const {
    // The flag, not the image, marks the attempt, so a resource that fails to decode is not tried
    // again on each paint.
    if (!decoded_) {
        image_ = QImage(resource_);
        decoded_ = true;
    }
    return image_;
}

void Picture::paintEvent(QPaintEvent*) {
    if (!image().isNull()) {
        QPainter painter(this);
        painter.drawImage(0, 0, image_);
    }
}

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
    // Cleared before the signal goes out, so a handler that opens a box leaves no press pending.
    pressed_ = false;
    event->accept();
    if (click) {
        emit clicked();
    }
}

LabeledEdit::LabeledEdit(const QString& caption, QWidget* parent)
    : LineEdit(parent), label_(new QLabel(caption, parent)) {
    label_->setTextFormat(Qt::PlainText);
    label_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label_->setBuddy(this);
    // placeLabel() skips a hidden label, so the label's Show event has to be watched.
    label_->installEventFilter(this);
}

void LabeledEdit::placeLabel() {
    // The label's size comes from its font's metrics, which load the typeface: a label not
    // on screen is placed when it is shown.
    if (!label_->isVisible()) {
        return;
    }
    const QSize size = label_->sizeHint();
    // For an edit at y 224 and a label 13 high, the label's top is 224 - 3 - 13 = 208.
    label_->setGeometry(x(), y() - 3 - size.height(), size.width(), size.height());
}

bool LabeledEdit::eventFilter(QObject* watched, QEvent* event) {
    if (watched == label_ && event->type() == QEvent::Show) {
        placeLabel();
    }
    return QLineEdit::eventFilter(watched, event);
}

void LabeledEdit::moveEvent(QMoveEvent* event) {
    QLineEdit::moveEvent(event);
    placeLabel();
}

void LabeledEdit::resizeEvent(QResizeEvent* event) {
    QLineEdit::resizeEvent(event);
    placeLabel();
}

}  // namespace ui
