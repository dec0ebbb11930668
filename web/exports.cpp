// The module's entry points, called by the page's script (web/site/bridge.js). Each forwards
// one event to the page and catches everything: no exception leaves the module. Texts come in
// as UTF-8 bytes with their length (a text may hold NUL characters) and go out the same way:
// a pointer returned here, its length from nr_result_length().
#include <emscripten/emscripten.h>

#include <cstdint>
#include <memory>
#include <string>

#include "web/Page.h"
#include "window/field_rules.h"

namespace {

std::unique_ptr<web::Page> page;
std::string result;

std::string text(const char* bytes, int length) {
    return bytes != nullptr && length > 0 ? std::string(bytes, static_cast<std::size_t>(length))
                                          : std::string();
}

// Runs `event` on the page; a failure outside the page's own guard (memory for a text handed
// in) opens the error box all the same, as any other exception, with an empty message.
template <typename Event>
void dispatch(Event&& event) noexcept {
    if (!page) {
        return;
    }
    try {
        event(*page);
    } catch (...) {
        page->showError(std::string());
    }
}

const char* give(std::string text) noexcept {
    try {
        result = std::move(text);
    } catch (...) {
        result.clear();
    }
    return result.data();
}

}  // namespace

extern "C" {

// Starts the program: `programPath` is the module's own address (the error box's caption is
// taken from it); with `seeded` the ring shifts come from `seed` at every beginning.
EMSCRIPTEN_KEEPALIVE int nr_start(const char* programPath, int length, int seeded,
                                  std::uint32_t seed) {
    try {
        page = std::make_unique<web::Page>(
            text(programPath, length), seeded ? std::optional<std::uint32_t>(seed) : std::nullopt);
        return 1;
    } catch (...) {
        page.reset();
        return 0;
    }
}

EMSCRIPTEN_KEEPALIVE void nr_menu(int entry) {
    dispatch([&](web::Page& p) { p.menuClicked(entry); });
}
EMSCRIPTEN_KEEPALIVE void nr_begin() {
    dispatch([](web::Page& p) { p.beginClicked(); });
}
EMSCRIPTEN_KEEPALIVE void nr_record() {
    dispatch([](web::Page& p) { p.recordClicked(); });
}
EMSCRIPTEN_KEEPALIVE void nr_hundredths_edit(const char* bytes, int length) {
    dispatch([&](web::Page& p) { p.hundredthsEdited(text(bytes, length)); });
}
EMSCRIPTEN_KEEPALIVE void nr_hundredths_step(int delta) {
    dispatch([&](web::Page& p) { p.hundredthsStepped(delta); });
}
EMSCRIPTEN_KEEPALIVE void nr_hundredths_leave() {
    dispatch([](web::Page& p) { p.hundredthsLeft(); });
}
EMSCRIPTEN_KEEPALIVE void nr_millimetres_edit(const char* bytes, int length) {
    dispatch([&](web::Page& p) { p.millimetresEdited(text(bytes, length)); });
}
EMSCRIPTEN_KEEPALIVE void nr_lens_edit(const char* bytes, int length) {
    dispatch([&](web::Page& p) { p.lensRadiusEdited(text(bytes, length)); });
}
EMSCRIPTEN_KEEPALIVE void nr_separator(std::uint32_t firstCodeUnit) {
    dispatch([&](web::Page& p) { p.separatorChanged(firstCodeUnit); });
}
EMSCRIPTEN_KEEPALIVE void nr_notice_ok() {
    dispatch([](web::Page& p) { p.noticeClosed(); });
}
EMSCRIPTEN_KEEPALIVE void nr_error_ok() {
    dispatch([](web::Page& p) { p.errorBoxClosed(); });
}

EMSCRIPTEN_KEEPALIVE const char* nr_state() {
    std::string state;
    dispatch([&](web::Page& p) { state = p.stateJson(); });
    return give(std::move(state));
}
EMSCRIPTEN_KEEPALIVE const char* nr_cells() {
    std::string cells;
    dispatch([&](web::Page& p) { cells = p.cellsJson(); });
    return give(std::move(cells));
}
EMSCRIPTEN_KEEPALIVE const char* nr_table_copy(int left, int top, int right, int bottom) {
    std::string copied;
    dispatch([&](web::Page& p) { copied = p.tableCopy(left, top, right, bottom); });
    return give(std::move(copied));
}
EMSCRIPTEN_KEEPALIVE const char* nr_error_copy() {
    std::string copied;
    dispatch([&](web::Page& p) { copied = p.errorBoxCopy(); });
    return give(std::move(copied));
}
// What a paste of `bytes` puts into a field: its first line.
EMSCRIPTEN_KEEPALIVE const char* nr_pasted(const char* bytes, int length) {
    std::string line;
    dispatch([&](web::Page&) { line = window::pastedText(text(bytes, length)); });
    return give(std::move(line));
}
EMSCRIPTEN_KEEPALIVE int nr_field_length_limit() {
    return window::kFieldLengthLimit;
}
EMSCRIPTEN_KEEPALIVE int nr_result_length() {
    return static_cast<int>(result.size());
}

// The view's RGBA bytes for a canvas of `width` x `height` device pixels (null while nothing
// has been drawn); `face` is the button-face colour as 0xRRGGBB.
EMSCRIPTEN_KEEPALIVE const std::uint8_t* nr_view(int width, int height, std::uint32_t face) {
    const std::uint8_t* pixels = nullptr;
    dispatch([&](web::Page& p) {
        const auto& rgba = p.viewPixels(width, height, face);
        pixels = rgba.empty() ? nullptr : rgba.data();
    });
    return pixels;
}

}  // extern "C"
