#include "ui/widgets/ToolTip.h"

#include <QApplication>
#include <QHelpEvent>
#include <QToolTip>
#include <QWidget>
#include <algorithm>

#include "ui/Fonts.h"

namespace ui {

namespace {

// The toolkit's tooltip window, while it is shown.
QWidget* shownTip() {
    const QWidgetList windows = QApplication::topLevelWidgets();
    const auto tip = std::find_if(windows.begin(), windows.end(), [](const QWidget* window) {
        return window->inherits("QTipLabel") && window->isVisible();
    });
    return tip != windows.end() ? *tip : nullptr;
}

}  // namespace

bool showToolTip(QWidget* widget, const QHelpEvent& event) {
    const QString text = widget->toolTip();
    if (text.isEmpty()) {
        QToolTip::hideText();
        return false;
    }
    // Set on every showing: the toolkit puts the desktop's back whenever the desktop's theme
    // changes.
    QToolTip::setFont(sansFont(11));
    QPalette palette = QToolTip::palette();
    palette.setColor(QPalette::ToolTipBase, QColor(0xff, 0xff, 0xe1));
    palette.setColor(QPalette::ToolTipText, Qt::black);
    QToolTip::setPalette(palette);
    QToolTip::showText(event.globalPos(), text, widget, widget->rect());
    if (QWidget* tip = shownTip()) {
        // Windows' style, polishing the tip as it is first shown, gives it the text colour of
        // the desktop's tooltip theme (under Wine a pale grey): set ours again after it.
        tip->setPalette(palette);
        const QWidget* window = widget->window();
        const QRect inside(window->mapToGlobal(QPoint(0, 0)), window->size());
        QRect placed = tip->geometry();
        placed.moveLeft(std::clamp(placed.left(), inside.left(),
                                   std::max(inside.left(), inside.right() + 1 - placed.width())));
        placed.moveTop(std::clamp(placed.top(), inside.top(),
                                  std::max(inside.top(), inside.bottom() + 1 - placed.height())));
        tip->move(placed.topLeft());
    }
    return true;
}

}  // namespace ui
