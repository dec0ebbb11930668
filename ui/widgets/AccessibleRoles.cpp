#include "ui/widgets/AccessibleRoles.h"

#include <QAccessibleWidget>
#include <QFrame>

namespace ui {

namespace {

QAccessibleInterface* roleFor(const QString& className, QObject* object) {
    if (!object->isWidgetType()) {
        return nullptr;
    }
    auto* widget = static_cast<QWidget*>(object);
    QAccessible::Role role;
    if (className == QLatin1String("TForm1")) {
        role = QAccessible::Window;
    } else if (className == QLatin1String("TForm2")) {
        role = QAccessible::AlertMessage;
    } else if (className == QLatin1String("ui::Picture") ||
               className == QLatin1String("ui::PaintBox")) {
        role = QAccessible::Graphic;
    } else if (className == QLatin1String("ui::CSpinEdit")) {
        role = QAccessible::SpinBox;  // its edit box and the two arrows inside
    } else if (className == QLatin1String("QFrame")) {
        // Only a frame itself: the toolkit's own kinds of frame (labels, tables) are asked
        // for by their own class name first.
        role = QAccessible::Grouping;
    } else {
        return nullptr;
    }
    return new QAccessibleWidget(widget, role);
}

}  // namespace

void installAccessibleRoles() {
    static const bool kInstalled = [] {
        QAccessible::installFactory(roleFor);
        return true;
    }();
    (void)kInstalled;
}

}  // namespace ui
