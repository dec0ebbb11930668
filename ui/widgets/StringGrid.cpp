#include "ui/widgets/StringGrid.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QtMath>
#include <algorithm>

#include "runtime/shown_texts.h"

namespace ui {

StringGrid::StringGrid(int colCount, int rowCount, const QList<int>& colWidths, int rowHeight,
                       QWidget* parent)
    : QTableWidget(parent) {
    // The rows and columns come once the headers are hidden: a table with visible headers
    // measures their (bold) texts, loading a typeface nothing here shows.
    horizontalHeader()->hide();
    verticalHeader()->hide();
    setColumnCount(colCount);
    setRowCount(rowCount);
    horizontalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setMinimumSectionSize(1);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    int col = 0;
    for (const int width : colWidths) {
        setColumnWidth(col++, width + 1);
    }
    for (int row = 0; row < rowCount; ++row) {
        setRowHeight(row, rowHeight + 1);
    }
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setWordWrap(false);
    // Tab leaves the table for the next control instead of moving between cells.
    setTabKeyNavigation(false);
    setTextElideMode(Qt::ElideNone);
    setItemDelegate(new GridCellDelegate(this));
    for (int row = 0; row < rowCount; ++row) {
        for (int c = 0; c < colCount; ++c) {
            auto* item = new QTableWidgetItem();
            item->setFlags(isFixed(c, row) ? Qt::ItemIsEnabled
                                           : Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            setItem(row, c, item);
        }
    }
}

QString StringGrid::cellText(int col, int row) const {
    return item(row, col)->text();
}

void StringGrid::setCellText(int col, int row, const QString& text) {
    item(row, col)->setText(text);
    // The fixed row and column are the headings; the toolkit's own header sections, never
    // shown, name the columns and rows to a screen reader, which would otherwise hear numbers.
    if (row == 0) {
        setHorizontalHeaderItem(col, new QTableWidgetItem(text));
    }
    if (col == 0) {
        setVerticalHeaderItem(row, new QTableWidgetItem(text));
    }
}

void StringGrid::setMarkedCell(int col, int row) {
    for (int r = 1; r < rowCount(); ++r) {
        for (int c = 1; c < columnCount(); ++c) {
            if (QTableWidgetItem* cell = item(r, c); cell != nullptr) {
                cell->setData(Qt::BackgroundRole,
                              c == col && r == row ? QVariant(markColor()) : QVariant());
            }
        }
    }
}

const QColor& StringGrid::markColor() {
    static const QColor kMark(0xFF, 0xF0, 0xA0);  // a pale yellow
    return kMark;
}

QString StringGrid::selectionText() const {
    // The bounds of the cells actually selected: a range anchored on a heading cell still
    // spans the fixed row or column, which can never be selected themselves.
    const QModelIndexList selected = selectionModel()->selectedIndexes();
    if (selected.isEmpty()) {
        return {};
    }
    int top = rowCount(), bottom = -1, left = columnCount(), right = -1;
    for (const QModelIndex& index : selected) {
        top = std::min(top, index.row());
        bottom = std::max(bottom, index.row());
        left = std::min(left, index.column());
        right = std::max(right, index.column());
    }
    std::vector<std::vector<std::string>> rows;
    for (int row = top; row <= bottom; ++row) {
        std::vector<std::string>& cells = rows.emplace_back();
        for (int col = left; col <= right; ++col) {
            cells.push_back(item(row, col)->isSelected() ? cellText(col, row).toStdString()
                                                         : std::string());
        }
    }
    return QString::fromStdString(runtime::tabSeparated(rows));
}

void StringGrid::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Copy)) {
        QApplication::clipboard()->setText(selectionText());
        event->accept();
        return;
    }
    QTableWidget::keyPressEvent(event);
}

void StringGrid::mousePressEvent(QMouseEvent* event) {
    // A click on a heading does nothing: it neither selects nor becomes the current cell.
    const QModelIndex at = indexAt(event->position().toPoint());
    if (at.isValid() && isFixed(at.column(), at.row())) {
        event->accept();
        return;
    }
    QTableWidget::mousePressEvent(event);
}

QModelIndex StringGrid::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
    // The toolkit's cursor also enters the headings, and the focus arriving without a current
    // cell takes the first cell of all, the corner: both are held to the body.
    const QModelIndex next = QTableWidget::moveCursor(action, modifiers);
    if (!next.isValid() || rowCount() < 2 || columnCount() < 2) {
        return next;
    }
    return model()->index(std::max(next.row(), 1), std::max(next.column(), 1));
}

int GridCellDelegate::textTop(int cellHeight, int lineHeight) {
    return std::clamp(cellHeight - lineHeight, 0, 2);
}

namespace {

// The table has the focus: a dotted rectangle just inside the current cell, in the cell's text
// colour. The dots are squares of whole device pixels, one device pixel per pixel of the
// layout rounded down (two on a 200 % screen, one on a 150 % one), a dot and a gap in turn,
// so the line looks the same on every side at any density.
void paintFocusDots(QPainter& painter, const QRect& cell, const QColor& colour) {
    const qreal ratio = painter.device()->devicePixelRatioF();
    const int dot = std::max(1, static_cast<int>(ratio));
    const QRectF logical = painter.worldTransform().mapRect(QRectF(cell));
    const int left = qCeil(logical.left() * ratio);
    const int top = qCeil(logical.top() * ratio);
    const int right = qFloor(logical.right() * ratio) - dot;  // the last dot's left edge
    const int bottom = qFloor(logical.bottom() * ratio) - dot;
    painter.save();
    painter.setWorldTransform(QTransform::fromScale(1 / ratio, 1 / ratio));
    for (int x = left; x <= right; x += 2 * dot) {
        painter.fillRect(x, top, dot, dot, colour);
        painter.fillRect(x, bottom, dot, dot, colour);
    }
    for (int y = top + 2 * dot; y < bottom; y += 2 * dot) {
        painter.fillRect(left, y, dot, dot, colour);
        painter.fillRect(right, y, dot, dot, colour);
    }
    painter.restore();
}

}  // namespace

void GridCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const {
    const bool fixed = StringGrid::isFixed(index.column(), index.row());
    const QPalette& palette = option.palette;
    const bool selected = !fixed && (option.state & QStyle::State_Selected);
    QColor background = palette.color(QPalette::Base);
    QColor foreground = palette.color(QPalette::Text);
    if (fixed) {
        background = palette.color(QPalette::Button);
        foreground = palette.color(QPalette::ButtonText);
    } else if (selected) {
        background = palette.color(QPalette::Highlight);
        foreground = palette.color(QPalette::HighlightedText);
    } else if (const QVariant mark = index.data(Qt::BackgroundRole); mark.isValid()) {
        background = mark.value<QColor>();
    }
    painter->save();
    painter->fillRect(option.rect, background);
    painter->setClipRect(option.rect);
    painter->setFont(option.font);
    painter->setPen(foreground);
    const QFontMetrics metrics(option.font);
    const QPoint origin(option.rect.left() + 2,
                        option.rect.top() + textTop(option.rect.height(), metrics.height()));
    painter->drawText(QRect(origin, option.rect.bottomRight()),
                      Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                      index.data(Qt::DisplayRole).toString());
    if (option.state & QStyle::State_HasFocus) {
        paintFocusDots(*painter, option.rect, foreground);
    }
    painter->restore();
}

}  // namespace ui
