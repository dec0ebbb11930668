/*
 * Passes a web page's events to window_ and keeps what comes back, such as an error text, a
 * document path or a file's bytes, until it is read. state() gathers this into one snapshot, whose
 * counters let a repeated request for the same path or file still show as a change. Drawings go
 * onto canvases made on first use and become device pixels on request. The three pixel methods
 * fill one buffer, devicePixels_, so a returned reference holds only the picture asked for last.
 */
#include "web/Page.h"

#include <algorithm>
#include <utility>

#include "measurement/clock_random.h"
#include "practice/magnifier.h"
#include "practice/ring_fit.h"
#include "runtime/device_picture.h"
#include "runtime/numtext.h"
#include "runtime/shown_texts.h"

namespace web {

Page::Page(std::string programPath, std::optional<std::uint32_t> seed, bool practice)
    : title_(runtime::titleFromProgramPath(programPath)),
      window_(*this, std::make_unique<measurement::ClockSeededRandom>(seed), ".pdf") {
    if (practice) {
        window_.startPractice(*this);
    }
}

// Practice mode.

namespace {

// Without a practice session the event is dropped. It runs before this returns, so it may capture
// by reference, as variantCodeEdited's does.
template <typename Event>
void onPractice(window::MainWindow& window, Event&& event) {
    if (window::Practice* practice = window.practice()) {
        event(*practice);
    }
}

runtime::Color canvasColour(std::uint32_t rgb) {
    // 0xRRGGBB as the page gives it, 0x00BBGGRR as the canvas keeps colours.
    return ((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16);
}

}  // namespace

void Page::takeBackClicked() {
    onPractice(window_, [](window::Practice& p) { p.takeBackClicked(); });
}
void Page::magnifierToggled() {
    onPractice(window_, [](window::Practice& p) { p.magnifierToggled(); });
}
void Page::plotClicked() {
    onPractice(window_, [](window::Practice& p) { p.plotClicked(); });
}
void Page::variantCodeEdited(const std::string& text) {
    onPractice(window_, [&](window::Practice& p) { p.variantCodeEdited(text); });
}
void Page::saveTableClicked() {
    onPractice(window_, [](window::Practice& p) { p.saveTableClicked(); });
}
void Page::printReportClicked() {
    onPractice(window_, [](window::Practice& p) { p.printReportClicked(); });
}

// magnifierPixels takes a canvas not yet made as no picture, so calling this just to look would
// end its empty answer.
runtime::Canvas& Page::magnifierCanvas() {
    if (!magnifier_) {
        magnifier_.emplace(practice::kMagnifierSize, practice::kMagnifierSize);
    }
    return *magnifier_;
}

runtime::Canvas& Page::plotCanvas() {
    if (!plot_) {
        plot_.emplace(practice::kPlotWidth, practice::kPlotHeight);
    }
    return *plot_;
}

void Page::saveFile(const std::string& suggestedName, const std::string& bytes) {
    savedName_ = suggestedName;
    savedBytes_ = bytes;
    // Counted last: if copying the name or the bytes throws, state() reports no new save.
    ++saves_;
}

const std::vector<std::uint8_t>& Page::magnifierPixels(int width, int height, std::uint32_t face) {
    if (!magnifier_) {
        devicePixels_.clear();
    } else {
        runtime::devicePicture(*magnifier_, width, height, canvasColour(face), devicePixels_);
    }
    return devicePixels_;
}

const std::vector<std::uint8_t>& Page::plotPixels(int width, int height) {
    if (!plot_) {
        devicePixels_.clear();
    } else {
        runtime::devicePicture(*plot_, width, height, canvasColour(kFaceColour), devicePixels_);
    }
    return devicePixels_;
}

window::PracticeReport Page::report(int year, int month, int day) const {
    const window::Practice* practice = window_.practice();
    return practice != nullptr ? practice->report(year, month, day) : window::PracticeReport{};
}

void Page::showError(const std::string& message) noexcept {
    // An exception leaving a noexcept function ends the program, so it is caught here. state()
    // shows a box whenever errorText_ holds a value, even an empty one.
    try {
        showErrorBox(runtime::errorBoxText(message));
    } catch (...) {
        // Out of memory for the text itself: the box opens empty.
        errorText_.emplace();
    }
}

void Page::showErrorBox(const std::string& text) {
    errorText_ = text;
}

void Page::separatorChanged(std::uint32_t firstCodeUnit) {
    window_.setDecimalSeparator(runtime::decimalSeparatorOf(firstCodeUnit));
}

void Page::noticeClosed() {
    notice_ = false;
}

void Page::errorBoxClosed() {
    errorText_.reset();
}

// Which cell changed is not kept, so the version says only that the table has to be read again.
void Page::cellChanged(int, int) {
    ++cellsVersion_;
}

runtime::Canvas& Page::viewCanvas() {
    if (!canvas_) {
        canvas_.emplace(window::MainWindow::kViewSize, window::MainWindow::kViewSize);
    }
    return *canvas_;
}

void Page::openDocument(const std::string& path) {
    document_ = path;
    // Asking for the same path twice leaves document_ as it was; only the count tells the requests
    // apart.
    ++documentRequests_;
}

// What the page shows.

Page::State Page::state() const {
    const runtime::SpinValue& hundredths = window_.hundredths();
    std::string shifts;
    // Ring 0 is left out, so the first character is ring 1's: shifts of 0, -3 and 0 for rings 1 to
    // 3 give 010.
    for (std::size_t ring = 1; ring < window_.RingShift.size(); ++ring) {
        shifts += window_.RingShift[ring] != 0 ? '1' : '0';
    }
    std::optional<ErrorBoxShown> box;
    if (errorText_) {
        box = ErrorBoxShown{title_, *errorText_};
    }
    std::optional<PracticeState> practiceState;
    if (const window::Practice* p = window_.practice()) {
        // No marked cell goes out as 0 and 0, the corner of the headings, where no reading goes.
        const auto marked = p->markedCell();
        practiceState = PracticeState{
            p->nextStep(),
            p->check(),
            p->summary(),
            marked ? (*marked)[0] : 0,
            marked ? (*marked)[1] : 0,
            p->takeBackEnabled(),
            p->magnifierShown(),
            p->plotEnabled(),
            p->variantCode(),
            magnifiers_,
            plots_,
            saves_,
            reports_,
            p->score(),
        };
    }
    return State{
        window_.shown() == window::Shown::TitlePage  ? "title"
        : window_.shown() == window::Shown::WorkPage ? "work"
                                                     : "closed",
        window_.millimetres(),
        window_.millimetresEnabled(),
        hundredths.text(),
        runtime::TryStrToInt(hundredths.text()),
        hundredths.minValue(),
        hundredths.maxValue(),
        window_.hundredthsEnabled(),
        window_.recordEnabled(),
        window_.lensRadius(),
        window_.result(),
        window_.readingsWithoutResult(),
        cellsVersion_,
        pictures_,
        window_.Position,
        shifts,
        notice_,
        std::move(box),
        documentRequests_,
        document_,
        std::move(practiceState),
    };
}

std::string Page::tableCopy(int left, int top, int right, int bottom) const {
    const int cols = window::MainWindow::kCols;
    const int rows = window::MainWindow::kRows;
    // Held to the body cells: a selection from column 0, row 0 to column 2, row 1 copies columns 1
    // and 2 of row 1.
    left = std::max(left, 1);
    top = std::max(top, 1);
    right = std::min(right, cols - 1);
    bottom = std::min(bottom, rows - 1);
    // Corners are not swapped: a rectangle given right to left, or lying wholly in the headings,
    // copies as empty text.
    if (left > right || top > bottom) {
        return {};
    }
    std::vector<std::vector<std::string>> copied;
    for (int row = top; row <= bottom; ++row) {
        std::vector<std::string>& line = copied.emplace_back();
        for (int col = left; col <= right; ++col) {
            line.push_back(window_.cell(col, row));
        }
    }
    return runtime::tabSeparated(copied);
}

std::string Page::errorBoxCopy() const {
    return errorText_ ? runtime::errorBoxClipboardText(title_, *errorText_) : std::string();
}

// Empty until viewCanvas() has made the canvas. The canvas keeps its kViewSize, so another screen
// density needs only a new call with other device sizes, not a new drawing.
const std::vector<std::uint8_t>& Page::viewPixels(int width, int height, std::uint32_t face) {
    if (!canvas_) {
        devicePixels_.clear();
    } else {
        runtime::devicePicture(*canvas_, width, height, canvasColour(face), devicePixels_);
    }
    return devicePixels_;
}

}  // namespace web
