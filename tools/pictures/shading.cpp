/*
 * Supplies the colour blends, gradients, blank canvases and fonts that the picture painters share.
 * Every gradient shade is derived from one base colour through mix, so a part is recoloured by
 * changing that colour alone. A picture starts with blankPicture, then beginPicture with the same
 * scale, after which all drawing uses unscaled coordinates.
 */
#include "artwork.h"

#include <algorithm>
#include <cmath>

namespace artwork {

// Linear blend per channel: t = 0 gives a, 1 gives b, and values outside are clamped. Alpha is not
// carried over, so the result is opaque.
QColor mix(const QColor& a, const QColor& b, double t) {
    t = std::clamp(t, 0.0, 1.0);
    return QColor::fromRgbF(static_cast<float>(a.redF() + (b.redF() - a.redF()) * t),
                            static_cast<float>(a.greenF() + (b.greenF() - a.greenF()) * t),
                            static_cast<float>(a.blueF() + (b.blueF() - a.blueF()) * t));
}

namespace {

// Stops across a polished cylinder: a dark rim, a broad body, a narrow highlight a third of the
// way in, and the shadowed far side.
void cylinderStops(QLinearGradient& g, const QColor& base) {
    const QColor dark = mix(base, Qt::black, 0.55);
    const QColor shade = mix(base, Qt::black, 0.25);
    const QColor light = mix(base, Qt::white, 0.55);
    const QColor glint = mix(base, Qt::white, 0.85);
    g.setColorAt(0.00, dark);
    g.setColorAt(0.10, base);
    g.setColorAt(0.26, light);
    g.setColorAt(0.32, glint);
    g.setColorAt(0.40, light);
    g.setColorAt(0.62, base);
    g.setColorAt(0.88, shade);
    g.setColorAt(1.00, dark);
}

}  // namespace

// The axis lies horizontally, so the shades run from top to bottom. Coordinates are absolute: pass
// the rectangle that will be painted.
QLinearGradient horizontalCylinder(const QRectF& r, const QColor& base) {
    QLinearGradient g(r.left(), r.top(), r.left(), r.bottom());
    cylinderStops(g, base);
    return g;
}

QLinearGradient verticalCylinder(const QRectF& r, const QColor& base) {
    QLinearGradient g(r.left(), r.top(), r.right(), r.top());
    cylinderStops(g, base);
    return g;
}

QLinearGradient enamel(const QRectF& r, const QColor& base) {
    QLinearGradient g(r.left(), r.top(), r.left(), r.bottom());
    g.setColorAt(0.0, mix(base, Qt::white, 0.18));
    g.setColorAt(0.5, base);
    g.setColorAt(1.0, mix(base, Qt::black, 0.22));
    return g;
}

QImage blankPicture(int width, int height, double scale) {
    // Fractions are dropped: 85 high at 1.5 is 127.5, giving 127 rows.
    QImage img(static_cast<int>(std::floor(width * scale)),
               static_cast<int>(std::floor(height * scale)), QImage::Format_RGB32);
    img.fill(Qt::white);
    return img;
}

void beginPicture(QPainter& painter, QImage& picture, double scale) {
    painter.begin(&picture);
    painter.scale(scale, scale);
}

QFont sans(double pixelSize, bool bold) {
    QFont f(QStringLiteral("DejaVu Sans"));
    // Truncated to whole pixels, before the painter's scale: 10 comes out as 20 at scale 2.
    f.setPixelSize(static_cast<int>(pixelSize));
    f.setBold(bold);
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}

}  // namespace artwork
