#include "ui/ErrorBox.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <algorithm>
#include <optional>

#include "runtime/shown_texts.h"
#include "ui/desktop/AppTitle.h"
#include "window/guard.h"

namespace ui {

void MessageErrorBox::show(QWidget* owner, const QString& caption, const QString& text) {
    CopyableMessageBox box(owner, caption, text);
    box.exec();
}

QString errorBoxText(const QString& message) {
    return QString::fromStdString(runtime::errorBoxText(message.toStdString()));
}

QString errorBoxClipboardText(const QString& caption, const QString& text) {
    return QString::fromStdString(
        runtime::errorBoxClipboardText(caption.toStdString(), text.toStdString()));
}

void showError(ErrorBox& box, QWidget* owner, const std::string& message) {
    box.show(owner, applicationTitle(), errorBoxText(QString::fromStdString(message)));
}

void guard(ErrorBox& box, QWidget* owner, const std::function<void()>& handler,
           const std::function<void()>& beforeBox) {
    const std::optional<std::string> failure = window::guard(handler);
    // The box is shown once the failed handlers have been left, so that its own event loop
    // never runs inside them.
    if (failure) {
        if (beforeBox) {
            beforeBox();
        }
        showError(box, owner != nullptr ? owner->window() : nullptr, *failure);
    }
}

namespace {

// `text` with a place to break after every character of a run of more than 24 without a
// blank (never inside a surrogate pair).
QString breakable(const QString& text) {
    constexpr int kLongRun = 24;
    const QChar breakHere(0x200B);  // zero width space: a place to break, drawn as nothing
    QString shown;
    shown.reserve(text.size() * 2);
    qsizetype run = 0;
    for (const QChar c : text) {
        run = c.isSpace() ? 0 : run + 1;
        shown += c;
        if (run > kLongRun && !c.isHighSurrogate()) {
            shown += breakHere;
        }
    }
    return shown;
}

// The first and the last of `kept` characters of `text` about an ellipsis.
QString elided(const QString& text, qsizetype kept) {
    qsizetype head = kept / 2;
    qsizetype tail = kept - head;
    if (head > 0 && text[head - 1].isHighSurrogate()) {
        --head;
    }
    if (tail > 0 && text[text.size() - tail].isLowSurrogate()) {
        --tail;
    }
    return text.left(head) + QChar(0x2026) + text.right(tail);
}

}  // namespace

QString errorBoxShownText(const QString& text, const QSize& screenSize, const QFont& font) {
    // The box lays its text out at most half the screen wide (500 pixels at most) and breaks
    // lines between words only: a word longer than a line would run out of the box. Every
    // long run of characters may break anywhere, then; and the text is measured on a line
    // narrower than the box's, and must leave room on the screen for the box's caption, its
    // margins and its button.
    const QFontMetrics metrics(font);
    const int lineWidth = std::max(100, std::min(screenSize.width() / 2, 500) - 120);
    const int height = std::max(4 * metrics.lineSpacing(), screenSize.height() - 160);
    const auto fits = [&](const QString& shown) {
        return metrics.boundingRect(QRect(0, 0, lineWidth, 1 << 24), Qt::TextWordWrap, shown)
                   .height() <= height;
    };
    QString shown = breakable(text);
    if (fits(shown)) {
        return shown;
    }
    // The most characters that fit, half from the beginning and half from the end.
    qsizetype fewest = 0;
    qsizetype most = text.size() - 1;
    while (fewest < most) {
        const qsizetype kept = (fewest + most + 1) / 2;
        if (fits(breakable(elided(text, kept)))) {
            fewest = kept;
        } else {
            most = kept - 1;
        }
    }
    return breakable(elided(text, fewest));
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
