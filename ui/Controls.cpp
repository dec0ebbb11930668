#include "ui/Controls.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

namespace ui {

Picture::Picture(const QString& resource, QWidget* parent) : QWidget(parent), resource_(resource) {}

qreal Picture::scaleFor(qreal ratio) {
    for (const qreal scale : scales) {
        if (scale >= ratio) {
            return scale;
        }
    }
    return scales[std::size(scales) - 1];
}

const QImage& Picture::image(qreal ratio) const {
    const qreal scale = scaleFor(ratio);
    const std::size_t i = std::find(std::begin(scales), std::end(scales), scale) - scales;
    if (!decoded_[i]) {
        QString name = resource_;
        if (scale != 1.0) {
            const qsizetype dot = name.lastIndexOf(u'.');
            name.insert(dot < 0 ? name.size() : dot, u'@' + QString::number(scale) + u'x');
        }
        images_[i] = QImage(name);
        images_[i].setDevicePixelRatio(scale);
        decoded_[i] = true;
    }
    return images_[i];
}

void Picture::paintEvent(QPaintEvent*) {
    const qreal ratio = devicePixelRatioF();
    const QImage& shown = image(ratio);
    if (!shown.isNull()) {
        QPainter painter(this);
        // Made for this density, it is shown pixel for pixel; otherwise scaled smoothly.
        painter.setRenderHint(QPainter::SmoothPixmapTransform, shown.devicePixelRatio() != ratio);
        painter.drawImage(0, 0, shown);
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
    label_->installEventFilter(this);
}

void LabeledEdit::placeLabel() {
    // The label's size comes from its font's metrics, which load the typeface: a label not
    // on screen is placed when it is shown.
    if (!label_->isVisible()) {
        return;
    }
    const QSize size = label_->sizeHint();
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
