// Integer texts: StrToInt, TryStrToInt and IntToStr against the written-out rules.
//
// For any bytes:
//   - TryStrToInt accepts exactly what the rules accept, with the same value;
//   - StrToInt returns that value, or throws runtime::Error with exactly
//     "'<text>' is not a valid integer value" and nothing else;
// and for any 32-bit value (the first four bytes, and every accepted value):
//   - IntToStr writes plain decimal with "-" before negatives, and StrToInt reads it back.

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "fuzz/check.h"
#include "fuzz/reference.h"
#include "runtime/error.h"
#include "runtime/numtext.h"

namespace {

using fuzzcheck::quoted;
using fuzzcheck::require;

std::string describe(std::string_view text, std::optional<std::int32_t> expected,
                     std::optional<std::int32_t> actual) {
    auto show = [](std::optional<std::int32_t> v) {
        return v ? std::to_string(*v) : std::string("rejected");
    };
    return "text " + quoted(text) + "\nrules:    " + show(expected) + "\nplatform: " + show(actual);
}

void checkRoundTrip(std::int32_t value) {
    const std::string text = runtime::IntToStr(value);
    require(text == std::to_string(value), "IntToStr writes plain decimal",
            std::to_string(value) + " written as " + quoted(text));
    const auto back = runtime::TryStrToInt(text);
    require(back == value, "IntToStr then StrToInt gives the value back",
            std::to_string(value) + " -> " + quoted(text) + " -> " +
                (back ? std::to_string(*back) : "rejected"));
}

// The reference itself, on cases the rules spell out.
void checkReference() {
    struct Case {
        const char* text;
        bool accepted;
        std::int32_t value;
    };
    const Case cases[] = {
        {"27", true, 27},
        {"  -27", true, -27},
        {"+0", true, 0},
        {"2147483647", true, 2147483647},
        {"-2147483648", true, INT32_MIN},
        {"2147483648", false, 0},
        {"$1f", true, 31},
        {"0x1F", true, 31},
        {"-$10", true, -16},
        {"$FFFFFFFF", true, -1},
        {"$100000000", false, 0},
        {"27 ", false, 0},
        {"", false, 0},
        {" ", false, 0},
        {"-", false, 0},
        {"$", false, 0},
        {"0x", false, 0},
        {"- 1", false, 0},
        {"1e3", false, 0},
    };
    for (const Case& c : cases) {
        const auto v = reference::integerValue(c.text);
        require(v.has_value() == c.accepted && (!v || *v == c.value),
                "the reference follows the integer rules", quoted(c.text));
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzcheck::useCommaLocale();
    checkReference();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto expected = reference::integerValue(text);
    const auto actual = runtime::TryStrToInt(text);
    require(expected == actual, "TryStrToInt accepts what the rules accept, with their value",
            describe(text, expected, actual));

    try {
        const std::int32_t value = runtime::StrToInt(text);
        require(expected == value, "StrToInt agrees with the rules",
                describe(text, expected, value));
    } catch (const runtime::Error& error) {
        const std::string message = "'" + std::string(text) + "' is not a valid integer value";
        require(!expected, "StrToInt fails only on a text the rules reject",
                describe(text, expected, std::nullopt));
        require(error.message() == message, "StrToInt fails with the integer message",
                "text " + quoted(text) + "\nmessage " + quoted(error.message()));
    } catch (...) {
        fuzzcheck::fail("StrToInt throws only runtime::Error", "text " + quoted(text));
    }

    if (expected) {
        checkRoundTrip(*expected);
    }
    if (size >= 4) {
        std::int32_t raw = 0;
        std::memcpy(&raw, data, sizeof raw);
        checkRoundTrip(raw);
    }
    return 0;
}
