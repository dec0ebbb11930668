// The work page as the program builds it, once the window's first frame is painted (or at once
// when it is needed sooner), against the page built with the window: the same controls, texts,
// fonts, states, tab order and pixels, the same error box, and built at once for a click on the
// menu or an accessibility client.
#include <QAccessible>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <memory>

#include "Fakes.h"
#include "ui/Mainmodule.h"
#include "ui/Unit2.h"

namespace {

// Everything a user or a screen reader can tell of a control, one line each, in the order the
// page holds them (a hidden control has no place or size to tell).
QStringList described(const QWidget* page) {
    QStringList lines;
    for (const QWidget* widget : page->findChildren<QWidget*>()) {
        QString text;
        if (const auto* edit = qobject_cast<const QLineEdit*>(widget)) {
            text = edit->text() + (edit->isReadOnly() ? QStringLiteral(" read-only") : QString());
        } else if (const auto* label = qobject_cast<const QLabel*>(widget)) {
            text = label->text();
        } else if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
            text = button->text();
        }
        const QRect box = widget->isVisibleTo(page) ? widget->geometry() : QRect();
        lines << QStringLiteral("%1 %2 [%3] %4,%5 %6x%7 %8%9 %10 %11px%12 tip [%13] desc [%14]")
                         .arg(QString::fromLatin1(widget->metaObject()->className()),
                              widget->objectName(), widget->accessibleName())
                         .arg(box.x())
                         .arg(box.y())
                         .arg(box.width())
                         .arg(box.height())
                         .arg(widget->isVisibleTo(page) ? QStringLiteral("shown")
                                                        : QStringLiteral("hidden"))
                         .arg(widget->isEnabled() ? QString() : QStringLiteral(" disabled"))
                         .arg(QFontInfo(widget->font()).family())
                         .arg(widget->font().pixelSize())
                         .arg(widget->font().bold() ? QStringLiteral(" bold") : QString())
                         .arg(widget->toolTip(), widget->accessibleDescription()) +
                     QStringLiteral(" «") + text + QStringLiteral("»");
    }
    return lines;
}

// The controls that Tab visits in `window`, from `first` on, once round.
QStringList tabOrder(QWidget* window, QWidget* first) {
    QStringList names;
    QWidget* widget = first;
    do {
        if (widget->window() == window && widget->focusPolicy() & Qt::TabFocus) {
            names << widget->objectName() + u'/' + widget->accessibleName();
        }
        widget = widget->nextInFocusChain();
    } while (widget != first);
    return names;
}

}  // namespace

class WorkPageTest : public QObject {
    Q_OBJECT
  private slots:
    void init() {
        for (const TForm1::WorkPage when :
             {TForm1::WorkPage::Now, TForm1::WorkPage::AfterFirstFrame}) {
            forms_.push_back(made(when));
        }
        QVERIFY(forms_[1]->GroupBox2 == nullptr);  // not before the first frame
        for (const auto& form : forms_) {
            form->show();
            QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        }
    }
    void cleanup() {
        forms_.clear();
        notices_.clear();
        box_.boxes.clear();
    }

    void builtAfterTheFirstFrameAsWithTheWindow() {
        TForm1& now = *forms_[0];
        TForm1& later = *forms_[1];
        QVERIFY(now.GroupBox2 != nullptr);
        QTRY_VERIFY(later.GroupBox2 != nullptr);  // with no click: by the loop, after the frame
        QVERIFY(!later.GroupBox2->isVisible());
        QCOMPARE(later.grab().toImage(), now.grab().toImage());

        // The student's first click on the menu entry.
        for (TForm1* form : {&now, &later}) {
            QTest::mouseClick(form->Label2, Qt::LeftButton);
            QVERIFY(form->GroupBox2 != nullptr && form->GroupBox2->isVisible());
            QVERIFY(!form->GroupBox1->isVisible());
        }
        QCOMPARE(described(later.GroupBox2), described(now.GroupBox2));
        QCOMPARE(tabOrder(&later, later.Button1), tabOrder(&now, now.Button1));
        QCOMPARE(later.grab().toImage(), now.grab().toImage());
        const QWidget* built = later.GroupBox2;
        later.Label2Click();  // built once only
        QCOMPARE(later.GroupBox2, built);
        QCOMPARE(later.findChildren<QGroupBox*>().size(), now.findChildren<QGroupBox*>().size());

        // A failure in the page's spin control goes to the window's error box, given before
        // the page was built.
        QTest::mouseClick(later.Button2, Qt::LeftButton);
        later.Edit1->setText(QStringLiteral("2x"));
        later.CSpinEdit1->lineEdit()->setFocus();
        QTest::keyClick(later.CSpinEdit1->lineEdit(), Qt::Key_Up);
        QCOMPARE(box_.boxes.size(), size_t(1));
        QCOMPARE(box_.boxes[0].text, QStringLiteral("'2x' is not a valid integer value."));
    }

    // Needed before the first frame: a click on the menu builds the page at once.
    void builtForAnEarlyClick() {
        const std::unique_ptr<TForm1> early = made(TForm1::WorkPage::AfterFirstFrame);
        early->Label2Click();
        QVERIFY(early->GroupBox2 != nullptr && early->GroupBox2->isVisibleTo(early.get()));
        QVERIFY(!early->GroupBox1->isVisibleTo(early.get()));
    }

    // A screen reader sees every control of a window, shown or not: the page is there as soon
    // as accessibility is active.
    void builtForAnAccessibilityClient() {
        const std::unique_ptr<TForm1> early = made(TForm1::WorkPage::AfterFirstFrame);
        QVERIFY(early->GroupBox2 == nullptr);
        QAccessible::setActive(true);
        const bool built = early->GroupBox2 != nullptr;
        QAccessible::setActive(false);
        QVERIFY(built);
        QCoreApplication::processEvents();  // as before the client's first question
        QVERIFY(!early->GroupBox2->isVisibleTo(early.get()));
        QCOMPARE(described(early->GroupBox2), described(forms_[0]->GroupBox2));
    }

  private:
    // A window as the program makes it: the notice owned by the window, then the error box.
    std::unique_ptr<TForm1> made(TForm1::WorkPage when) {
        auto form = std::make_unique<TForm1>(nullptr, when);
        notices_.push_back(new TForm2(form.get()));
        form->setNoticeWindow(notices_.back());
        form->setErrorBox(box_);
        return form;
    }

    RecordingErrorBox box_;
    std::vector<std::unique_ptr<TForm1>> forms_;
    std::vector<TForm2*> notices_;  // owned by their windows
};

QTEST_MAIN(WorkPageTest)
#include "work_page_test.moc"
