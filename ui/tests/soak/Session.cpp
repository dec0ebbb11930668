/*
 * Plays gestures into the program's real windows and keeps a model beside them of what they must
 * show. perform() resets what belongs to one action, forecasts the micrometer fields from their
 * present texts, sends the events and compares the windows with the model afterwards. While the
 * events run, hooks on the window's signals move the model on and note the error boxes that must
 * appear. The model lives on from action to action, so a difference is reported at the first
 * action whose check meets it; open() has to come before the first gesture.
 */
#include "Session.h"

#include <QApplication>
#include <QClipboard>
#include <QItemSelectionModel>
#include <QLocale>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <cmath>
#include <random>
#include <set>

#include "Rules.h"
#include "SoakApplication.h"
#include "measurement/evaluation.h"
#include "measurement/protocol.h"
#include "runtime/error.h"
#include "runtime/numtext.h"
#include "runtime/shown_texts.h"
#include "ui/ErrorBox.h"
#include "ui/Mainmodule.h"
#include "ui/Unit2.h"
#include "ui/desktop/AppTitle.h"
#include "ui/tests/Fakes.h"

namespace soak {

namespace {

// The separator of the locale the soak runs under, as the student's desktop announces it.
char localeSeparator() {
    const QString point = QLocale::system().decimalPoint();
    return point.size() == 1 && point.front().unicode() < 0x80
               ? static_cast<char>(point.front().unicode())
               : '.';
}

// The caption and the text of the box that shows a message, as the program formats them.
QString expectedCaption() {
    return ui::applicationTitle();
}
QString boxText(const QString& message) {
    return QString::fromStdString(runtime::errorBoxText(message.toStdString()));
}

// A text with its tabs and line breaks shown, for messages.
QString visible(QString text) {
    return text.replace(u'\t', QStringLiteral("\\t")).replace(u'\n', QStringLiteral("\\n"));
}

QString quotedList(const QStringList& items) {
    return items.isEmpty() ? QStringLiteral("none")
                           : u'«' + items.join(QStringLiteral("», «")) + u'»';
}

}  // namespace

// Stands in for the program's error box: it notes each box with the event it was shown in and
// returns at once, or, during a held arrow, keeps it open for a while with the event loop running.
// Boxes shown meanwhile are counted as nested.
class Session::RecordingBox final : public ui::ErrorBox {
  public:
    struct Box {
        std::uint64_t event;
        QString caption;
        QString text;
    };
    void show(QWidget*, const QString& caption, const QString& text) override {
        boxes.push_back({SoakApplication::currentEvent(), caption, text});
        if (open_ > 0) {
            ++nested;
            return;
        }
        if (stayOpen > 0) {
            // A real box is modal and stays until the student presses OK; timers still run
            // meanwhile, and the window gets no mouse or key input.
            ++open_;
            // qWait() runs the event loop, so a repeat of the held arrow can call show() again
            // from here; open_ is raised beforehand for that call to see.
            QTest::qWait(stayOpen);
            --open_;
        }
    }
    // Grows over the whole session; perform() remembers the size before an action to tell which
    // boxes are new.
    std::vector<Box> boxes;
    int nested = 0;    // boxes shown while another was open
    int stayOpen = 0;  // ms that a box stays open; 0: closed at once
  private:
    int open_ = 0;
};

// The ring irregularities from a seeded twister; remembers what it handed out since the
// window last seeded it, so that the soak knows which shifts a measurement drew.
class Session::SeededShifts final : public measurement::RandomSource {
  public:
    // The twister takes a 32-bit seed, so the upper half is folded into the lower one and both
    // count.
    explicit SeededShifts(std::uint64_t seed)
        : engine_(static_cast<std::uint32_t>(seed ^ (seed >> 32))) {}
    // The engine is not reseeded here: the numbers run on from one measurement to the next, which
    // keeps a run repeatable, and just the record starts afresh.
    void seedFromClock() override { drawn.clear(); }
    std::int32_t next() override {
        // Dropping one bit leaves 31, so the value is never negative and its remainder by 2 is 0
        // or 1.
        const auto value = static_cast<std::int32_t>(engine_() >> 1);
        drawn.push_back(value);
        return value;
    }
    std::vector<std::int32_t> drawn;

  private:
    std::mt19937 engine_;
};

Session::Session(std::uint64_t seed, const Sabotage* sabotage)
    : box_(std::make_unique<RecordingBox>()),
      form_(std::make_unique<TForm1>()),
      notice_(std::make_unique<TForm2>(form_.get())),
      sabotage_(sabotage) {
    // Ctrl+V puts the clipboard into the fields, so text left from elsewhere would make a run
    // depend on more than its seed.
    QGuiApplication::clipboard()->clear();
    form_->setErrorBox(*box_);
    form_->setDocumentOpener(std::make_unique<RecordingOpener>(opened_));
    auto shifts = std::make_unique<SeededShifts>(seed);
    // Taken before the move, which hands the source over to the window; the pointer is good for as
    // long as the window keeps it.
    shifts_ = shifts.get();
    form_->setRandomSource(std::move(shifts));
    form_->setNoticeWindow(notice_.get());

    runtime::SpinValue& hundredths = form_->CSpinEdit1->model();
    // The program's own handler is copied into the wrapper before being replaced;
    // hundredthsChanged() calls it between its own checks.
    hundredths.onChange = [this, program = hundredths.onChange] { hundredthsChanged(program); };
    // Connected after the window's own handlers, so these run once the handler has finished.
    QObject::connect(form_->Button1, &QPushButton::clicked, form_.get(), [this] { recorded(); });
    QObject::connect(form_->Button2, &QPushButton::clicked, form_.get(), [this] { begun(); });
    QObject::connect(form_->Label2, &ui::MenuLabel::clicked, form_.get(),
                     [this] { headingsWritten(); });
    QObject::connect(notice_->Button1, &QPushButton::clicked, notice_.get(),
                     [this] { noticeClosed(); });
    for (const auto& [label, document] :
         {std::pair{form_->Label1, QStringLiteral("data/metod.doc")},
          std::pair{form_->Label3, QStringLiteral("data/otchet.doc")}}) {
        QObject::connect(label, &ui::MenuLabel::clicked, form_.get(),
                         [this, document] { documentAsked(document); });
    }
}

Session::~Session() = default;

// Has to run first: it shows and activates the window, then opens the work page by a click on
// Label2, checked like any other action. Index -1 marks what happens before the first gesture.
std::optional<Failure> Session::open() {
    form_->show();
    if (!QTest::qWaitForWindowExposed(form_.get())) {
        return Failure{-1, QStringLiteral("open"), QStringLiteral("the main window was not shown")};
    }
    // Key strokes go to the widget with the focus, and only an active window has one.
    ensureActive(form_.get());
    if (!form_->isActiveWindow()) {
        return Failure{-1, QStringLiteral("open"), QStringLiteral("the main window is not active")};
    }
    return perform(Action::click(Action::Target::Label2), -1);
}

QWidget* Session::widget(Action::Target target) const {
    switch (target) {
        case Action::Target::Label1:
            return form_->Label1;
        case Action::Target::Label2:
            return form_->Label2;
        case Action::Target::Label3:
            return form_->Label3;
        case Action::Target::Button1:
            return form_->Button1;
        case Action::Target::Button2:
            return form_->Button2;
        case Action::Target::Edit1:
            return form_->Edit1;
        case Action::Target::Spin:
            // The spin box stands for its inner edit box, because that is what receives the focus
            // and the keys.
            return form_->CSpinEdit1->lineEdit();
        case Action::Target::Lens:
            return form_->LabeledEdit1;
        case Action::Target::Result:
            return form_->LabeledEdit2;
        case Action::Target::PaintBox1:
            return form_->PaintBox1;
        case Action::Target::Image3:
            return form_->Image3;
        case Action::Target::Image4:
            return form_->Image4;
        case Action::Target::NoticeOk:
            return notice_->Button1;
    }
    return nullptr;
}

// One action from start to verdict. The forecast has to be made before the events go out, because
// it reads the fields as the action finds them; the index is merely passed on into the failure.
std::optional<Failure> Session::perform(const Action& action, int index) {
    expectedBoxes_.clear();
    boxesBefore_ = box_->boxes.size();
    box_->nested = 0;
    mismatch_.reset();
    expectedClipboard_.reset();
    begunInAction_ = false;
    lastAction_ = action;
    ++stats_.actions;

    expectMicrometer(action);
    execute(action);
    // The desktop gives the activation back to the main window when the notice closes.
    if (QApplication::activeWindow() == nullptr && form_->isVisible()) {
        ensureActive(form_.get());
    }
    // A sabotage strikes once per session, after the first action for which its condition holds,
    // and before the check, which then has to notice it.
    if (sabotage_ != nullptr && !sabotaged_ && sabotage_->when(*this)) {
        sabotaged_ = true;
        sabotage_->act(*this);
    }
    return check(index);
}

namespace {

// One step of the drum: at 100 it wraps to 0 and carries into the millimetres, at -1 to 99 with
// a borrow; a millimetre text that is not an integer stays as it is (the change fails there).
void step(QString& millimetres, std::int32_t& hundredths, int delta) {
    // Works for hundredths in 0 to 99. From 27 and 99 a step up gives 28 and 0; from 27 and 0 a
    // step down gives 26 and 99.
    const std::int32_t next = hundredths + delta;
    const auto mm = integerText(millimetres);
    if (next == 100 || next == -1) {
        hundredths = next == 100 ? 0 : 99;
        if (mm) {
            // The carry rewrites the text as a plain number, so 007 becomes 8 on a step up; the
            // cast wraps past the 32-bit ends.
            millimetres = QString::number(static_cast<std::int32_t>(std::int64_t{*mm} + delta));
        }
    } else {
        hundredths = next;
    }
}

}  // namespace

// Fills expectedFields_ with each pair of texts that may stand in the fields afterwards. An empty
// list means no forecast, and checkMicrometer() then accepts whatever is shown.
void Session::expectMicrometer(const Action& action) {
    expectedFields_.clear();
    fieldsOnLeaving_ = false;
    if (!model_.measuring || QApplication::activeWindow() != form_.get()) {
        return;
    }
    QString millimetres = form_->Edit1->text();
    const auto hundredths = integerText(form_->CSpinEdit1->lineEdit()->text());
    if (!hundredths) {
        return;
    }
    const bool inBox = QApplication::focusWidget() == form_->CSpinEdit1->lineEdit();
    const bool key = action.kind == Action::Kind::Key && action.modifiers == Qt::NoModifier &&
                     (action.key == Qt::Key_Up || action.key == Qt::Key_Down);
    if (action.kind == Action::Kind::Arrow || action.kind == Action::Kind::Hold || (key && inBox)) {
        // A typed value beyond the drum's range is still to be clamped, so a plain step does not
        // describe the outcome.
        if (*hundredths < 0 || *hundredths > 99) {
            return;
        }
        const int delta =
            action.kind == Action::Kind::Key ? (action.key == Qt::Key_Up ? 1 : -1) : action.delta;
        // A held arrow steps once after 400 ms, then every 100 ms, and once more on release.
        const int steps = action.kind == Action::Kind::Hold ? action.ms / 100 + 3 : 1;
        // The count is an upper bound, since the wait may last longer than asked: 520 ms gives 5 +
        // 3 = 8 pairs, though the steps at 400 and 500 ms and on release make three. Any of the
        // pairs will do, but the starting pair is not among them.
        std::int32_t h = *hundredths;
        for (int n = 0; n < steps; ++n) {
            step(millimetres, h, delta);
            expectedFields_.emplace_back(millimetres, QString::number(h));
        }
    } else if (inBox && (*hundredths > 100 || *hundredths < -1)) {
        // Leaving the box writes the value back clamped, which carries or borrows at once.
        std::int32_t h = *hundredths > 100 ? 99 : 0;
        // The clamped value is the last one before the wrap, so the step always carries or
        // borrows: 27 with 150 typed becomes 28 and 0, 27 with -5 becomes 26 and 99.
        step(millimetres, h, *hundredths > 100 ? 1 : -1);
        expectedFields_.emplace_back(millimetres, QString::number(h));
        fieldsOnLeaving_ = true;
    }
}

std::optional<QString> Session::checkMicrometer() const {
    // Beginning a measurement sets the fields anew, which makes a forecast from the old texts
    // void.
    if (expectedFields_.empty() || begunInAction_) {
        return std::nullopt;
    }
    if (fieldsOnLeaving_ && (QApplication::focusWidget() == form_->CSpinEdit1->lineEdit() ||
                             QApplication::activeWindow() != form_.get())) {
        return std::nullopt;  // the box kept the focus
    }
    const std::pair<QString, QString> shown(form_->Edit1->text(),
                                            form_->CSpinEdit1->lineEdit()->text());
    if (std::find(expectedFields_.begin(), expectedFields_.end(), shown) != expectedFields_.end()) {
        return std::nullopt;
    }
    return QStringLiteral("the micrometer reads «%1» and «%2»; expected «%3» and «%4»%5")
        .arg(shown.first, shown.second, expectedFields_.front().first,
             expectedFields_.front().second,
             expectedFields_.size() > 1 ? QStringLiteral(" or one of the further steps")
                                        : QString());
}

void Session::ensureActive(QWidget* window) {
    // A click into an inactive window activates it first, as the window manager does.
    if (QApplication::activeWindow() != window) {
        // Waits up to two seconds; a failure to activate is not reported here, so open() tests for
        // it itself.
        window->activateWindow();
        (void)QTest::qWaitForWindowActive(window, 2000);
    }
}

// Turns the action into mouse and key events. QTest delivers them directly, so the window's
// handlers and the hooks of this class have run when it returns; repeats of a held arrow come from
// the event loop during the wait.
void Session::execute(const Action& action) {
    const auto focusTarget = [] {
        QWidget* focus = QApplication::focusWidget();
        return focus != nullptr ? focus : QApplication::activeWindow();
    };
    ui::CSpinEdit* spin = form_->CSpinEdit1;
    switch (action.kind) {
        case Action::Kind::Click: {
            QWidget* target = widget(action.target);
            // A hidden target is passed over, so a click on the notice's button does nothing when
            // no notice is open. A disabled one still gets its click.
            if (target->isVisible()) {
                ensureActive(target->window());
                QTest::mouseClick(target, Qt::LeftButton);
            }
            break;
        }
        case Action::Kind::Cell: {
            ui::StringGrid* grid = form_->StringGrid1;
            // The model's index takes the row first, the action's pair the column. visualRect() is
            // in viewport coordinates, which is why the click goes to the viewport.
            const QRect cell = grid->visualRect(grid->model()->index(action.row, action.col));
            ensureActive(form_.get());
            QTest::mouseClick(grid->viewport(), Qt::LeftButton,
                              action.shift ? Qt::ShiftModifier : Qt::NoModifier, cell.center());
            break;
        }
        case Action::Kind::Arrow:
            ensureActive(form_.get());
            QTest::mouseClick(action.delta > 0 ? spin->upButton() : spin->downButton(),
                              Qt::LeftButton);
            break;
        case Action::Kind::Hold: {
            QToolButton* arrow = action.delta > 0 ? spin->upButton() : spin->downButton();
            ensureActive(form_.get());
            ++stats_.holds;
            // While the arrow is held, a box stays open longer than the repeat interval, as
            // it would in front of a student reading it.
            box_->stayOpen = 150;
            // Press, wait and release are separate so that the repeat timer gets its time;
            // mouseClick() would release at once.
            QTest::mousePress(arrow, Qt::LeftButton);
            QTest::qWait(action.ms);
            QTest::mouseRelease(arrow, Qt::LeftButton);
            box_->stayOpen = 0;
            break;
        }
        case Action::Kind::Key: {
            QWidget* target = focusTarget();
            if (target == nullptr) {
                break;
            }
            // Has to come before the key goes out: the forecast needs the old clipboard and the
            // selection being copied.
            if (action.key == Qt::Key_C && action.modifiers == Qt::ControlModifier) {
                expectCopy();
            }
            QTest::keyClick(target, Qt::Key(action.key), action.modifiers);
            break;
        }
        case Action::Kind::Type:
            // The focus is looked up again for each character, because one of them may move it, as
            // a blank that presses a button can.
            for (const QChar c : action.text) {
                typeCharacter(c);
            }
            break;
    }
}

void Session::typeCharacter(QChar c) {
    QWidget* target = QApplication::focusWidget();
    if (target == nullptr) {
        target = QApplication::activeWindow();
    }
    if (target == nullptr) {
        return;
    }
    const char16_t u = c.unicode();
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
    int key = 0;
    if (u >= u'a' && u <= u'z') {
        // Qt has one key code for both cases of a letter, that of the capital; the case is carried
        // by Shift and by the text.
        key = Qt::Key_A + (u - u'a');
    } else if (u >= u'A' && u <= u'Z') {
        key = Qt::Key_A + (u - u'A');
        modifiers = Qt::ShiftModifier;
    } else if (u < 0x80) {
        key = u;  // digits, blanks and punctuation: Qt's key code is the character's own
    } else {
        key = c.toUpper().unicode();  // a Russian layout reports the capital letter
    }
    // The text is sent along with the key code, because an edit box inserts the text: for ж the
    // key is the code of Ж and the text stays ж.
    QTest::sendKeyEvent(QTest::Click, target, Qt::Key(key), QString(c), modifiers);
}

// Sets what the clipboard must hold after Ctrl+C: the selected cells if the table has the focus,
// the selected text of an edit box, and otherwise what it held before.
void Session::expectCopy() {
    QWidget* focus = QApplication::focusWidget();
    const QString before = QGuiApplication::clipboard()->text();
    if (focus == form_->StringGrid1) {
        ++stats_.copies;
        const QModelIndexList selected = form_->StringGrid1->selectionModel()->selectedIndexes();
        if (selected.isEmpty()) {
            expectedClipboard_ = QString();
            return;
        }
        // The copy spans the rows and columns that hold a selected cell; a cell within that
        // span but not selected copies as empty. The layout of the text is the program's.
        std::set<std::pair<int, int>> cells;  // (row, column)
        std::set<int> rowsSpanned;
        std::set<int> colsSpanned;
        for (const QModelIndex& index : selected) {
            cells.emplace(index.row(), index.column());
            rowsSpanned.insert(index.row());
            colsSpanned.insert(index.column());
        }
        std::vector<std::vector<std::string>> rows;
        // The sets are ordered, so their ends are the bounds of the span. Cells (1,2) and (3,4)
        // selected give three rows of three, seven of the nine empty.
        for (int row = *rowsSpanned.begin(); row <= *rowsSpanned.rbegin(); ++row) {
            std::vector<std::string>& copied = rows.emplace_back();
            for (int col = *colsSpanned.begin(); col <= *colsSpanned.rbegin(); ++col) {
                // The texts come from the model, not from the table on screen, which keeps the
                // expectation independent of what the program wrote.
                copied.push_back(cells.count({row, col}) != 0 ? model_.cells[col][row].toStdString()
                                                              : std::string());
            }
        }
        expectedClipboard_ = QString::fromStdString(runtime::tabSeparated(rows));
    } else if (auto* edit = qobject_cast<QLineEdit*>(focus)) {
        expectedClipboard_ = edit->hasSelectedText() ? edit->selectedText() : before;
    } else {
        expectedClipboard_ = before;
    }
}

// Runs in place of the window's handler for a change of the hundredths and wraps it. Calls nest if
// that handler itself changes the hundredths.
void Session::hundredthsChanged(const std::function<void()>& program) {
    ++stats_.notifications;
    const QString millimetres = form_->Edit1->text();
    const bool integer = integerText(millimetres).has_value();
    // Noted before the handler runs, because with such a text it has to end in an exception, and
    // the lines after the call are then not reached.
    if (!integer) {
        expectBox(boxText(QStringLiteral("'%1' is not a valid integer value").arg(millimetres)));
    }
    ++changeDepth_;
    try {
        program();
    } catch (...) {
        --changeDepth_;
        throw;
    }
    --changeDepth_;
    if (!integer) {
        mismatch(QStringLiteral("boxes"),
                 QStringLiteral("a change of the hundredths went through with the millimetres «%1»")
                     .arg(millimetres));
        return;
    }
    // This run has recomputed the reading and redrawn the view from the fields as they are now.
    const auto mm = integerText(form_->Edit1->text());
    const QString hundredthsText = form_->CSpinEdit1->lineEdit()->text();
    const auto hundredths = integerText(hundredthsText);
    if (!mm || !hundredths) {
        mismatch(QStringLiteral("position"),
                 QStringLiteral("after a change the fields read «%1» and «%2»")
                     .arg(form_->Edit1->text(), hundredthsText));
        return;
    }
    // The last call to finish sets the value, so after nested changes the position fits the final
    // fields.
    model_.position = readingInHundredths(*mm, *hundredths);
    model_.drawn = true;
}

void Session::recorded() {
    ++stats_.readings;
    if (!model_.measuring) {
        mismatch(QStringLiteral("enabled"),
                 QStringLiteral("«Записать результат» recorded with no measurement running"));
        return;
    }
    const QString millimetres = form_->Edit1->text();
    const QString hundredthsText = form_->CSpinEdit1->lineEdit()->text();
    const auto hundredths = integerText(hundredthsText);
    // Past this test the hundredths fit two digits: 27 and 5 are written as 27,05.
    if (!hundredths || *hundredths < 0 || *hundredths > 99) {
        mismatch(QStringLiteral("reading"),
                 QStringLiteral("a reading was recorded while the hundredths read «%1»")
                     .arg(hundredthsText));
        return;
    }
    // The number of readings so far is the index of this one. It stays below 20, because the
    // twentieth ends the measurement and the test of measuring above then returns.
    const Cell cell = recordingCell(model_.readings);
    model_.cells[cell.col][cell.row] = readingText(millimetres, *hundredths);
    ++model_.readings;
    if (model_.readings == kReadingsPerMeasurement) {
        complete(form_->LabeledEdit1->text());
    }
}

// Mirrors the end of a measurement. The flags are set first, since the measurement is over and the
// notice shown even when the evaluation fails.
void Session::complete(const QString& lens) {
    ++stats_.completions;
    model_.measuring = false;
    model_.noticeVisible = true;
    const char separator = localeSeparator();
    try {
        // Right minus left, both read with the reading's literal comma, in extended precision.
        for (int row = 1; row <= 10; ++row) {
            const runtime::Extended right =
                runtime::StrToFloat(model_.cells[2][row].toStdString(), ',');
            const runtime::Extended left =
                runtime::StrToFloat(model_.cells[1][row].toStdString(), ',');
            const runtime::Extended diameter = right - left;
            if (!diameter.isFinite()) {
                throw runtime::Error("Floating point overflow");
            }
            // Written row by row, so an error in a later row leaves the diameters above it in
            // place. The readings are parsed with a comma, but the difference is written with the
            // locale's separator.
            model_.cells[3][row] = QString::fromStdString(runtime::FloatToStr(diameter, separator));
        }
        const std::array<std::string, 4> diameters = {
            model_.cells[3][1].toStdString(), model_.cells[3][2].toStdString(),
            model_.cells[3][3].toStdString(), model_.cells[3][4].toStdString()};
        measurement::Evaluation quantities;
        // The result is assigned only if the evaluation returns; otherwise it stays empty, as
        // begun() left it.
        model_.result = QString::fromStdString(
            measurement::evaluateWavelength(diameters, lens.toStdString(), separator, quantities));
        ++stats_.results;
    } catch (const runtime::Error& error) {
        ++stats_.completionBoxes;
        expectBox(boxText(QString::fromStdString(error.message())));
    }
}

// Follows a click on Button2, in the middle of a measurement too: the model starts again from no
// readings, whatever was recorded. Headings and row numbers stay.
void Session::begun() {
    ++stats_.begins;
    begunInAction_ = true;
    model_.measuring = true;
    model_.readings = 0;
    model_.result.clear();
    for (int col = 1; col <= 3; ++col) {
        for (int row = 1; row <= 10; ++row) {
            model_.cells[col][row].clear();
        }
    }
    // The record is emptied whenever the window seeds its source, so ten numbers here mean one
    // draw for each ring since the last seeding.
    if (shifts_->drawn.size() != 10) {
        mismatch(QStringLiteral("ring-shift"),
                 QStringLiteral("«Начать работу» drew %1 numbers since seeding, not 10")
                     .arg(shifts_->drawn.size()));
    } else {
        for (int ring = 1; ring <= 10; ++ring) {
            // Ring k takes the parity of the k-th number; entry 0 belongs to no ring.
            model_.ringShift[ring] = shifts_->drawn[ring - 1] % 2;
        }
    }
    // Whatever the fields held, the measurement starts at 27,15 and draws that view.
    const QString millimetres = form_->Edit1->text();
    const QString hundredths = form_->CSpinEdit1->lineEdit()->text();
    if (millimetres != u"27" || hundredths != u"15" || form_->Position != 2715) {
        mismatch(QStringLiteral("begin"),
                 QStringLiteral("after «Начать работу» the fields read «%1» and «%2», Position %3")
                     .arg(millimetres, hundredths)
                     .arg(form_->Position));
    }
    model_.position = readingInHundredths(27, 15);
    model_.drawn = true;
}

void Session::headingsWritten() {
    // Reopening the page sends the next reading to (2,10) again, but neither ends a running
    // measurement nor clears the cells already filled.
    model_.readings = 0;
    const char16_t* headings[] = {u"№", u"Левый", u"Правый", u"Диаметр"};
    for (int col = 0; col < 4; ++col) {
        model_.cells[col][0] = QString::fromUtf16(headings[col]);
    }
    for (int row = 1; row <= 10; ++row) {
        model_.cells[0][row] = QString::number(row);
    }
}

// The counter is raised before the comparison, so equal sizes mean at least one entry and back()
// is valid.
void Session::documentAsked(const QString& document) {
    // Opened relative to the current directory, once per click, whatever the desktop does.
    if (opened_.size() != ++documentsAsked_ || opened_.back() != document) {
        mismatch(QStringLiteral("documents"),
                 QStringLiteral("the menu asked for %1 documents, the last «%2»; expected %3, «%4»")
                     .arg(opened_.size())
                     .arg(opened_.isEmpty() ? QString() : opened_.back())
                     .arg(documentsAsked_)
                     .arg(document));
    }
}

void Session::noticeClosed() {
    model_.noticeVisible = false;
}

void Session::expectBox(const QString& text) {
    // One box per dispatched event: the first failure ends every handler it ran in.
    const std::uint64_t event = SoakApplication::currentEvent();
    // Two calls within one event, as from nested changes, leave one entry with the first text;
    // repeats of a held arrow come in events of their own and count one by one.
    const bool already =
        std::any_of(expectedBoxes_.begin(), expectedBoxes_.end(),
                    [event](const ExpectedBox& box) { return box.event == event; });
    if (!already) {
        expectedBoxes_.push_back({event, text});
    }
}

void Session::mismatch(const QString& check, const QString& message) {
    if (!mismatch_) {
        mismatch_ = Failure{-1, check, message};
    }
}

// Reports the first difference found. What the hooks noticed during the action comes before the
// comparisons of the state it left.
std::optional<Failure> Session::check(int index) {
    const auto failed = [index](const QString& check, const QString& message) {
        return std::optional<Failure>(Failure{index, check, message});
    };
    if (mismatch_) {
        return failed(mismatch_->check, mismatch_->message);
    }
    if (auto message = checkBoxes()) {
        return failed(QStringLiteral("boxes"), *message);
    }
    if (auto message = checkSpinText()) {
        return failed(QStringLiteral("spin-text"), *message);
    }
    if (auto message = checkMicrometer()) {
        return failed(QStringLiteral("micrometer"), *message);
    }
    if (!form_->GroupBox2->isVisible() || form_->GroupBox1->isVisible()) {
        return failed(QStringLiteral("pages"),
                      QStringLiteral("the work page is not the one shown"));
    }
    if (auto message = checkEnabled()) {
        return failed(QStringLiteral("enabled"), *message);
    }
    if (form_->Position != model_.position) {
        return failed(QStringLiteral("position"),
                      QStringLiteral("Position %1, expected %2 (fields «%3» and «%4»)")
                          .arg(form_->Position)
                          .arg(model_.position)
                          .arg(form_->Edit1->text(), form_->CSpinEdit1->lineEdit()->text()));
    }
    if (form_->RingShift != model_.ringShift) {
        return failed(QStringLiteral("ring-shift"),
                      QStringLiteral("RingShift is not the parities of the numbers drawn"));
    }
    if (auto message = checkView()) {
        return failed(QStringLiteral("view"), *message);
    }
    // After twenty readings there is no next cell, and the cursor rests one row below the last,
    // (1,10).
    const Cell cursor =
        model_.readings < kReadingsPerMeasurement ? recordingCell(model_.readings) : Cell{1, 11};
    if (form_->recordingCursor.RecCol != cursor.col ||
        form_->recordingCursor.RecRow != cursor.row) {
        return failed(QStringLiteral("cursor"),
                      QStringLiteral("RecCol, RecRow = %1, %2 after %3 readings; expected %4, %5")
                          .arg(form_->recordingCursor.RecCol)
                          .arg(form_->recordingCursor.RecRow)
                          .arg(model_.readings)
                          .arg(cursor.col)
                          .arg(cursor.row));
    }
    if (auto message = checkCells()) {
        return failed(QStringLiteral("cells"), *message);
    }
    if (form_->LabeledEdit2->text() != model_.result) {
        return failed(QStringLiteral("result"),
                      QStringLiteral("λ shows «%1», expected «%2»")
                          .arg(form_->LabeledEdit2->text(), model_.result));
    }
    if (notice_->isVisible() != model_.noticeVisible) {
        return failed(QStringLiteral("notice"), model_.noticeVisible
                                                    ? QStringLiteral("the notice is not shown")
                                                    : QStringLiteral("the notice is shown"));
    }
    if (expectedClipboard_ && QGuiApplication::clipboard()->text() != *expectedClipboard_) {
        return failed(
            QStringLiteral("clipboard"),
            QStringLiteral("Ctrl+C left «%1» on the clipboard, expected «%2»")
                .arg(visible(QGuiApplication::clipboard()->text()), visible(*expectedClipboard_)));
    }
    return std::nullopt;
}

std::optional<QString> Session::checkBoxes() {
    if (box_->nested > 0) {
        return QStringLiteral("an error box was shown while another was still open (%1 times)")
            .arg(box_->nested);
    }
    std::vector<ExpectedBox> shown;
    for (std::size_t i = boxesBefore_; i < box_->boxes.size(); ++i) {
        const RecordingBox::Box& box = box_->boxes[i];
        if (box.caption != expectedCaption()) {
            return QStringLiteral("a box captioned «%1» instead of «%2»")
                .arg(box.caption, expectedCaption());
        }
        shown.push_back({box.event, box.text});
        if (box.text.startsWith(u'\'') && box.text.endsWith(u"integer value.")) {
            ++stats_.integerBoxes;
        }
    }
    std::vector<ExpectedBox> expected = expectedBoxes_;
    // Sorting both makes the order of showing irrelevant; event, text and number of boxes still
    // have to agree.
    std::sort(shown.begin(), shown.end());
    std::sort(expected.begin(), expected.end());
    if (shown == expected) {
        return std::nullopt;
    }
    const auto texts = [](const std::vector<ExpectedBox>& boxes) {
        QStringList list;
        for (const ExpectedBox& box : boxes) {
            list << QStringLiteral("%1 (event %2)").arg(visible(box.text)).arg(box.event);
        }
        return quotedList(list);
    };
    return QStringLiteral("error boxes shown: %1; expected: %2").arg(texts(shown), texts(expected));
}

// Six controls follow the measurement, while Button2 and the lens radius stay enabled throughout.
std::optional<QString> Session::checkEnabled() const {
    const bool on = model_.measuring;
    const struct {
        const QWidget* widget;
        const char* name;
        bool enabled;
    } states[] = {
        {form_->Button1, "Button1", on},
        {form_->CSpinEdit1, "CSpinEdit1", on},
        {form_->CSpinEdit1->lineEdit(), "the edit box of CSpinEdit1", on},
        {form_->CSpinEdit1->upButton(), "the up arrow", on},
        {form_->CSpinEdit1->downButton(), "the down arrow", on},
        {form_->Edit1, "Edit1", on},
        {form_->Button2, "Button2", true},
        {form_->LabeledEdit1, "LabeledEdit1", true},
    };
    for (const auto& state : states) {
        if (state.widget->isEnabled() != state.enabled) {
            return QStringLiteral("%1 is %2 with the measurement %3")
                .arg(QLatin1String(state.name),
                     state.enabled ? QStringLiteral("disabled") : QStringLiteral("enabled"),
                     on ? QStringLiteral("running") : QStringLiteral("not running"));
        }
    }
    if (form_->LabeledEdit1->isReadOnly() || !form_->LabeledEdit2->isReadOnly()) {
        return QStringLiteral("the lens radius must be editable and the result read-only");
    }
    return std::nullopt;
}

std::optional<QString> Session::checkSpinText() const {
    const QString shown = form_->CSpinEdit1->lineEdit()->text();
    const QString held = QString::fromStdString(form_->CSpinEdit1->model().text());
    if (shown != held) {
        return QStringLiteral("the spin box shows «%1» but holds «%2»").arg(shown, held);
    }
    // The hundredths must be left as an integer by each action, though a value out of range may
    // stand until the box is left; the millimetres may hold any text.
    if (!integerText(shown)) {
        return QStringLiteral("the hundredths were left reading «%1»").arg(shown);
    }
    return std::nullopt;
}

// Judges the view in three steps: the canvas against the geometry, the picture against the canvas,
// and at times the painted widget against the picture. Until something has been drawn, an
// untouched canvas and no picture are expected.
std::optional<QString> Session::checkView() {
    const runtime::Canvas& canvas = form_->PaintBox1->canvas();
    const QImage& picture = form_->PaintBox1->picture();
    if (!model_.drawn) {
        const auto& pixels = canvas.pixels();
        if (std::any_of(pixels.begin(), pixels.end(),
                        [](runtime::Color c) { return c != runtime::clBtnFace; })) {
            return QStringLiteral("the view was drawn before any measurement");
        }
        if (!picture.isNull()) {
            return QStringLiteral("the paint box shows a picture before any measurement");
        }
        return std::nullopt;
    }
    const std::int32_t x = centreX(model_.position);
    // The size comes first because the fixed pixels are read at coordinates up to 349.
    if (canvas.width() != 350 || canvas.height() != 350) {
        return QStringLiteral("the canvas is %1 x %2, not 350 x 350")
            .arg(canvas.width())
            .arg(canvas.height());
    }
    // The figure's fixed pixels, from its geometry; the program's drawing plays no part.
    for (const FixedPixel& pixel : fixedPixels(x, model_.ringShift)) {
        const runtime::Color shown = canvas.pixel(pixel.x, pixel.y);
        if (shown != pixel.color) {
            return QStringLiteral(
                       "the view at x = %1, y = %2 (Position %3) has %4 at pixel %5,%6, "
                       "where %7 should show %8")
                .arg(x)
                .arg(kCentreY)
                .arg(model_.position)
                .arg(shown, 6, 16, QChar(u'0'))
                .arg(pixel.x)
                .arg(pixel.y)
                .arg(QLatin1String(pixel.what))
                .arg(pixel.color, 6, 16, QChar(u'0'));
        }
    }
    if (picture.width() != canvas.width() || picture.height() != canvas.height()) {
        return QStringLiteral("the paint box shows a %1 x %2 picture")
            .arg(picture.width())
            .arg(picture.height());
    }
    // The picture is the canvas in the palette's colours.
    const QRgb face = form_->PaintBox1->palette().color(QPalette::Button).rgb();
    const QImage shownPicture = picture.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < shownPicture.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(shownPicture.constScanLine(y));
        for (int px = 0; px < shownPicture.width(); ++px) {
            // The top byte of an RGB32 pixel carries no colour, so it is set to the opaque value
            // before comparing.
            if ((line[px] | 0xFF000000u) != ui::toRgb(canvas.pixel(px, y), face)) {
                return QStringLiteral("the paint box's picture differs from the canvas at %1,%2")
                    .arg(px)
                    .arg(y);
            }
        }
    }
    // Now and then, what the paint box really paints.
    if (++viewChecks_ % 256 == 0) {
        // Grabbing renders the whole widget, so it is done at every 256th check that gets this
        // far. The images must agree in size as well as in pixels.
        const QImage painted =
            form_->PaintBox1->grab().toImage().convertToFormat(QImage::Format_RGB32);
        if (painted != shownPicture) {
            return QStringLiteral("the paint box paints something else than its picture");
        }
    }
    return std::nullopt;
}

// Goes through all 44 cells with headings and row numbers, so a text written into a wrong cell is
// noticed as well.
std::optional<QString> Session::checkCells() const {
    for (int col = 0; col < 4; ++col) {
        for (int row = 0; row <= 10; ++row) {
            const QString shown = form_->StringGrid1->cellText(col, row);
            if (shown != model_.cells[col][row]) {
                return QStringLiteral("cell (%1,%2) holds «%3», expected «%4»")
                    .arg(col)
                    .arg(row)
                    .arg(visible(shown), visible(model_.cells[col][row]));
            }
        }
    }
    return std::nullopt;
}

}  // namespace soak
