// The module as the page's script sees it: the one list below (embind) is every entry point,
// with the constants the page shows. Each entry forwards one event or question to the page
// inside the window's one guard, texts coming in included: no exception leaves the module.
// Texts cross as JavaScript strings (UTF-8 here, NUL characters included), the state as a
// plain object.
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "forms/Mainmodule.h"
#include "practice/magnifier.h"
#include "practice/ring_fit.h"
#include "web/Page.h"
#include "window/field_rules.h"
#include "window/guard.h"
#include "window/main_window.h"

namespace {

using emscripten::val;

std::unique_ptr<web::Page> page;

// Runs `event` on the page; a failure outside the page's own guard (memory for a text handed
// in) opens the error box all the same, as any other exception does.
template <typename Event>
void dispatch(Event&& event) noexcept {
    if (!page) {
        return;
    }
    if (const auto failure = window::guard([&] { event(*page); })) {
        page->showError(*failure);
    }
}

// A text from the page, as UTF-8.
std::string text(const val& from) {
    return from.as<std::string>();
}

// What `question` answers, or null when there is no page or no memory to answer with.
template <typename Question>
val answer(Question&& question) noexcept {
    val out = val::null();
    dispatch([&](web::Page& p) { out = question(p); });
    return out;
}

// Starts the program: `programPath` is the module's own address (the error box's caption is
// taken from it); with `seeded` the ring shifts come from `seed` at every beginning; with
// `practice` in practice mode (the page's ?practice).
bool start(val programPath, bool seeded, std::uint32_t seed, bool practice) {
    page.reset();
    return !window::guard([&] {
        page = std::make_unique<web::Page>(
            text(programPath), seeded ? std::optional<std::uint32_t>(seed) : std::nullopt,
            practice);
    });
}

val pixels(const std::vector<std::uint8_t>& rgba) {
    return rgba.empty() ? val::null()
                        : val(emscripten::typed_memory_view(rgba.size(), rgba.data()));
}

val practiceState(const web::Page::PracticeState& s) {
    val out = val::object();
    out.set("nextStep", val(s.nextStep));
    out.set("check", val(s.check));
    out.set("summary", val(s.summary));
    out.set("markedCol", val(s.markedCol));
    out.set("markedRow", val(s.markedRow));
    out.set("takeBackEnabled", val(s.takeBackEnabled));
    out.set("magnifierShown", val(s.magnifierShown));
    out.set("plotEnabled", val(s.plotEnabled));
    out.set("variantCode", val(s.variantCode));
    out.set("magnifiers", val(s.magnifiers));
    out.set("plots", val(s.plots));
    out.set("saves", val(s.saves));
    out.set("reports", val(s.reports));
    out.set("score", s.score ? val(*s.score) : val::null());
    return out;
}

val state(const web::Page& p) {
    const web::Page::State s = p.state();
    val out = val::object();
    out.set("page", val(std::string(s.page)));
    out.set("millimetres", val(s.millimetres));
    out.set("millimetresEnabled", val(s.millimetresEnabled));
    out.set("hundredths", val(s.hundredths));
    out.set("hundredthsValue", s.hundredthsValue ? val(*s.hundredthsValue) : val::null());
    out.set("hundredthsMin", val(s.hundredthsMin));
    out.set("hundredthsMax", val(s.hundredthsMax));
    out.set("hundredthsEnabled", val(s.hundredthsEnabled));
    out.set("recordEnabled", val(s.recordEnabled));
    out.set("lensRadius", val(s.lensRadius));
    out.set("result", val(s.result));
    out.set("readingsWithoutResult", val(s.readingsWithoutResult));
    out.set("cellsVersion", val(s.cellsVersion));
    out.set("pictures", val(s.pictures));
    out.set("position", val(s.position));
    out.set("ringShifts", val(s.ringShifts));
    out.set("notice", val(s.notice));
    val box = val::null();
    if (s.errorBox) {
        box = val::object();
        box.set("caption", val(s.errorBox->caption));
        box.set("text", val(s.errorBox->text));
    }
    out.set("errorBox", box);
    out.set("documentRequests", val(s.documentRequests));
    out.set("document", val(s.document));
    out.set("practice", s.practice ? practiceState(*s.practice) : val::null());
    return out;
}

val cells(const web::Page& p) {
    val rows = val::array();
    for (int row = 0; row < window::MainWindow::kRows; ++row) {
        val line = val::array();
        for (int col = 0; col < window::MainWindow::kCols; ++col) {
            line.set(col, val(p.cell(col, row)));
        }
        rows.set(row, line);
    }
    return rows;
}

// The events the page dispatches. A click on a control whose layout names a click handler
// runs that handler's event (`clickHandlers` lists them).
void clicked(val handler) {
    dispatch([&](web::Page& p) { p.window().clicked(text(handler)); });
}
void hundredthsEdited(val typed) {
    dispatch([&](web::Page& p) { p.hundredthsEdited(text(typed)); });
}
void hundredthsStepped(int delta) {
    dispatch([&](web::Page& p) { p.hundredthsStepped(delta); });
}
void hundredthsLeft() {
    dispatch([](web::Page& p) { p.hundredthsLeft(); });
}
void millimetresEdited(val typed) {
    dispatch([&](web::Page& p) { p.millimetresEdited(text(typed)); });
}
void lensRadiusEdited(val typed) {
    dispatch([&](web::Page& p) { p.lensRadiusEdited(text(typed)); });
}
// The first UTF-16 code unit of the locale's decimal symbol (0 for none).
void separator(std::uint32_t firstCodeUnit) {
    dispatch([&](web::Page& p) { p.separatorChanged(firstCodeUnit); });
}
void noticeClosed() {
    dispatch([](web::Page& p) { p.noticeClosed(); });
}
void errorBoxClosed() {
    dispatch([](web::Page& p) { p.errorBoxClosed(); });
}
// The page's language, before any event: "en" for English (the table's headings, the
// documents); the program is Russian otherwise.
void language(val code) {
    dispatch([&](web::Page& p) {
        p.setLanguage(text(code) == "en" ? forms::Language::English : forms::Language::Russian);
    });
}

// What the page shows (web/README.md): the state after an event, the table's texts as rows of
// four.
val stateNow() {
    return answer([](web::Page& p) { return state(p); });
}
val cellsNow() {
    return answer([](web::Page& p) { return cells(p); });
}
// Ctrl+C in the table, the cells from (left, top) to (right, bottom) selected; in the error box.
val tableCopy(int left, int top, int right, int bottom) {
    return answer([&](web::Page& p) { return val(p.tableCopy(left, top, right, bottom)); });
}
val errorBoxCopy() {
    return answer([](web::Page& p) { return val(p.errorBoxCopy()); });
}
// What a paste of `clipboard` puts into a field: its first line.
val pasted(val clipboard) {
    return answer([&](web::Page&) { return val(window::pastedText(text(clipboard))); });
}
// The view's RGBA bytes for a canvas of width x height device pixels, with the button face
// `face` (0xRRGGBB): a view of the module's memory, valid until the next call; null before the
// first picture.
val view(int width, int height, std::uint32_t face) {
    return answer([&](web::Page& p) {
        const auto& rgba = p.viewPixels(width, height, face);
        return rgba.empty() ? val::null()
                            : val(emscripten::typed_memory_view(rgba.size(), rgba.data()));
    });
}
// The controls whose layout names a click handler, [{control, handler}], each control by its
// name, which is its element's id.
val clickHandlers() {
    return answer([](web::Page&) {
        val list = val::array();
        int i = 0;
        for (const forms::Control* control : forms::Form1::kControls) {
            if (!control->onClick.empty()) {
                val entry = val::object();
                entry.set("control", val(std::string(control->name)));
                entry.set("handler", val(std::string(control->onClick)));
                list.set(i++, entry);
            }
        }
        return list;
    });
}

// Practice mode: the variant code typed; its pictures as the view's (the magnifier, the plot);
// the plot's labels and the line under it; the table saved last, its suggested name and its
// bytes (a view of the module's memory); the report for a day. Its buttons are clicks.
void variantCodeEdited(val typed) {
    dispatch([&](web::Page& p) { p.variantCodeEdited(text(typed)); });
}
val magnifier(int width, int height, std::uint32_t face) {
    return answer([&](web::Page& p) { return pixels(p.magnifierPixels(width, height, face)); });
}
val plot(int width, int height) {
    return answer([&](web::Page& p) { return pixels(p.plotPixels(width, height)); });
}

const char* alignName(practice::PlotLabel::Align align) {
    switch (align) {
        case practice::PlotLabel::Align::Start:
            return "start";
        case practice::PlotLabel::Align::Centre:
            return "centre";
        case practice::PlotLabel::Align::End:
            return "end";
    }
    return "start";
}

val plotLabels() {
    return answer([](web::Page& p) {
        val labels = val::array();
        if (const window::Practice* practice = p.practice()) {
            int i = 0;
            for (const practice::PlotLabel& label : practice->plotLabels()) {
                val one = val::object();
                one.set("text", val(label.text));
                one.set("x", val(label.x));
                one.set("y", val(label.y));
                one.set("horizontal", val(std::string(alignName(label.horizontal))));
                one.set("vertical", val(std::string(alignName(label.vertical))));
                labels.set(i++, one);
            }
        }
        return labels;
    });
}
val fitLine() {
    return answer([](web::Page& p) {
        return val(p.practice() != nullptr ? p.practice()->fitLine() : std::string());
    });
}
val savedName() {
    return answer([](web::Page& p) { return val(p.savedName()); });
}
val savedBytes() {
    return answer([](web::Page& p) {
        const std::string& bytes = p.savedBytes();
        return val(emscripten::typed_memory_view(
            bytes.size(), reinterpret_cast<const std::uint8_t*>(bytes.data())));
    });
}
val report(int year, int month, int day) {
    return answer([&](web::Page& p) {
        const window::PracticeReport r = p.report(year, month, day);
        val out = val::object();
        out.set("heading", val(r.heading));
        out.set("date", val(r.date));
        out.set("variant", val(r.variant));
        val rows = val::array();
        for (int row = 0; row < window::MainWindow::kRows; ++row) {
            val line = val::array();
            for (int col = 0; col < window::MainWindow::kCols; ++col) {
                line.set(col, val(r.cells[col][row]));
            }
            rows.set(row, line);
        }
        out.set("cells", rows);
        out.set("lens", val(r.lens));
        out.set("result", val(r.result));
        out.set("summary", val(r.summary));
        out.set("fit", val(r.fit));
        out.set("plot", val(r.plot));
        return out;
    });
}

}  // namespace

// Every entry point and constant of the module.
EMSCRIPTEN_BINDINGS(newton_rings) {
    using emscripten::constant;
    using emscripten::function;

    function("start", &start);
    function("clicked", &clicked);
    function("hundredthsEdited", &hundredthsEdited);
    function("hundredthsStepped", &hundredthsStepped);
    function("hundredthsLeft", &hundredthsLeft);
    function("millimetresEdited", &millimetresEdited);
    function("lensRadiusEdited", &lensRadiusEdited);
    function("separator", &separator);
    function("noticeClosed", &noticeClosed);
    function("errorBoxClosed", &errorBoxClosed);
    function("language", &language);
    function("state", &stateNow);
    function("cells", &cellsNow);
    function("tableCopy", &tableCopy);
    function("errorBoxCopy", &errorBoxCopy);
    function("pasted", &pasted);
    function("view", &view);
    function("clickHandlers", &clickHandlers);
    function("variantCodeEdited", &variantCodeEdited);
    function("magnifier", &magnifier);
    function("plot", &plot);
    function("plotLabels", &plotLabels);
    function("fitLine", &fitLine);
    function("savedName", &savedName);
    function("savedBytes", &savedBytes);
    function("report", &report);

    // What the page shows as the window shows it.
    constant("viewSize", window::MainWindow::kViewSize);
    constant("tableColumns", window::MainWindow::kCols);
    constant("tableRows", window::MainWindow::kRows);
    constant("magnifierSize", practice::kMagnifierSize);
    constant("plotWidth", practice::kPlotWidth);
    constant("plotHeight", practice::kPlotHeight);
    constant("practiceCaption", std::string(forms::Form1::texts::practiceCaption()));
    constant("faceColour", web::Page::kFaceColour);
    constant("fieldLengthLimit", window::kFieldLengthLimit);
    constant("hundredthsPattern", std::string(window::kHundredthsPattern));
    constant("repeatDelay", window::kRepeatDelayMs);
    constant("repeatInterval", window::kRepeatIntervalMs);
}
