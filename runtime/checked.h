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
Extended Add(Extended a, Extended b);
Extended Subtract(Extended a, Extended b);
Extended Multiply(Extended a, Extended b);
Extended Divide(Extended a, Extended b);
Extended SquareRoot(Extended x);
// A value stored into a double variable: rounded to nearest, ties to even.
double StoreDouble(Extended x);
// Rounding to the nearest integer, ties to even (banker's rounding).
Extended RoundHalfEven(Extended x);

}  // namespace runtime
