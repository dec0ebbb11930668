/*
 * Keeps an RGB copy of the canvas picture and paints the widget from that copy. Both showPicture
 * and a palette change run convert and then request a repaint, while paintEvent reads the copy
 * alone and draws nothing while it is still null.
 */
#include "ui/PaintBox.h"

#include <QEvent>
#include <QPainter>

namespace ui {

PaintBox::PaintBox(QWidget* parent) : QWidget(parent) {
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Button);
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

void PaintBox::showPicture(const platform::Canvas& canvas) {
    // Only the address is kept, and a later palette change reads the pixels through it again, so
    // the canvas must outlive this box or be replaced by another showPicture first.
    canvas_ = &canvas;
    convert();
    update();
}

void PaintBox::convert() {
    const int width = canvas_->width();
    const int height = canvas_->height();
    if (picture_.width() != width || picture_.height() != height) {
        picture_ = QImage(width, height, QImage::Format_RGB32);
    }
    const QRgb face = palette().color(QPalette::Button).rgb();
    // The pointer runs on from row to row, so the pixels must lie row by row from the top, width *
    // height of them without gaps.
    const platform::Color* source = canvas_->pixels().data();
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(picture_.scanLine(y));
        for (int x = 0; x < width; ++x) {
            line[x] = toRgb(*source++, face);
        }
    }
}

void PaintBox::paintEvent(QPaintEvent*) {
    if (picture_.isNull()) {
        return;
    }
    QPainter painter(this);
    // One canvas pixel per view pixel; on a denser screen each is widened without blending.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(QRect(0, 0, width(), height()), picture_);
}

void PaintBox::changeEvent(QEvent* event) {
    if (event->type() == QEvent::PaletteChange && canvas_ != nullptr) {
        convert();
        update();
    }
    QWidget::changeEvent(event);
}

}  // namespace ui
