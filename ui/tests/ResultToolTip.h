#pragma once
// The result field's tooltip as the student meets it, pointed at the field's right end, near
// the window's edge: the program's sans (carried as "Lab26 Sans"), dark text, wholly inside
// the window. Shared by the tests under a real window manager and under Wine.
#include <QApplication>
#include <QFontInfo>
#include <QHelpEvent>
#include <QTest>
#include <algorithm>

#include "ui/Mainmodule.h"
#include "ui/widgets/LabeledEdit.h"

inline QWidget* shownToolTip() {
    const QWidgetList windows = QApplication::topLevelWidgets();
    const auto tip = std::find_if(windows.begin(), windows.end(), [](const QWidget* window) {
        return window->inherits("QTipLabel") && window->isVisible();
    });
    return tip != windows.end() ? *tip : nullptr;
}

// Call with the main window shown; check QTest::currentTestFailed() after it. The tip is
// shown at once and read at once: it hides itself at the next change of the focus or the
// active window, so those are waited for first.
inline void checkResultToolTip(TForm1& form, int timeoutMs) {
    QVERIFY(QTest::qWaitForWindowActive(&form, timeoutMs));
    form.Label2Click();
    ui::LabeledEdit* field = form.LabeledEdit2;
    const QPoint at(field->width() - 2, field->height() / 2);
    QHelpEvent hover(QEvent::ToolTip, at, field->mapToGlobal(at));
    QApplication::sendEvent(field, &hover);
    QWidget* tip = shownToolTip();
    QVERIFY(tip != nullptr);
    QCOMPARE(QFontInfo(tip->font()).family(), QStringLiteral("Lab26 Sans"));
    const QRect window(form.mapToGlobal(QPoint(0, 0)), form.size());
    QVERIFY2(window.contains(tip->geometry()),
             qPrintable(QStringLiteral("tip at %1,%2 %3x%4, window at %5,%6 %7x%8")
                            .arg(tip->x())
                            .arg(tip->y())
                            .arg(tip->width())
                            .arg(tip->height())
                            .arg(window.x())
                            .arg(window.y())
                            .arg(window.width())
                            .arg(window.height())));
    // The letters' darkest pixels: near black, not the pale grey of the desktop's colours.
    const QImage drawn = tip->grab().toImage();
    int darkest = 255;
    for (int y = 0; y < drawn.height(); ++y) {
        for (int x = 0; x < drawn.width(); ++x) {
            darkest = std::min(darkest, drawn.pixelColor(x, y).lightness());
        }
    }
    QVERIFY2(darkest < 64, qPrintable(QString::number(darkest)));
}
