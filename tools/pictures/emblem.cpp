// The institute's crest: a shield with a lens gathering rays of light above a set of
// Newton's rings, in blue and gold on a white ground.
#include <QPainterPath>

#include <cmath>

#include "artwork.h"

namespace artwork {

namespace {

const QColor kField(0x1b, 0x3a, 0x72);
const QColor kGold(0xd4, 0xa8, 0x2a);

QPainterPath shield(const QRectF& r) {
    const double mid = r.center().x();
    QPainterPath path;
    path.moveTo(r.left(), r.top());
    path.lineTo(r.right(), r.top());
    path.lineTo(r.right(), r.top() + r.height() * 0.52);
    path.cubicTo(r.right(), r.top() + r.height() * 0.80, mid + r.width() * 0.22,
                 r.bottom() - r.height() * 0.08, mid, r.bottom());
    path.cubicTo(mid - r.width() * 0.22, r.bottom() - r.height() * 0.08, r.left(),
                 r.top() + r.height() * 0.80, r.left(), r.top() + r.height() * 0.52);
    path.closeSubpath();
    return path;
}

}  // namespace

QImage drawEmblem() {
    QImage img(62, 75, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);

    const QRectF outer(2.5, 2.5, 57, 70);
    const QPainterPath body = shield(outer);
    // Gold rim, then the blue field inside it.
    p.setPen(QPen(mix(kGold, Qt::black, 0.45), 1));
    p.setBrush(kGold);
    p.drawPath(body);
    const QPainterPath field = shield(outer.adjusted(3, 3, -3, -3.5));
    QLinearGradient fg(0, outer.top(), 0, outer.bottom());
    fg.setColorAt(0, mix(kField, Qt::white, 0.15));
    fg.setColorAt(1, mix(kField, Qt::black, 0.25));
    p.setPen(Qt::NoPen);
    p.setBrush(fg);
    p.drawPath(field);

    p.save();
    p.setClipPath(field);
    const double cx = 31;
    // Rays from above converge through the lens.
    const double lensY = 19;
    const double focusY = 43;
    p.setPen(QPen(kGold, 1.1, Qt::SolidLine, Qt::FlatCap));
    for (const double x : {-14.0, -7.0, 0.0, 7.0, 14.0}) {
        p.drawLine(QPointF(cx + x, 6), QPointF(cx + x, lensY));
        p.drawLine(QPointF(cx + x, lensY), QPointF(cx + x * 0.08, focusY - 10));
    }
    // Newton's rings: a dark centre and rings at radii growing as the root of their number.
    const QPointF centre(cx, focusY + 4);
    for (int k = 6; k >= 1; --k) {
        const double rk = 4.6 * std::sqrt(static_cast<double>(k));
        p.setPen(QPen(k % 2 ? kGold : mix(kGold, Qt::white, 0.5), 1.3 / std::sqrt(k) + 0.5));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(centre, rk, rk);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(mix(kField, Qt::black, 0.3));
    p.drawEllipse(centre, 2.4, 2.4);
    p.restore();

    // The lens: a biconvex glass across the rays.
    QPainterPath lens;
    lens.moveTo(cx - 19, lensY);
    lens.quadTo(cx, lensY - 8, cx + 19, lensY);
    lens.quadTo(cx, lensY + 8, cx - 19, lensY);
    QLinearGradient lg(0, lensY - 4, 0, lensY + 4);
    lg.setColorAt(0, QColor(0xf4, 0xfa, 0xff));
    lg.setColorAt(1, QColor(0x9c, 0xc4, 0xe8));
    p.setBrush(lg);
    p.setPen(QPen(QColor(0xf0, 0xf4, 0xfa), 0.9));
    p.drawPath(lens);
    p.setPen(QPen(QColor(255, 255, 255, 200), 1));
    p.drawLine(QPointF(cx - 10, lensY - 2), QPointF(cx - 2, lensY - 3.2));
    return img;
}

}  // namespace artwork
