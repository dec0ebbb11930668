// FloatToStr on arbitrary finite extended values.
//
// The first ten bytes are the 80-bit pattern (little-endian: 64-bit mantissa, then sign and
// 15-bit exponent); the eleventh picks the separator, ',' or '.'. Patterns with the largest
// exponent (infinities and NaNs) are skipped; the explicit integer bit is set from the
// exponent, so every pattern is an ordinary zero, subnormal or normal number rather than one
// of the encodings the x87 rejects. For each value (see format_check.h):
//   - at most 15 significant digits, only the given separator, fixed notation from 0.0001 up
//     to 1E15 and scientific otherwise;
//   - the text parses back with StrToFloat and agrees with the value to 15 digits;
//   - the text is exactly the general format of the rules (half-up rounding of the exact
//     binary value).

#include <cstdint>
#include <cstring>

#include "fuzz/check.h"
#include "fuzz/format_check.h"

static_assert(sizeof(long double) >= 10);

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzcheck::useCommaLocale();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 10) {
        return 0;
    }
    std::uint64_t mantissa = 0;
    std::uint16_t signAndExponent = 0;
    std::memcpy(&mantissa, data, 8);
    std::memcpy(&signAndExponent, data + 8, 2);
    if ((signAndExponent & 0x7FFF) == 0x7FFF) {
        return 0;
    }
    const std::uint64_t integerBit = std::uint64_t{1} << 63;
    mantissa = (signAndExponent & 0x7FFF) == 0 ? (mantissa & ~integerBit) : (mantissa | integerBit);

    unsigned char bytes[sizeof(long double)] = {};
    std::memcpy(bytes, &mantissa, 8);
    std::memcpy(bytes + 8, &signAndExponent, 2);
    long double value = 0;
    std::memcpy(&value, bytes, sizeof value);

    const char separator = size > 10 && (data[10] & 1) ? '.' : ',';
    fuzzcheck::checkFormatted(value, separator);
    return 0;
}
