/*
 * Turns a screen's pixel ratio into one of a few fixed scales and loads the matching image on
 * demand. Painting asks for the image by ratio, and the slot for that scale is decoded once and
 * then kept.
 */
#include "ui/widgets/Picture.h"

#include <QPainter>
#include <algorithm>

namespace ui {

Picture::Picture(const QString& resource, QWidget* parent) : QWidget(parent), resource_(resource) {}

qreal Picture::scaleFor(qreal ratio) {
    for (const qreal scale : kScales) {
        if (scale >= ratio) {
            return scale;
        }
    }
    return kScales[std::size(kScales) - 1];
}

const QImage& Picture::image(qreal ratio) const {
    const qreal scale = scaleFor(ratio);
    const std::size_t i = std::find(std::begin(kScales), std::end(kScales), scale) - kScales;
    if (!decoded_[i]) {
        QString name = resource_;
        if (scale != 1.0) {
            const qsizetype dot = name.lastIndexOf(u'.');
            name.insert(dot < 0 ? name.size() : dot, u'@' + QString::number(scale) + u'x');
        }
        images_[i] = QImage(name);
        images_[i].setDevicePixelRatio(scale);
        // Set even when loading failed, so a missing resource is not looked up again on each
        // paint.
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

}  // namespace ui
