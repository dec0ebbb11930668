#pragma once

#include <QToolButton>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>

#include "runtime/spin_value.h"
#include "ui/ErrorBox.h"
#include "ui/widgets/LineEdit.h"

namespace ui {

// The edit box inside the spin control: Up and Down step the value, leaving it clamps it; a
// paste keeps its first line, as in every field.
class SpinLineEdit : public LineEdit {
    Q_OBJECT
  public:
    using LineEdit::LineEdit;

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
// showing a runtime::SpinValue that holds its text and raises the change notification (set
// `model().onChange`). The arrows step once on release of a short click, and repeat after
// 400 ms and then every 100 ms while held over them (window/field_rules.h); Up and Down step
// too; typing signs and digits is taken as it is and notifies on every edit; leaving the box
// writes a value outside the range back clamped.
class CSpinEdit : public QWidget {
    Q_OBJECT
  public:
    // What the student's events do: step by a delta, take an edited text, leave the box.
    struct Events {
        std::function<void(int delta)> step;
        std::function<void(const std::string& text)> edit;
        std::function<void()> leave;
    };

    // A control of its own value, whose events act on it, each inside the guard of the error
    // box it was given (the modal message box until `setErrorBox`).
    CSpinEdit(std::int32_t minValue, std::int32_t maxValue, std::int32_t value, QWidget* parent);
    // A view of `value`, kept by its owner, which is handed the student's events (and guards
    // them); the caller keeps `value` alive as long as the control.
    CSpinEdit(runtime::SpinValue& value, Events events, QWidget* parent);

    // The value model: its text, value, range and change notification.
    runtime::SpinValue& model() { return *value_; }
    // Lets go of a held arrow, so that it repeats no more: before an error box opens.
    void releaseArrows();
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

    std::unique_ptr<runtime::SpinValue> ownValue_;
    runtime::SpinValue* value_;
    Events events_;
    SpinLineEdit* edit_;
    QToolButton* up_;
    QToolButton* down_;
    MessageErrorBox messageBox_;
    ErrorBox* errorBox_ = &messageBox_;
};

}  // namespace ui
