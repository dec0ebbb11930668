#include <QSvgRenderer>

#include "artwork.h"

namespace artwork {

QImage renderIcon(const QString& svgPath, int size) {
    QSvgRenderer svg(svgPath);
    if (!svg.isValid()) {
        return {};
    }
    QImage img(size, size, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    svg.render(&p, QRectF(0, 0, size, size));
    p.end();
    return img.convertToFormat(QImage::Format_ARGB32);
}

}  // namespace artwork
