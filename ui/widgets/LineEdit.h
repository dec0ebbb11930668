#pragma once

#include <QLineEdit>

class QMenu;

namespace ui {

// The text up to its first line break (a carriage return or a line feed).
QString firstLine(const QString& text);

// A one-line edit that takes only the first line of a pasted or dropped text, as every field of
// the window does (window/field_rules.h): a line break never gets into the field.
// Every way of pasting goes through it: the paste keys, the context menu, the middle button's
// selection, a drop. Its tooltip is the program's own (ToolTip.h).
class LineEdit : public QLineEdit {
    Q_OBJECT
  public:
    explicit LineEdit(QWidget* parent);

    // The edit's context menu, its Paste entry pasting the first line; the caller owns it.
    QMenu* contextMenu();

  protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dropEvent(QDropEvent* event) override;

  private:
    void pasteFirstLine(bool fromSelection);
};

}  // namespace ui
