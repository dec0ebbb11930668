#pragma once

#include <QImage>
#include <QWidget>

#include "platform/canvas.h"

namespace ui {

// The field of view on screen: shows the last picture drawn on the canvas. The picture is
// converted once per drawing; a repaint only copies it. Before anything is drawn the box shows
// its background, the button face.
class PaintBox : public QWidget {
    Q_OBJECT
  public:
    explicit PaintBox(QWidget* parent);

    // Converts the canvas picture for display: 0x00BBGGRR to RGB, the button-face system
    // colour to the palette's button colour.
    void showPicture(const platform::Canvas& canvas);
    const QImage& picture() const { return picture_; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    void convert();

    const platform::Canvas* canvas_ = nullptr;
    QImage picture_;
};

// One canvas colour as Qt's RGB, with `face` for the button-face system colour: red and blue
// change places, and the alpha byte is made opaque.
inline QRgb toRgb(platform::Color color, QRgb face) {
    const QRgb rgb =
        0xFF000000u | ((color & 0xFFu) << 16) | (color & 0xFF00u) | ((color >> 16) & 0xFFu);
    return color == platform::clBtnFace ? face : rgb;
}

}  // namespace ui
