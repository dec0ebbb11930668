// The main window driven as the student drives it: the menu, the work page, the micrometer,
// twenty readings, the result, the notice, and the error box.
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <QTest>
#include <QWindow>
#include <memory>

#include "Fakes.h"
#include "testsupport/fixed_random.h"
#include "testsupport/worked_exercise.h"
#include "ui/Mainmodule.h"
#include "ui/Unit2.h"
#include "ui/desktop/AppTitle.h"
#include "ui/widgets/LineEdit.h"

namespace {

namespace worked = testsupport::worked;

}  // namespace

// Drives a real main window with mouse clicks and key presses and reads the outcome back from its
// public controls, its Position and its recordingCursor. Qt Test calls init before each test and
// each data row and cleanup after it, so no state carries over between them. Error boxes and
// opened documents go to recording fakes, which the tests inspect instead of meeting a modal
// dialog or another program. Most measuring tests go through begin, which opens the work page and
// starts a measurement, then move the micrometer with stepTo and store readings with record.
class MainWindowTest : public QObject {
    Q_OBJECT
  private slots:
    void init() {
        // The error box comes first because the form is handed a reference to it, and the notice
        // comes after the form because the form is its parent.
        box_ = std::make_unique<RecordingErrorBox>();
        form_ = std::make_unique<TForm1>();
        notice_ = std::make_unique<TForm2>(form_.get());
        form_->setErrorBox(*box_);
        // The test object lives through the whole run, so the list must be emptied here or it
        // would still hold the documents opened by an earlier test.
        opened_.clear();
        form_->setDocumentOpener(std::make_unique<RecordingOpener>(opened_));
        form_->setRandomSource(
            std::make_unique<testsupport::FixedRandom>(std::vector<std::int32_t>{7, 2, 3}));
        form_->setNoticeWindow(notice_.get());
        box_->watched = notice_.get();
        form_->show();
        // Key clicks and focus checks need a window that is shown and active. Both are granted by
        // the window system some time after the request, hence the waits.
        QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
        form_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    }
    // The order matters. The notice is a child of the form: deleting the form first would delete
    // the notice too, and notice_ would then delete it a second time. The form goes before the box
    // it refers to. A test that has already emptied one of the pointers does no harm, since
    // resetting an empty pointer does nothing.
    void cleanup() {
        notice_.reset();
        form_.reset();
        box_.reset();
    }

    void windowAtItsPlace() {
        QCOMPARE(form_->windowTitle(), QStringLiteral("Лабораторная работа №26"));
        QCOMPARE(form_->geometry(), QRect(105, 46, 800, 600));
        // Equal minimum and maximum sizes are what keep the window from being resized.
        QCOMPARE(form_->minimumSize(), QSize(800, 600));
        QCOMPARE(form_->maximumSize(), QSize(800, 600));
        const Qt::WindowFlags flags = form_->windowFlags();
        QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
        QVERIFY(flags & Qt::WindowCloseButtonHint);
        QVERIFY(form_->GroupBox1->isVisible());
        QVERIFY(!form_->GroupBox2->isVisible());
        QVERIFY(!notice_->isVisible());
    }

    // The labels take no focus, so the keyboard cannot reach them; the pointing hand is the sign
    // that they can be clicked.
    void menuWorksByMouseAlone() {
        for (ui::MenuLabel* label : {form_->Label1, form_->Label2, form_->Label3, form_->Label4}) {
            QCOMPARE(label->focusPolicy(), Qt::NoFocus);
            QCOMPARE(label->cursor().shape(), Qt::PointingHandCursor);
            QVERIFY(label->font().bold());
            QCOMPARE(label->font().pixelSize(), 16);
        }
        // A press that leaves the label before its release is no click.
        QTest::mousePress(form_->Label2, Qt::LeftButton);
        // The position is relative to the label, so (-5, -5) lies outside its top left corner. The
        // menu must still be showing afterwards.
        QTest::mouseRelease(form_->Label2, Qt::LeftButton, {}, QPoint(-5, -5));
        QVERIFY(form_->GroupBox1->isVisible());
        QTest::mouseClick(form_->Label2, Qt::LeftButton);
        QVERIFY(!form_->GroupBox1->isVisible());
        QVERIFY(form_->GroupBox2->isVisible());
    }

    // The paths are compared exactly as the opener received them, in click order, with no
    // directory put in front. Opening a document must leave the window up and raise no error box.
    void documentsOpenedRelativeToTheCurrentDirectory() {
        QTest::mouseClick(form_->Label1, Qt::LeftButton);
        QTest::mouseClick(form_->Label3, Qt::LeftButton);
        QCOMPARE(opened_, (QStringList{"data/metod.doc", "data/otchet.doc"}));
        QVERIFY(box_->boxes.empty());
        QVERIFY(form_->isVisible());
    }

    void exitClosesTheWindow() {
        QTest::mouseClick(form_->Label4, Qt::LeftButton);
        QVERIFY(!form_->isVisible());
    }

    // The notice is owned by the main window and leaves with it.
    void noticeLeavesWithTheMainWindow() {
        notice_->show();
        // Ownership is taken away from notice_ first, since the form is about to delete its child
        // and cleanup must not delete it again. QPointer turns null by itself when its object is
        // destroyed, which makes the deletion visible.
        QPointer<TForm2> notice = notice_.release();
        form_.reset();
        QVERIFY(notice.isNull());
    }

    // Only the page is opened here, without begin, so the controls for measuring are still
    // disabled while the lens radius can be typed and Button2 can start the measurement.
    void workPageBeforeTheMeasurement() {
        openWorkPage();
        QVERIFY(!form_->Button1->isEnabled());
        QVERIFY(!form_->CSpinEdit1->isEnabled());
        QVERIFY(!form_->Edit1->isEnabled());
        QVERIFY(form_->Button2->isEnabled());
        QVERIFY(form_->LabeledEdit1->isEnabled());
        QVERIFY(!form_->LabeledEdit1->isReadOnly());
        QVERIFY(form_->LabeledEdit2->isReadOnly());
        QCOMPARE(form_->LabeledEdit1->text(), QStringLiteral("176"));
        QCOMPARE(form_->LabeledEdit2->text(), QString());
        QCOMPARE(form_->Edit1->text(), QStringLiteral("27"));
        QCOMPARE(form_->CSpinEdit1->lineEdit()->text(), QStringLiteral("15"));
        // Recording starts at the bottom of the right-hand column: column 2 is "Правый" and row 10
        // is the last ring. Row 0 holds the headings and column 0 the ring numbers.
        QCOMPARE(form_->recordingCursor.RecCol, 2);
        QCOMPARE(form_->recordingCursor.RecRow, 10);
        const QStringList headings{"№", "Левый", "Правый", "Диаметр"};
        for (int col = 0; col < 4; ++col) {
            QCOMPARE(form_->StringGrid1->cellText(col, 0), headings[col]);
        }
        for (int row = 1; row <= 10; ++row) {
            QCOMPARE(form_->StringGrid1->cellText(0, row), QString::number(row));
        }
        // The view is empty: the button face alone.
        const QImage view = form_->PaintBox1->grab().toImage();
        const QRgb face = form_->PaintBox1->palette().color(QPalette::Button).rgb();
        for (int y = 0; y < view.height(); ++y) {
            for (int x = 0; x < view.width(); ++x) {
                QCOMPARE(view.pixel(x, y), face);
            }
        }
    }

    // The comparison is made twice, at the start and after a move, so a view that kept its first
    // picture while the canvas changed would be caught.
    void theViewShowsTheCanvasPicture() {
        begin();
        compareViewWithCanvas();
        QCOMPARE(form_->Position, 2715);
        // From 2715 this is 104 steps down, and on the way the reading borrows once, from 27,00 to
        // 26,99.
        stepTo(2611);  // the pattern centred on the vertical hair
        compareViewWithCanvas();
        QCOMPARE(form_->PaintBox1->canvas().pixel(176, 10),
                 runtime::clBlack);  // the vertical hair
    }

    void tabOrderOfTheWorkPage() {
        // Disabled widgets are skipped by Tab, so the measurement has to be running for Button1,
        // the hundredths and the millimetres to take part.
        begin();
        form_->Button1->setFocus();
        QList<QWidget*> order{form_->Button1};
        // Seven tabs from Button1 give eight entries, the last being Button1 again, which proves
        // that the chain closes. Each key goes to whichever widget holds the focus at that moment.
        for (int i = 0; i < 7; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            order << QApplication::focusWidget();
        }
        const QList<QWidget*> expected{
            form_->Button1, form_->StringGrid1,  form_->Button2,      form_->CSpinEdit1->lineEdit(),
            form_->Edit1,   form_->LabeledEdit1, form_->LabeledEdit2, form_->Button1};
        QCOMPARE(order, expected);
    }

    // Return and the keypad's Enter press the focused button, as Space does.
    void returnAndEnterPressTheFocusedButton_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("Return") << int(Qt::Key_Return) << int(Qt::NoModifier);
        // The keypad's key is sent with the keypad modifier, as a real keyboard reports it. The
        // handling of Return must let this modifier through while it turns Control away.
        QTest::newRow("Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
        QTest::newRow("Space") << int(Qt::Key_Space) << int(Qt::NoModifier);
    }
    void returnAndEnterPressTheFocusedButton() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        openWorkPage();
        // A check that fails inside the lambda leaves only the lambda. The test itself goes on,
        // with the failure already noted.
        const auto press = [&](QPushButton* button) {
            button->setFocus(Qt::TabFocusReason);
            QVERIFY(button->hasFocus());
            QTest::keyClick(button, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        };
        // The first press starts the measurement, which enables Button1 and puts Position at 2715.
        // The second records that as "27,15" in row 10, and the cursor moves up to row 9.
        press(form_->Button2);
        QVERIFY(form_->Button1->isEnabled());
        QCOMPARE(form_->Position, 2715);
        press(form_->Button1);
        QCOMPARE(form_->StringGrid1->cellText(2, 10), QStringLiteral("27,15"));
        QCOMPARE(form_->recordingCursor.RecRow, 9);
        // A modified Return is no press.
        QTest::keyClick(form_->Button1, Qt::Key_Return, Qt::ControlModifier);
        QCOMPARE(form_->recordingCursor.RecRow, 9);
        QVERIFY(box_->boxes.empty());
    }

    // Position is the millimetres times 100 plus the hundredths. Each row starts from 27 mm,
    // replaces the hundredths with `typed`, then sends `key`, where 0 stands for no key.
    void micrometer_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("millimetres");
        QTest::addColumn<QString>("hundredths");
        QTest::addColumn<int>("position");
        QTest::newRow("27,99 up carries") << "99" << int(Qt::Key_Up) << "28"
                                          << "0" << 2800;
        QTest::newRow("27,00 down borrows") << "0" << int(Qt::Key_Down) << "26"
                                            << "99" << 2699;
        // While the field is being edited an out-of-range number counts in full: 27 * 100 + 150 =
        // 2850.
        QTest::newRow("typed 150 used as it reads") << "150" << 0 << "27"
                                                    << "150" << 2850;
        // Leaving the field brings the value in range by going to the next millimetre and 0, not
        // by carrying the surplus: 150 gives 28,00 and not 28,50.
        QTest::newRow("typed 150, then leaving, carries") << "150" << int(Qt::Key_Tab) << "28"
                                                          << "0" << 2800;
        // Nothing is typed, so the old text is still selected when Backspace arrives and deletes
        // it. An emptied field acts like a step below 0: 27 becomes 26 and the hundredths 99.
        QTest::newRow("deleting the text borrows") << "" << int(Qt::Key_Backspace) << "26"
                                                   << "99" << 2699;
    }
    void micrometer() {
        QFETCH(QString, typed);
        QFETCH(int, key);
        QFETCH(QString, millimetres);
        QFETCH(QString, hundredths);
        QFETCH(int, position);
        begin();
        QLineEdit* spin = form_->CSpinEdit1->lineEdit();
        spin->setFocus();
        // Selecting everything first makes the typed text replace the 15 that is there instead of
        // being added to it.
        QTest::keyClick(spin, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(spin, typed);
        if (key != 0) {
            QTest::keyClick(spin, Qt::Key(key));
        }
        QCOMPARE(form_->Edit1->text(), millimetres);
        QCOMPARE(spin->text(), hundredths);
        QCOMPARE(form_->Position, position);
        QVERIFY(box_->boxes.empty());
    }

    // The focus can leave the hundredths field without its clamp: with no window manager, a
    // message box that closes gives the focus back to nobody, and a click on an inactive
    // window moves no focus. The press puts the hundredths in range all the same, as leaving
    // the field would, and fails as leaving it would when the millimetres are no integer.
    void recordedHundredthsInRangeHoweverTheFocusWent_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("millimetres");
        QTest::addColumn<QString>("recorded");
        QTest::addColumn<QString>("hundredthsAfter");
        QTest::newRow("150 carries") << "150"
                                     << "27"
                                     << "28,00"
                                     << "0";
        QTest::newRow("in range, as it is") << "42"
                                            << "27"
                                            << "27,42"
                                            << "42";
        // The carry sets the hundredths to 0 before it reads the millimetres, so 0 is left behind
        // even though reading "abc" fails and nothing is recorded.
        QTest::newRow("150 with letters fails the carry") << "150"
                                                          << "abc"
                                                          << ""
                                                          << "0";
    }
    void recordedHundredthsInRangeHoweverTheFocusWent() {
        QFETCH(QString, typed);
        QFETCH(QString, millimetres);
        QFETCH(QString, recorded);
        QFETCH(QString, hundredthsAfter);
        begin();
        QLineEdit* spin = form_->CSpinEdit1->lineEdit();
        spin->setFocus();
        QTest::keyClick(spin, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(spin, typed);
        // Typing here would need the focus in this field, and the hundredths would be clamped on
        // losing it, which is the very thing this test must avoid.
        form_->Edit1->setText(millimetres);  // as if typed before, the box not yet shown
        QVERIFY(box_->boxes.empty());

        // Another window takes the activation (an error box, say) and closes again.
        QWidget other;
        other.setGeometry(300, 300, 100, 50);
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        other.hide();
        // The focus change arrives through the event loop, so the check is repeated until it holds
        // or times out.
        QTRY_VERIFY(QApplication::focusWidget() != spin);
        QCOMPARE(spin->text(), typed);  // not clamped: the field was never left

        record();
        QCOMPARE(spin->text(), hundredthsAfter);
        QCOMPARE(form_->StringGrid1->cellText(2, 10), recorded);
        if (recorded.isEmpty()) {
            // A failed press leaves the cursor on row 10, so the next successful press fills the
            // same cell and no reading is skipped.
            QCOMPARE(box_->boxes.size(), size_t(1));
            QCOMPARE(box_->boxes[0].text, QStringLiteral("'abc' is not a valid integer value."));
            QCOMPARE(form_->recordingCursor.RecRow, 10);
            QCOMPARE(form_->Edit1->text(), millimetres);
        } else {
            QVERIFY(box_->boxes.empty());
            QCOMPARE(form_->recordingCursor.RecRow, 9);
            // Without its comma the recorded text is the position: "28,00" becomes 2800. remove
            // changes `recorded` itself, so this has to be its last use.
            QCOMPARE(form_->Position, recorded.remove(u',').toInt());
        }
    }

    // A pasted or dropped text keeps its first line only, however it comes in, in the
    // millimetre field and in the lens radius field alike.
    void pasteKeepsTheFirstLine_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("way");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<int>("cursor");  // -1: the whole text selected
        QTest::addColumn<QString>("expected");
        QTest::newRow("Ctrl+V over all") << "Edit1"
                                         << "Ctrl+V"
                                         << "12\n34" << -1 << "12";
        // The field holds 27 with the cursor after the 2. Only the 5 in front of the line break
        // goes in, giving 257.
        QTest::newRow("Ctrl+V, CR LF, mid-text") << "Edit1"
                                                 << "Ctrl+V"
                                                 << "5\r\n6" << 1 << "257";
        QTest::newRow("Shift+Insert") << "Edit1"
                                      << "Shift+Insert"
                                      << "3\r4" << -1 << "3";
        QTest::newRow("context menu") << "Edit1"
                                      << "menu"
                                      << "12\n34\n"
                                      << -1 << "12";
        // The drop lands at the left end of the field, so the 9 goes in front of 27.
        QTest::newRow("drop") << "Edit1"
                              << "drop"
                              << "9\n8" << 0 << "927";
        // The first line is empty, so nothing is inserted and the text stays 27. The second line
        // must not be taken in its place.
        QTest::newRow("a first line empty") << "Edit1"
                                            << "Ctrl+V"
                                            << "\n34" << 2 << "27";
        QTest::newRow("one line as it is") << "Edit1"
                                           << "Ctrl+V"
                                           << "1 2" << -1 << "1 2";
        QTest::newRow("lens radius") << "LabeledEdit1"
                                     << "Ctrl+V"
                                     << "176,5\n"
                                     << -1 << "176,5";
        QTest::newRow("hundredths") << "CSpinEdit1"
                                    << "Ctrl+V"
                                    << "12\n34" << -1 << "12";
    }
    void pasteKeepsTheFirstLine() {
        QFETCH(QString, field);
        QFETCH(QString, way);
        QFETCH(QString, pasted);
        QFETCH(int, cursor);
        QFETCH(QString, expected);
        begin();
        QWidget* widget = field == u"Edit1"          ? form_->Edit1
                          : field == u"LabeledEdit1" ? static_cast<QWidget*>(form_->LabeledEdit1)
                                                     : form_->CSpinEdit1->lineEdit();
        auto* edit = qobject_cast<ui::LineEdit*>(widget);
        QVERIFY(edit != nullptr);
        // The two plain fields get a known text, from which the expected results are worked out.
        // The hundredths keep the 15 of a fresh measurement, all of it selected by its only row
        // and so replaced.
        if (field != u"CSpinEdit1") {
            edit->setText(QStringLiteral("27"));
        }
        edit->setFocus();
        if (cursor < 0) {
            edit->selectAll();
        } else {
            edit->setCursorPosition(cursor);
        }
        QApplication::clipboard()->setText(pasted);
        if (way == u"Ctrl+V") {
            QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        } else if (way == u"Shift+Insert") {
            QTest::keyClick(edit, Qt::Key_Insert, Qt::ShiftModifier);
        } else if (way == u"menu") {
            // The menu is handed over to the caller, so the test deletes it.
            std::unique_ptr<QMenu> menu(edit->contextMenu());
            const QList<QAction*> actions = menu->actions();
            const auto paste = std::find_if(actions.begin(), actions.end(), [](QAction* action) {
                // The entry is found by the shortcut shown at the end of its text, not by its
                // caption, which depends on the language.
                return action->text().endsWith(
                    QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText));
            });
            QVERIFY(paste != actions.end());
            (*paste)->trigger();
        } else {
            QMimeData data;
            data.setText(pasted);
            // The event keeps only a pointer to the data, so `data` has to outlive its delivery.
            QDropEvent drop(QPointF(1, edit->height() / 2), Qt::CopyAction, &data, Qt::LeftButton,
                            Qt::NoModifier);
            // Straight to the edit: the application would route a drop only during a drag.
            static_cast<QObject*>(edit)->event(&drop);
            QVERIFY(drop.isAccepted());
        }
        QCOMPARE(edit->text(), expected);
        // What the field shows is what the window reads.
        if (field == u"CSpinEdit1") {
            // A change of the hundredths is taken up at once: 12 pasted over 15 gives 2712 with
            // the millimetres still at 27.
            QCOMPARE(form_->Position, 2700 + expected.toInt());
        } else if (bool whole = false; field == u"Edit1" && (expected.toInt(&whole), whole)) {
            // A step of the hundredths makes the window read the millimetres again. The step takes
            // 15 to 16, so a pasted 12 gives 1216. Texts that are no whole number, such as "1 2",
            // skip this step because it would raise an error box.
            QTest::mouseClick(form_->CSpinEdit1->upButton(), Qt::LeftButton);
            QCOMPARE(form_->Position, expected.toInt() * 100 + 16);
        }
        QVERIFY(box_->boxes.empty());
    }

    // Letters in the millimetre field: the next change of the hundredths fails once per
    // event, and what was done before the failure stays done.
    void failureLeavesThePartialState_data() {
        QTest::addColumn<QString>("start");
        QTest::addColumn<bool>("up");
        QTest::addColumn<QString>("hundredths");
        // From 27,99 the step first writes 0 into the hundredths and then needs the millimetres
        // for the carry. That fails on "abc", so 0 stays, the text "abc" stays, and Position
        // remains 2799.
        QTest::newRow("arrow step at 99: wraps to 0, millimetres unchanged") << "99" << true << "0";
        QTest::newRow("arrow step at 0: wraps to 99, millimetres unchanged")
            << "0" << false << "99";
        QTest::newRow("plain step: the new hundredths stay") << "50" << true << "51";
    }
    void failureLeavesThePartialState() {
        QFETCH(QString, start);
        QFETCH(bool, up);
        QFETCH(QString, hundredths);
        begin();
        QLineEdit* spin = form_->CSpinEdit1->lineEdit();
        spin->setFocus();
        QTest::keyClick(spin, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(spin, start);
        const int before = form_->Position;
        QCOMPARE(before, 2700 + start.toInt());
        // The hundredths are in range here, so leaving the field carries nothing and the failure
        // is kept for the click below.
        form_->Edit1->setFocus();
        QTest::keyClick(form_->Edit1, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(form_->Edit1, "abc");
        // Letters alone raise no error. The millimetres are read only when something needs their
        // value.
        QVERIFY(box_->boxes.empty());

        QTest::mouseClick(up ? form_->CSpinEdit1->upButton() : form_->CSpinEdit1->downButton(),
                          Qt::LeftButton);
        // Exactly one box: a single click must not report the same failure both for the changed
        // hundredths and for the carry.
        QCOMPARE(box_->boxes.size(), size_t(1));
        QCOMPARE(box_->boxes[0].caption, ui::applicationTitle());
        QCOMPARE(box_->boxes[0].text, QStringLiteral("'abc' is not a valid integer value."));
        QCOMPARE(spin->text(), hundredths);
        QCOMPARE(form_->Edit1->text(), QStringLiteral("abc"));
        QCOMPARE(form_->Position, before);

        // The next event fails again, with its own box.
        QTest::keyClick(spin, Qt::Key_Up);
        QCOMPARE(box_->boxes.size(), size_t(2));
    }

    // The whole exercise: twenty readings at the ring edges, the diameters, the wavelength and
    // the notice; the micrometer moved by keys for the right edges and by the arrow for the
    // left ones.
    void wholeExercise() {
        begin();
        QCOMPARE(form_->Position, 2715);
        // The edges come in the order in which the table is filled: right edges from ring 10 up to
        // ring 1, then left edges from ring 1 down to ring 10.
        for (const worked::Edge& edge : worked::kEdges) {
            if (edge.side == worked::Side::Right) {
                stepTo(edge.position, Qt::Key_Down);
            } else {
                if (edge.ring == 1) {
                    // After the tenth right edge the cursor has changed column but not gone back
                    // to the bottom: it stands at column 1, row 1, and moves downwards from there.
                    QCOMPARE(form_->recordingCursor.RecCol, 1);
                    QCOMPARE(form_->recordingCursor.RecRow, 1);
                }
                QVERIFY(!notice_->isVisible());
                stepTo(edge.position, Qt::Key_unknown);
            }
            record();
        }
        QVERIFY(box_->boxes.empty());
        // The cells are read in a second pass, after all recordings, so a later reading that
        // overwrote an earlier one would show.
        for (const worked::Edge& edge : worked::kEdges) {
            QCOMPARE(form_->StringGrid1->cellText(edge.col(), edge.row()),
                     readingText(edge.position));
        }
        for (int k = 1; k <= 10; ++k) {
            QCOMPARE(form_->StringGrid1->cellText(3, k),
                     QString::fromUtf8(worked::kDiameters[k - 1]));
        }
        QCOMPARE(form_->LabeledEdit2->text(), QString::fromUtf8(worked::kResult));
        // The units are told beside the line, not in it: on hovering and to a screen reader.
        const QString units = QStringLiteral("длина волны, нм ± погрешность, мкм");
        QCOMPARE(form_->LabeledEdit2->toolTip(), units);
        QAccessibleInterface* result = QAccessible::queryAccessibleInterface(form_->LabeledEdit2);
        QVERIFY(result != nullptr);
        QCOMPARE(result->text(QAccessible::Description), units);
        QCOMPARE(result->text(QAccessible::Value), QString::fromUtf8(worked::kResult));
        // One past the last row: the cursor has run off the table, and the measuring controls are
        // disabled with it.
        QCOMPARE(form_->recordingCursor.RecRow, 11);
        QVERIFY(!form_->Button1->isEnabled());
        QVERIFY(!form_->CSpinEdit1->isEnabled());
        QVERIFY(!form_->Edit1->isEnabled());
        QVERIFY(notice_->isVisible());
        // Owned by the main window, the notice is its transient: it stays above it.
        QVERIFY(notice_->isWindow());
        QVERIFY(notice_->windowHandle() != nullptr);
        // Being a child is not enough for this; the notice must also be a window of its own. The
        // window system then keeps a transient above its parent.
        QCOMPARE(notice_->windowHandle()->transientParent(), form_->windowHandle());

        QTest::mouseClick(notice_->Button1, Qt::LeftButton);
        QVERIFY(!notice_->isVisible());

        // Beginning again clears the body and keeps the headings.
        QTest::mouseClick(form_->Button2, Qt::LeftButton);
        // One cell from the readings and one from the diameters stand for the body, and row 0 for
        // the headings. Position is back at 2715, so the micrometer is reset as well.
        QCOMPARE(form_->StringGrid1->cellText(1, 1), QString());
        QCOMPARE(form_->StringGrid1->cellText(3, 4), QString());
        QCOMPARE(form_->StringGrid1->cellText(3, 0), QStringLiteral("Диаметр"));
        QCOMPARE(form_->LabeledEdit2->text(), QString());
        QVERIFY(form_->Button1->isEnabled());
        QCOMPARE(form_->Position, 2715);
    }

    // Twenty readings without moving: all diameters 0, the evaluation divides 0 by 0. The box
    // comes first, then the notice.
    void failedEvaluationStillCompletesTheTable() {
        begin();
        // With 2715 on both sides, each diameter is 2715 - 2715 = 0.
        for (int i = 0; i < 20; ++i) {
            record();
        }
        QCOMPARE(box_->boxes.size(), size_t(1));
        QCOMPARE(box_->boxes[0].text, QStringLiteral("Invalid floating point operation."));
        // Whether the notice was visible is noted at the moment the box appears, so the order can
        // still be checked now that both have been shown.
        QVERIFY(!box_->boxes[0].watchedVisible);
        QVERIFY(notice_->isVisible());
        QCOMPARE(form_->StringGrid1->cellText(3, 10), QStringLiteral("0"));
        QCOMPARE(form_->LabeledEdit2->text(), QString());
        QVERIFY(!form_->Button1->isEnabled());
    }

    // A lens radius with a point under a comma locale does not parse.
    void lensRadiusWithTheWrongSeparator() {
        begin();
        form_->LabeledEdit1->setFocus();
        QTest::keyClick(form_->LabeledEdit1, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(form_->LabeledEdit1, "176.5");
        // Each reading is one hundredth lower, from 2715 down to 2696, so the diameters are all
        // different: ring 1 gets 2706 - 2705 = 1 hundredth, ring 10 gets 2715 - 2696 = 19. This
        // avoids the 0 by 0 division, leaving the lens radius as the only cause of the box.
        for (int i = 0; i < 20; ++i) {
            stepTo(2715 - i);
            record();
        }
        QCOMPARE(box_->boxes.size(), size_t(1));
        QCOMPARE(box_->boxes[0].text,
                 QStringLiteral("'176.5' is not a valid floating point value."));
    }

    // The window's locale follows the regional settings; a change of it brings its separator
    // into the next evaluation.
    void separatorReadAgainWhenTheLocaleChanges() {
        QCOMPARE(form_->decimalSeparator(), ',');  // the tests run under ru_RU
        // The same radius text and the same readings as in the test above now pass, so the
        // separator alone makes the difference.
        form_->setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
        QCOMPARE(form_->decimalSeparator(), '.');
        begin();
        form_->LabeledEdit1->setFocus();
        QTest::keyClick(form_->LabeledEdit1, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(form_->LabeledEdit1, "176.5");
        for (int i = 0; i < 20; ++i) {
            stepTo(2715 - i);
            record();
        }
        QCOMPARE(box_->boxes.size(), size_t(0));
        // The new separator is used for writing the result as well as for reading the radius.
        QVERIFY(form_->LabeledEdit2->text().contains(u'.'));
        form_->setLocale(QLocale(QLocale::Russian, QLocale::Russia));
        QCOMPARE(form_->decimalSeparator(), ',');
    }

    void everyControlHasAnAccessibleName() {
        for (QWidget* widget : form_->findChildren<QWidget*>()) {
            if (widget->objectName().startsWith(QStringLiteral("qt_"))) {
                continue;  // Qt's own parts of its composite widgets
            }
            // A widget needs a name if it is a label, can take the focus, or has an object name.
            // Plain containers with none of these are passed over. The failure message gives the
            // object name and class, since the loop alone would not tell which widget it was.
            if (qobject_cast<QLabel*>(widget) != nullptr || widget->focusPolicy() != Qt::NoFocus ||
                !widget->objectName().isEmpty()) {
                QVERIFY2(!widget->accessibleName().isEmpty(),
                         qPrintable(QStringLiteral("%1 (%2)").arg(
                             widget->objectName(), widget->metaObject()->className())));
            }
        }
        QCOMPARE(form_->PaintBox1->accessibleName(), QStringLiteral("Поле зрения микроскопа"));
        QCOMPARE(form_->StringGrid1->accessibleName(), QStringLiteral("Таблица измерений"));
    }

  private:
    void openWorkPage() { QTest::mouseClick(form_->Label2, Qt::LeftButton); }

    // The common start of the measuring tests: afterwards the reading is 27,15 and Position is
    // 2715. A check that fails here returns only from this helper, so the calling test still runs
    // on.
    void begin() {
        openWorkPage();
        QTest::mouseClick(form_->Button2, Qt::LeftButton);
        QVERIFY(form_->CSpinEdit1->isEnabled());
    }

    // Turns the micrometer to `target` hundredths: by the Down and Up keys, or with
    // Qt::Key_unknown by the arrows.
    void stepTo(int target, Qt::Key down = Qt::Key_Down) {
        QLineEdit* spin = form_->CSpinEdit1->lineEdit();
        spin->setFocus();
        // The guard ends the loop if Position stops following the steps, as it does when the
        // millimetres cannot be read. The comparison after the loop then reports the miss instead
        // of the test hanging. It also limits one call to 1000 hundredths, or 10 mm.
        for (int guard = 0; form_->Position != target && guard < 1000; ++guard) {
            const bool lower = form_->Position > target;
            if (down == Qt::Key_unknown) {
                QTest::mouseClick(
                    lower ? form_->CSpinEdit1->downButton() : form_->CSpinEdit1->upButton(),
                    Qt::LeftButton);
            } else {
                QTest::keyClick(spin, lower ? Qt::Key_Down : Qt::Key_Up);
            }
        }
        QCOMPARE(form_->Position, target);
    }

    void record() { QTest::mouseClick(form_->Button1, Qt::LeftButton); }

    // Hundredths are padded to two digits: 2715 gives "27,15" and 2605 gives "26,05". The comma is
    // fixed, so this fits only readings taken under a comma locale.
    static QString readingText(int position) {
        return QStringLiteral("%1,%2").arg(position / 100).arg(position % 100, 2, 10, QChar(u'0'));
    }

    void compareViewWithCanvas() {
        const QImage view = form_->PaintBox1->grab().toImage();
        const runtime::Canvas& canvas = form_->PaintBox1->canvas();
        // Sizes are compared first because the loops below index both pictures with the same
        // coordinates. A display scale other than 1 would make the grabbed image larger than the
        // canvas and fail here.
        QCOMPARE(view.size(), QSize(canvas.width(), canvas.height()));
        const QRgb face = form_->PaintBox1->palette().color(QPalette::Button).rgb();
        for (int y = 0; y < canvas.height(); ++y) {
            for (int x = 0; x < canvas.width(); ++x) {
                const QRgb expected = ui::toRgb(canvas.pixel(x, y), face);
                // The plain comparison lets the loops stop at the first differing pixel with its
                // place and both colours in hexadecimal.
                if (view.pixel(x, y) != expected) {
                    QFAIL(qPrintable(QStringLiteral("pixel %1,%2: %3 instead of %4")
                                         .arg(x)
                                         .arg(y)
                                         .arg(view.pixel(x, y), 8, 16)
                                         .arg(expected, 8, 16)));
                }
            }
        }
    }

    // Members are destroyed in reverse order, so the notice goes before its parent form and the
    // form before its error box, the same order that cleanup keeps.
    std::unique_ptr<RecordingErrorBox> box_;
    std::unique_ptr<TForm1> form_;
    std::unique_ptr<TForm2> notice_;
    // Filled by the opener that the form owns, one path for each document opened.
    QStringList opened_;
};

QTEST_MAIN(MainWindowTest)

#include "main_window_test.moc"
