#pragma once

#include <QStyledItemDelegate>
#include <QTableWidget>
#include <initializer_list>

namespace ui {

// The measurement table: a grid of text cells whose first row and first column are fixed
// headings on the button face. Cells are not editable; a range of body cells can be selected
// and Ctrl+C copies it as tab-separated lines. The current cell is a body cell: the focus
// arriving, the cursor keys and clicks never make a heading current.
class StringGrid : public QTableWidget {
    Q_OBJECT
  public:
    // `colWidths` and `rowHeight` are the cells' inner sizes; each cell also has a one-pixel
    // grid line on its right and bottom.
    StringGrid(int colCount, int rowCount, const QList<int>& colWidths, int rowHeight,
               QWidget* parent);

    QString cellText(int col, int row) const;
    void setCellText(int col, int row, const QString& text);
    static bool isFixed(int col, int row) { return col == 0 || row == 0; }

    // The selected cells as text: cells separated by tabs, rows by newlines.
    QString selectionText() const;

    // Practice mode marks the body cell the next reading goes into with a background of its
    // own; (0, 0) marks none. Nothing is marked otherwise.
    void setMarkedCell(int col, int row);
    static const QColor& markColor();

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
};

// Draws a cell's text left-aligned 2 pixels in from the cell's left and top edges, clipped to
// the cell, and the fixed cells on the button face; while the table has the focus, a dotted
// rectangle marks its current cell.
class GridCellDelegate : public QStyledItemDelegate {
    Q_OBJECT
  public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

    // The top offset of a cell's text: 2 pixels, less when the font's line would not fit the
    // cell otherwise.
    static int textTop(int cellHeight, int lineHeight);
};

}  // namespace ui
