#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "forms/Mainmodule.h"
#include "forms/form.h"
#include "instrument/ring_view.h"
#include "measurement/evaluation.h"
#include "measurement/protocol.h"
#include "measurement/work_page.h"
#include "runtime/canvas.h"
#include "runtime/spin_value.h"

namespace window {

class Practice;
class PracticeFrontEnd;

// What the main window shows on its right-hand side.
enum class Shown { TitlePage, WorkPage, Closed };

// The controls whose value or enabled state the program changes.
enum class Control {
    Page,                // which page is shown
    Millimetres,         // the millimetre field's text
    MillimetresEnabled,  // and whether it is enabled
    HundredthsEnabled,   // the hundredths' enabled state (their text is the spin value's own)
    RecordEnabled,       // «Записать результат»
    Result,              // the result field's text
};

// What the window asks of the front end that shows it. Every call comes from inside an event
// the front end dispatched to the window.
class FrontEnd {
  public:
    virtual ~FrontEnd() = default;
    // The program changed what `control` shows (never called for the user's own typing).
    virtual void changed(Control control) = 0;
    virtual void cellChanged(int col, int row) = 0;
    // The view's canvas, 350 x 350 (kViewSize), and the news that a picture was drawn into it.
    virtual runtime::Canvas& viewCanvas() = 0;
    virtual void viewDrawn() = 0;
    // A companion document: its path relative to the current directory.
    virtual void openDocument(const std::string& path) = 0;
    // «Выход»: the window closes, which ends the program.
    virtual void close() = 0;
    // The notice window, after the twentieth reading.
    virtual void showNotice() = 0;
    // The error box with `text` (the box's full stop already applied), once per failed event.
    virtual void showErrorBox(const std::string& text) = 0;
};

// The main window's behaviour, the same on the desktop and in the browser: the values its
// controls show and their enabled states, the handlers over them with the exercise's state,
// the notice after the twentieth reading and the error box before it. A front end forwards
// its toolkit's events to the event methods, each of which runs inside the one guard, and shows
// what the window tells it has changed.
class MainWindow {
  public:
    // The field of view, in pixels, square; the start values of the work page's controls; the
    // table's size (the heading row and column and ten rings, with three columns of texts):
    // as the window's stored layout gives them (forms/Mainmodule.json).
    static constexpr int kViewSize = forms::Form1::PaintBox1.at.width;
    static constexpr std::string_view kStartMillimetres = forms::Form1::Edit1.text();
    static constexpr std::int32_t kHundredthsMin = forms::Form1::CSpinEdit1.minValue;
    static constexpr std::int32_t kHundredthsMax = forms::Form1::CSpinEdit1.maxValue;
    static constexpr std::int32_t kStartHundredths = forms::Form1::CSpinEdit1.value;
    static constexpr std::string_view kStartLensRadius = forms::Form1::LabeledEdit1.text();
    static constexpr int kCols = static_cast<int>(forms::Form1::StringGrid1.columnWidths.size());
    static constexpr int kRows = forms::Form1::StringGrid1.rows;

    // `documentType` is the companion documents' file type (".doc", ".pdf"); the random source
    // gives the ring shifts at every beginning.
    MainWindow(FrontEnd& frontEnd, std::unique_ptr<measurement::RandomSource> random,
               std::string documentType);
    MainWindow(const MainWindow&) = delete;
    MainWindow& operator=(const MainWindow&) = delete;
    ~MainWindow();

    // Practice mode, on top of the exercise (window/practice_window.h); off unless started.
    void startPractice(PracticeFrontEnd& frontEnd);
    Practice* practice() const { return practice_.get(); }
    // Ends practice mode, before its front end goes: nothing is told to it afterwards.
    void stopPractice();
    // Runs `action` on the work page's controls as the measurement logic sees them.
    void withControls(const std::function<void(measurement::WorkPageControls&)>& action);

    // The events, each inside the guard; a failure shows the error box once.
    // A click on a control whose layout names `handler` as its click handler ("Label2Click",
    // "Button1Click", …): the event of that handler below; a name of no handler does nothing.
    void clicked(std::string_view handler);
    void menuClicked(int entry);  // 1 to 4, the menu from the top
    void beginClicked();          // «Начать работу»
    void recordClicked();  // «Записать результат», then the notice once the table is full
    void hundredthsEdited(const std::string& text);  // a text of other characters is refused
    void hundredthsStepped(int delta);               // an arrow's click or repeat, Up or Down
    void hundredthsLeft();  // the focus moved on to another control of the window
    void millimetresEdited(const std::string& text);
    void lensRadiusEdited(const std::string& text);
    // Runs `handler` inside the guard, as the events above do.
    void dispatch(const std::function<void()>& handler) noexcept;

    // The handlers, as the exercise names them; they run inside whichever event called them.
    void Label1Click();
    void Label2Click();
    void Label3Click();
    void Label4Click();
    void Button1Click();
    void Button2Click();
    void CSpinEdit1Change();
    void DrawCircle(int x, int y);
    void DrawCircleR(int x, int y, int r, int n);

    // What the controls show.
    Shown shown() const { return shown_; }
    const std::string& millimetres() const { return millimetres_; }
    bool millimetresEnabled() const { return millimetresEnabled_; }
    runtime::SpinValue& hundredths() { return hundredths_; }
    const runtime::SpinValue& hundredths() const { return hundredths_; }
    bool hundredthsEnabled() const { return hundredthsEnabled_; }
    bool recordEnabled() const { return recordEnabled_; }
    const std::string& cell(int col, int row) const;
    const std::string& lensRadius() const { return lensRadius_; }
    const std::string& result() const { return result_; }
    // Whether the table holds readings but no result: what a student would lose by leaving.
    bool readingsWithoutResult() const;

    // The decimal separator that the diameters, the lens radius and the result are read and
    // written with: the one of the front end's locale, set again whenever that changes.
    char decimalSeparator() const { return separator_; }
    void setDecimalSeparator(char separator) { separator_ = separator; }
    // The language of the table's headings and of the companion documents the menu opens
    // (data/metod.doc, or data/metod-en.doc in English); Russian unless the front end was asked
    // for another before the window is worked.
    forms::Language language() const { return language_; }
    void setLanguage(forms::Language language) { language_ = language; }
    void setRandomSource(std::unique_ptr<measurement::RandomSource> random);

    // The state of the exercise.
    instrument::RingShifts RingShift{};
    std::int32_t Position = 0;
    measurement::RecordingCursor recordingCursor;  // RecCol, RecRow
    measurement::Evaluation evaluation;            // D1 … LambdaErr

  private:
    class Controls;
    friend class Practice;

    std::string& cellAt(int col, int row);

    FrontEnd& frontEnd_;
    std::unique_ptr<measurement::RandomSource> random_;
    std::string documentType_;
    char separator_ = ',';
    forms::Language language_ = forms::Language::Russian;
    Shown shown_ = Shown::TitlePage;
    std::string millimetres_{kStartMillimetres};
    bool millimetresEnabled_ = false;
    runtime::SpinValue hundredths_{kHundredthsMin, kHundredthsMax, kStartHundredths};
    bool hundredthsEnabled_ = false;
    std::array<std::array<std::string, kRows>, kCols> cells_{};
    bool recordEnabled_ = false;
    std::string lensRadius_{kStartLensRadius};
    std::string result_;
    std::unique_ptr<Practice> practice_;
};

}  // namespace window
