/*
 * Holds the state of the page and turns each event from the browser into a call on the measurement
 * and instrument code, which reads and writes that state through a short-lived Controls adapter.
 * Handlers that can throw run inside guard, which turns an exception into the text of the error
 * box. The outcome is read back as JSON by stateJson, whose counters show when the cells, the view
 * or the requested document have moved on; the cells and the pixels themselves have calls of their
 * own.
 */
#include "web/Page.h"

#include <algorithm>
#include <utility>

#include "instrument/micrometer.h"
#include "runtime/device_picture.h"
#include "runtime/error.h"
#include "runtime/numtext.h"
#include "runtime/shown_texts.h"

namespace web {

// The work page's values, adapted to the controls that the measurement logic reads and writes.
class Page::Controls final : public measurement::WorkPageControls {
  public:
    // Keeps only a reference, so the page must outlive the adapter; the handlers make one on the
    // stack for each call.
    explicit Controls(Page& page) : page_(page) {}

    std::string millimetreText() const override { return page_.millimetres_; }
    void setMillimetreText(const std::string& text) override { page_.millimetres_ = text; }
    std::int32_t hundredths() override { return page_.hundredths_.value(); }
    void setHundredths(std::int32_t value) override { page_.hundredths_.setValue(value); }

    std::string cell(int col, int row) const override { return page_.cellAt(col, row); }
    void setCell(int col, int row, const std::string& text) override {
        std::string& cell = page_.cellAt(col, row);
        // Writing the text a cell already has leaves the version alone, so a new version means
        // that some cell was really written with other text.
        if (cell != text) {
            cell = text;
            ++page_.cellsVersion_;
        }
    }
    void setEnabled(Control control, bool enabled) override {
        switch (control) {
            case Control::RecordButton:
                page_.recordEnabled_ = enabled;
                break;
            case Control::Hundredths:
                page_.hundredthsEnabled_ = enabled;
                break;
            case Control::Millimetres:
                page_.millimetresEnabled_ = enabled;
                break;
        }
    }
    // The same step as the user leaving the field, see hundredthsLeft.
    void clampHundredths() override { page_.hundredths_.focusLost(); }
    std::string lensRadiusText() const override { return page_.lensRadius_; }
    void setResultText(const std::string& text) override { page_.result_ = text; }

  private:
    Page& page_;
};

Page::Page(std::string programPath, std::optional<std::uint32_t> seed)
    : title_(runtime::titleFromProgramPath(programPath)), random_(seed) {
    // The callback holds this object's address, so a copied or moved Page would still call back
    // into the one it came from.
    hundredths_.onChange = [this] { CSpinEdit1Change(); };
}

// No exception gets past this point: a runtime::Error shows its own message, anything else an
// empty one. Nothing is rolled back, so what the handler changed before it threw stays changed.
template <typename Handler>
void Page::guard(Handler&& handler) noexcept {
    try {
        std::forward<Handler>(handler)();
    } catch (const runtime::Error& error) {
        showError(error.message());
    } catch (...) {
        showError(std::string());
    }
}

// Runs inside guard's catch blocks, where an escaping exception would end the program; that is why
// building the text has a catch of its own.
void Page::showError(const std::string& message) noexcept {
    try {
        errorText_ = runtime::errorBoxText(message);
    } catch (...) {
        // Out of memory for the text itself: the box opens empty.
        errorText_.emplace();
    }
}

// The events.

void Page::menuClicked(int entry) {
    // Entries count from 1; any other number does nothing.
    guard([&] {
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

void Page::beginClicked() {
    guard([&] { Button2Click(); });
}

void Page::recordClicked() {
    // guard returns normally even when the handler throws, so the check below runs in either case.
    guard([&] { Button1Click(); });
    // The table is complete after the twentieth reading, also when its evaluation failed.
    if (measurement::tableComplete(recordingCursor)) {
        notice_ = true;
    }
}

void Page::hundredthsEdited(const std::string& text) {
    guard([&] { hundredths_.edit(text); });
}

void Page::hundredthsStepped(int delta) {
    guard([&] { hundredths_.step(delta); });
}

void Page::hundredthsLeft() {
    guard([&] { hundredths_.focusLost(); });
}

void Page::millimetresEdited(const std::string& text) {
    // Copying the text can run out of memory, hence the guard around a plain assignment.
    guard([&] { millimetres_ = text; });
}

void Page::lensRadiusEdited(const std::string& text) {
    guard([&] { lensRadius_ = text; });
}

void Page::separatorChanged(std::uint32_t firstCodeUnit) {
    // Handed to recordReading at the next reading; texts already in the table stay as they are.
    separator_ = runtime::decimalSeparatorOf(firstCodeUnit);
}

void Page::noticeClosed() {
    notice_ = false;
}

void Page::errorBoxClosed() {
    // Without a text, stateJson gives null for the box and errorBoxCopy an empty string.
    errorText_.reset();
}

// The handlers, as the desktop window's.

void Page::Label1Click() {
    document_ = "data/metod.pdf";
    // Counted on every click, so asking for the same document twice in a row still shows as a
    // change in the state.
    ++documentRequests_;
}

void Page::Label2Click() {
    shown_ = Shown::WorkPage;
    Controls controls(*this);
    measurement::writeHeadings(controls, recordingCursor);
}

void Page::Label3Click() {
    document_ = "data/otchet.pdf";
    ++documentRequests_;
}

void Page::Label4Click() {
    shown_ = Shown::Closed;
}

void Page::Button1Click() {
    Controls controls(*this);
    measurement::recordReading(controls, recordingCursor, separator_, evaluation);
}

void Page::Button2Click() {
    Controls controls(*this);
    // The callback is the handler that a change of the hundredths runs too, so both update the
    // view by the same path.
    measurement::beginMeasurement(controls, recordingCursor, RingShift, random_,
                                  [this] { CSpinEdit1Change(); });
}

void Page::CSpinEdit1Change() {
    Controls controls(*this);
    instrument::hundredthsChanged(controls, Position, [this](int x, int y) { DrawCircle(x, y); });
}

void Page::DrawCircle(int x, int y) {
    // Made at the first drawing; until then viewPixels returns no pixels.
    if (!canvas_) {
        canvas_.emplace(kViewSize, kViewSize);
    }
    instrument::DrawCircle(*canvas_, x, y, RingShift);
    ++pictures_;
}

std::string& Page::cellAt(int col, int row) {
    // The column comes first. A bad index makes at() throw, a negative one too, since the cast
    // turns it into a huge number.
    return cells_.at(static_cast<std::size_t>(col)).at(static_cast<std::size_t>(row));
}

const std::string& Page::cellAt(int col, int row) const {
    return cells_.at(static_cast<std::size_t>(col)).at(static_cast<std::size_t>(row));
}

// What the page shows.

namespace {

void appendJson(std::string& out, const std::string& text) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    for (const char c : text) {
        // Where char is signed, bytes from 0x80 up are negative and would pass for control
        // characters in the test below without this cast.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20) {
            out += "\\u00";
            out += kHex[byte >> 4];
            out += kHex[byte & 0xF];
        } else {
            out += c;
        }
    }
    out += '"';
}

void appendJson(std::string& out, bool value) {
    out += value ? "true" : "false";
}

void appendJson(std::string& out, std::uint32_t value) {
    out += std::to_string(value);
}

template <typename Value>
void field(std::string& out, const char* name, const Value& value) {
    // Expects the opening brace to be in place already: a length of 1 means no field yet, so no
    // comma.
    out += out.size() > 1 ? ",\"" : "\"";
    out += name;
    out += "\":";
    appendJson(out, value);
}

}  // namespace

std::string Page::stateJson() const {
    std::string out = "{";
    // The std::string is needed: a bare const char* would convert to bool and be written as true.
    field(out, "page",
          std::string(shown_ == Shown::TitlePage  ? "title"
                      : shown_ == Shown::WorkPage ? "work"
                                                  : "closed"));
    field(out, "millimetres", millimetres_);
    field(out, "millimetresEnabled", millimetresEnabled_);
    field(out, "hundredths", hundredths_.text());
    field(out, "hundredthsEnabled", hundredthsEnabled_);
    // The text goes out as it stands in the field; this is its number, or null while the text does
    // not parse as one.
    const auto value = runtime::TryStrToInt(hundredths_.text());
    // The appendJson overloads take text, bool and std::uint32_t, so numbers that may be signed or
    // null are appended by hand.
    out += ",\"hundredthsValue\":";
    out += value ? std::to_string(*value) : "null";
    out += ",\"hundredthsMin\":" + std::to_string(hundredths_.minValue());
    out += ",\"hundredthsMax\":" + std::to_string(hundredths_.maxValue());
    field(out, "recordEnabled", recordEnabled_);
    field(out, "lensRadius", lensRadius_);
    field(out, "result", result_);
    field(out, "cellsVersion", cellsVersion_);
    field(out, "pictures", pictures_);
    // What the view was drawn for, for the page's tests: the reading and the rings' shifts.
    out += ",\"position\":" + std::to_string(Position);
    std::string shifts;
    // Element 0 is left out, so ring 1 is the first character: shifts of 0, 3, 0 for rings 1 to 3
    // give "010".
    for (std::size_t ring = 1; ring < RingShift.size(); ++ring) {
        shifts += RingShift[ring] != 0 ? '1' : '0';
    }
    field(out, "ringShifts", shifts);
    field(out, "notice", notice_);
    out += ",\"errorBox\":";
    // An empty text still counts as an open box; only an absent one gives null.
    if (errorText_) {
        out += "{\"caption\":";
        appendJson(out, title_);
        out += ",\"text\":";
        appendJson(out, *errorText_);
        out += '}';
    } else {
        out += "null";
    }
    field(out, "documentRequests", documentRequests_);
    field(out, "document", document_);
    out += '}';
    return out;
}

// The cells are stored by column but written as an array of rows, so the loops swap the two
// indexes. The first column's length is taken as the row count for all columns.
std::string Page::cellsJson() const {
    std::string out = "[";
    for (std::size_t row = 0; row < cells_[0].size(); ++row) {
        out += row > 0 ? ",[" : "[";
        for (std::size_t col = 0; col < cells_.size(); ++col) {
            if (col > 0) {
                out += ',';
            }
            appendJson(out, cells_[col][row]);
        }
        out += ']';
    }
    out += ']';
    return out;
}

// The bounds are inclusive and are cut to the body of the table, without row 0 and column 0: left
// 0, top 0, right 2, bottom 1 becomes one line with the cells of columns 1 and 2.
std::string Page::tableCopy(int left, int top, int right, int bottom) const {
    const int cols = static_cast<int>(cells_.size());
    const int rows = static_cast<int>(cells_[0].size());
    left = std::max(left, 1);
    top = std::max(top, 1);
    right = std::min(right, cols - 1);
    bottom = std::min(bottom, rows - 1);
    // Reached when the range lies wholly in the headings, beyond the table or has its corners
    // reversed: right 0 against left 1 copies nothing.
    if (left > right || top > bottom) {
        return {};
    }
    std::vector<std::vector<std::string>> copied;
    for (int row = top; row <= bottom; ++row) {
        std::vector<std::string>& line = copied.emplace_back();
        for (int col = left; col <= right; ++col) {
            line.push_back(cellAt(col, row));
        }
    }
    return runtime::tabSeparated(copied);
}

std::string Page::errorBoxCopy() const {
    return errorText_ ? runtime::errorBoxClipboardText(title_, *errorText_) : std::string();
}

// Returns a reference to a buffer that the next call refills, so a caller must be done with it or
// copy it by then. The face colour has red and blue swapped on the way: 0xF0E1D2 becomes 0xD2E1F0.
const std::vector<std::uint8_t>& Page::viewPixels(int width, int height, std::uint32_t face) {
    if (!canvas_) {
        devicePixels_.clear();
    } else {
        // 0xRRGGBB as the page gives it, 0x00BBGGRR as the canvas keeps colours.
        const runtime::Color color =
            ((face >> 16) & 0xFF) | (face & 0xFF00) | ((face & 0xFF) << 16);
        runtime::devicePicture(*canvas_, width, height, color, devicePixels_);
    }
    return devicePixels_;
}

}  // namespace web
