// Practice mode in the main window, driven as the student drives it: its controls found by
// their accessible names, the worked exercise with the next step and the check followed, a
// reading taken back, the magnifier, the plot, the table saved and the report written.
#include <QAccessible>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "Fakes.h"
#include "practice/magnifier.h"
#include "practice/ring_fit.h"
#include "practice/table_csv.h"
#include "testsupport/fixed_random.h"
#include "testsupport/worked_exercise.h"
#include "ui/Mainmodule.h"
#include "ui/practice/PracticePage.h"

namespace {

namespace worked = testsupport::worked;

// The save dialog answered with a path of the test's own.
class FixedSaveLocation final : public ui::SaveLocation {
  public:
    // Keeps a reference, not a copy: the fixture installs this object before a test has chosen its
    // path, and ask() reads whatever the string holds when the dialog would open. The string must
    // therefore outlive this object.
    explicit FixedSaveLocation(QString& path) : path_(path) {}
    QString ask(QWidget*, const QString&, const QString& suggestedName, const QString&) override {
        suggested = suggestedName;
        return path_;
    }
    QString suggested;

  private:
    QString& path_;
};

// The widgets of `form` with this accessible name.
QList<QWidget*> named(QWidget* form, const QString& name) {
    // The search goes through all descendants, hidden ones included, but not `form` itself.
    // Several widgets may share a name, so the result is a list, and an empty one means that no
    // such control exists.
    QList<QWidget*> found;
    for (QWidget* widget : form->findChildren<QWidget*>()) {
        if (widget->accessibleName() == name) {
            found << widget;
        }
    }
    return found;
}

// UTF-8 bytes, so they go through QString::fromUtf8 before a comparison. The same list serves both
// ways: each name must be absent from a plain window and present in one with practice mode
// started.
const char* const kPracticeNames[] = {"Следующий отсчёт", "Проверка отсчёта",  "Итог",
                                      "Код варианта",     "Отменить отсчёт",   "Лупа",
                                      "График",           "Увеличение у нити", "Сохранить таблицу",
                                      "Печать отчёта"};

}  // namespace

// Each test gets a fresh window from init(). The private helpers at the end drive it through its
// own controls, and the fakes stand in for the error box, the save dialog, the document opener and
// the random source.
class PracticeTest : public QObject {
    Q_OBJECT
  private slots:
    // QtTest runs this before each test function. The order matters: the fakes are in place before
    // startPractice(), and the page is fetched only after it, since practicePage() is null until
    // practice mode is on.
    void init() {
        box_ = std::make_unique<RecordingErrorBox>();
        form_ = std::make_unique<TForm1>();
        form_->setErrorBox(*box_);
        opened_.clear();
        form_->setDocumentOpener(std::make_unique<RecordingOpener>(opened_));
        // The expected positions, texts and results are constants, so the window must not draw
        // real random numbers.
        form_->setRandomSource(
            std::make_unique<testsupport::FixedRandom>(std::vector<std::int32_t>{0}));
        form_->startPractice();
        page_ = form_->practicePage();
        QVERIFY(page_ != nullptr);
        page_->setSaveLocation(std::make_unique<FixedSaveLocation>(savePath_));
        form_->show();
        QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
    }
    // The window goes first because it was given a reference to the error box. page_ came from the
    // window and must not be used after this until init() sets it again.
    void cleanup() {
        form_.reset();
        box_.reset();
    }

    // Without practice mode none of its controls exists and the caption is the lab's.
    void offByDefault() {
        // A second window on which startPractice() is never called. The fixture's own window has
        // the controls, but named() looks only below the form it is given.
        TForm1 plain;
        QCOMPARE(plain.windowTitle(), QStringLiteral("Лабораторная работа №26"));
        QVERIFY(plain.practicePage() == nullptr);
        for (const char* name : kPracticeNames) {
            QVERIFY2(named(&plain, QString::fromUtf8(name)).isEmpty(), name);
        }
    }

    void captionAndControls() {
        QCOMPARE(form_->windowTitle(), QStringLiteral("Лабораторная работа №26 — тренировка"));
        for (const char* name : kPracticeNames) {
            const QList<QWidget*> found = named(form_.get(), QString::fromUtf8(name));
            QVERIFY2(!found.isEmpty(), name);
        }
        // isVisible() is false as long as a parent is hidden, so the control already exists here
        // and appears only once the work page is opened.
        QVERIFY(!page_->takeBack->isVisible());
        openWorkPage();
        QVERIFY(page_->takeBack->isVisible());
        QVERIFY(page_->variantCode->isVisible());
        QVERIFY(!page_->takeBack->isEnabled());
        QVERIFY(!page_->plotButton->isEnabled());
        QCOMPARE(page_->nextStep->text(), QStringLiteral("Нажмите «Начать работу»"));
        // By keyboard: the practice controls follow the work page's in the tab order.
        QWidget* next = form_->LabeledEdit2->nextInFocusChain();
        // The focus chain also holds widgets that do not take Tab, so they are stepped over to
        // find where the key would really land.
        while ((next->focusPolicy() & Qt::TabFocus) == 0) {
            next = next->nextInFocusChain();
        }
        QCOMPARE(next, page_->variantCode);
        QVERIFY(page_->takeBack->focusPolicy() & Qt::TabFocus);
    }

    // The worked exercise by the keys and the arrows, with the next step and the marked cell
    // before each reading and the check after it, then the summary.
    void wholeExerciseFollowed() {
        begin();
        for (const worked::Edge& edge : worked::kEdges) {
            const QString side = edge.side == worked::Side::Right ? QStringLiteral("правый")
                                                                  : QStringLiteral("левый");
            QCOMPARE(
                page_->nextStep->text(),
                QStringLiteral("Следующий отсчёт: %1 край кольца %2").arg(side).arg(edge.ring));
            // item() takes the row first, unlike cellText() below, which takes the column first.
            const QTableWidgetItem* marked = form_->StringGrid1->item(edge.row(), edge.col());
            QCOMPARE(marked->data(Qt::BackgroundRole).value<QColor>(), ui::StringGrid::markColor());
            stepTo(edge.position);
            record();
            QCOMPARE(page_->check->text(),
                     QStringLiteral("Отсчёт на краю кольца %1").arg(edge.ring));
            // The accessible name stays fixed so that the control can still be found by it; the
            // changing verdict goes into the description.
            QCOMPARE(page_->check->accessibleName(), QStringLiteral("Проверка отсчёта"));
            QCOMPARE(page_->check->accessibleDescription(), page_->check->text());
            QVERIFY(page_->takeBack->isEnabled());
        }
        QCOMPARE(form_->LabeledEdit2->text(), QString::fromUtf8(worked::kResult));
        QCOMPARE(page_->nextStep->text(), QStringLiteral("Таблица заполнена"));
        QCOMPARE(
            page_->summary->text(),
            QStringLiteral("Точные отсчёты дали бы 511,66 нм; ваш результат отличается на 0 %"));
        QVERIFY(page_->plotButton->isEnabled());
        QVERIFY(box_->boxes.empty());
    }

    // A reading off its edge, taken back by the button and recorded again on it; then the
    // twentieth taken back and recorded again.
    void readingTakenBackAndRecordedAgain() {
        begin();
        // Position counts hundredths of a millimetre, so two steps above the edge must be reported
        // as +2.
        stepTo(worked::kEdges[0].position + 2);
        record();
        QCOMPARE(page_->check->text(), QStringLiteral("Отклонение от края кольца 10: +2 сотых мм"));
        QTest::mouseClick(page_->takeBack, Qt::LeftButton);
        // Column 2, row 10: the cell of the first reading, on the right-hand edge of ring 10.
        QCOMPARE(form_->StringGrid1->cellText(2, 10), QString());
        QVERIFY(!page_->takeBack->isEnabled());
        QCOMPARE(page_->check->text(), QString());
        stepTo(worked::kEdges[0].position);
        record();
        QCOMPARE(page_->check->text(), QStringLiteral("Отсчёт на краю кольца 10"));

        // Starts at 1 because edge 0 has just been recorded again; the loop brings the table to
        // twenty readings.
        for (std::size_t i = 1; i < worked::kEdges.size(); ++i) {
            stepTo(worked::kEdges[i].position);
            record();
        }
        QVERIFY(!form_->Button1->isEnabled());
        QTest::mouseClick(page_->takeBack, Qt::LeftButton);
        QCOMPARE(form_->LabeledEdit2->text(), QString());
        // Column 3, row 1 is a computed cell, not a reading. Taking back the last reading must
        // clear it along with the result.
        QCOMPARE(form_->StringGrid1->cellText(3, 1), QString());
        QVERIFY(form_->Button1->isEnabled());
        QVERIFY(form_->CSpinEdit1->isEnabled());
        QVERIFY(!page_->plotButton->isEnabled());
        // No stepTo() first: taking a reading back leaves the micrometer where it was, so the same
        // edge is recorded again and the result returns.
        record();
        QCOMPARE(form_->LabeledEdit2->text(), QString::fromUtf8(worked::kResult));
    }

    // The magnifier shows the region around the hair six times larger, from the view's own
    // canvas, and follows the micrometer.
    void magnifierShowsTheHair() {
        begin();
        stepTo(worked::kEdges[3].position);
        QVERIFY(!page_->magnifier->isVisible());
        QTest::mouseClick(page_->magnifierButton, Qt::LeftButton);
        QVERIFY(page_->magnifierButton->isChecked());
        QVERIFY(page_->magnifier->isVisible());
        compareMagnifier();
        // One step of the micrometer changes the view, so a magnifier that kept its old picture
        // would fail the second comparison.
        QTest::keyClick(form_->CSpinEdit1->lineEdit(), Qt::Key_Down);
        compareMagnifier();
        QTest::mouseClick(page_->magnifierButton, Qt::LeftButton);
        QVERIFY(!page_->magnifier->isVisible());
    }

    void plotWindow() {
        recordWorkedExercise();
        QTest::mouseClick(page_->plotButton, Qt::LeftButton);
        ui::PlotWindow* plot = page_->plotWindow;
        QVERIFY(plot->isVisible());
        QCOMPARE(plot->windowTitle(), QStringLiteral("График D² от k"));
        QCOMPARE(plot->plot()->accessibleName(), QStringLiteral("График D² от k"));
        QCOMPARE(plot->labels().size(), std::size_t{21});
        // The slope of the fitted line and the program's own calculation are two separate
        // estimates, shown side by side; 496,45 and 511,66 are not meant to agree.
        QCOMPARE(plot->fitLine()->text(),
                 QStringLiteral("λ = наклон / (4R) = 496,45 нм; результат программы: 511,66±0,22"));
        // The canvas as the logic draws it for the worked exercise's table.
        std::array<std::string, 10> diameters;
        for (int k = 0; k < 10; ++k) {
            diameters[k] = worked::kDiameters[k];
        }
        // The expected picture comes from the same drawing functions, so this proves that the
        // window passes on the right table, not that the drawing itself is right.
        runtime::Canvas expected(practice::kPlotWidth, practice::kPlotHeight);
        practice::drawPlot(expected, practice::fitRings(diameters, "176", ','), ',');
        QVERIFY(plot->plot()->canvas().pixels() == expected.pixels());
    }

    void tableSaved() {
        QTemporaryDir dir;
        // Set after init() and still seen by the fake dialog, which refers to this string. The
        // folder and the file in it vanish when `dir` goes out of scope.
        savePath_ = dir.filePath(QStringLiteral("table.csv"));
        page_->variantCode->setText(QStringLiteral("A7"));
        recordWorkedExercise();
        QTest::mouseClick(page_->saveTable, Qt::LeftButton);
        QFile file(savePath_);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        // The UTF-8 byte order mark, by which spreadsheet programs recognise the encoding of the
        // Cyrillic text.
        QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
        // Ring 1: 26,44 − 25,78 = 0,66. Fields are parted by semicolons because the comma is the
        // decimal sign.
        QVERIFY(bytes.contains("1;25,78;26,44;0,66\r\n"));
        QVERIFY(bytes.contains("Код варианта;A7\r\n"));
        QVERIFY(box_->boxes.empty());
    }

    // A folder that cannot be written into: the error box says so, nothing else happens.
    void tableNotWritten() {
        savePath_ = QStringLiteral("/nonexistent-folder/table.csv");
        // No reading is recorded: the table can be saved while still empty, so the error here
        // comes from the path alone.
        openWorkPage();
        QTest::mouseClick(page_->saveTable, Qt::LeftButton);
        QCOMPARE(box_->boxes.size(), std::size_t{1});
        QVERIFY(box_->boxes[0].text.contains(savePath_));
    }

    void reportWrittenAndOpened() {
        QTemporaryDir dir;
        savePath_ = dir.filePath(QStringLiteral("report.pdf"));
        recordWorkedExercise();
        QTest::mouseClick(page_->printButton, Qt::LeftButton);
        QFile file(savePath_);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.readAll().startsWith("%PDF"));
        // Exactly one document is opened, and it is the file just written.
        QCOMPARE(opened_, QStringList{savePath_});
        // The report is made without bringing up the plot window.
        QVERIFY(!page_->plotWindow->isVisible());
        // Set this variable to a file path to keep the report after the temporary folder is gone.
        // An older copy is removed first because QFile::copy does not overwrite.
        if (const QByteArray keep = qgetenv("NEWTON_KEEP_REPORT"); !keep.isEmpty()) {
            QFile::remove(QString::fromLocal8Bit(keep));
            QFile::copy(savePath_, QString::fromLocal8Bit(keep));
        }
    }

  private:
    void openWorkPage() { QTest::mouseClick(form_->Label2, Qt::LeftButton); }
    void begin() {
        openWorkPage();
        QTest::mouseClick(form_->Button2, Qt::LeftButton);
    }
    // Presses one arrow key at a time, choosing the direction anew from the current Position. The
    // guard ends the loop after 1000 presses if the target is never met, and the comparison then
    // reports where the micrometer stopped.
    void stepTo(int target) {
        QLineEdit* spin = form_->CSpinEdit1->lineEdit();
        spin->setFocus();
        for (int guard = 0; form_->Position != target && guard < 1000; ++guard) {
            QTest::keyClick(spin, form_->Position > target ? Qt::Key_Down : Qt::Key_Up);
        }
        QCOMPARE(form_->Position, target);
    }
    void record() { QTest::mouseClick(form_->Button1, Qt::LeftButton); }
    // Ends by checking the result, so a test that builds on the full table does not go on
    // unnoticed from a wrong one.
    void recordWorkedExercise() {
        begin();
        for (const worked::Edge& edge : worked::kEdges) {
            stepTo(edge.position);
            record();
        }
        QCOMPARE(form_->LabeledEdit2->text(), QString::fromUtf8(worked::kResult));
    }
    // Checks in two stages: the magnifier's canvas against one drawn afresh from the view's
    // present canvas, then the widget as painted on screen against that canvas.
    void compareMagnifier() {
        runtime::Canvas expected(practice::kMagnifierSize, practice::kMagnifierSize);
        practice::drawMagnifier(form_->PaintBox1->canvas(), expected);
        QVERIFY(page_->magnifier->canvas().pixels() == expected.pixels());
        const QImage shown = page_->magnifier->grab().toImage();
        // Canvas colours are turned into screen colours with the widget's own button face, so the
        // check does not depend on the desktop's palette.
        const QRgb face = page_->magnifier->palette().color(QPalette::Button).rgb();
        // Every third pixel in both directions, a ninth of the picture; the full comparison was
        // already made on the canvases.
        for (int y = 0; y < expected.height(); y += 3) {
            for (int x = 0; x < expected.width(); x += 3) {
                QCOMPARE(shown.pixel(x, y), ui::toRgb(expected.pixel(x, y), face));
            }
        }
    }

    // Declared before form_, so it is also destroyed after it: the window refers to this box.
    std::unique_ptr<RecordingErrorBox> box_;
    std::unique_ptr<TForm1> form_;
    ui::PracticePage* page_ = nullptr;
    QStringList opened_;
    // Shared with the fake save dialog by reference; a test that saves assigns it before clicking.
    QString savePath_;
};

// Supplies main() with an application object and runs the private slots as tests. As the class is
// declared in a .cpp file, moc's output has to be included after it.
QTEST_MAIN(PracticeTest)
#include "practice_test.moc"
