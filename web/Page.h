#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "instrument/ring_view.h"
#include "measurement/clock_random.h"
#include "measurement/evaluation.h"
#include "measurement/protocol.h"
#include "measurement/work_page.h"
#include "runtime/canvas.h"
#include "runtime/spin_value.h"

namespace web {

// The browser's main window: the values its controls show, and the handlers of the desktop's
// TForm1 over them. The page's script forwards each event to one of the event methods below
// and then shows `stateJson()`; every event method runs inside the one guard, so nothing is
// thrown out of it, and a failure opens the error box once.
class Page {
  public:
    Page(std::string programPath, std::optional<std::uint32_t> seed);

    // The events the page dispatches.
    void menuClicked(int entry);  // 1 to 4, the menu from the top
    void beginClicked();          // «Начать работу»
    void recordClicked();         // «Записать результат»
    void hundredthsEdited(const std::string& text);
    void hundredthsStepped(int delta);  // an arrow's click or repeat, or Up and Down
    void hundredthsLeft();              // the focus moved on to another control
    void millimetresEdited(const std::string& text);
    void lensRadiusEdited(const std::string& text);
    void separatorChanged(std::uint32_t firstCodeUnit);  // of the locale's decimal symbol
    void noticeClosed();
    void errorBoxClosed();

    // Opens the error box for a failure with `message` (the box's full stop rule applied).
    void showError(const std::string& message) noexcept;

    // Everything the page shows, as one JSON object (see web/README.md), but for the table's
    // texts, which change far less often: their count of changes is in it, and the texts are
    // `cellsJson()`, rows of four.
    std::string stateJson() const;
    std::string cellsJson() const;
    // Ctrl+C in the table, with the cells from (left, top) to (right, bottom) selected; the
    // fixed row and column are never part of a selection.
    std::string tableCopy(int left, int top, int right, int bottom) const;
    // Ctrl+C in the error box.
    std::string errorBoxCopy() const;
    // The view for a canvas of `width` x `height` device pixels, as RGBA bytes, with the
    // button-face colour `face` (0xRRGGBB); empty while nothing has been drawn.
    const std::vector<std::uint8_t>& viewPixels(int width, int height, std::uint32_t face);

    // The state of the exercise, as on the desktop.
    instrument::RingShifts RingShift{};
    std::int32_t Position = 0;
    measurement::RecordingCursor recordingCursor;  // RecCol, RecRow
    measurement::Evaluation evaluation;            // D1 … LambdaErr

  private:
    class Controls;

    void Label1Click();
    void Label2Click();
    void Label3Click();
    void Label4Click();
    void Button1Click();
    void Button2Click();
    void CSpinEdit1Change();
    void DrawCircle(int x, int y);
    // Runs `handler` inside the guard: a runtime::Error escaping it opens the error box with
    // its message, any other exception with an empty message.
    template <typename Handler>
    void guard(Handler&& handler) noexcept;

    std::string& cellAt(int col, int row);
    const std::string& cellAt(int col, int row) const;

    enum class Shown { TitlePage, WorkPage, Closed };
    static constexpr int kViewSize = 350;

    std::string title_;
    measurement::ClockSeededRandom random_;
    char separator_ = ',';
    Shown shown_ = Shown::TitlePage;
    // The work page's controls.
    std::string millimetres_ = "27";
    runtime::SpinValue hundredths_{-1, 100, 15};
    std::array<std::array<std::string, 11>, 4> cells_{};
    std::uint32_t cellsVersion_ = 0;
    bool recordEnabled_ = false;
    bool hundredthsEnabled_ = false;
    bool millimetresEnabled_ = false;
    std::string lensRadius_ = "176";
    std::string result_;
    // The view's canvas, made on first use; the count of pictures drawn into it.
    std::optional<runtime::Canvas> canvas_;
    std::uint32_t pictures_ = 0;
    std::vector<std::uint8_t> devicePixels_;
    // The notice, and the error box with its caption and text when it is open.
    bool notice_ = false;
    std::optional<std::string> errorText_;
    // The documents asked for so far, the last one's path.
    std::uint32_t documentRequests_ = 0;
    std::string document_;
};

}  // namespace web
