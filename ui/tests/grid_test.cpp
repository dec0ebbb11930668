// The measurement table as the student meets it: fixed headings, no editing, a range of cells
// selected with the mouse and copied with Ctrl+C.
#include <QClipboard>
#include <QGuiApplication>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include "ui/widgets/StringGrid.h"

namespace {

// The smallest rectangle within `area` holding every pixel of `image` that is not `base`.
QRect inkWithin(const QImage& image, const QRect& area, const QColor& base) {
    QRect ink;
    for (int y = area.top(); y < area.bottom(); ++y) {
        for (int x = area.left(); x < area.right(); ++x) {
            if (image.pixelColor(x, y) != base) {
                ink |= QRect(x, y, 1, 1);
            }
        }
    }
    return ink;
}

}  // namespace

class GridTest : public QObject {
    Q_OBJECT
  private slots:
    void init() {
        grid_ = new ui::StringGrid(4, 11, {40, 50, 48, 45}, 15, nullptr);
        grid_->resize(193, 185);
        for (int row = 0; row < 11; ++row) {
            for (int col = 0; col < 4; ++col) {
                grid_->setCellText(col, row, QStringLiteral("%1:%2").arg(col).arg(row));
            }
        }
        grid_->show();
        QVERIFY(QTest::qWaitForWindowExposed(grid_));
    }
    void cleanup() {
        delete grid_;
        grid_ = nullptr;
    }

    void everyCellInViewWithoutScrollBars() {
        const QRect viewport = grid_->viewport()->rect();
        for (int col = 0; col < 4; ++col) {
            for (int row = 0; row < 11; ++row) {
                const QRect cell = grid_->visualRect(grid_->model()->index(row, col));
                QVERIFY2(viewport.contains(cell),
                         qPrintable(QStringLiteral("%1,%2").arg(col).arg(row)));
            }
        }
        QVERIFY(!grid_->horizontalScrollBar()->isVisible());
        QVERIFY(!grid_->verticalScrollBar()->isVisible());
    }

    void dragSelectsARangeAndCtrlCCopiesIt() {
        QGuiApplication::clipboard()->clear();
        const auto centre = [this](int col, int row) {
            return grid_->visualRect(grid_->model()->index(row, col)).center();
        };
        QTest::mousePress(grid_->viewport(), Qt::LeftButton, {}, centre(1, 2));
        QTest::mouseMove(grid_->viewport(), centre(2, 4));
        QTest::mouseRelease(grid_->viewport(), Qt::LeftButton, {}, centre(2, 4));
        QTest::keyClick(grid_, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(),
                 QStringLiteral("1:2\t2:2\n1:3\t2:3\n1:4\t2:4"));
    }

    void rangeAnchoredOnAHeadingCopiesOnlyTheSelectedCells() {
        // A shift-click from an anchor on the corner (0,0) spans the fixed row and column,
        // which stay unselected and must not appear as blank columns or lines in the copy. (The
        // student can no longer put the anchor there, see currentCellIsABodyCell; the program
        // can.)
        grid_->setCurrentCell(0, 0, QItemSelectionModel::NoUpdate);
        const QPoint target = grid_->visualRect(grid_->model()->index(4, 1)).center();
        QTest::mouseClick(grid_->viewport(), Qt::LeftButton, Qt::ShiftModifier, target);
        QCOMPARE(grid_->selectionText(), QStringLiteral("1:1\n1:2\n1:3\n1:4"));
    }

    void headingsCannotBeSelected_data() {
        QTest::addColumn<int>("col");
        QTest::addColumn<int>("row");
        QTest::newRow("heading row") << 2 << 0;
        QTest::newRow("ring numbers") << 0 << 5;
        QTest::newRow("corner") << 0 << 0;
    }
    void headingsCannotBeSelected() {
        QFETCH(int, col);
        QFETCH(int, row);
        const QPoint at = grid_->visualRect(grid_->model()->index(row, col)).center();
        QTest::mouseClick(grid_->viewport(), Qt::LeftButton, {}, at);
        QVERIFY(grid_->selectedItems().isEmpty());
        QVERIFY(grid_->selectionText().isEmpty());
    }

    // The current cell is a body cell, however the focus arrives or the cursor moves: Tab
    // bringing the focus into a table without a current cell, the cursor keys pushing against
    // the headings, a click on a heading.
    void currentCellIsABodyCell() {
        QWidget page;
        auto* before = new QPushButton(QStringLiteral("before"), &page);
        auto* grid = new ui::StringGrid(4, 11, {40, 50, 48, 45}, 15, &page);
        grid->setGeometry(0, 30, 193, 185);
        page.resize(200, 220);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        before->setFocus();
        QTest::keyClick(before, Qt::Key_Tab);
        QVERIFY(grid->hasFocus());
        const auto current = [grid] { return QPoint(grid->currentColumn(), grid->currentRow()); };
        QCOMPARE(current(), QPoint(1, 1));
        for (const int key : {Qt::Key_Up, Qt::Key_Left, Qt::Key_Home, Qt::Key_PageUp}) {
            QTest::keyClick(grid, static_cast<Qt::Key>(key));
            QCOMPARE(current(), QPoint(1, 1));
        }
        QTest::keyClick(grid, Qt::Key_Home, Qt::ControlModifier);
        QCOMPARE(current(), QPoint(1, 1));
        QTest::keyClick(grid, Qt::Key_Down);
        QTest::keyClick(grid, Qt::Key_Right);
        QCOMPARE(current(), QPoint(2, 2));
        for (const QPoint heading : {QPoint(0, 5), QPoint(3, 0), QPoint(0, 0)}) {
            const QModelIndex at = grid->model()->index(heading.y(), heading.x());
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(at).center());
            QCOMPARE(current(), QPoint(2, 2));
        }
    }

    void cellsAreNotEditable() {
        const QPoint at = grid_->visualRect(grid_->model()->index(3, 1)).center();
        QTest::mouseDClick(grid_->viewport(), Qt::LeftButton, {}, at);
        QTest::keyClicks(grid_, "9");
        QTest::keyClick(grid_, Qt::Key_F2);
        QTest::keyClicks(grid_, "9");
        QCOMPARE(grid_->cellText(1, 3), QStringLiteral("1:3"));
    }

    // The cell's text starts 2 pixels in from the cell's left edge, and its line 2 pixels
    // below the cell's top when the line leaves room for that.
    void textDrawnTwoPixelsIn() {
        QFont font = grid_->font();
        font.setPixelSize(9);
        grid_->setFont(font);
        QVERIFY(QFontMetrics(font).height() + 2 <= grid_->rowHeight(1) - 1);
        grid_->setCellText(1, 1, QStringLiteral("|"));
        grid_->clearSelection();
        grid_->clearFocus();  // no focus rectangle in the cell
        const QImage image = grid_->viewport()->grab().toImage();
        const QRect cell = grid_->visualRect(grid_->model()->index(1, 1));
        const QColor base = grid_->palette().color(QPalette::Base);
        const QRect ink = inkWithin(image, cell, base);
        QVERIFY2(ink.left() - cell.left() >= 2 && ink.left() - cell.left() <= 3,
                 qPrintable(QString::number(ink.left() - cell.left())));
        // Where "|" starts below the top of its own line, in that font.
        QImage alone(40, 40, QImage::Format_RGB32);
        alone.fill(base);
        {
            QPainter painter(&alone);
            painter.setFont(font);
            painter.setPen(Qt::black);
            painter.drawText(QRect(0, 0, 40, 40), Qt::AlignLeft | Qt::AlignTop,
                             QStringLiteral("|"));
        }
        const int glyphTop = inkWithin(alone, alone.rect(), base).top();
        QCOMPARE(ink.top() - cell.top(), 2 + glyphTop);
    }

    // While the table has the focus its current cell is marked, a heading as well as a body
    // cell; without the focus nothing marks it.
    void focusShownOnTheCurrentCell_data() {
        QTest::addColumn<int>("col");
        QTest::addColumn<int>("row");
        QTest::newRow("a reading") << 2 << 7;
        QTest::newRow("a heading") << 0 << 0;
    }
    void focusShownOnTheCurrentCell() {
        QFETCH(int, col);
        QFETCH(int, row);
        grid_->setCurrentCell(row, col, QItemSelectionModel::NoUpdate);
        const QRect cell = grid_->visualRect(grid_->model()->index(row, col));
        const QColor ink = grid_->palette().color(
            ui::StringGrid::isFixed(col, row) ? QPalette::ButtonText : QPalette::Text);
        // The cell's top row and left column, where no text reaches.
        const auto inkOnTheEdges = [&] {
            const QImage image = grid_->viewport()->grab().toImage();
            int inked = 0;
            for (int x = cell.left(); x <= cell.right(); ++x) {
                inked += image.pixelColor(x, cell.top()) == ink ? 1 : 0;
            }
            for (int y = cell.top() + 1; y <= cell.bottom(); ++y) {
                inked += image.pixelColor(cell.left(), y) == ink ? 1 : 0;
            }
            return inked;
        };
        grid_->setFocus(Qt::TabFocusReason);
        QVERIFY(grid_->hasFocus());
        const int focused = inkOnTheEdges();
        QVERIFY2(focused >= (cell.width() + cell.height()) / 2 - 2,
                 qPrintable(QString::number(focused)));
        grid_->clearFocus();
        QCOMPARE(inkOnTheEdges(), 0);
    }

  private:
    ui::StringGrid* grid_ = nullptr;
};

QTEST_MAIN(GridTest)

#include "grid_test.moc"
