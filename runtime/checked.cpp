#include "runtime/checked.h"

#include "runtime/error.h"
#include "runtime/extended_internal.h"

namespace runtime {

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
Extended checkedResult(Extended result, bool finiteOperands) {
    if (result.isNaN()) {
        invalidOperation();
    }
    if (finiteOperands && result.isInfinite()) {
        overflow();
    }
    return result;
}

void rejectNaN(Extended a, Extended b) {
    if (a.isNaN() || b.isNaN()) {
        invalidOperation();
    }
}

bool bothFinite(Extended a, Extended b) {
    return a.isFinite() && b.isFinite();
}

}  // namespace

Extended add(Extended a, Extended b) {
    rejectNaN(a, b);
    return checkedResult(a + b, bothFinite(a, b));
}

Extended subtract(Extended a, Extended b) {
    rejectNaN(a, b);
    return checkedResult(a - b, bothFinite(a, b));
}

Extended multiply(Extended a, Extended b) {
    rejectNaN(a, b);
    return checkedResult(a * b, bothFinite(a, b));
}

Extended divide(Extended a, Extended b) {
    rejectNaN(a, b);
    if (detail::raisesDivisionByZero(a, b)) {
        divisionByZero();
    }
    return checkedResult(a / b, bothFinite(a, b));
}

Extended squareRoot(Extended x) {
    // The square root of -0 is -0, not an error.
    if (x.isNaN() || (x.negative() && !x.isZero())) {
        invalidOperation();
    }
    return x.squareRoot();
}

double storeDouble(Extended x) {
    if (x.isNaN()) {
        invalidOperation();
    }
    const double stored = x.toDouble();
    if (x.isFinite() && !Extended(stored).isFinite()) {
        overflow();
    }
    return stored;
}

Extended roundHalfEven(Extended x) {
    if (x.isNaN()) {
        invalidOperation();
    }
    return x.roundToInteger();
}

}  // namespace runtime
