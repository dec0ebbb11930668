#include "ui/widgets/PaintBox.h"

#include <QEvent>
#include <QPainter>
#include <cmath>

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

// The geometry is in view pixels. At a whole device pixel ratio each view pixel becomes a
// square of whole device pixels. At any other ratio, widening each view pixel to whole device
// pixels would make a one-pixel outline 1 device pixel wide in some places and 2 in others (at
// 150 %: 2, 1, 2 across the thin outer rings). So the picture is widened without blending to
// the next whole multiple, and that is reduced to the device size by averaging the areas each
// device pixel covers: every outline then carries the same weight all round, 1.5 device pixels
// per view pixel at 150 %.
const QImage& PaintBox::pictureForRatio(qreal ratio) {
    if (devicePictureRatio_ != ratio) {
        const int whole = static_cast<int>(std::ceil(ratio));
        const QSize device(static_cast<int>(std::lround(picture_.width() * ratio)),
                           static_cast<int>(std::lround(picture_.height() * ratio)));
        devicePicture_ =
            picture_.scaled(picture_.size() * whole, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        if (devicePicture_.size() != device) {
            devicePicture_ =
                devicePicture_.scaled(device, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        }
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
