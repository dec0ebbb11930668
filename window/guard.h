#pragma once

#include <functional>
#include <optional>
#include <string>

namespace window {

// The one guard around every event a front end dispatches to the program: runs `handler`; a
// runtime::Error escaping it gives its message, any other exception an empty one, and nothing
// else leaves the guard. The handler that failed is abandoned where it failed, with every
// handler that called it; what they had changed stays changed. The caller shows the message
// in the error box (runtime::errorBoxText gives the box's text), once per event.
std::optional<std::string> guard(const std::function<void()>& handler) noexcept;

}  // namespace window
