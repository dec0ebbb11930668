#pragma once

#include <QLabel>

namespace ui {

// A menu entry of the main window: a label worked by the mouse alone. It takes no focus and
// reports a click when the left button is released over it after being pressed on it.
class MenuLabel : public QLabel {
    Q_OBJECT
  public:
    MenuLabel(const QString& text, QWidget* parent);

  signals:
    void clicked();

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    bool pressed_ = false;
};

}  // namespace ui
