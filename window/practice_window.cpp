/*
 * Adds practice mode's checks, summary, ring fit, plot, magnifier and report on top of the main
 * window's exercise. Its button events run through the window's dispatch, so they share its guard
 * and error box and end with refresh. The window in turn asks for the ring source at a beginning
 * and calls began and recorded once those events have been handled. Results live from a recorded
 * reading until the next beginning or a reading taken back, when clearResults drops them. The
 * front end is told of changes by practiceChanged and then reads the new values from here.
 */
#include "window/practice_window.h"

#include <cstdio>
#include <utility>

#include "forms/Mainmodule.h"
#include "practice/exact_result.h"
#include "practice/magnifier.h"
#include "practice/ring_edges.h"
#include "practice/table_csv.h"
#include "practice/take_back.h"
#include "practice/texts.h"
#include "runtime/error.h"
#include "window/main_window.h"

namespace window {

namespace {

namespace texts = forms::Form1::texts;

// Column 3 holds the diameters; table rows 1 to 10 become indices 0 to 9, as the heading row is
// left out.
std::array<std::string, 10> diameters(const MainWindow& window) {
    std::array<std::string, 10> d;
    for (int r = 1; r <= 10; ++r) {
        d[r - 1] = window.cell(3, r);
    }
    return d;
}

// Pads to two places, so 7 gives "07"; longer numbers are not cut.
std::string twoDigits(int value) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d", value);
    return text;
}

}  // namespace

Practice::Practice(MainWindow& window, PracticeFrontEnd& frontEnd)
    : window_(window), frontEnd_(frontEnd) {
    // Set directly, without practiceChanged, because the front end has not been handed this object
    // yet.
    nextStep_ = practice::nextStepText(window_.recordingCursor, begun(), window_.language());
}

// The events.

void Practice::clicked(std::string_view handler) {
    static constexpr struct {
        std::string_view handler;
        void (Practice::*event)();
    } kClicks[] = {
        {"TakeBackClick", &Practice::takeBackClicked},
        {"MagnifierButtonClick", &Practice::magnifierToggled},
        {"PlotButtonClick", &Practice::plotClicked},
        {"SaveTableClick", &Practice::saveTableClicked},
        {"PrintReportClick", &Practice::printReportClicked},
    };
    // The methods in the table dispatch themselves, and a name not found there does nothing.
    for (const auto& click : kClicks) {
        if (click.handler == handler) {
            (this->*click.event)();
            return;
        }
    }
}

void Practice::takeBackClicked() {
    window_.dispatch([this] {
        window_.withControls([this](measurement::WorkPageControls& controls) {
            practice::takeBackReading(controls, window_.recordingCursor);
        });
        // Check, summary and fit were made from the reading just removed, so they go with it. If
        // taking back throws, this line is skipped and they stay.
        clearResults();
    });
}

void Practice::magnifierToggled() {
    window_.dispatch([this] {
        setFlag(magnifierShown_, !magnifierShown_, PracticeControl::MagnifierShown);
        // Forces a drawing in the refresh that ends this dispatch, as the view itself has not
        // changed. When the magnifier is being hidden, the flag just waits until it is shown
        // again.
        viewChanged_ = true;
    });
}

void Practice::plotClicked() {
    window_.dispatch([this] {
        // There is a fit only after a completed table that could be fitted; otherwise the click
        // does nothing.
        if (!fit_) {
            return;
        }
        // Labels and fit line are stored before showPlot, so the front end finds them ready when
        // it opens the plot.
        plotLabels_ = practice::drawPlot(frontEnd_.plotCanvas(), *fit_, window_.decimalSeparator(),
                                         window_.language());
        fitLine_ = practice::fitText(*fit_, window_.result(), window_.decimalSeparator(),
                                     window_.language());
        frontEnd_.showPlot();
    });
}

void Practice::variantCodeEdited(const std::string& text) {
    // Only kept for the next beginning, when ringSource uses it; the measurement under way keeps
    // its own code.
    window_.dispatch([this, &text] { variantCode_ = text; });
}

void Practice::saveTableClicked() {
    window_.dispatch([this] {
        practice::TableRecord record;
        // Four columns by eleven rows, headings included.
        for (int col = 0; col < 4; ++col) {
            for (int row = 0; row < 11; ++row) {
                record.cells[col][row] = window_.cell(col, row);
            }
        }
        record.lensText = window_.lensRadius();
        record.resultText = window_.result();
        // The code this measurement began with, not what the code field may hold by now.
        record.variantCode = measurementCode_;
        frontEnd_.saveFile(
            practice::layoutText(texts::practiceTableFile, window_.language()),
            practice::tableCsv(record, window_.decimalSeparator(), window_.language()));
    });
}

void Practice::printReportClicked() {
    window_.dispatch([this] {
        // The report carries the plot: drawn for it when the student has not opened it.
        if (fit_ && plotLabels_.empty()) {
            // Empty labels mean that this fit has not been drawn yet, since clearResults empties
            // them together with the fit. A plot already opened is reused as it is.
            plotLabels_ = practice::drawPlot(frontEnd_.plotCanvas(), *fit_,
                                             window_.decimalSeparator(), window_.language());
            fitLine_ = practice::fitText(*fit_, window_.result(), window_.decimalSeparator(),
                                         window_.language());
        }
        frontEnd_.printReport();
    });
}

std::optional<std::array<int, 2>> Practice::markedCell() const {
    return markedCell_;
}

// Builds the report from the current state and changes nothing. The caller supplies the date: day
// 5 and month 9 begin it with "05.09.".
PracticeReport Practice::report(int year, int month, int day) const {
    const char separator = window_.decimalSeparator();
    PracticeReport report;
    const forms::Language language = window_.language();
    report.heading = practice::layoutText(texts::practiceCaption, language);
    report.date = practice::layoutText(
        texts::practiceDate, language,
        {twoDigits(day) + "." + twoDigits(month) + "." + std::to_string(year)});
    if (measurementCode_.empty()) {
        report.variant = practice::layoutText(texts::practiceNoVariant, language);
    } else {
        measurement::Evaluation exact;
        std::string exactLine;
        try {
            exactLine =
                practice::exactResult(window_.RingShift, window_.lensRadius(), separator, exact);
        } catch (const runtime::Error& error) {
            // This method does not go through dispatch, so a lens radius that cannot be used is
            // caught here and its message printed in place of the exact result; the rest of the
            // report is still made.
            exactLine = error.message();
        }
        report.variant =
            practice::layoutText(texts::practiceVariant, language, {measurementCode_, exactLine});
    }
    for (int col = 0; col < 4; ++col) {
        for (int row = 0; row < 11; ++row) {
            report.cells[col][row] = window_.cell(col, row);
        }
    }
    report.lens = practice::layoutText(texts::practiceLens, language, {window_.lensRadius()});
    report.result = "λ: " + window_.result();
    report.summary = summary_;
    if (fit_) {
        // Made afresh instead of taken from fitLine_, which stays empty until the plot has been
        // drawn.
        report.fit = practice::fitText(*fit_, window_.result(), separator, language);
        report.plot = true;
    }
    return report;
}

// Told by the window.

measurement::RandomSource& Practice::ringSource(measurement::RandomSource& clock) {
    // Replaces the source of the previous beginning, so a reference returned earlier is no longer
    // valid. The new one wraps the window's clock source, which must stay alive while it is in
    // use.
    source_.emplace(clock);
    source_->setCode(variantCode_);
    // Taken from the source after setCode, not from the typed text, so the saved table and the
    // report name the code the source holds.
    measurementCode_ = source_->code();
    return *source_;
}

void Practice::began() {
    // Cleared first, then refreshed, although dispatch has already refreshed once; texts that have
    // not changed are not reported again.
    clearResults();
    refresh();
}

void Practice::recorded(const measurement::RecordingCursor& before) {
    // The edge belongs to the cell that was being filled, hence the cursor from before the press;
    // the current one already points to the next cell.
    const std::optional<practice::RingEdge> edge = practice::edgeAt(before);
    const bool moved = window_.recordingCursor.RecCol != before.RecCol ||
                       window_.recordingCursor.RecRow != before.RecRow;
    if (!edge || !moved) {
        refresh();
        return;  // the press failed before the reading was written
    }
    set(check_,
        practice::checkText(*edge, window_.cell(before.RecCol, before.RecRow), window_.RingShift,
                            practice::kViewWidth, window_.language()),
        PracticeControl::Check);
    if (measurement::tableComplete(window_.recordingCursor)) {
        // An empty result means the evaluation gave none, so the number in evaluation.Lambda is
        // not passed on as the student's.
        const std::optional<double> lambda = window_.result().empty()
                                                 ? std::nullopt
                                                 : std::optional<double>(window_.evaluation.Lambda);
        const practice::Summary summary =
            practice::summarise(window_.RingShift, window_.lensRadius(), window_.decimalSeparator(),
                                lambda, practice::kViewWidth, window_.language());
        // Stored before the summary is announced, so a front end reacting to that call can already
        // read the score. Without a percentage the score is 0.
        score_ = summary.percent ? practice::practiceScore(*summary.percent) : 0;
        set(summary_, summary.text, PracticeControl::Summary);
        try {
            fit_ = practice::fitRings(diameters(window_), window_.lensRadius(),
                                      window_.decimalSeparator());
        } catch (const runtime::Error&) {
            fit_.reset();  // a table the completion could not finish, or a lens radius of 0
        }
        // Sent whether the fit succeeded or not; the front end learns from it if there is a plot
        // to offer.
        frontEnd_.practiceChanged(PracticeControl::PlotEnabled);
    }
    refresh();
}

// Brings the hints in line with the cursor. It may run several times for one event, which is
// harmless because values are compared before the front end is told.
void Practice::refresh() {
    const measurement::RecordingCursor& cursor = window_.recordingCursor;
    set(nextStep_, practice::nextStepText(cursor, begun(), window_.language()),
        PracticeControl::NextStep);
    std::optional<std::array<int, 2>> marked;
    // No cell is marked before the measurement has begun or when the cursor stands at no ring
    // edge, as with a full table.
    if (begun() && practice::edgeAt(cursor)) {
        marked = std::array<int, 2>{cursor.RecCol, cursor.RecRow};
    }
    if (marked != markedCell_) {
        markedCell_ = marked;
        frontEnd_.practiceChanged(PracticeControl::MarkedCell);
    }
    setFlag(takeBackEnabled_, practice::canTakeBack(cursor), PracticeControl::TakeBackEnabled);
    // Waiting until here means that several changes of the view in one event cost one enlargement,
    // and a hidden magnifier costs none.
    if (magnifierShown_ && viewChanged_) {
        drawMagnifier();
    }
}

// Inside.

bool Practice::begun() const {
    // The second test keeps a finished measurement counted as begun, whatever the state of the
    // record button.
    return window_.recordEnabled() || measurement::tableComplete(window_.recordingCursor);
}

// The new text is in place before the call, so the front end can read it from inside
// practiceChanged.
void Practice::set(std::string& text, std::string value, PracticeControl control) {
    if (text != value) {
        text = std::move(value);
        frontEnd_.practiceChanged(control);
    }
}

void Practice::setFlag(bool& flag, bool value, PracticeControl control) {
    if (flag != value) {
        flag = value;
        frontEnd_.practiceChanged(control);
    }
}

void Practice::drawMagnifier() {
    viewChanged_ = false;
    // Qualified because the bare name would find this method instead of the drawing function.
    practice::drawMagnifier(window_.frontEnd_.viewCanvas(), frontEnd_.magnifierCanvas());
    frontEnd_.magnifierDrawn();
}

void Practice::clearResults() {
    score_.reset();
    set(check_, "", PracticeControl::Check);
    set(summary_, "", PracticeControl::Summary);
    // The plot control is announced only if there was a fit to lose.
    if (fit_) {
        fit_.reset();
        plotLabels_.clear();
        fitLine_.clear();
        frontEnd_.practiceChanged(PracticeControl::PlotEnabled);
    }
}

}  // namespace window
