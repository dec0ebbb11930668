#include "window/guard.h"

#include "runtime/error.h"

namespace window {

namespace {

std::optional<std::string> failure(const std::string& message) noexcept {
    try {
        return message;
    } catch (...) {
        // No memory for the message itself: the box opens empty.
        return std::string();
    }
}

}  // namespace

std::optional<std::string> guard(const std::function<void()>& handler) noexcept {
    try {
        handler();
        return std::nullopt;
    } catch (const runtime::Error& error) {
        return failure(error.message());
    } catch (...) {
        return std::string();
    }
}

}  // namespace window
