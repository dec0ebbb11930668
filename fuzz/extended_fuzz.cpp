// runtime::Extended's arithmetic against the x87 itself, bit for bit.
//
// Each input gives two operands, each as a selector byte and ten bytes: an 80-bit pattern, or
// what the selector makes of them (the ends of the range, subnormals, infinities, NaNs, a
// double, a value near the other operand, a significand with few bits; see x87::operand), and
// one operand in eight an encoding the x87 never makes itself: an unnormal, a pseudo-zero, a
// pseudo-infinity, a pseudo-NaN or a pseudo-denormal (x87::nonCanonical).
// For both orders of the operands:
//   - a + b, a − b, a × b, a ÷ b, √a, a rounded to an integer, a stored to a double and a
//     double loaded give the very bits the x87 instructions give (fadd, fsub, fmul, fdiv,
//     fsqrt, frndint, fstp m64, fld m64); a <=> b agrees with the hardware comparison;
//   - each checked operation of checked.h reports an invalid operation, a division by zero or
//     an overflow exactly when the x87 raises that exception (a NaN operand, which the
//     hardware passes on quietly, is always an invalid operation there; the encodings the
//     x87 refuses count as NaNs).
// The hardware runs with its reset control word (64-bit precision, to nearest, exceptions
// masked), which the target checks first.

#include <cstdint>
#include <cstring>
#include <string>

#include "fuzz/check.h"
#include "fuzz/x87.h"
#include "runtime/checked.h"
#include "runtime/error.h"
#include "runtime/extended.h"

namespace {

using fuzzcheck::require;
using runtime::Extended;
using namespace x87;

// The error a checked operation should report, from the exceptions the x87 raised.
std::string expectedError(unsigned status, bool nanOperand) {
    if (nanOperand || (status & kInvalid) != 0) {
        return "Invalid floating point operation";
    }
    if ((status & kZeroDivide) != 0) {
        return "Floating point division by zero";
    }
    if ((status & kOverflow) != 0) {
        return "Floating point overflow";
    }
    return "";
}

template <typename F>
std::string errorOf(F operation) {
    try {
        operation();
    } catch (const runtime::Error& error) {
        return error.what();
    }
    return "";
}

void requireError(const char* operation, unsigned status, bool nanOperand,
                  const std::string& actual, const std::string& operands) {
    const std::string expected = expectedError(status, nanOperand);
    require(actual == expected,
            std::string("checked ") + operation + " reports what the x87 raises",
            operands + "\nx87 status " + std::to_string(status) + ", expected '" + expected +
                "', reported '" + actual + "'");
}

void checkArithmetic(Extended a, Extended b) {
    const long double ha = x87::toHardware(a);
    const long double hb = x87::toHardware(b);
    const std::string operands = "a = " + bitsOf(a) + "\nb = " + bitsOf(b);
    const bool nan = a.isNaN() || b.isNaN();

    const Hardware sum = binary(Op::add, ha, hb);
    requireSame("a + b", a + b, sum.value, operands);
    requireError("add", sum.status, nan, errorOf([&] { runtime::add(a, b); }), operands);

    const Hardware difference = binary(Op::subtract, ha, hb);
    requireSame("a - b", a - b, difference.value, operands);
    requireError("subtract", difference.status, nan, errorOf([&] { runtime::subtract(a, b); }),
                 operands);

    const Hardware product = binary(Op::multiply, ha, hb);
    requireSame("a * b", a * b, product.value, operands);
    requireError("multiply", product.status, nan, errorOf([&] { runtime::multiply(a, b); }),
                 operands);

    const Hardware quotient = binary(Op::divide, ha, hb);
    requireSame("a / b", a / b, quotient.value, operands);
    requireError("divide", quotient.status, nan, errorOf([&] { runtime::divide(a, b); }), operands);

    const auto order = a <=> b;
    const bool agrees = ha < hb    ? order < 0
                        : ha > hb  ? order > 0
                        : ha == hb ? order == 0
                                   : order == std::partial_ordering::unordered;
    require(agrees && (a == b) == (ha == hb), "a <=> b orders as the x87 compares", operands);
}

void checkUnary(Extended a) {
    const long double ha = x87::toHardware(a);
    const std::string operand = "a = " + bitsOf(a);

    const Hardware root = squareRoot(ha);
    requireSame("sqrt a", a.squareRoot(), root.value, operand);
    requireError("squareRoot", root.status, a.isNaN(), errorOf([&] { runtime::squareRoot(a); }),
                 operand);

    const Hardware rounded = roundToInteger(ha);
    requireSame("a rounded to an integer", a.roundToInteger(), rounded.value, operand);
    requireError("roundHalfEven", rounded.status, a.isNaN(),
                 errorOf([&] { runtime::roundHalfEven(a); }), operand);

    const Stored stored = storeDouble(ha);
    const double software = a.toDouble();
    require(std::memcmp(&software, &stored.value, sizeof software) == 0, "a stored to a double",
            operand + "\nx87:      " + bitsOf(stored.value) + "\nsoftware: " + bitsOf(software));
    requireError("storeDouble", stored.status, a.isNaN(), errorOf([&] { runtime::storeDouble(a); }),
                 operand);
    requireSame("a double loaded", Extended(stored.value), loadDouble(stored.value),
                operand + "\nd = " + bitsOf(stored.value));
}

// The selector's low three bits pick the kind of operand, the next three one in eight
// non-canonical.
Extended arithmeticOperand(std::uint8_t selector, const std::uint8_t* bytes,
                           const Extended* other) {
    if ((selector >> 3) % 8 == 7) {
        return nonCanonical(selector, bytes);
    }
    return operand(selector, bytes, other);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    x87::requireDefaultControlWord();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 22) {
        return 0;
    }
    const Extended a = arithmeticOperand(data[0], data + 1, nullptr);
    const Extended b = arithmeticOperand(data[11], data + 12, &a);

    double d;
    std::memcpy(&d, data + 1, sizeof d);
    requireSame("a double loaded", Extended(d), loadDouble(d), "d = " + bitsOf(d));

    checkArithmetic(a, b);
    checkArithmetic(b, a);
    checkUnary(a);
    checkUnary(b);
    return 0;
}
