#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "measurement/work_page.h"
#include "runtime/spin_value.h"

namespace testsupport {

// The work page over plain values, for the logic's tests and the benchmarks. The hundredths
// are a real spin value whose change notification runs the micrometer (the window's
// CSpinEdit1Change), so carries, borrows and nested notifications behave as on the window.
// While `recording`, every write but the cells' goes into `events` in order ("hundredths 15",
// "draw -32 200", …), the cells' into `cellWrites`, and each view drawn into `drawn`.
class FakeWorkPage : public measurement::WorkPageControls {
  public:
    struct CellWrite {
        int col;
        int row;
        std::string text;
    };
    struct Centre {
        int x;
        int y;
    };

    FakeWorkPage();
    explicit FakeWorkPage(std::string millimetreField);

    // The window's CSpinEdit1Change: the micrometer over these controls; the view is drawn
    // through `onDraw` too, when set.
    void hundredthsChanged();

    std::string cell(int col, int row) const override;
    void setCell(int col, int row, const std::string& text) override;
    void setEnabled(Control control, bool on) override;
    bool isEnabled(Control control) const;
    std::string millimetreText() const override;
    void setMillimetreText(const std::string& text) override;
    std::int32_t hundredths() override { return spin.value(); }
    void setHundredths(std::int32_t value) override;
    void clampHundredths() override { spin.focusLost(); }
    std::string lensRadiusText() const override { return lens; }
    void setResultText(const std::string& text) override;

    // The student turns the drum one arrow step at a time until the micrometer shows `target`
    // hundredths, each carry and borrow happening on the way.
    void turnTo(std::int32_t target);

    static const char* name(Control control);

    bool recording = true;
    std::function<void(int x, int y)> onDraw;

    std::array<std::array<std::string, 11>, 4> cells;
    // The layout starts with the micrometer and the record button disabled.
    std::array<bool, 3> enabled{false, false, false};
    // The millimetre field's text; a test writes it directly for what the student types.
    std::string millimetres = "27";
    runtime::SpinValue spin{-1, 100, 15};
    std::int32_t position = 0;
    std::string lens = "176";
    std::string result;

    std::vector<std::string> events;
    std::vector<CellWrite> cellWrites;
    std::vector<Centre> drawn;
    mutable int millimetreReads = 0;
    int millimetreWrites = 0;
};

}  // namespace testsupport
