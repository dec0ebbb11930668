#include "ui/ErrorBox.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <exception>
#include <optional>

#include "platform/error.h"
#include "ui/AppTitle.h"

namespace ui {

namespace {

ErrorBox* replacedBox = nullptr;

}  // namespace

void MessageErrorBox::show(QWidget* owner, const QString& caption, const QString& text) {
    CopyableMessageBox box(owner, caption, text);
    box.exec();
}

void setErrorBox(ErrorBox* box) {
    replacedBox = box;
}

ErrorBox& errorBox() {
    static MessageErrorBox messageBox;
    return replacedBox != nullptr ? *replacedBox : messageBox;
}

QString errorBoxText(const QString& message) {
    if (!message.isEmpty() && message.back().unicode() > u'.') {
        return message + u'.';
    }
    return message;
}

QString errorBoxClipboardText(const QString& caption, const QString& text) {
    const QString line = QStringLiteral("---------------------------\n");
    return line + caption + u'\n' + line + text + u'\n' + line + QStringLiteral("OK   \n") + line;
}

void showError(QWidget* owner, const std::string& message) {
    errorBox().show(owner, applicationTitle(), errorBoxText(QString::fromStdString(message)));
}

void guard(QWidget* owner, const std::function<void()>& handler,
           const std::function<void()>& beforeBox) {
    std::optional<std::string> failure;
    try {
        handler();
    } catch (const platform::Error& error) {
        failure = error.message();
    } catch (...) {
        failure = std::string();
    }
    // The box is shown once the failed handlers have been left, so that its own event loop
    // never runs inside them.
    if (failure) {
        if (beforeBox) {
            beforeBox();
        }
        showError(owner != nullptr ? owner->window() : nullptr, *failure);
    }
}

CopyableMessageBox::CopyableMessageBox(QWidget* owner, const QString& caption, const QString& text)
    : QMessageBox(QMessageBox::Critical, caption, text, QMessageBox::Ok, owner) {}

void CopyableMessageBox::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Copy)) {
        QGuiApplication::clipboard()->setText(errorBoxClipboardText(windowTitle(), text()));
        event->accept();
        return;
    }
    QMessageBox::keyPressEvent(event);
}

}  // namespace ui
