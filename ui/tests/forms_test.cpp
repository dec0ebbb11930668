// The windows as their stored layouts (forms/*.json) describe them: every control where the
// layout puts it, with its name, font, role, start state and tab order.
#include <QAccessible>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <span>

#include "forms/Mainmodule.h"
#include "forms/Unit2.h"
#include "ui/Mainmodule.h"
#include "ui/Unit2.h"
#include "ui/widgets/CSpinEdit.h"

namespace {

// The length is passed along, so the view needs no terminating null. The cast is there because Qt
// counts sizes in a signed type.
QString utf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Maps a layout role to the one Qt should report. Some roles share an answer: Text and Status both
// give StaticText, Region and Group both give Grouping, so a mix-up within such a pair does not
// show in these tests.
QAccessible::Role accessibleRole(forms::Role role) {
    switch (role) {
        case forms::Role::Window:
            return QAccessible::Window;
        case forms::Role::AlertDialog:
            return QAccessible::AlertMessage;
        case forms::Role::Text:
        case forms::Role::Status:
            return QAccessible::StaticText;
        case forms::Role::Img:
            return QAccessible::Graphic;
        case forms::Role::Region:
        case forms::Role::Group:
            return QAccessible::Grouping;
        case forms::Role::Grid:
            return QAccessible::Table;
        case forms::Role::Button:
            return QAccessible::Button;
        case forms::Role::ToggleButton:
            return QAccessible::CheckBox;  // Qt's role for a checkable button
        case forms::Role::SpinButton:
            return QAccessible::SpinBox;
        case forms::Role::TextBox:
            return QAccessible::EditableText;
    }
    // Reached only by a value that no case names. The switch has no default, so a compiler that
    // warns about unhandled enumerators can point out a newly added role.
    return QAccessible::NoRole;
}

// Greek alone selects the serif family; any other face counts as sans.
QString family(forms::Face face) {
    return face == forms::Face::Greek ? QStringLiteral("Lab26 Serif")
                                      : QStringLiteral("Lab26 Sans");
}

// The text a control shows, where it shows one.
QString shownText(QWidget* widget) {
    if (auto* label = qobject_cast<QLabel*>(widget)) {
        return label->text();
    }
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        return button->text();
    }
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        return edit->text();
    }
    if (auto* spin = qobject_cast<ui::CSpinEdit*>(widget)) {
        return spin->lineEdit()->text();
    }
    // Any other widget counts as showing no text, so the layout's text for it must be empty too.
    return QString();
}

}  // namespace

// Compares live windows with the layout tables they are described by. The control test makes one
// data row per table entry, and each row gets a new pair of windows.
class FormsTest : public QObject {
    Q_OBJECT
  private slots:
    // Runs before each test and each data row, so practice mode started or a page opened in one
    // does not carry over to the next.
    void init() {
        form_ = new TForm1;
        notice_ = new TForm2(form_);
    }
    // Only the form is deleted: the notice was constructed with it as parent, and a Qt parent
    // deletes its children.
    void cleanup() { delete form_; }

    void controlsStandWhereTheLayoutPutsThem_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<const forms::Control*>("control");
        for (const forms::Control* control : forms::Form1::kControls) {
            // The row name is read as a C string, so the names in the layout tables must be
            // null-terminated.
            QTest::newRow(control->name.data()) << QStringLiteral("Form1") << control;
        }
        for (const forms::Control* control : forms::Form2::kControls) {
            // The prefix tells these rows from a Form1 control of the same name.
            QTest::addRow("Form2.%s", control->name.data()) << QStringLiteral("Form2") << control;
        }
    }
    void controlsStandWhereTheLayoutPutsThem() {
        QFETCH(QString, window);
        QFETCH(const forms::Control*, control);
        // The cast gives both branches a common type; the two form classes do not convert to each
        // other.
        QWidget* top = window == QLatin1String("Form1") ? static_cast<QWidget*>(form_) : notice_;
        // Practice mode's controls are made in that mode alone.
        QCOMPARE(top->findChild<QWidget*>(utf8(control->name)) == nullptr, control->practice);
        if (control->practice) {
            form_->startPractice();
        }
        // Looked up afresh, because a practice control exists only after the call above.
        auto* widget = top->findChild<QWidget*>(utf8(control->name));
        QVERIFY(widget != nullptr);
        // The geometry below is relative to the parent, so the same numbers under another parent
        // would be another place on the window.
        QCOMPARE(widget->parentWidget()->objectName(), utf8(control->parent));
        const forms::Rect at = control->at;
        QCOMPARE(widget->geometry(), QRect(at.x, at.y, at.width, at.height));
        QCOMPARE(widget->accessibleName(), utf8(control->accessibleName()));
        QCOMPARE(widget->toolTip(), utf8(control->toolTip()));
        // Practice mode's lines show what the model says at once, and tell it as their
        // description.
        if (!control->practice || control->kind != forms::Kind::Static) {
            QCOMPARE(widget->accessibleDescription(), utf8(control->description()));
            // A spin edit's layout holds a number instead of a text: a value of 5 is expected as
            // "5".
            QCOMPARE(shownText(widget), control->kind == forms::Kind::Spin
                                            ? QString::number(control->value)
                                            : utf8(control->text()));
        }
        // QFontInfo tells the font really in use, whereas QFont repeats what was asked for. A
        // typeface that failed to load shows up here as a substitute family.
        const QFontInfo font(widget->font());
        QCOMPARE(font.family(), family(control->font.face));
        QCOMPARE(font.pixelSize(), control->font.size);
        QCOMPARE(font.bold(), control->font.bold);
        QCOMPARE(widget->isEnabled(), control->enabled);
        // The window is not shown in this test, so isVisible() would be false for every control.
        // isVisibleTo() tells whether the control would appear once its parent does.
        QCOMPARE(widget->isVisibleTo(widget->parentWidget()), control->visible);
        // Qt keeps ownership of the interface; it must not be deleted here.
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
        QVERIFY(accessible != nullptr);
        QCOMPARE(accessible->role(), accessibleRole(control->role));
    }

    void windowsAreAsTheirLayoutsSay() {
        for (const auto& [window, layout] :
             {std::pair<QWidget*, forms::Window>{form_, forms::Form1::kWindow},
              std::pair<QWidget*, forms::Window>{notice_, forms::Form2::kWindow}}) {
            QCOMPARE(window->objectName(), utf8(layout.name));
            QCOMPARE(window->metaObject()->className(), layout.type);
            // geometry() leaves out the window frame, and no window manager has placed the
            // windows, since they are not shown here.
            QCOMPARE(window->geometry(),
                     QRect(layout.at.x, layout.at.y, layout.at.width, layout.at.height));
            QCOMPARE(window->windowTitle(), utf8(layout.caption()));
            QCOMPARE(window->accessibleName(), utf8(layout.accessibleName()));
            QCOMPARE(QAccessible::queryAccessibleInterface(window)->role(),
                     accessibleRole(layout.role));
        }
    }

    // The caption stands `spacing` pixels above its edit, `height` high, as the page draws it.
    void editLabelsStandAboveTheirEdits() {
        form_->Label2Click();
        form_->show();
        QVERIFY(QTest::qWaitForWindowExposed(form_));
        for (const forms::Control* layout :
             {&forms::Form1::LabeledEdit1, &forms::Form1::LabeledEdit2}) {
            const QLabel* label =
                form_->findChild<ui::LabeledEdit*>(utf8(layout->name))->EditLabel();
            const forms::EditLabel& caption = layout->label;
            QCOMPARE(label->text(), utf8(caption.text()));
            QCOMPARE(label->accessibleName(), utf8(caption.text()));
            // With the edit at y = 100, a spacing of 3 and a height of 13, the caption's top is at
            // 84 and its lower end at 97. The layout's position is relative to the edit's parent,
            // so the caption has to be placed in those coordinates too, not inside the edit.
            QCOMPARE(label->geometry().topLeft(),
                     QPoint(layout->at.x, layout->at.y - caption.spacing - caption.height));
            QCOMPARE(label->height(), caption.height);
            QCOMPARE(QFontInfo(label->font()).family(), family(caption.font.face));
            QCOMPARE(label->font().pixelSize(), caption.font.size);
        }
    }

    void spinEditStartsAsTheLayoutSays() {
        const forms::Control& layout = forms::Form1::CSpinEdit1;
        QCOMPARE(form_->CSpinEdit1->model().minValue(), layout.minValue);
        QCOMPARE(form_->CSpinEdit1->model().maxValue(), layout.maxValue);
        QCOMPARE(form_->CSpinEdit1->model().value(), layout.value);
        // The first arrow text belongs to the up button, the second to the down button.
        QCOMPARE(form_->CSpinEdit1->upButton()->accessibleName(), utf8(layout.arrows[0]()));
        QCOMPARE(form_->CSpinEdit1->downButton()->accessibleName(), utf8(layout.arrows[1]()));
        const forms::Control& grid = forms::Form1::StringGrid1;
        QCOMPARE(form_->StringGrid1->columnCount(), static_cast<int>(grid.columnWidths.size()));
        QCOMPARE(form_->StringGrid1->rowCount(), grid.rows);
    }

    // Tab visits the work page's controls in the layout's order, those that take no focus
    // (panels, pictures) left out, the spin edit in its edit box; from the last it comes back
    // to the first.
    void tabFollowsTheLayoutsOrder() {
        form_->Label2Click();
        for (QWidget* control : form_->GroupBox2->findChildren<QWidget*>()) {
            control->setEnabled(true);
        }
        QList<QWidget*> expected;
        for (const forms::Control* control : forms::Form1::kTabOrder) {
            // Controls outside the work page are not found here and drop out through the null
            // check below; qobject_cast accepts null as well.
            auto* widget = form_->GroupBox2->findChild<QWidget*>(utf8(control->name));
            if (auto* spin = qobject_cast<ui::CSpinEdit*>(widget)) {
                widget = spin->lineEdit();
            }
            // TabFocus is one bit of the policy: StrongFocus contains it, while ClickFocus and
            // NoFocus do not.
            if (widget != nullptr && (widget->focusPolicy() & Qt::TabFocus) != 0) {
                expected << widget;
            }
        }
        // Catches a control that silently dropped out of the list, for example after a renaming. A
        // mismatch also leaves the test here, so first() is not called on an empty list.
        QCOMPARE(expected.size(), 7);
        QList<QWidget*> visited{expected.first()};
        // The focus chain is a ring that also runs through widgets Tab skips, so only expected
        // ones are recorded: a chain A, panel, B, back to A gives A, B. The walk ends on returning
        // to its start, and comparing the lists checks both order and completeness.
        for (QWidget* next = expected.first()->nextInFocusChain(); next != expected.first();
             next = next->nextInFocusChain()) {
            if (expected.contains(next)) {
                visited << next;
            }
        }
        QCOMPARE(visited, expected);
    }

  private:
    // Both are replaced by init(); between cleanup() and the next init() they point to deleted
    // windows and must not be used.
    TForm1* form_ = nullptr;
    TForm2* notice_ = nullptr;
};

// Supplies main() with the QApplication that widgets need. The class is declared in a source file,
// so its moc output has to be included after it.
QTEST_MAIN(FormsTest)
#include "forms_test.moc"
