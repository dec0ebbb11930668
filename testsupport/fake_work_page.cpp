/*
 * Backs the work page's controls with plain fields and, while recording is on, logs what the logic
 * writes to them. Setting the hundredths goes through the spin value, whose change handler runs
 * the micrometer, which may write the fields again before the first call returns. Log entries of
 * nested writes therefore sit behind the write that caused them.
 */
#include "testsupport/fake_work_page.h"

#include <utility>

#include "instrument/micrometer.h"
#include "runtime/numtext.h"

namespace testsupport {

FakeWorkPage::FakeWorkPage() {
    // The handler keeps this object's address, so a copy's spin would still call the original.
    spin.onChange = [this] { hundredthsChanged(); };
}

FakeWorkPage::FakeWorkPage(std::string millimetreField) : FakeWorkPage() {
    millimetres = std::move(millimetreField);
}

void FakeWorkPage::hundredthsChanged() {
    instrument::hundredthsChanged(*this, position, [this](int x, int y) {
        if (recording) {
            drawn.push_back({x, y});
            events.push_back("draw " + std::to_string(x) + " " + std::to_string(y));
        }
        // Called whether or not recording is on; calling an empty std::function would throw.
        if (onDraw) {
            onDraw(x, y);
        }
    });
}

std::string FakeWorkPage::cell(int col, int row) const {
    return cells.at(col).at(row);
}

void FakeWorkPage::setCell(int col, int row, const std::string& text) {
    cells.at(col).at(row) = text;
    if (recording) {
        cellWrites.push_back({col, row, text});
    }
}

void FakeWorkPage::setEnabled(Control control, bool on) {
    enabled.at(static_cast<std::size_t>(control)) = on;
    if (recording) {
        events.push_back(std::string(on ? "enable " : "disable ") + name(control));
    }
}

bool FakeWorkPage::isEnabled(Control control) const {
    return enabled.at(static_cast<std::size_t>(control));
}

std::string FakeWorkPage::millimetreText() const {
    ++millimetreReads;
    return millimetres;
}

void FakeWorkPage::setMillimetreText(const std::string& text) {
    ++millimetreWrites;
    millimetres = text;
    if (recording) {
        events.push_back("millimetres " + text);
    }
}

void FakeWorkPage::setHundredths(std::int32_t value) {
    // Logged before the spin value changes, so that the draws this triggers come after it; the
    // number is the one asked for, before clamping.
    if (recording) {
        events.push_back("hundredths " + std::to_string(value));
    }
    spin.setValue(value);
}

void FakeWorkPage::setResultText(const std::string& text) {
    result = text;
    if (recording) {
        events.push_back("result " + text);
    }
}

void FakeWorkPage::turnTo(std::int32_t target) {
    for (;;) {
        // Reads the field directly, leaving millimetreReads alone: "27" and 15 give 2715.
        const std::int32_t now = runtime::StrToInt(millimetres) * 100 + spin.value();
        if (now == target) {
            return;
        }
        spin.step(now < target ? 1 : -1);
    }
}

const char* FakeWorkPage::name(Control control) {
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

}  // namespace testsupport
