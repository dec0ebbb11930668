#include "ui/widgets/GroupBox.h"

#include <QPainter>

namespace ui {

GroupBox::GroupBox(QWidget* parent) : QGroupBox(parent) {
    setAutoFillBackground(true);
}

namespace {

// A one-pixel outline just inside `rect`, filled rather than stroked so that at any scale
// each side covers exactly its own pixel row or column.
void outline(QPainter& painter, const QRect& rect, const QColor& colour) {
    painter.fillRect(rect.left(), rect.top(), rect.width(), 1, colour);
    painter.fillRect(rect.left(), rect.bottom(), rect.width(), 1, colour);
    painter.fillRect(rect.left(), rect.top(), 1, rect.height(), colour);
    painter.fillRect(rect.right(), rect.top(), 1, rect.height(), colour);
}

}  // namespace

void GroupBox::paintEvent(QPaintEvent*) {
    // The highlight rectangle, and over it the shadow rectangle one pixel up and to the left:
    // each side shows a shadow line and a highlight line, the highlight outside on the right
    // and at the bottom.
    QPainter painter(this);
    const QRect shadow(0, kFrameTop, width() - 1, height() - kFrameTop - 1);
    outline(painter, shadow.translated(1, 1), palette().color(QPalette::Light));
    outline(painter, shadow, palette().color(QPalette::Dark));
}

}  // namespace ui
