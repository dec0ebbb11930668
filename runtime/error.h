#pragma once

#include <stdexcept>
#include <string>

namespace runtime {

// The one exception type of the program. Number conversions and checked arithmetic throw it
// with the text the student sees in the error box; a guard at each dispatched event shows it.
// The message is kept whole, NUL bytes included: what() alone would cut a quoted text short.
class Error : public std::runtime_error {
  public:
    explicit Error(const std::string& message) : std::runtime_error(message), message_(message) {}
    const std::string& message() const { return message_; }

  private:
    std::string message_;
};

}  // namespace runtime
