#pragma once

// Property checks for the fuzz targets: a broken property prints what was expected and what
// came out, then aborts, so that libFuzzer keeps the input as a crash reproducer.

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace fuzzcheck {

// The text with control and non-ASCII bytes escaped, in double quotes.
inline std::string quoted(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u >= 0x7F || c == '"' || c == '\\') {
            char buffer[8];
            std::snprintf(buffer, sizeof buffer, "\\x%02X", u);
            out += buffer;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

[[noreturn]] inline void fail(const std::string& property, const std::string& details) {
    std::fprintf(stderr, "\n*** broken property: %s\n%s\n", property.c_str(), details.c_str());
    std::fflush(stderr);
    std::abort();
}

inline void require(bool holds, const std::string& property, const std::string& details) {
    if (!holds) {
        fail(property, details);
    }
}

// The program runs with the C library switched to the user's locale (the toolkit calls
// setlocale(LC_ALL, "")), so the targets run under a comma locale too, when one is there.
inline void useCommaLocale() {
    for (const char* name : {"ru_RU.UTF-8", "ru_RU.utf8", "de_DE.UTF-8", "de_DE.utf8"}) {
        if (std::setlocale(LC_ALL, name) != nullptr) {
            std::fprintf(stderr, "C library locale: %s\n", name);
            return;
        }
    }
    std::fprintf(stderr, "C library locale: C (no comma locale installed)\n");
}

}  // namespace fuzzcheck
