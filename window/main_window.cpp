/*
 * Turns the front end's events into the exercise's work and tells the front end what changed.
 * Event methods wrap their handlers in dispatch, which runs them under the guard, shows the error
 * box after a failure and then refreshes practice mode when it is on. The handlers lay a
 * short-lived Controls adapter over the window's values and pass it to the measurement and
 * instrument functions, along with shared state such as recordingCursor and RingShift. A change of
 * the hundredths leads through CSpinEdit1Change to DrawCircle and a new picture. Practice mode
 * hears of a beginning or a reading only after its dispatch has returned.
 */
#include "window/main_window.h"

#include <string>
#include <string_view>
#include <utility>

#include "instrument/micrometer.h"
#include "runtime/shown_texts.h"
#include "window/field_rules.h"
#include "window/guard.h"
#include "window/practice_window.h"

namespace window {

// The window's values, as the controls that the measurement logic reads and writes; each
// change the program makes is told to the front end.
class MainWindow::Controls final : public measurement::WorkPageControls {
  public:
    // Holds only a reference, so a handler can make one on the stack for each call; it must not
    // outlive the window.
    explicit Controls(MainWindow& window) : window_(window) {}

    std::string millimetreText() const override { return window_.millimetres_; }
    // Tells the front end even when the text is the same, unlike setCell.
    void setMillimetreText(const std::string& text) override {
        window_.millimetres_ = text;
        window_.frontEnd_.changed(window::Control::Millimetres);
    }
    std::int32_t hundredths() override { return window_.hundredths_.value(); }
    void setHundredths(std::int32_t value) override { window_.hundredths_.setValue(value); }

    std::string cell(int col, int row) const override { return window_.cell(col, row); }
    // Writing the text a cell already holds is not reported, which spares the front end needless
    // repaints. A column or row outside the table throws from cellAt, and under the guard that
    // becomes a failure with an empty message.
    void setCell(int col, int row, const std::string& text) override {
        std::string& cell = window_.cellAt(col, row);
        if (cell != text) {
            cell = text;
            window_.frontEnd_.cellChanged(col, row);
        }
    }
    // Inside this class the bare name Control means the base class's enum, so the window's own is
    // reached through the alias Shown, which here hides the window's enum of that name.
    void setEnabled(measurement::WorkPageControls::Control control, bool enabled) override {
        using Shown = window::Control;
        switch (control) {
            case measurement::WorkPageControls::Control::RecordButton:
                set(window_.recordEnabled_, enabled, Shown::RecordEnabled);
                break;
            case measurement::WorkPageControls::Control::Hundredths:
                set(window_.hundredthsEnabled_, enabled, Shown::HundredthsEnabled);
                break;
            case measurement::WorkPageControls::Control::Millimetres:
                set(window_.millimetresEnabled_, enabled, Shown::MillimetresEnabled);
                break;
        }
    }
    // The same call as in hundredthsLeft, so the value is settled just as when the user leaves the
    // field.
    void clampHundredths() override { window_.hundredths_.focusLost(); }
    std::string lensRadiusText() const override { return window_.lensRadius_; }
    void setResultText(const std::string& text) override {
        window_.result_ = text;
        window_.frontEnd_.changed(window::Control::Result);
    }

  private:
    // The flag is stored before the call, so a front end that asks the window at once reads the
    // new state.
    void set(bool& state, bool enabled, window::Control control) {
        state = enabled;
        window_.frontEnd_.changed(control);
    }

    MainWindow& window_;
};

// The front end is kept by reference and must outlive the window. The random source is owned from
// here on and must not be null, because Button2Click dereferences it.
MainWindow::MainWindow(FrontEnd& frontEnd, std::unique_ptr<measurement::RandomSource> random,
                       std::string documentType)
    : frontEnd_(frontEnd), random_(std::move(random)), documentType_(std::move(documentType)) {
    // Runs inside whatever changed the hundredths: one of the events below, or a handler that
    // set the value.
    hundredths_.onChange = [this] { CSpinEdit1Change(); };
}

// Defined here because deleting a unique_ptr<Practice> needs the complete type, which the header
// only declares.
MainWindow::~MainWindow() = default;

// When practice mode is already on, the new Practice is built first and then replaces the old one,
// whose results are lost.
void MainWindow::startPractice(PracticeFrontEnd& frontEnd) {
    practice_ = std::make_unique<Practice>(*this, frontEnd);
}

void MainWindow::stopPractice() {
    practice_.reset();
}

// Practice mode cannot name the private Controls class, so it reaches the work page this way. The
// reference ends with the call and must not be kept by the action.
void MainWindow::withControls(const std::function<void(measurement::WorkPageControls&)>& action) {
    Controls controls(*this);
    action(controls);
}

// The previous source is destroyed here; shifts already drawn stay in RingShift until the next
// beginning.
void MainWindow::setRandomSource(std::unique_ptr<measurement::RandomSource> random) {
    random_ = std::move(random);
}

void MainWindow::dispatch(const std::function<void()>& handler) noexcept {
    // The optional is tested, not its text: an empty message is still a failure and opens the box.
    if (const auto failure = guard(handler)) {
        try {
            frontEnd_.showErrorBox(runtime::errorBoxText(*failure));
        } catch (...) {
            // No memory for the box's text: it opens empty.
            frontEnd_.showErrorBox(std::string());
        }
    }
    // Done after success and failure alike, because a failed handler leaves its changes in place
    // and the practice texts have to match them.
    if (practice_) {
        practice_->refresh();
    }
}

// The events.

void MainWindow::clicked(std::string_view handler) {
    // The click handlers the layouts name, each with the event it runs.
    static constexpr struct {
        std::string_view handler;
        void (*event)(MainWindow&);
    } kClicks[] = {
        {"Label1Click", [](MainWindow& w) { w.menuClicked(1); }},
        {"Label2Click", [](MainWindow& w) { w.menuClicked(2); }},
        {"Label3Click", [](MainWindow& w) { w.menuClicked(3); }},
        {"Label4Click", [](MainWindow& w) { w.menuClicked(4); }},
        {"Button1Click", [](MainWindow& w) { w.recordClicked(); }},
        {"Button2Click", [](MainWindow& w) { w.beginClicked(); }},
    };
    // The events dispatch themselves, so the lookup needs no guard of its own. A name missing from
    // the table goes on to practice mode, or nowhere when that is off.
    for (const auto& click : kClicks) {
        if (click.handler == handler) {
            click.event(*this);
            return;
        }
    }
    if (practice_) {
        practice_->clicked(handler);
    }
}

void MainWindow::menuClicked(int entry) {
    dispatch([this, entry] {
        switch (entry) {
            case 1:
                Label1Click();
                break;
            case 2:
                Label2Click();
                break;
            case 3:
                Label3Click();
                break;
            case 4:
                Label4Click();
                break;
            default:
                break;
        }
    });
}

void MainWindow::beginClicked() {
    dispatch([this] { Button2Click(); });
    // Reached even when the beginning failed, so the previous check, summary and plot are cleared
    // either way.
    if (practice_) {
        practice_->began();
    }
}

void MainWindow::recordClicked() {
    // Copied before the handler moves the cursor: practice mode needs the cell that was being
    // filled, and recognises a failed press by a cursor that has not moved.
    const measurement::RecordingCursor before = recordingCursor;
    dispatch([this] { Button1Click(); });
    if (practice_) {
        practice_->recorded(before);
    }
    // The table is complete after the twentieth reading, also when its evaluation failed; the
    // notice comes after the error box.
    if (measurement::tableComplete(recordingCursor)) {
        frontEnd_.showNotice();
    }
}

void MainWindow::hundredthsEdited(const std::string& text) {
    // Refused before dispatch, so neither the value nor the practice texts are touched: "12a"
    // stops here, while "-" goes on to the spin value.
    if (!hundredthsAccepts(text)) {
        return;
    }
    dispatch([this, &text] { hundredths_.edit(fieldText(text)); });
}

void MainWindow::hundredthsStepped(int delta) {
    dispatch([this, delta] { hundredths_.step(delta); });
}

void MainWindow::hundredthsLeft() {
    dispatch([this] { hundredths_.focusLost(); });
}

// Typing is stored without a changed call, since the field already shows it. Nothing is parsed
// here, so a half-typed number raises no error.
void MainWindow::millimetresEdited(const std::string& text) {
    dispatch([this, &text] { millimetres_ = fieldText(text); });
}

void MainWindow::lensRadiusEdited(const std::string& text) {
    dispatch([this, &text] { lensRadius_ = fieldText(text); });
}

// The handlers.

namespace {

// A companion document's name in the language the window shows.
std::string document(std::string_view name, forms::Language language) {
    // The caller appends the file type: "otchet" in English with ".pdf" ends as
    // data/otchet-en.pdf.
    return "data/" + std::string(name) + (language == forms::Language::English ? "-en" : "");
}

}  // namespace

void MainWindow::Label1Click() {
    frontEnd_.openDocument(document("metod", language_) + documentType_);
}

void MainWindow::Label2Click() {
    shown_ = Shown::WorkPage;
    frontEnd_.changed(Control::Page);
    Controls controls(*this);
    measurement::writeHeadings(controls, recordingCursor, language_);
}

void MainWindow::Label3Click() {
    frontEnd_.openDocument(document("otchet", language_) + documentType_);
}

void MainWindow::Label4Click() {
    // Set before the close call, so the window already answers Closed while the front end shuts
    // it.
    shown_ = Shown::Closed;
    frontEnd_.changed(Control::Page);
    frontEnd_.close();
}

void MainWindow::Button1Click() {
    Controls controls(*this);
    // The window's own cursor and evaluation are passed in, because recordClicked and
    // Practice::recorded read them afterwards.
    measurement::recordReading(controls, recordingCursor, separator_, evaluation);
}

void MainWindow::Button2Click() {
    Controls controls(*this);
    // In practice mode a variant code, when one is given, draws the ring shifts instead of
    // the clock.
    measurement::RandomSource& random = practice_ ? practice_->ringSource(*random_) : *random_;
    // DrawCircle reads RingShift at the moment it runs, so a redraw through the callback shows
    // whatever shifts the array holds by then.
    measurement::beginMeasurement(controls, recordingCursor, RingShift, random,
                                  [this] { CSpinEdit1Change(); });
}

void MainWindow::CSpinEdit1Change() {
    Controls controls(*this);
    // The centre of the pattern comes back through the callback; the window adds the canvas and
    // the ring shifts.
    instrument::hundredthsChanged(controls, Position, [this](int x, int y) { DrawCircle(x, y); });
}

void MainWindow::DrawCircle(int x, int y) {
    instrument::DrawCircle(frontEnd_.viewCanvas(), x, y, RingShift);
    frontEnd_.viewDrawn();
    if (practice_) {
        practice_->viewDrawn();
    }
}

void MainWindow::DrawCircleR(int x, int y, int r, int n) {
    instrument::DrawCircleR(frontEnd_.viewCanvas(), x, y, r, n);
    frontEnd_.viewDrawn();
}

// Column first, then row, both checked: an index outside the table throws std::out_of_range.
const std::string& MainWindow::cell(int col, int row) const {
    return cells_.at(static_cast<std::size_t>(col)).at(static_cast<std::size_t>(row));
}

bool MainWindow::readingsWithoutResult() const {
    if (!result_.empty()) {
        return false;
    }
    // Starts at 1 to skip the heading row. A single filled cell in column 1 or 2 is enough.
    for (int row = 1; row < kRows; ++row) {
        if (!cell(1, row).empty() || !cell(2, row).empty()) {
            return true;
        }
    }
    return false;
}

std::string& MainWindow::cellAt(int col, int row) {
    return cells_.at(static_cast<std::size_t>(col)).at(static_cast<std::size_t>(row));
}

}  // namespace window
