// The two micrometer pictures of the work page. Their controls lie over the pictures: the
// millimetre field just below the main scale's slider, the hundredths field over the drum's
// pointer, so both pictures are drawn to read 27 mm and 15 hundredths, the start reading.
#include <QPainterPath>
#include <QPolygonF>

#include <cmath>
#include <numbers>

#include "artwork.h"

namespace artwork {

namespace {

const QColor kBody(0x5c, 0x66, 0x6e);   // the instrument's grey hammer enamel
const QColor kSteel(0xb8, 0xbe, 0xc4);  // polished steel
const QColor kEngraving(0x1c, 0x1e, 0x22);

// The hammer finish: the enamel with a faint fixed mottle.
void paintBody(QPainter& p, const QRectF& r) {
    p.fillRect(r, enamel(r, kBody));
    p.save();
    p.setPen(Qt::NoPen);
    unsigned seed = 12345;
    for (int i = 0; i < static_cast<int>(r.width() * r.height() / 40); ++i) {
        seed = seed * 1103515245u + 12345u;
        const double x = r.left() + (seed >> 8) % static_cast<unsigned>(r.width());
        seed = seed * 1103515245u + 12345u;
        const double y = r.top() + (seed >> 8) % static_cast<unsigned>(r.height());
        seed = seed * 1103515245u + 12345u;
        const bool light = (seed >> 12) & 1u;
        p.setBrush(light ? QColor(255, 255, 255, 14) : QColor(0, 0, 0, 18));
        p.drawEllipse(QPointF(x, y), 1.4, 1.4);
    }
    p.restore();
}

// A small slotted screw head.
void paintScrew(QPainter& p, QPointF c, double r) {
    QRadialGradient g(c - QPointF(r / 3, r / 3), r * 1.4);
    g.setColorAt(0, mix(kSteel, Qt::white, 0.5));
    g.setColorAt(1, mix(kSteel, Qt::black, 0.45));
    p.setBrush(g);
    p.setPen(QPen(mix(kBody, Qt::black, 0.5), 0.8));
    p.drawEllipse(c, r, r);
    p.setPen(QPen(mix(kSteel, Qt::black, 0.65), 1.0));
    p.drawLine(c + QPointF(-r * 0.7, r * 0.35), c + QPointF(r * 0.7, -r * 0.35));
}

}  // namespace

QImage drawMainScale(double scale, bool english) {
    QImage img = blankPicture(200, 85, scale);
    QPainter p;
    beginPicture(p, img, scale);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    paintBody(p, QRectF(0, 0, 200, 85));

    // The steel scale bar, graduated along its lower edge where the slider's index runs.
    const QRectF bar(3.5, 5.5, 193, 47);
    p.setPen(QPen(mix(kBody, Qt::black, 0.6), 1));
    QLinearGradient brushed(bar.topLeft(), bar.bottomLeft());
    brushed.setColorAt(0.0, mix(kSteel, Qt::white, 0.35));
    brushed.setColorAt(0.45, mix(kSteel, Qt::white, 0.6));
    brushed.setColorAt(1.0, mix(kSteel, Qt::black, 0.12));
    p.setBrush(brushed);
    p.drawRoundedRect(bar, 2, 2);
    paintScrew(p, QPointF(9, 12), 3);
    paintScrew(p, QPointF(191, 12), 3);

    const double x0 = 10.5;   // 0 mm
    const double step = 3.5;  // pixels per millimetre
    const double edge = bar.bottom() - 0.5;
    p.setPen(QPen(kEngraving, 1.0, Qt::SolidLine, Qt::FlatCap));
    for (int mm = 0; mm <= 50; ++mm) {
        const double x = std::round(x0 + mm * step) + 0.5;
        const double len = mm % 10 == 0 ? 15 : mm % 5 == 0 ? 10 : 6;
        p.drawLine(QPointF(x, edge), QPointF(x, edge - len));
    }
    p.setFont(sans(10, true));
    for (int mm = 0; mm <= 50; mm += 10) {
        const double x = std::round(x0 + mm * step) + 0.5;
        p.drawText(QRectF(x - 12, 18, 24, 14), Qt::AlignHCenter | Qt::AlignBottom,
                   QString::number(mm));
    }
    p.setFont(sans(8));
    p.drawText(QRectF(150, 6, 30, 12), Qt::AlignRight | Qt::AlignVCenter,
               english ? QStringLiteral("mm") : QStringLiteral("мм"));

    // The slider: its index stands at 27 mm, the reading window (the millimetre field,
    // drawn by the program just below the picture) in its right-hand half.
    const double index = std::round(x0 + 27 * step) + 0.5;
    const QRectF slider(index - 12, 57.5, 90, 30);
    QLinearGradient sg(slider.topLeft(), slider.bottomLeft());
    sg.setColorAt(0.0, mix(kSteel, Qt::white, 0.2));
    sg.setColorAt(0.15, kSteel);
    sg.setColorAt(1.0, mix(kSteel, Qt::black, 0.35));
    p.setBrush(sg);
    p.setPen(QPen(mix(kBody, Qt::black, 0.55), 1));
    p.drawRoundedRect(slider, 2, 2);
    // The index: a wedge on the slider's upper edge with its hair-line up to the graduation.
    QPolygonF wedge;
    wedge << QPointF(index, edge + 1.5) << QPointF(index - 5, slider.top() + 5)
          << QPointF(index + 5, slider.top() + 5);
    p.setBrush(QColor(0xb0, 0x1c, 0x1c));
    p.setPen(QPen(QColor(0x50, 0x08, 0x08), 0.8));
    p.drawPolygon(wedge);
    p.setPen(QPen(QColor(0xb0, 0x1c, 0x1c), 1.0));
    p.drawLine(QPointF(index, edge + 1), QPointF(index, edge - 9));
    // Recess around the top of the reading window.
    const QRectF window(136.5, 79.5, 37, 8);
    p.setBrush(mix(kBody, Qt::black, 0.35));
    p.setPen(QPen(mix(kBody, Qt::black, 0.6), 1));
    p.drawRect(window);
    paintScrew(p, QPointF(index - 4, 75), 2.5);
    return img;
}

QImage drawDrum(double scale, bool english) {
    QImage img = blankPicture(100, 139, scale);
    QPainter p;
    beginPicture(p, img, scale);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    paintBody(p, QRectF(0, 0, 100, 139));

    const double axis = 69.5;
    const double radius = 64;
    // The screw's shaft enters from the left.
    const QRectF shaft(-1, axis - 15, 12, 30);
    p.setPen(Qt::NoPen);
    p.setBrush(horizontalCylinder(shaft, kSteel));
    p.drawRect(shaft);

    // The knurled grip.
    const QRectF grip(10.5, axis - radius + 3, 16, 2 * radius - 6);
    p.setBrush(horizontalCylinder(grip, mix(kSteel, Qt::black, 0.2)));
    p.setPen(QPen(mix(kBody, Qt::black, 0.6), 1));
    p.drawRoundedRect(grip, 2, 2);
    p.save();
    p.setClipRect(grip.adjusted(1, 1, -1, -1));
    const double r = grip.height() / 2;
    for (int k = -40; k <= 40; ++k) {
        const double phi = k * std::numbers::pi / 84;
        const double y = axis + r * std::sin(phi);
        const double alpha = 90 * std::cos(phi);
        p.setPen(QPen(QColor(0, 0, 0, static_cast<int>(alpha)), 1));
        p.drawLine(QPointF(grip.left(), y - 2), QPointF(grip.right(), y + 2));
        p.drawLine(QPointF(grip.left(), y + 2), QPointF(grip.right(), y - 2));
    }
    p.restore();

    // The graduated drum.
    const QRectF drum(26.5, axis - radius, 38, 2 * radius);
    p.setBrush(horizontalCylinder(drum, kSteel));
    p.setPen(QPen(mix(kBody, Qt::black, 0.6), 1));
    p.drawRoundedRect(drum, 1.5, 1.5);

    // One hundred divisions around; the division at the pointer reads 15.
    const double pointerY = 98.5;
    const double phi0 = std::asin((pointerY - axis) / radius);
    const double perDivision = 2 * std::numbers::pi / 100;
    const double rim = drum.right() - 1;
    p.save();
    p.setClipRect(drum.adjusted(0, 1, 0, -1));
    for (int v = -40; v < 70; ++v) {
        const double phi = phi0 + (v - 15) * perDivision;
        if (std::abs(phi) > 1.50) {
            continue;
        }
        const int value = ((v % 100) + 100) % 100;
        const double y = axis + radius * std::sin(phi);
        const double len = value % 10 == 0 ? 15 : value % 5 == 0 ? 10 : 6;
        const double fade = std::cos(phi);
        p.setPen(QPen(mix(mix(kSteel, Qt::black, 0.3), kEngraving, fade), 0.6 + 0.5 * fade,
                      Qt::SolidLine, Qt::FlatCap));
        p.drawLine(QPointF(rim - len, y), QPointF(rim, y));
        if (value % 10 == 0 && std::abs(phi) < 1.0) {
            p.save();
            p.translate(rim - 16, y);
            p.scale(1.0, fade);
            p.setFont(sans(9, true));
            p.setPen(mix(mix(kSteel, Qt::black, 0.3), kEngraving, fade));
            p.drawText(QRectF(-20, -6, 19, 12), Qt::AlignRight | Qt::AlignVCenter,
                       QString::number(value));
            p.restore();
        }
    }
    p.restore();

    // The fixed body to the right with its pointer at the drum's rim; the hundredths field
    // covers the pointer plate.
    const QRectF housing(64.5, -1, 40, 141);
    p.setBrush(enamel(housing, mix(kBody, Qt::black, 0.15)));
    p.setPen(QPen(mix(kBody, Qt::black, 0.6), 1));
    p.drawRect(housing);
    QPainterPath pointer;
    pointer.moveTo(rim - 7, pointerY);
    pointer.lineTo(housing.left() + 3, pointerY - 9);
    pointer.lineTo(101, pointerY - 9);
    pointer.lineTo(101, pointerY + 9);
    pointer.lineTo(housing.left() + 3, pointerY + 9);
    pointer.closeSubpath();
    QLinearGradient pg(0, pointerY - 9, 0, pointerY + 9);
    pg.setColorAt(0, mix(kSteel, Qt::white, 0.3));
    pg.setColorAt(1, mix(kSteel, Qt::black, 0.3));
    p.setBrush(pg);
    p.drawPath(pointer);
    p.setPen(QPen(QColor(0xb0, 0x1c, 0x1c), 1.2));
    p.drawLine(QPointF(rim - 7, pointerY), QPointF(100, pointerY));

    p.setPen(QColor(0xe6, 0xe6, 0xe0));
    p.setFont(sans(8, true));
    p.drawText(QRectF(66, 30, 34, 12), Qt::AlignHCenter,
               english ? QStringLiteral("0.01") : QStringLiteral("0,01"));
    p.drawText(QRectF(66, 42, 34, 12), Qt::AlignHCenter,
               english ? QStringLiteral("mm") : QStringLiteral("мм"));
    paintScrew(p, QPointF(82, 10), 3);
    paintScrew(p, QPointF(82, 128), 3);
    return img;
}

}  // namespace artwork
