// The application icon. From 48 pixels up it is the SVG rendered as it stands; at 16 and 32
// pixels the SVG's fine rings and hair-lines would blur into a brown disc, so the same field of
// view is drawn again with fewer rings and a crosshair on whole pixels.
#include <QRadialGradient>
#include <QSvgRenderer>

#include <cmath>

#include "artwork.h"

namespace artwork {

namespace {

const QColor kRimLight(0xee, 0xf1, 0xf4);
const QColor kRimDark(0x3c, 0x42, 0x48);
const QColor kFieldLight(0xc0, 0x40, 0x3c);
const QColor kFieldDark(0x24, 0x04, 0x06);

QImage drawSmallIcon(int size) {
    QImage img(size, size, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);

    // At 16 pixels the crosshair is one pixel wide, so the view is centred on a pixel's middle;
    // at 32 it is two pixels wide and centred on the image.
    const bool tiny = size < 24;
    const double c = tiny ? size / 2.0 - 0.5 : size / 2.0;
    const double outer = tiny ? size / 2.0 - 0.5 : size / 2.0 - 0.5;
    QLinearGradient rim(c - outer, c - outer, c + outer, c + outer);
    rim.setColorAt(0, kRimLight);
    rim.setColorAt(1, kRimDark);
    p.setPen(Qt::NoPen);
    p.setBrush(rim);
    p.drawEllipse(QPointF(c, c), outer, outer);

    const double field = outer * (tiny ? 0.80 : 0.82);
    p.setBrush(QColor(0x12, 0x02, 0x04));
    p.drawEllipse(QPointF(c, c), field + 0.6, field + 0.6);
    p.setBrush(kFieldLight);
    p.drawEllipse(QPointF(c, c), field, field);

    // Dark centre and dark rings at radii in proportion to √k.
    const int rings = tiny ? 1 : 2;
    const double a = field / std::sqrt(rings + 0.8);
    p.setBrush(kFieldDark);
    p.drawEllipse(QPointF(c, c), a * 0.42, a * 0.42);
    p.setBrush(Qt::NoBrush);
    for (int k = 1; k <= rings; ++k) {
        p.setPen(QPen(kFieldDark, tiny ? 1.1 : 1.6 / std::sqrt(k)));
        p.drawEllipse(QPointF(c, c), a * std::sqrt(k), a * std::sqrt(k));
    }

    p.setRenderHint(QPainter::Antialiasing, false);
    const int w = tiny ? 1 : 2;
    const int from = static_cast<int>(std::lround(c - field));
    const int to = static_cast<int>(std::lround(c + field));
    const int mid = tiny ? static_cast<int>(c) : size / 2 - 1;
    p.fillRect(mid, from, w, to - from, QColor(0x0c, 0x01, 0x02));
    p.fillRect(from, mid, to - from, w, QColor(0x0c, 0x01, 0x02));
    p.end();
    return img.convertToFormat(QImage::Format_ARGB32);
}

}  // namespace

QImage renderIcon(const QString& svgPath, int size) {
    if (size <= 32) {
        return drawSmallIcon(size);
    }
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
