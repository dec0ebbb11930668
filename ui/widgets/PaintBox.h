#pragma once

#include <QImage>
#include <QWidget>
#include <optional>

#include "runtime/canvas.h"

namespace ui {

// The field of view on screen. The box owns the canvas that the view is drawn into and shows
// the last picture drawn there: the picture is converted once per drawing, and a repaint only
// copies it. Before anything is drawn the box shows its background, the button face.
class PaintBox : public QWidget {
    Q_OBJECT
  public:
    explicit PaintBox(QWidget* parent);

    // The canvas, as large as the box; made, filled with the button face, on first use.
    runtime::Canvas& canvas();
    // After a drawing on the canvas: converts it into the view's picture and schedules a
    // repaint. The button-face system colour becomes the palette's button colour, so a change
    // of the palette converts the picture again.
    void pictureChanged();
    // The converted picture, one pixel per view pixel; null before the first drawing.
    const QImage& picture() const { return picture_; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    void convert();
    const QImage& pictureForRatio(qreal ratio);

    std::optional<runtime::Canvas> canvas_;
    QImage picture_;
    // The picture in device pixels for the ratio it was made for (0: none made yet).
    QImage devicePicture_;
    qreal devicePictureRatio_ = 0;
};

// One canvas colour as Qt's RGB, with `face` for the button-face system colour: red and blue
// change places, and the alpha byte is made opaque.
inline QRgb toRgb(runtime::Color color, QRgb face) {
    const QRgb rgb =
        0xFF000000u | ((color & 0xFFu) << 16) | (color & 0xFF00u) | ((color >> 16) & 0xFFu);
    return color == runtime::clBtnFace ? face : rgb;
}

}  // namespace ui
