#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "measurement/protocol.h"
#include "practice/ring_fit.h"
#include "practice/variant_code.h"
#include "runtime/canvas.h"

namespace window {

class MainWindow;

// The practice controls whose text, value or enabled state the program changes.
enum class PracticeControl {
    NextStep,         // «Следующий отсчёт»: what to record next
    MarkedCell,       // the table's cell the next reading goes into (markedCell())
    Check,            // «Проверка отсчёта»: the last reading against its edge
    Summary,          // «Итог»: the result against the exact readings'
    TakeBackEnabled,  // «Отменить отсчёт»
    MagnifierShown,  // «Лупа» pressed, the magnifier «Увеличение у нити» shown
    PlotEnabled,     // «График»
};

// What practice mode asks of the front end besides the window's own requests.
class PracticeFrontEnd {
  public:
    virtual ~PracticeFrontEnd() = default;
    virtual void practiceChanged(PracticeControl control) = 0;
    // The magnifier's canvas, practice::kMagnifierSize square, and the news that it was drawn.
    virtual runtime::Canvas& magnifierCanvas() = 0;
    virtual void magnifierDrawn() = 0;
    // The plot's canvas, practice::kPlotWidth × kPlotHeight; showPlot opens the plot's window
    // (the desktop) or dialog (the browser) with the canvas, the labels and the fit's line.
    virtual runtime::Canvas& plotCanvas() = 0;
    virtual void showPlot() = 0;
    // «Сохранить таблицу»: the desktop asks where, the browser downloads the file.
    virtual void saveFile(const std::string& suggestedName, const std::string& bytes) = 0;
    // «Печать отчёта»: the desktop writes the report (report()) as a PDF where the student
    // says and opens it, the browser prints it.
    virtual void printReport() = 0;
};

// The one-page report: what the front end lays out, in this order.
struct PracticeReport {
    std::string heading;  // «Лабораторная работа №26 — тренировка»
    std::string date;     // «Дата: 03.01.2027»
    std::string variant;  // the code and what exact readings give for it, or that there is none
    std::array<std::array<std::string, 11>, 4> cells;  // the table, headings included
    std::string lens;                                  // «Радиус (R), мм: 176»
    std::string result;                                // «λ: 511,66±0,22»
    std::string summary;                               // the summary line
    std::string fit;                                   // the fit's line; empty without a plot
    bool plot = false;                                 // the plot's canvas and labels belong in it
};

// Practice mode: on top of the main window's exercise, which it leaves as it is, the next
// step, the check of each reading against its ring's edge, taking a reading back, the
// magnifier, the plot of D² against k, the summary against the exact readings, the variant
// code and the table and report for saving. Made by MainWindow::startPractice; its events run
// inside the window's guard like the window's own.
class Practice {
  public:
    Practice(MainWindow& window, PracticeFrontEnd& frontEnd);
    Practice(const Practice&) = delete;
    Practice& operator=(const Practice&) = delete;

    // The events. `clicked` runs the one of a click handler the layout names (TakeBackClick,
    // MagnifierButtonClick, PlotButtonClick, SaveTableClick, PrintReportClick).
    void clicked(std::string_view handler);
    void takeBackClicked();   // «Отменить отсчёт»
    void magnifierToggled();  // «Лупа»
    void plotClicked();       // «График»
    void variantCodeEdited(const std::string& text);
    void saveTableClicked();  // «Сохранить таблицу»
    void printReportClicked();  // «Печать отчёта»: the plot drawn for it first, when there is one

    // What the controls show.
    const std::string& nextStep() const { return nextStep_; }
    // The cell (column, row) the next reading goes into; none before a beginning and once the
    // table is complete.
    std::optional<std::array<int, 2>> markedCell() const;
    const std::string& check() const { return check_; }
    const std::string& summary() const { return summary_; }
    bool takeBackEnabled() const { return takeBackEnabled_; }
    bool magnifierShown() const { return magnifierShown_; }
    bool plotEnabled() const { return fit_.has_value(); }
    const std::string& variantCode() const { return variantCode_; }
    // The score for a course site (practice::practiceScore), once the table is complete.
    std::optional<int> score() const { return score_; }
    // The plot's labels and the line beside it, once it is drawn.
    const std::vector<practice::PlotLabel>& plotLabels() const { return plotLabels_; }
    const std::string& fitLine() const { return fitLine_; }
    // The report for the day given.
    PracticeReport report(int year, int month, int day) const;

    // Told by the window.
    measurement::RandomSource& ringSource(measurement::RandomSource& clock);
    void began();
    void recorded(const measurement::RecordingCursor& before);
    void viewDrawn() { viewChanged_ = true; }
    // After every event: the next step, the marked cell, the take-back button and the
    // magnifier follow what the event changed.
    void refresh();

  private:
    bool begun() const;
    void set(std::string& text, std::string value, PracticeControl control);
    void setFlag(bool& flag, bool value, PracticeControl control);
    void drawMagnifier();
    void clearResults();

    MainWindow& window_;
    PracticeFrontEnd& frontEnd_;
    std::optional<practice::VariantRandom> source_;
    std::string variantCode_;
    std::string measurementCode_;  // the code the ring shifts of this measurement were drawn for
    std::string nextStep_;
    std::optional<std::array<int, 2>> markedCell_;
    std::string check_;
    std::string summary_;
    std::optional<int> score_;
    bool takeBackEnabled_ = false;
    bool magnifierShown_ = false;
    bool viewChanged_ = true;
    std::optional<practice::RingFit> fit_;
    std::vector<practice::PlotLabel> plotLabels_;
    std::string fitLine_;
};

}  // namespace window
