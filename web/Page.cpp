#include "web/Page.h"

#include <algorithm>
#include <utility>

#include "measurement/clock_random.h"
#include "runtime/device_picture.h"
#include "runtime/numtext.h"
#include "runtime/shown_texts.h"

namespace web {

Page::Page(std::string programPath, std::optional<std::uint32_t> seed)
    : title_(runtime::titleFromProgramPath(programPath)),
      window_(*this, std::make_unique<measurement::ClockSeededRandom>(seed), ".pdf") {}

void Page::showError(const std::string& message) noexcept {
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
    ++documentRequests_;
}

// What the page shows.

namespace {

void appendJson(std::string& out, const std::string& text) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    for (const char c : text) {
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
    out += out.size() > 1 ? ",\"" : "\"";
    out += name;
    out += "\":";
    appendJson(out, value);
}

}  // namespace

std::string Page::stateJson() const {
    std::string out = "{";
    field(out, "page",
          std::string(window_.shown() == window::Shown::TitlePage  ? "title"
                      : window_.shown() == window::Shown::WorkPage ? "work"
                                                                   : "closed"));
    field(out, "millimetres", window_.millimetres());
    field(out, "millimetresEnabled", window_.millimetresEnabled());
    const runtime::SpinValue& hundredths = window_.hundredths();
    field(out, "hundredths", hundredths.text());
    field(out, "hundredthsEnabled", window_.hundredthsEnabled());
    const auto value = runtime::TryStrToInt(hundredths.text());
    out += ",\"hundredthsValue\":";
    out += value ? std::to_string(*value) : "null";
    out += ",\"hundredthsMin\":" + std::to_string(hundredths.minValue());
    out += ",\"hundredthsMax\":" + std::to_string(hundredths.maxValue());
    field(out, "recordEnabled", window_.recordEnabled());
    field(out, "lensRadius", window_.lensRadius());
    field(out, "result", window_.result());
    field(out, "cellsVersion", cellsVersion_);
    field(out, "pictures", pictures_);
    // What the view was drawn for, for the page's tests: the reading and the rings' shifts.
    out += ",\"position\":" + std::to_string(window_.Position);
    std::string shifts;
    for (std::size_t ring = 1; ring < window_.RingShift.size(); ++ring) {
        shifts += window_.RingShift[ring] != 0 ? '1' : '0';
    }
    field(out, "ringShifts", shifts);
    field(out, "notice", notice_);
    out += ",\"errorBox\":";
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

std::string Page::cellsJson() const {
    std::string out = "[";
    for (int row = 0; row < window::MainWindow::kRows; ++row) {
        out += row > 0 ? ",[" : "[";
        for (int col = 0; col < window::MainWindow::kCols; ++col) {
            if (col > 0) {
                out += ',';
            }
            appendJson(out, window_.cell(col, row));
        }
        out += ']';
    }
    out += ']';
    return out;
}

std::string Page::tableCopy(int left, int top, int right, int bottom) const {
    const int cols = window::MainWindow::kCols;
    const int rows = window::MainWindow::kRows;
    left = std::max(left, 1);
    top = std::max(top, 1);
    right = std::min(right, cols - 1);
    bottom = std::min(bottom, rows - 1);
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
