#pragma once

#include <QMessageBox>
#include <QString>
#include <functional>
#include <string>

class QWidget;

namespace ui {

// Where the error box goes: a service the windows are given, like the document opener. The
// program shows the modal message box; tests give the windows a recorder instead.
class ErrorBox {
  public:
    virtual ~ErrorBox() = default;
    virtual void show(QWidget* owner, const QString& caption, const QString& text) = 0;
};

// The modal box with the stop icon and an OK button.
class MessageErrorBox final : public ErrorBox {
  public:
    void show(QWidget* owner, const QString& caption, const QString& text) override;
};

// The text of the box for an exception's message: a full stop is appended when the message is
// not empty and its last character's code is above that of "." ("Done?" gives "Done?.", "x)"
// stays).
QString errorBoxText(const QString& message);

// What Ctrl+C in the box puts on the clipboard, laid out as the desktop's own message boxes
// copy themselves: caption, text and buttons between dashed lines.
QString errorBoxClipboardText(const QString& caption, const QString& text);

// Shows an exception's message in `box` with the application's title as its caption.
void showError(ErrorBox& box, QWidget* owner, const std::string& message);

// The window's one guard (window::guard) around what Qt dispatches to the program outside the
// window model's events (the notice's button, a lone spin control): runs `handler`; a
// runtime::Error escaping it is shown in `box` with its message, any other exception with an
// empty message. Nothing
// crosses the guard, so nothing is thrown through Qt's signal and event machinery, and a
// failing event shows exactly one box, after the failing handler has been abandoned.
// `beforeBox`, when given, runs after a failure and before the box is shown.
void guard(ErrorBox& box, QWidget* owner, const std::function<void()>& handler,
           const std::function<void()>& beforeBox = {});

// The text as the box shows it on a screen of `screenSize` in `font`: a run of more than 24
// characters without a blank may break after any of its characters, so that a long text
// wraps within the box's width; a text too long for the screen's height keeps as much of its
// beginning and its end as fits, with "…" for the middle.
QString errorBoxShownText(const QString& text, const QSize& screenSize, const QFont& font);

// The message box itself, with Ctrl+C copying its caption, text and button. It wraps a long
// text within the screen; Ctrl+C copies the whole text all the same.
class CopyableMessageBox : public QMessageBox {
    Q_OBJECT
  public:
    CopyableMessageBox(QWidget* owner, const QString& caption, const QString& text);

    // The whole text, as given.
    const QString& fullText() const { return fullText_; }

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    QString fullText_;
};

}  // namespace ui
