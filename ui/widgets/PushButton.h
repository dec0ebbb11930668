#pragma once

#include <QPushButton>

namespace ui {

// A push button that Return and Enter press while it has the focus, as Space does, the way a
// focused button works on the desktop the program was made for. Each key press is one click,
// a held key repeating it.
class PushButton : public QPushButton {
    Q_OBJECT
  public:
    PushButton(const QString& text, QWidget* parent);

  protected:
    void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace ui
