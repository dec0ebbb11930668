#pragma once

#include <QImage>
#include <QString>
#include <QWidget>
#include <iterator>

namespace ui {

// A picture drawn at its own size from the top-left corner of the control, clipped to it.
// It comes drawn for three screen densities, and the control shows the one made for its
// screen's device pixel ratio: on a 150 % screen the picture drawn at 1.5 device pixels per
// pixel, shown pixel for pixel.
class Picture : public QWidget {
    Q_OBJECT
  public:
    // `resource` is a JPEG compiled into the program, drawn for ordinary screens, with its
    // variants beside it: "drum.jpg", "drum@1.5x.jpg", "drum@2x.jpg". A missing one leaves
    // the control empty. Each is decoded when first needed: on a paint, or by image().
    Picture(const QString& resource, QWidget* parent);

    // The scales the picture comes drawn at, and the one chosen for a device pixel ratio: the
    // smallest at or above it, or the largest; other than the ratio, it is drawn smoothly
    // scaled.
    static constexpr qreal kScales[] = {1.0, 1.5, 2.0};
    static qreal scaleFor(qreal ratio);

    // The picture drawn for `ratio`, its device pixel ratio the scale it was drawn at.
    const QImage& image(qreal ratio = 1.0) const;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QString resource_;
    mutable QImage images_[std::size(kScales)];
    mutable bool decoded_[std::size(kScales)] = {};
};

}  // namespace ui
