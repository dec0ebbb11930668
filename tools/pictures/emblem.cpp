// The institute's crest: a shield whose chief shows a lens gathering rays of light into its
// focus and whose base shows Newton's rings, in blue and gold on a white ground.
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

QImage drawEmblem(double scale) {
    QImage img = blankPicture(62, 75, scale);
    QPainter p;
    beginPicture(p, img, scale);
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
    // The chief: rays of light from the left gathered by an upright lens into its focus.
    const double axisY = 20.5;
    const double lensX = 25;
    const double focusX = 49;
    p.setPen(QPen(kGold, 1.15, Qt::SolidLine, Qt::FlatCap));
    for (const double dy : {-8.0, -4.0, 0.0, 4.0, 8.0}) {
        p.drawLine(QPointF(5, axisY + dy), QPointF(lensX, axisY + dy));
        p.drawLine(QPointF(lensX, axisY + dy), QPointF(focusX, axisY));
    }
    p.setPen(Qt::NoPen);
    QRadialGradient glow(QPointF(focusX, axisY), 5);
    glow.setColorAt(0, QColor(0xff, 0xf4, 0xc0));
    glow.setColorAt(1, QColor(0xff, 0xf4, 0xc0, 0));
    p.setBrush(glow);
    p.drawEllipse(QPointF(focusX, axisY), 5, 5);

    // A gold bar parts the chief from the rings.
    p.setBrush(kGold);
    p.drawRect(QRectF(0, 33, 62, 2));

    // Newton's rings: a dark centre and rings at radii growing as the root of their number.
    const QPointF centre(31, 49.5);
    for (int k = 3; k >= 1; --k) {
        const double rk = 6.6 * std::sqrt(static_cast<double>(k));
        p.setPen(QPen(kGold, 2.2 / std::sqrt(static_cast<double>(k))));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(centre, rk, rk);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(kGold);
    p.drawEllipse(centre, 2.6, 2.6);
    p.restore();

    // The lens across the rays.
    QPainterPath lens;
    lens.moveTo(lensX, axisY - 11);
    lens.quadTo(lensX + 7, axisY, lensX, axisY + 11);
    lens.quadTo(lensX - 7, axisY, lensX, axisY - 11);
    QLinearGradient lg(lensX - 3.5, 0, lensX + 3.5, 0);
    lg.setColorAt(0, QColor(0xf8, 0xfc, 0xff));
    lg.setColorAt(1, QColor(0x96, 0xc0, 0xe8));
    p.setBrush(lg);
    p.setPen(QPen(QColor(0xf0, 0xf4, 0xfa), 0.8));
    p.drawPath(lens);
    return img;
}

}  // namespace artwork
