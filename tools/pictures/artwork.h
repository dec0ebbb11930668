// The program's artwork, drawn with QPainter so that every picture can be redrawn exactly.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QRectF>
#include <QString>

namespace artwork {

// The four pictures of the main window, each at the size its picture control shows unscaled,
// drawn for a screen of `scale` device pixels per pixel: the same drawing, floor(size ×
// scale) device pixels (a picture never reaches past its size).
QImage drawEmblem(double scale);      // 62 × 75, the institute's crest
QImage drawMicroscope(double scale);  // 480 × 370, the measuring microscope on its stand
// The micrometer's two pictures carry their units: Russian by default, English with
// `english` (mm for мм, and a decimal point in 0.01).
// 200 × 85, the micrometer's millimetre scale with its index
QImage drawMainScale(double scale, bool english = false);
// 100 × 139, the micrometer drum with its hundredths
QImage drawDrum(double scale, bool english = false);

// A white picture of `width` × `height` pixels at `scale`, and a painter on it that draws in
// those pixels.
QImage blankPicture(int width, int height, double scale);
void beginPicture(QPainter& painter, QImage& picture, double scale);

// The application icon rendered from its SVG at size × size pixels.
QImage renderIcon(const QString& svgPath, int size);

// Shading shared by the pictures.
QColor mix(const QColor& a, const QColor& b, double t);

// A cylinder whose axis is horizontal: lit from above, dark at the top and bottom edges.
QLinearGradient horizontalCylinder(const QRectF& r, const QColor& base);
// A cylinder whose axis is vertical: lit from the left.
QLinearGradient verticalCylinder(const QRectF& r, const QColor& base);
// A flat painted casting, slightly brighter at the top.
QLinearGradient enamel(const QRectF& r, const QColor& base);

QFont sans(double pixelSize, bool bold = false);

}  // namespace artwork
