#pragma once

#include <QLineEdit>
#include <QToolButton>
#include <QWidget>

#include "runtime/spin_value.h"
#include "ui/ErrorBox.h"

namespace ui {

// The edit box inside the spin control: Up and Down step the value, leaving it clamps it.
class SpinLineEdit : public QLineEdit {
    Q_OBJECT
  public:
    using QLineEdit::QLineEdit;

  signals:
    void stepRequested(int delta);
    void focusLeft();
    void focusChanged();

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
};

// The integer spin control of the work page: an edit box with up and down arrows beside it,
// over a runtime::SpinValue that holds its text and raises the change notification (set
// `model().onChange`). The arrows step once on release of a short click, and repeat after
// 400 ms and then every 100 ms while held over them; Up and Down step too; typing is taken as
// it is and notifies on every edit; leaving the box writes a value outside the range back
// clamped. Each of these user events runs inside the guard of the error box it was given (the
// modal message box until `setErrorBox`).
class CSpinEdit : public QWidget {
    Q_OBJECT
  public:
    CSpinEdit(std::int32_t minValue, std::int32_t maxValue, std::int32_t value, QWidget* parent);

    // The value model: its text, value, range and change notification.
    runtime::SpinValue& model() { return value_; }
    SpinLineEdit* lineEdit() const { return edit_; }
    QToolButton* upButton() const { return up_; }
    QToolButton* downButton() const { return down_; }
    // Where a failure of one of its events is shown; the caller keeps `box` alive.
    void setErrorBox(ErrorBox& box) { errorBox_ = &box; }

    // The width of the arrows' column.
    static constexpr int kArrowWidth = 13;

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    void place();
    void step(int delta);
    int frameWidth() const;

    runtime::SpinValue value_;
    SpinLineEdit* edit_;
    QToolButton* up_;
    QToolButton* down_;
    MessageErrorBox messageBox_;
    ErrorBox* errorBox_ = &messageBox_;
};

}  // namespace ui
