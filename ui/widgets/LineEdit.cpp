/*
 * Cuts pasted and dropped text to its first line before QLineEdit takes it in. QLineEdit::paste is
 * not virtual, so the key, menu, middle-button and drop handlers each step in ahead of the
 * toolkit. Keys and menu meet in pasteFirstLine, the middle button inserts for itself, and a drop
 * is handed on as a rewritten event. The edit's length limit applies after the cut.
 */
#include "ui/widgets/LineEdit.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>

#include "ui/widgets/ToolTip.h"
#include "window/field_rules.h"

namespace ui {

QString firstLine(const QString& text) {
    return QString::fromStdString(window::firstLine(text.toStdString()));
}

LineEdit::LineEdit(QWidget* parent) : QLineEdit(parent) {
    // The toolkit's own default, and the window's rule: the edit cuts what is typed, pasted
    // or dropped to it.
    setMaxLength(window::kFieldLengthLimit);
}

void LineEdit::pasteFirstLine(bool fromSelection) {
    // Read-only mode stops the user's editing but not a call of insert(), so it is checked here.
    if (isReadOnly()) {
        return;
    }
    const QString clip = QGuiApplication::clipboard()->text(fromSelection ? QClipboard::Selection
                                                                          : QClipboard::Clipboard);
    // As the edit's own paste: an empty clipboard still replaces a selection.
    if (!clip.isEmpty() || hasSelectedText()) {
        // A clip that starts with a line break comes down to empty text, and insert() then just
        // deletes the selection.
        insert(firstLine(clip));
    }
}

bool LineEdit::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        if (!showToolTip(this, *static_cast<QHelpEvent*>(event))) {
            // An ignored help event goes on to the parent, whose own tooltip can then show.
            event->ignore();
        }
        return true;
    }
    return QLineEdit::event(event);
}

void LineEdit::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Paste)) {
        pasteFirstLine(false);
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void LineEdit::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection()) {
        if (!isReadOnly()) {
            // Without this, insert() would replace the selected text instead of adding to it.
            deselect();
            const QString clip = QGuiApplication::clipboard()->text(QClipboard::Selection);
            if (!clip.isEmpty()) {
                insert(firstLine(clip));
            }
        }
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

QMenu* LineEdit::contextMenu() {
    QMenu* menu = createStandardContextMenu();
    // The Paste entry is the one with the paste keys as its shortcut text.
    const QString keys =
        u'\t' + QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
    for (QAction* action : menu->actions()) {
        if (action->text().endsWith(keys)) {
            // Left connected, the toolkit's own paste would run as well and put the text in twice.
            disconnect(action, &QAction::triggered, nullptr, nullptr);
            connect(action, &QAction::triggered, this, [this] { pasteFirstLine(false); });
        }
    }
    return menu;
}

void LineEdit::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = contextMenu();
    // popup() returns at once, so the menu has to delete itself on closing.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

void LineEdit::dropEvent(QDropEvent* event) {
    const QMimeData* data = event->mimeData();
    if (data == nullptr || !data->hasText() || firstLine(data->text()) == data->text()) {
        QLineEdit::dropEvent(event);
        return;
    }
    QMimeData firstLineOnly;
    firstLineOnly.setText(firstLine(data->text()));
    QDropEvent drop(event->position(), event->possibleActions(), &firstLineOnly, event->buttons(),
                    event->modifiers(), event->type());
    QLineEdit::dropEvent(&drop);
    // The drag's source learns the outcome from the original event, so the replacement's result is
    // copied back.
    event->setDropAction(drop.dropAction());
    event->setAccepted(drop.isAccepted());
}

}  // namespace ui
