#pragma once

#include <QLabel>

#include "ui/widgets/LineEdit.h"

namespace ui {

// A one-line edit with its caption label kept 3 pixels above it, in the same parent.
class LabeledEdit : public LineEdit {
    Q_OBJECT
  public:
    LabeledEdit(const QString& caption, QWidget* parent);
    QLabel* EditLabel() const { return label_; }
    // Moves the label after a change of its font or text; a label not on screen is moved
    // when it is shown.
    void placeLabel();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    QLabel* label_;
};

}  // namespace ui
