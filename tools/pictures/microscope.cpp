// The title page's illustration: the measuring microscope on its stand, seen from the front.
// From the top: the eyepiece, the tube on the arm, the vertical illuminator whose plate at 45°
// turns the lamp's light down through the objective, the plano-convex lens lying on its glass
// plate on the stage, and the micrometer screw with its drum that slides the stage sideways.
// The picture's seven rightmost columns are cut off by its control, so nothing is drawn there.
#include <QPainterPath>
#include <QPolygonF>
#include <QRadialGradient>

#include <cmath>
#include <numbers>

#include "artwork.h"

namespace artwork {

namespace {

const QColor kCasting(0x4d, 0x58, 0x63);  // grey-blue hammer enamel of the stand
const QColor kBlack(0x26, 0x28, 0x2c);    // lacquered tube
const QColor kChrome(0xc4, 0xc9, 0xce);
const QColor kGlass(0xa8, 0xd0, 0xe8);
const QColor kLight(0xff, 0xe6, 0x70);

QPen outline(const QColor& base) {
    return QPen(mix(base, Qt::black, 0.65), 1.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

void cylinderV(QPainter& p, const QRectF& r, const QColor& base, double round = 1.5) {
    p.setBrush(verticalCylinder(r, base));
    p.setPen(outline(base));
    p.drawRoundedRect(r, round, round);
}

void cylinderH(QPainter& p, const QRectF& r, const QColor& base, double round = 1.5) {
    p.setBrush(horizontalCylinder(r, base));
    p.setPen(outline(base));
    p.drawRoundedRect(r, round, round);
}

// Knurling on a cylinder with a horizontal axis: fine grooves, denser at the top and bottom.
void knurlH(QPainter& p, const QRectF& r, int grooves) {
    p.save();
    p.setClipRect(r.adjusted(0.5, 0.5, -0.5, -0.5));
    for (int k = 1; k < grooves; ++k) {
        const double phi = std::numbers::pi * k / grooves;
        const double y = r.center().y() - r.height() / 2 * std::cos(phi);
        p.setPen(QPen(QColor(0, 0, 0, static_cast<int>(40 + 70 * std::sin(phi))), 0.8));
        p.drawLine(QPointF(r.left(), y), QPointF(r.right(), y));
    }
    p.restore();
}

// A knob whose axis points at the viewer: a knurled disc with a polished cap.
void knobFront(QPainter& p, QPointF c, double r) {
    QRadialGradient g(c - QPointF(r * 0.35, r * 0.35), r * 1.5);
    g.setColorAt(0, mix(kBlack, Qt::white, 0.35));
    g.setColorAt(1, mix(kBlack, Qt::black, 0.4));
    p.setBrush(g);
    p.setPen(outline(kBlack));
    p.drawEllipse(c, r, r);
    p.setPen(QPen(QColor(255, 255, 255, 45), 1));
    for (int k = 0; k < 36; ++k) {
        const double a = 2 * std::numbers::pi * k / 36;
        p.drawLine(c + QPointF(std::cos(a), std::sin(a)) * (r - 3),
                   c + QPointF(std::cos(a), std::sin(a)) * (r - 0.5));
    }
    QRadialGradient cap(c - QPointF(r * 0.2, r * 0.25), r * 0.7);
    cap.setColorAt(0, mix(kChrome, Qt::white, 0.7));
    cap.setColorAt(1, mix(kChrome, Qt::black, 0.35));
    p.setBrush(cap);
    p.setPen(outline(kChrome));
    p.drawEllipse(c, r * 0.42, r * 0.42);
}

void paintBase(QPainter& p) {
    // Shadow on the table.
    QRadialGradient shadow(QPointF(245, 352), 210);
    shadow.setColorAt(0, QColor(0, 0, 0, 70));
    shadow.setColorAt(1, QColor(0, 0, 0, 0));
    p.save();
    p.translate(245, 352);
    p.scale(1, 0.06);
    p.translate(-245, -352);
    p.setPen(Qt::NoPen);
    p.setBrush(shadow);
    p.drawEllipse(QPointF(245, 352), 215, 210);
    p.restore();

    // The plinth: a top face in light, a front face in shade.
    QPolygonF top;
    top << QPointF(74, 314) << QPointF(416, 314) << QPointF(434, 328) << QPointF(56, 328);
    QLinearGradient tg(0, 314, 0, 328);
    tg.setColorAt(0, mix(kCasting, Qt::white, 0.35));
    tg.setColorAt(1, mix(kCasting, Qt::white, 0.1));
    p.setBrush(tg);
    p.setPen(outline(kCasting));
    p.drawPolygon(top);
    const QRectF front(56, 328, 378, 20);
    p.setBrush(enamel(front, mix(kCasting, Qt::black, 0.2)));
    p.drawRoundedRect(front, 2, 2);
    p.setPen(QPen(QColor(255, 255, 255, 60), 1));
    p.drawLine(QPointF(58, 328.5), QPointF(432, 328.5));
    // Feet.
    p.setPen(outline(kBlack));
    p.setBrush(kBlack);
    p.drawRoundedRect(QRectF(70, 347, 30, 5), 1.5, 1.5);
    p.drawRoundedRect(QRectF(390, 347, 30, 5), 1.5, 1.5);
}

// The lamp's cable, running behind the micrometer down to the base.
void paintCable(QPainter& p) {
    QPainterPath cable;
    cable.moveTo(370, 204);
    cable.cubicTo(420, 204, 440, 250, 424, 314);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(kBlack, 5, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(cable);
    p.setPen(QPen(mix(kBlack, Qt::white, 0.3), 1.5, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(cable);
}

void paintColumn(QPainter& p) {
    // The column with its foot, the arm at its top and the coarse focusing knob.
    QPolygonF foot;
    foot << QPointF(86, 316) << QPointF(150, 316) << QPointF(140, 292) << QPointF(96, 292);
    p.setBrush(verticalCylinder(QRectF(86, 292, 64, 24), kCasting));
    p.setPen(outline(kCasting));
    p.drawPolygon(foot);
    cylinderV(p, QRectF(100, 118, 36, 176), kCasting, 2);
    // Rack along the column's front.
    p.setPen(QPen(QColor(0, 0, 0, 60), 1));
    for (double y = 140; y < 286; y += 4) {
        p.drawLine(QPointF(113, y), QPointF(123, y));
    }

    QPainterPath arm;
    arm.moveTo(96, 122);
    arm.lineTo(96, 104);
    arm.cubicTo(96, 94, 104, 90, 116, 90);
    arm.lineTo(214, 90);
    arm.lineTo(214, 128);
    arm.lineTo(150, 128);
    arm.cubicTo(140, 128, 140, 140, 136, 146);
    arm.lineTo(100, 146);
    arm.closeSubpath();
    QLinearGradient ag(0, 90, 0, 146);
    ag.setColorAt(0, mix(kCasting, Qt::white, 0.45));
    ag.setColorAt(0.3, mix(kCasting, Qt::white, 0.12));
    ag.setColorAt(1, mix(kCasting, Qt::black, 0.3));
    p.setBrush(ag);
    p.setPen(outline(kCasting));
    p.drawPath(arm);
    p.setPen(QPen(QColor(255, 255, 255, 70), 1));
    p.drawLine(QPointF(116, 91.5), QPointF(212, 91.5));

    // The maker's plate on the arm.
    const QRectF plate(148, 101, 50, 14);
    QLinearGradient pg(plate.topLeft(), plate.bottomLeft());
    pg.setColorAt(0, mix(kChrome, Qt::white, 0.5));
    pg.setColorAt(1, mix(kChrome, Qt::black, 0.15));
    p.setBrush(pg);
    p.setPen(outline(kChrome));
    p.drawRoundedRect(plate, 1.5, 1.5);
    p.setPen(mix(kCasting, Qt::black, 0.4));
    p.setFont(sans(7, true));
    p.drawText(plate.adjusted(5, 0, -5, 0), Qt::AlignCenter, QStringLiteral("ВЕЛОРСК"));
    p.setBrush(mix(kChrome, Qt::black, 0.3));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(plate.left() + 3, plate.center().y()), 1.1, 1.1);
    p.drawEllipse(QPointF(plate.right() - 3, plate.center().y()), 1.1, 1.1);

    knobFront(p, QPointF(118, 212), 19);
}

void paintTube(QPainter& p) {
    const double cx = 246;
    // Clamp of the tube on the arm with the fine focusing knob to its right.
    cylinderV(p, QRectF(cx - 34, 86, 68, 46), kCasting, 3);
    cylinderH(p, QRectF(cx + 34, 98, 8, 24), kChrome, 1);
    cylinderH(p, QRectF(cx + 42, 94, 14, 32), kBlack, 2.5);
    knurlH(p, QRectF(cx + 42, 94, 14, 32), 18);

    // The tube, its chrome collars and the eyepiece with its eyecup.
    cylinderV(p, QRectF(cx - 17, 44, 34, 42), kBlack);
    cylinderV(p, QRectF(cx - 17, 132, 34, 52), kBlack);
    cylinderV(p, QRectF(cx - 19, 40, 38, 7), kChrome, 1);
    cylinderV(p, QRectF(cx - 19, 128, 38, 7), kChrome, 1);
    cylinderV(p, QRectF(cx - 12, 22, 24, 20), kChrome, 1);
    cylinderV(p, QRectF(cx - 16, 10, 32, 14), kBlack, 3);
    p.setPen(QPen(mix(kChrome, Qt::black, 0.4), 1));
    p.drawLine(QPointF(cx - 12, 30.5), QPointF(cx + 12, 30.5));
}

void paintIlluminator(QPainter& p) {
    const double cx = 246;
    // The lamp housing on the right with its ventilation slots.
    cylinderH(p, QRectF(cx + 22, 192, 60, 24), kCasting, 1);
    const QRectF lamp(cx + 82, 182, 42, 44);
    cylinderH(p, lamp, kCasting, 4);
    p.setPen(QPen(mix(kCasting, Qt::black, 0.6), 1.4));
    for (double x = lamp.left() + 8; x < lamp.right() - 6; x += 6) {
        p.drawLine(QPointF(x, lamp.top() + 7), QPointF(x, lamp.top() + 15));
    }
    cylinderH(p, QRectF(lamp.right(), 192, 6, 24), kChrome, 1);

    // The illuminator's body with a window onto its plate at 45°.
    const QRectF box(cx - 22, 184, 44, 34);
    p.setBrush(enamel(box, kCasting));
    p.setPen(outline(kCasting));
    p.drawRoundedRect(box, 2, 2);
    const QRectF window(cx - 15, 189, 30, 24);
    p.setBrush(QColor(0x18, 0x1c, 0x22));
    p.drawRect(window);
    p.save();
    p.setClipRect(window);
    // The lamp's beam enters from the right and is turned down by the plate.
    QPainterPath beam;
    beam.moveTo(cx + 26, 195);
    beam.lineTo(cx - 6, 195);
    beam.lineTo(cx - 6, 221);
    beam.lineTo(cx + 6, 221);
    beam.lineTo(cx + 6, 207);
    beam.lineTo(cx + 26, 207);
    beam.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(kLight.red(), kLight.green(), kLight.blue(), 215));
    p.drawPath(beam);
    p.setPen(QPen(kGlass, 2.2));
    p.drawLine(QPointF(cx - 12, 213), QPointF(cx + 12, 189));
    p.restore();
}

void paintObjective(QPainter& p) {
    const double cx = 246;
    cylinderV(p, QRectF(cx - 13, 218, 26, 8), kChrome, 1);
    QPolygonF cone;
    cone << QPointF(cx - 11, 226) << QPointF(cx + 11, 226) << QPointF(cx + 8, 238)
         << QPointF(cx - 8, 238);
    p.setBrush(verticalCylinder(QRectF(cx - 11, 226, 22, 12), kChrome));
    p.setPen(outline(kChrome));
    p.drawPolygon(cone);
    p.setBrush(kBlack);
    p.drawRect(QRectF(cx - 7, 238, 14, 2.5));
    // Light on its way down to the lens.
    QPolygonF beam;
    beam << QPointF(cx - 6, 240.5) << QPointF(cx + 6, 240.5) << QPointF(cx + 9, 250)
         << QPointF(cx - 9, 250);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(kLight.red(), kLight.green(), kLight.blue(), 110));
    p.drawPolygon(beam);
}

void paintStage(QPainter& p) {
    const double cx = 246;
    // The slide that carries the stage, on its guide.
    const QRectF guide(186, 296, 120, 18);
    p.setBrush(enamel(guide, mix(kCasting, Qt::black, 0.15)));
    p.setPen(outline(kCasting));
    p.drawRect(guide);
    const QRectF slide(200, 276, 92, 22);
    p.setBrush(enamel(slide, kCasting));
    p.drawRoundedRect(slide, 1.5, 1.5);
    p.setPen(QPen(QColor(0, 0, 0, 70), 1));
    p.drawLine(QPointF(200, 292.5), QPointF(292, 292.5));

    // The stage plate, seen a little from above.
    QPolygonF top;
    top << QPointF(162, 262) << QPointF(338, 262) << QPointF(346, 268) << QPointF(154, 268);
    QLinearGradient tg(0, 262, 0, 268);
    tg.setColorAt(0, mix(kBlack, Qt::white, 0.45));
    tg.setColorAt(1, mix(kBlack, Qt::white, 0.2));
    p.setBrush(tg);
    p.setPen(outline(kBlack));
    p.drawPolygon(top);
    const QRectF edge(154, 268, 192, 8);
    p.setBrush(enamel(edge, kBlack));
    p.drawRect(edge);
    // Stage clips.
    p.setBrush(horizontalCylinder(QRectF(168, 257, 22, 5), kChrome));
    p.setPen(outline(kChrome));
    p.drawRoundedRect(QRectF(168, 257, 22, 5), 1, 1);
    p.drawRoundedRect(QRectF(302, 257, 22, 5), 1, 1);

    // The glass plate and the plano-convex lens resting on it with its convex face down.
    const QRectF plate(198, 256, 96, 6);
    QLinearGradient pg(0, plate.top(), 0, plate.bottom());
    pg.setColorAt(0, mix(kGlass, Qt::white, 0.6));
    pg.setColorAt(1, kGlass);
    p.setBrush(pg);
    p.setPen(QPen(mix(kGlass, Qt::black, 0.45), 0.9));
    p.drawRect(plate);
    QPainterPath lens;
    lens.moveTo(cx - 28, 245);
    lens.lineTo(cx + 28, 245);
    lens.lineTo(cx + 28, 248);
    lens.quadTo(cx, 264, cx - 28, 248);
    lens.closeSubpath();
    QLinearGradient lg(cx - 28, 0, cx + 28, 0);
    lg.setColorAt(0, mix(kGlass, Qt::black, 0.1));
    lg.setColorAt(0.35, mix(kGlass, Qt::white, 0.75));
    lg.setColorAt(1, mix(kGlass, Qt::black, 0.05));
    p.setBrush(lg);
    p.setPen(QPen(mix(kGlass, Qt::black, 0.5), 0.9));
    p.drawPath(lens);
    p.setPen(QPen(QColor(255, 255, 255, 210), 1));
    p.drawLine(QPointF(cx - 22, 246.5), QPointF(cx + 18, 246.5));
}

void paintMicrometer(QPainter& p) {
    const double axis = 287;
    // Bracket on the guide, the graduated sleeve, the drum and the knurled head.
    const QRectF bracket(306, 276, 14, 38);
    p.setBrush(enamel(bracket, kCasting));
    p.setPen(outline(kCasting));
    p.drawRect(bracket);
    // The spindle that pushes the slide.
    cylinderH(p, QRectF(292, axis - 4, 14, 8), kChrome, 0.5);
    const QRectF sleeve(320, axis - 8, 78, 16);
    cylinderH(p, sleeve, kChrome, 1);
    p.setPen(QPen(mix(kChrome, Qt::black, 0.7), 0.8));
    p.drawLine(QPointF(sleeve.left() + 2, axis - 0.5), QPointF(sleeve.right(), axis - 0.5));
    for (int k = 0; k < 16; ++k) {
        const double x = sleeve.left() + 4 + k * 4.6;
        p.drawLine(QPointF(x, axis - 0.5), QPointF(x, axis - (k % 5 == 0 ? 6 : 3.5)));
    }
    const QRectF drum(398, axis - 17, 34, 34);
    cylinderH(p, drum, kChrome, 2);
    p.save();
    p.setClipRect(drum);
    for (int k = -12; k <= 12; ++k) {
        const double phi = k * 2 * std::numbers::pi / 50;
        const double y = axis + 17 * std::sin(phi);
        const double len = k % 5 == 0 ? 7 : 4;
        p.setPen(QPen(QColor(0, 0, 0, static_cast<int>(200 * std::cos(phi))), 0.7));
        p.drawLine(QPointF(drum.left() + 1, y), QPointF(drum.left() + 1 + len, y));
    }
    p.restore();
    const QRectF neck(432, axis - 10, 6, 20);
    cylinderH(p, neck, kChrome, 1);
    const QRectF head(438, axis - 14, 20, 28);
    cylinderH(p, head, kBlack, 3);
    knurlH(p, head, 20);
}

}  // namespace

QImage drawMicroscope(double scale) {
    QImage img = blankPicture(480, 370, scale);
    QPainter p;
    beginPicture(p, img, scale);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // Drawn 18 pixels left of the layout below, which centres it in the part the control shows.
    p.translate(-18, 0);
    paintBase(p);
    paintCable(p);
    paintColumn(p);
    paintStage(p);
    paintMicrometer(p);
    paintIlluminator(p);
    paintTube(p);
    paintObjective(p);
    return img;
}

}  // namespace artwork
