// The hundredths spin control as the student works it: arrows, keys, typing, leaving the box,
// and the program setting its value. The change notification here reads the value as the
// micrometer's handler does, so a text that is not an integer shows its nested reset.
#include <QAccessible>
#include <QLineEdit>
#include <QProxyStyle>
#include <QTest>
#include <functional>

#include "Fakes.h"
#include "runtime/error.h"
#include "ui/widgets/CSpinEdit.h"

using SpinAction = std::function<void(ui::CSpinEdit&)>;
Q_DECLARE_METATYPE(SpinAction)

namespace {

void clickArrow(QToolButton* arrow) {
    QTest::mouseClick(arrow, Qt::LeftButton);
}

void retype(ui::CSpinEdit& spin, const QString& text) {
    QTest::keyClick(spin.lineEdit(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(spin.lineEdit(), text);
}

void assistiveReplace(ui::CSpinEdit& spin, const QString& text) {
    QAccessibleInterface* box = QAccessible::queryAccessibleInterface(spin.lineEdit());
    box->editableTextInterface()->replaceText(0, box->textInterface()->characterCount(), text);
}

void leave(ui::CSpinEdit& spin) {
    QTest::keyClick(spin.lineEdit(), Qt::Key_Tab);
}

// A style whose frames are 5 pixels wide.
class WideFrameStyle final : public QProxyStyle {
  public:
    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override {
        return metric == PM_DefaultFrameWidth ? 5
                                              : QProxyStyle::pixelMetric(metric, option, widget);
    }
};

}  // namespace

class SpinEditTest : public QObject {
    Q_OBJECT
  private slots:
    void init() {
        host_ = new QWidget;
        host_->resize(200, 80);
        spin_ = new ui::CSpinEdit(-1, 100, 15, host_);
        spin_->setGeometry(10, 10, 49, 30);
        other_ = new QLineEdit(host_);
        other_->setGeometry(80, 10, 60, 30);
        notified_.clear();
        spin_->model().onChange = [this] { notified_ << spin_->model().value(); };
        host_->show();
        QVERIFY(QTest::qWaitForWindowExposed(host_));
        host_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(host_));
        spin_->lineEdit()->setFocus();
        QVERIFY(spin_->lineEdit()->hasFocus());
    }
    void cleanup() {
        delete host_;
        host_ = nullptr;
    }

    void behaviour_data() {
        QTest::addColumn<int>("start");
        QTest::addColumn<SpinAction>("action");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<int>>("notified");

        QTest::newRow("up arrow click steps once")
            << 15 << SpinAction([](ui::CSpinEdit& s) { clickArrow(s.upButton()); }) << "16"
            << QList<int>{16};
        QTest::newRow("down arrow click steps once")
            << 15 << SpinAction([](ui::CSpinEdit& s) { clickArrow(s.downButton()); }) << "14"
            << QList<int>{14};
        QTest::newRow("up key") << 15 << SpinAction([](ui::CSpinEdit& s) {
            QTest::keyClick(s.lineEdit(), Qt::Key_Up);
        }) << "16" << QList<int>{16};
        QTest::newRow("down key") << 0 << SpinAction([](ui::CSpinEdit& s) {
            QTest::keyClick(s.lineEdit(), Qt::Key_Down);
        }) << "-1" << QList<int>{-1};
        QTest::newRow("up arrow at the maximum does nothing")
            << 100 << SpinAction([](ui::CSpinEdit& s) { clickArrow(s.upButton()); }) << "100"
            << QList<int>{};
        QTest::newRow("down key at the minimum does nothing")
            << -1
            << SpinAction([](ui::CSpinEdit& s) { QTest::keyClick(s.lineEdit(), Qt::Key_Down); })
            << "-1" << QList<int>{};
        QTest::newRow("typing notifies every edit, unclamped")
            << 15 << SpinAction([](ui::CSpinEdit& s) { retype(s, "150"); }) << "150"
            << QList<int>{1, 15, 150};
        QTest::newRow("leaving the box clamps a typed 150")
            << 15 << SpinAction([](ui::CSpinEdit& s) {
                   retype(s, "150");
                   leave(s);
               })
            << "100" << QList<int>{1, 15, 150, 100};
        QTest::newRow("leaving with a value in range changes nothing")
            << 15 << SpinAction([](ui::CSpinEdit& s) {
                   retype(s, "42");
                   leave(s);
               })
            << "42" << QList<int>{4, 42};
        QTest::newRow("arrow after typing 150 steps from it, clamped")
            << 15 << SpinAction([](ui::CSpinEdit& s) {
                   retype(s, "150");
                   clickArrow(s.downButton());
               })
            << "100" << QList<int>{1, 15, 150, 100};
        // The edit notifies with an empty text; reading it resets it to the minimum, which
        // notifies once more inside the read.
        QTest::newRow("deleting the text resets it to the minimum, nested")
            << 15 << SpinAction([](ui::CSpinEdit& s) {
                   QTest::keyClick(s.lineEdit(), Qt::Key_A, Qt::ControlModifier);
                   QTest::keyClick(s.lineEdit(), Qt::Key_Backspace);
               })
            << "-1" << QList<int>{-1, -1};
        QTest::newRow("letters are not taken")
            << 15 << SpinAction([](ui::CSpinEdit& s) { retype(s, "ab"); }) << "15" << QList<int>{};
        // What a screen reader does through the accessibility interface: it sets the text
        // without typing it, which is an edit all the same.
        QTest::newRow("text set by an assistive tool notifies once, unclamped")
            << 15 << SpinAction([](ui::CSpinEdit& s) { assistiveReplace(s, "150"); }) << "150"
            << QList<int>{150};
        QTest::newRow("an assistive tool's letters reset the text to the minimum, nested")
            << 15 << SpinAction([](ui::CSpinEdit& s) { assistiveReplace(s, "ab"); }) << "-1"
            << QList<int>{-1, -1};
        QTest::newRow("an assistive tool's value goes through the box's filter")
            << 15 << SpinAction([](ui::CSpinEdit& s) {
                   QAccessible::queryAccessibleInterface(s.lineEdit())
                       ->setText(QAccessible::Value, QStringLiteral("42"));
               })
            << "42" << QList<int>{42};
        QTest::newRow("program set to the shown value does not notify")
            << 15 << SpinAction([](ui::CSpinEdit& s) { s.model().setValue(15); }) << "15"
            << QList<int>{};
        QTest::newRow("program set to a new value notifies once")
            << 15 << SpinAction([](ui::CSpinEdit& s) { s.model().setValue(20); }) << "20"
            << QList<int>{20};
        QTest::newRow("program set shows the value clamped")
            << 15 << SpinAction([](ui::CSpinEdit& s) { s.model().setValue(250); }) << "100"
            << QList<int>{100};
    }
    void behaviour() {
        QFETCH(int, start);
        QFETCH(SpinAction, action);
        QFETCH(QString, text);
        QFETCH(QList<int>, notified);
        if (start != 15) {
            spin_->model().setValue(start);
            notified_.clear();
        }
        action(*spin_);
        QCOMPARE(notified_, notified);
        QCOMPARE(QString::fromStdString(spin_->model().text()), text);
        QCOMPARE(spin_->lineEdit()->text(), text);
    }

    // Held down, an arrow waits 400 ms, then steps every 100 ms; the release steps once more.
    void holdingAnArrowRepeats() {
        QTest::mousePress(spin_->upButton(), Qt::LeftButton);
        QTest::qWait(250);
        QCOMPARE(notified_.size(), 0);
        QTest::qWait(450);  // 700 ms held: repeats at 400, 500, 600 and perhaps 700
        QTest::mouseRelease(spin_->upButton(), Qt::LeftButton);
        QVERIFY2(notified_.size() >= 4 && notified_.size() <= 6,
                 qPrintable(QStringLiteral("%1 steps").arg(notified_.size())));
        QCOMPARE(notified_.back(), 15 + int(notified_.size()));
        QCOMPARE(spin_->lineEdit()->text(), QString::number(15 + notified_.size()));
    }

    // The box and the arrows sit inside the one frame, whose width is the style's: a change of
    // style lays them out again (the desktop may change it while the program runs).
    void styleChangeLaysTheControlOutAgain() {
        WideFrameStyle wide;
        spin_->setStyle(&wide);
        const QRect inner = spin_->rect().adjusted(5, 5, -5, -5);
        QCOMPARE(spin_->lineEdit()->geometry().topLeft(), inner.topLeft());
        QCOMPARE(spin_->upButton()->geometry().right(), inner.right());
        QCOMPARE(spin_->downButton()->geometry().bottom(), inner.bottom());
        spin_->setStyle(nullptr);
    }

    void clickingAnArrowFocusesTheBox() {
        other_->setFocus();
        clickArrow(spin_->upButton());
        QVERIFY(spin_->lineEdit()->hasFocus());
        QCOMPARE(notified_, QList<int>{16});
    }

    void disabledAsAWhole() {
        spin_->setEnabled(false);
        QVERIFY(!spin_->lineEdit()->isEnabled());
        QVERIFY(!spin_->upButton()->isEnabled());
        clickArrow(spin_->upButton());
        QTest::keyClick(spin_->lineEdit(), Qt::Key_Up);
        QCOMPARE(notified_, QList<int>{});
    }

    // A failing notification raised by an arrow shows one box, and the text stays changed.
    void failureInTheNotificationShowsOneBox() {
        RecordingErrorBox box;
        spin_->setErrorBox(box);
        spin_->model().onChange = [] {
            throw runtime::Error("'abc' is not a valid integer value");
        };
        clickArrow(spin_->upButton());
        QCOMPARE(box.boxes.size(), size_t(1));
        QCOMPARE(box.boxes[0].text, QStringLiteral("'abc' is not a valid integer value."));
        QCOMPARE(spin_->lineEdit()->text(), QStringLiteral("16"));
    }

    // A held arrow whose step fails lets go: one box, not one per repeat, and no step on the
    // release that follows.
    void heldArrowStopsAtTheFirstFailure() {
        RecordingErrorBox box;
        spin_->setErrorBox(box);
        int steps = 0;
        spin_->model().onChange = [&steps] {
            ++steps;
            throw runtime::Error("Floating point overflow");
        };
        QTest::mousePress(spin_->upButton(), Qt::LeftButton);
        QTest::qWait(800);
        QTest::mouseRelease(spin_->upButton(), Qt::LeftButton);
        QCOMPARE(steps, 1);
        QCOMPARE(box.boxes.size(), size_t(1));
        QCOMPARE(spin_->lineEdit()->text(), QStringLiteral("16"));
        // The arrow works again with the next press.
        clickArrow(spin_->upButton());
        QCOMPARE(steps, 2);
    }

  private:
    QWidget* host_ = nullptr;
    ui::CSpinEdit* spin_ = nullptr;
    QLineEdit* other_ = nullptr;
    QList<int> notified_;
};

QTEST_MAIN(SpinEditTest)

#include "spin_edit_test.moc"
