#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "runtime/canvas.h"
#include "window/main_window.h"
#include "window/practice_window.h"

namespace web {

// The browser's main window: a view over the window model (window::MainWindow), as the
// desktop's TForm1 is. The page's script forwards each event to one of the event methods below
// and then shows `state()`; every event runs inside the model's one guard, so nothing is thrown
// out of it, and a failure opens the error box once.
class Page final : private window::FrontEnd, private window::PracticeFrontEnd {
  public:
    // With `practice` (the page's ?practice) the window starts in practice mode.
    Page(std::string programPath, std::optional<std::uint32_t> seed, bool practice = false);

    // The events the page dispatches.
    void menuClicked(int entry) { window_.menuClicked(entry); }
    void beginClicked() { window_.beginClicked(); }
    void recordClicked() { window_.recordClicked(); }
    void hundredthsEdited(const std::string& text) { window_.hundredthsEdited(text); }
    void hundredthsStepped(int delta) { window_.hundredthsStepped(delta); }
    void hundredthsLeft() { window_.hundredthsLeft(); }
    void millimetresEdited(const std::string& text) { window_.millimetresEdited(text); }
    void lensRadiusEdited(const std::string& text) { window_.lensRadiusEdited(text); }
    void separatorChanged(std::uint32_t firstCodeUnit);  // of the locale's decimal symbol
    // Practice mode's events; nothing happens outside practice mode.
    void takeBackClicked();
    void magnifierToggled();
    void plotClicked();
    void variantCodeEdited(const std::string& text);
    void saveTableClicked();
    void printReportClicked();
    void noticeClosed();
    void errorBoxClosed();
    void setLanguage(forms::Language language) { window_.setLanguage(language); }

    // Opens the error box for a failure with `message` (the box's full stop rule applied).
    void showError(const std::string& message) noexcept;

    // Everything the page shows after an event but the table's texts, which change far less
    // often (their count of changes is here, the texts are `cells()`). The module hands it to
    // the page's script as an object with these fields (web/README.md).
    struct ErrorBoxShown {
        std::string caption;
        std::string text;
    };
    // Practice mode's part of the state.
    struct PracticeState {
        std::string nextStep;
        std::string check;
        std::string summary;
        std::int32_t markedCol;  // the cell the next reading goes into; 0, 0 for none
        std::int32_t markedRow;
        bool takeBackEnabled;
        bool magnifierShown;
        bool plotEnabled;
        std::string variantCode;
        std::uint32_t magnifiers;  // the counts of magnifier pictures drawn, plots shown, tables
        std::uint32_t plots;       // saved and reports asked for
        std::uint32_t saves;
        std::uint32_t reports;
        std::optional<std::int32_t> score;  // once the table is complete
    };
    struct State {
        const char* page;  // "title", "work" or "closed"
        std::string millimetres;
        bool millimetresEnabled;
        std::string hundredths;                       // the text
        std::optional<std::int32_t> hundredthsValue;  // none while the text is no integer
        std::int32_t hundredthsMin;
        std::int32_t hundredthsMax;
        bool hundredthsEnabled;
        bool recordEnabled;
        std::string lensRadius;
        std::string result;
        bool readingsWithoutResult;  // leaving would lose them
        std::uint32_t cellsVersion;
        std::uint32_t pictures;  // the count of views drawn
        // What the view was drawn for, for the page's tests: the reading and the rings' shifts
        // (ten digits, ring 1 first).
        std::int32_t position;
        std::string ringShifts;
        bool notice;
        std::optional<ErrorBoxShown> errorBox;
        std::uint32_t documentRequests;         // a count
        std::string document;                   // the last one asked for
        std::optional<PracticeState> practice;  // none outside practice mode
    };
    State state() const;
    // The table's texts, row by row, four to a row.
    const std::string& cell(int col, int row) const { return window_.cell(col, row); }

    // Ctrl+C in the table, with the cells from (left, top) to (right, bottom) selected; the
    // fixed row and column are never part of a selection.
    std::string tableCopy(int left, int top, int right, int bottom) const;
    // Ctrl+C in the error box.
    std::string errorBoxCopy() const;
    // The view for a canvas of `width` x `height` device pixels, as RGBA bytes, with the
    // button-face colour `face` (0xRRGGBB); empty while nothing has been drawn.
    const std::vector<std::uint8_t>& viewPixels(int width, int height, std::uint32_t face);
    // Practice mode's pictures, as the view's: the magnifier and the plot for so many device
    // pixels (empty before they are drawn).
    const std::vector<std::uint8_t>& magnifierPixels(int width, int height, std::uint32_t face);
    const std::vector<std::uint8_t>& plotPixels(int width, int height);
    // The plot's labels and the line under it; the table saved last, its suggested file name;
    // the report for the day given.
    const window::Practice* practice() const { return window_.practice(); }
    const std::string& savedName() const { return savedName_; }
    const std::string& savedBytes() const { return savedBytes_; }
    window::PracticeReport report(int year, int month, int day) const;

    // The button face the page shows, and the view's background with it (0xRRGGBB).
    static constexpr std::uint32_t kFaceColour = 0xEFEFEF;

    // The window's behaviour and the exercise's state (`RingShift`, `Position`, …).
    window::MainWindow& window() { return window_; }
    const window::MainWindow& window() const { return window_; }

  private:
    // What the window tells its front end.
    void changed(window::Control) override {}
    void cellChanged(int col, int row) override;
    runtime::Canvas& viewCanvas() override;
    void viewDrawn() override { ++pictures_; }
    void openDocument(const std::string& path) override;
    void close() override {}
    void showNotice() override { notice_ = true; }
    void showErrorBox(const std::string& text) override;
    // What practice mode tells its front end.
    void practiceChanged(window::PracticeControl) override {}
    runtime::Canvas& magnifierCanvas() override;
    void magnifierDrawn() override { ++magnifiers_; }
    runtime::Canvas& plotCanvas() override;
    void showPlot() override { ++plots_; }
    void saveFile(const std::string& suggestedName, const std::string& bytes) override;
    void printReport() override { ++reports_; }

    std::string title_;
    window::MainWindow window_;
    std::uint32_t cellsVersion_ = 0;
    // The view's canvas, made on first use; the count of pictures drawn into it.
    std::optional<runtime::Canvas> canvas_;
    std::uint32_t pictures_ = 0;
    std::vector<std::uint8_t> devicePixels_;
    // The notice, and the error box with its text when it is open.
    bool notice_ = false;
    std::optional<std::string> errorText_;
    // The documents asked for so far, the last one's path.
    std::uint32_t documentRequests_ = 0;
    std::string document_;
    // Practice mode's canvases and what it asked for.
    std::optional<runtime::Canvas> magnifier_;
    std::optional<runtime::Canvas> plot_;
    std::uint32_t magnifiers_ = 0;
    std::uint32_t plots_ = 0;
    std::uint32_t saves_ = 0;
    std::uint32_t reports_ = 0;
    std::string savedName_;
    std::string savedBytes_;
};

}  // namespace web
