#include "platform/checked.h"

#include <cmath>

#include "platform/error.h"

namespace platform {

namespace {

[[noreturn]] void invalidOperation() {
    throw Error("Invalid floating point operation");
}
[[noreturn]] void divisionByZero() {
    throw Error("Floating point division by zero");
}
[[noreturn]] void overflow() {
    throw Error("Floating point overflow");
}

// The result of an operation on non-NaN operands: NaN means an invalid operation (such as
// infinity minus infinity), infinity out of finite operands means the range was left.
long double checkedResult(long double result, bool finiteOperands) {
    if (std::isnan(result)) {
        invalidOperation();
    }
    if (finiteOperands && std::isinf(result)) {
        overflow();
    }
    return result;
}

void rejectNaN(long double a, long double b) {
    if (std::isnan(a) || std::isnan(b)) {
        invalidOperation();
    }
}

bool bothFinite(long double a, long double b) {
    return std::isfinite(a) && std::isfinite(b);
}

}  // namespace

long double Add(long double a, long double b) {
    rejectNaN(a, b);
    return checkedResult(a + b, bothFinite(a, b));
}

long double Subtract(long double a, long double b) {
    rejectNaN(a, b);
    return checkedResult(a - b, bothFinite(a, b));
}

long double Multiply(long double a, long double b) {
    rejectNaN(a, b);
    return checkedResult(a * b, bothFinite(a, b));
}

long double Divide(long double a, long double b) {
    rejectNaN(a, b);
    if (b == 0) {
        if (a == 0) {
            invalidOperation();
        }
        divisionByZero();
    }
    return checkedResult(a / b, bothFinite(a, b));
}

long double SquareRoot(long double x) {
    // The square root of -0 is -0, not an error.
    if (std::isnan(x) || x < 0) {
        invalidOperation();
    }
    return std::sqrt(x);
}

double StoreDouble(long double x) {
    if (std::isnan(x)) {
        invalidOperation();
    }
    const double stored = static_cast<double>(x);
    if (std::isfinite(x) && std::isinf(stored)) {
        overflow();
    }
    return stored;
}

long double RoundHalfEven(long double x) {
    if (std::isnan(x)) {
        invalidOperation();
    }
    // Under the default rounding mode (to nearest, ties to even); never std::round, which
    // takes 2.5 to 3.
    return std::nearbyint(x);
}

}  // namespace platform
