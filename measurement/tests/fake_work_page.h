#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "instrument/micrometer.h"
#include "measurement/protocol.h"
#include "measurement/work_page.h"
#include "runtime/numtext.h"
#include "runtime/spin_value.h"
#include "testsupport/turn.h"

namespace measurement::testing {

// The work page over plain values. The hundredths are a real spin value whose change
// notification runs the micrometer, so carries, borrows and nested notifications behave as on
// the window. Every write but the cells' goes into `events`, in order.
class FakeWorkPage : public WorkPageControls {
  public:
    struct CellWrite {
        int col;
        int row;
        std::string text;
    };

    FakeWorkPage() {
        spin.onChange = [this] { hundredthsChanged(); };
    }

    // The window's CSpinEdit1Change.
    void hundredthsChanged() {
        instrument::hundredthsChanged(*this, position, [this](int x, int y) {
            events.push_back("draw " + std::to_string(x) + " " + std::to_string(y));
        });
    }

    std::string cell(int col, int row) const override { return cells.at(col).at(row); }
    void setCell(int col, int row, const std::string& text) override {
        cells.at(col).at(row) = text;
        cellWrites.push_back({col, row, text});
    }

    void setEnabled(Control control, bool on) override {
        enabled.at(static_cast<std::size_t>(control)) = on;
        events.push_back(std::string(on ? "enable " : "disable ") + name(control));
    }
    bool isEnabled(Control control) const { return enabled.at(static_cast<std::size_t>(control)); }

    std::string millimetreText() const override { return millimetres; }
    void setMillimetreText(const std::string& text) override {
        millimetres = text;
        events.push_back("millimetres " + text);
    }
    std::int32_t hundredths() override { return spin.value(); }
    void setHundredths(std::int32_t value) override {
        events.push_back("hundredths " + std::to_string(value));
        spin.setValue(value);
    }

    void clampHundredths() override { spin.focusLost(); }

    std::string lensRadiusText() const override { return lens; }
    void setResultText(const std::string& text) override {
        result = text;
        events.push_back("result " + text);
    }

    // The student turns the drum one step at a time until the micrometer shows `target`.
    void turnTo(std::int32_t target) { testsupport::turnTo(*this, spin, target); }

    static const char* name(Control control) {
        switch (control) {
            case Control::RecordButton:
                return "RecordButton";
            case Control::Hundredths:
                return "Hundredths";
            case Control::Millimetres:
                return "Millimetres";
        }
        return "?";
    }

    std::array<std::array<std::string, 11>, 4> cells;
    std::vector<CellWrite> cellWrites;
    // The layout starts with the micrometer and the record button disabled.
    std::array<bool, 3> enabled{false, false, false};
    std::vector<std::string> events;
    std::string millimetres = "27";
    runtime::SpinValue spin{-1, 100, 15};
    std::int32_t position = 0;
    std::string lens = "176";
    std::string result;
};

}  // namespace measurement::testing
