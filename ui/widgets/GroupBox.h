#pragma once

#include <QGroupBox>

namespace ui {

// A group box without a caption, as the desktop the layout was drawn for shows one: its own
// background all over, and a 3-D frame of one etched line, a shadow line with a highlight
// line beside it (the groove looks cut into the page). The frame's top runs half a caption
// line down, 5 pixels at the window's 8-point font, as it does there with an empty caption.
//
// The style's own group-box frame is not used: it lays a tinted image over the box (the white
// title page came out 252 and the button face 236), and loading and stretching that image
// cost the start-up an image plug-in scan (which loads the SVG library) and the parallel
// painter's thread pool.
class GroupBox : public QGroupBox {
    Q_OBJECT
  public:
    explicit GroupBox(QWidget* parent);

    static constexpr int kFrameTop = 5;

  protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace ui
