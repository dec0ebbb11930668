#pragma once

#include <stdexcept>
#include <string>

namespace platform {

// The one exception type of the program. Number conversions and checked arithmetic throw it
// with the text the student sees in the error box; a guard at each dispatched event shows it.
class Error : public std::runtime_error {
public:
    explicit Error(const std::string& message) : std::runtime_error(message) {}
    const std::string message() const { return what(); }
};

}  // namespace platform
