#pragma once

#include <cfloat>

namespace platform {

static_assert(LDBL_MANT_DIG == 64, "the evaluation needs the 80-bit extended format");

// Checked extended arithmetic. The floating-point unit's errors are detected by explicit
// tests, because the compiler folds constant operations without raising any flag:
//   "Invalid floating point operation"  0/0, the square root of a negative number;
//   "Floating point division by zero"   x/0 with x != 0;
//   "Floating point overflow"           a finite computation (or a store to double) leaving
//                                        the range.
// Underflow, denormals and inexact results are not errors.
long double Add(long double a, long double b);
long double Subtract(long double a, long double b);
long double Multiply(long double a, long double b);
long double Divide(long double a, long double b);
long double SquareRoot(long double x);
// A value stored into a double variable: rounded to nearest, ties to even.
double StoreDouble(long double x);
// Rounding to the nearest integer, ties to even (banker's rounding).
long double RoundHalfEven(long double x);

}  // namespace platform
