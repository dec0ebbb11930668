#include "ui/widgets/PaintBox.h"

#include <QEvent>
#include <QPainter>
#include <cmath>
#include <cstdint>
#include <vector>

#include "runtime/device_picture.h"

namespace ui {

PaintBox::PaintBox(QWidget* parent) : QWidget(parent) {
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Button);
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

runtime::Canvas& PaintBox::canvas() {
    if (!canvas_) {
        canvas_.emplace(width(), height());
    }
    return *canvas_;
}

void PaintBox::pictureChanged() {
    convert();
    update();
}

void PaintBox::convert() {
    const runtime::Canvas& source = canvas();
    const int width = source.width();
    const int height = source.height();
    if (picture_.width() != width || picture_.height() != height) {
        picture_ = QImage(width, height, QImage::Format_RGB32);
    }
    const QRgb face = palette().color(QPalette::Button).rgb();
    const runtime::Color* pixel = source.pixels().data();
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(picture_.scanLine(y));
        for (int x = 0; x < width; ++x) {
            line[x] = toRgb(*pixel++, face);
        }
    }
    devicePictureRatio_ = 0;
}

// The geometry is in view pixels; the picture for the device is runtime::devicePicture's, the
// browser's too: each view pixel widened without blending to whole device pixels, and at a
// ratio that is no whole number reduced to the device size by area, so that every outline
// carries the same weight all round (1.5 device pixels per view pixel at 150 %, not 2, 1 and 2
// by turns).
const QImage& PaintBox::pictureForRatio(qreal ratio) {
    if (devicePictureRatio_ != ratio) {
        const runtime::Canvas& source = canvas();
        const int width = static_cast<int>(std::lround(source.width() * ratio));
        const int height = static_cast<int>(std::lround(source.height() * ratio));
        const QRgb face = palette().color(QPalette::Button).rgb();
        const runtime::Color faceColor =
            static_cast<runtime::Color>(qRed(face) | (qGreen(face) << 8) | (qBlue(face) << 16));
        std::vector<std::uint8_t> rgba;
        runtime::devicePicture(source, width, height, faceColor, rgba);
        devicePicture_ = QImage(rgba.data(), width, height, width * 4, QImage::Format_RGBA8888)
                             .convertToFormat(QImage::Format_RGB32);
        devicePictureRatio_ = ratio;
    }
    return devicePicture_;
}

void PaintBox::paintEvent(QPaintEvent*) {
    if (picture_.isNull()) {
        return;
    }
    QPainter painter(this);
    const qreal ratio = devicePixelRatioF();
    if (ratio == 1.0) {
        painter.drawImage(QPoint(0, 0), picture_);
        return;
    }
    // Device pixel for device pixel: no more blending here.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(QRectF(0, 0, picture_.width(), picture_.height()), pictureForRatio(ratio));
}

void PaintBox::changeEvent(QEvent* event) {
    if (event->type() == QEvent::PaletteChange && !picture_.isNull()) {
        pictureChanged();
    }
    QWidget::changeEvent(event);
}

}  // namespace ui
