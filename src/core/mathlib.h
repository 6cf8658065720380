// The functions of the C maths library that the interpreter's arithmetic
// calls, reached through the library opened at the first call: a program
// that does no such maths never maps the library, which would otherwise
// add some 350 KB to the memory resident at start-up.  Each is the C
// library's function of the same name; a library that cannot be opened,
// or lacks one of them, is an internal fault.
#ifndef TARVIK_MATHLIB_H
#define TARVIK_MATHLIB_H

#define MATHLIB_UNARY(X) \
  X(acos) X(asin) X(atan) X(cos) X(sin) X(tan) X(exp) X(log) X(log10) X(sqrt) X(floor)
#define MATHLIB_BINARY(X) X(pow)
#define MATHLIB_SCALING(X) X(ldexp)

namespace mathlib {
#define MATHLIB_DECLARE_UNARY(name) double name(double x);
#define MATHLIB_DECLARE_BINARY(name) double name(double x, double y);
#define MATHLIB_DECLARE_SCALING(name) double name(double x, int exponent);
MATHLIB_UNARY(MATHLIB_DECLARE_UNARY)
MATHLIB_BINARY(MATHLIB_DECLARE_BINARY)
MATHLIB_SCALING(MATHLIB_DECLARE_SCALING)
#undef MATHLIB_DECLARE_UNARY
#undef MATHLIB_DECLARE_BINARY
#undef MATHLIB_DECLARE_SCALING
}  // namespace mathlib

#endif
