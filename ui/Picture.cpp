/*
 * Loads the image on the first call of image() and paints from the cached result.
 */
#include "ui/Picture.h"

#include <QPainter>

namespace ui {

Picture::Picture(const QString& resource, QWidget* parent) : QWidget(parent), resource_(resource) {}

const QImage& Picture::image() const {
    if (!decoded_) {
        image_ = QImage(resource_);
        // Set even when decoding failed, so a missing resource is not tried again at each paint.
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

}  // namespace ui
