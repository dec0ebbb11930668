#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/extended.h"

namespace runtime {

// Integer texts: optional leading blanks, an optional sign, decimal digits, or hexadecimal
// digits after "$" or "0x"; nothing may follow; 32-bit range.
// Throws Error("'<text>' is not a valid integer value").
std::int32_t StrToInt(std::string_view text);
// The same grammar without throwing, for controls that fall back to a default.
std::optional<std::int32_t> TryStrToInt(std::string_view text);
// Decimal, with "-" before negatives.
std::string IntToStr(std::int32_t value);

// Decimal texts with the given decimal separator: blanks at either end, a sign, digits on
// either side of the separator or none (",15" is 0.15, "15," is 15, "," is 0), an optional
// exponent whose digits may be missing ("1E" is 1). The result is exact to the 64-bit
// mantissa (correctly rounded from the exact decimal, however long), independent of the C
// library's locale.
// Throws Error("'<text>' is not a valid floating point value").
Extended StrToFloat(std::string_view text, char separator);
std::optional<Extended> TryStrToFloat(std::string_view text, char separator);

// General format: 15 significant digits rounded half up from the exact value, trailing zeros
// and a bare separator dropped, fixed notation for magnitudes from 0.0001 up to 1E15,
// scientific otherwise ("1E-5", "4,42615029219009E-5", "1,23456789012346E15").
std::string FloatToStr(Extended value, char separator);

}  // namespace runtime
