#include "ui/ErrorBox.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <algorithm>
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

QString errorBoxShownText(const QString& text, const QSize& screenSize, const QFont& font) {
    // The box lays its text out at most half the screen wide (500 pixels at most), breaking
    // lines between words only; a word longer than a line would run out of the box.
    constexpr int longRun = 24;
    const QChar breakHere(0x200B);  // zero width space: a place to break, drawn as nothing
    // How much fits: lines of the box's text width, on at most three quarters of the screen.
    const QFontMetrics metrics(font);
    const int lineWidth = std::max(100, std::min(screenSize.width() / 2, 500) - 120);
    const int lines = std::max(4, screenSize.height() * 3 / 4 / metrics.lineSpacing());
    const qsizetype budget =
        qsizetype{lines} * std::max(1, lineWidth / std::max(1, metrics.maxWidth()));

    QString kept = text;
    if (kept.size() > budget) {
        const qsizetype head = budget / 2;
        kept = text.left(head) + QChar(0x2026) + text.right(budget - head - 1);
    }
    QString shown;
    qsizetype run = 0;
    for (const QChar c : kept) {
        run = c.isSpace() ? 0 : run + 1;
        shown += c;
        if (run > longRun) {
            shown += breakHere;
        }
    }
    return shown;
}

CopyableMessageBox::CopyableMessageBox(QWidget* owner, const QString& caption, const QString& text)
    : QMessageBox(QMessageBox::Critical, caption, QString(), QMessageBox::Ok, owner),
      fullText_(text) {
    // The message is shown as it is: a text typed into a field may look like markup.
    setTextFormat(Qt::PlainText);
    setText(text);
    const QScreen* screen = owner != nullptr ? owner->screen() : QGuiApplication::primaryScreen();
    if (screen != nullptr) {
        const QString shown = errorBoxShownText(text, screen->availableSize(), font());
        if (shown != text) {
            setText(shown);
        }
    }
}

void CopyableMessageBox::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Copy)) {
        QGuiApplication::clipboard()->setText(errorBoxClipboardText(windowTitle(), fullText_));
        event->accept();
        return;
    }
    QMessageBox::keyPressEvent(event);
}

}  // namespace ui
