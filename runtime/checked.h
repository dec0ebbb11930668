#pragma once

#include "runtime/extended.h"

namespace runtime {

// Checked extended arithmetic. The errors of the operations are detected exactly:
//   "Invalid floating point operation"  0/0, ∞ − ∞, 0 · ∞, the square root of a negative
//                                        number, any NaN operand;
//   "Floating point division by zero"   x/0 with a finite x != 0;
//   "Floating point overflow"           a finite computation (or a store to double) leaving
//                                        the range.
// Underflow, denormals and inexact results are not errors.
Extended add(Extended a, Extended b);
Extended subtract(Extended a, Extended b);
Extended multiply(Extended a, Extended b);
Extended divide(Extended a, Extended b);
Extended squareRoot(Extended x);
// A value stored into a double variable: rounded to nearest, ties to even.
double storeDouble(Extended x);
// Rounding to the nearest integer, ties to even (banker's rounding).
Extended roundHalfEven(Extended x);

}  // namespace runtime
