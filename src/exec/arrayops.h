// Whole-array arithmetic: the element-wise operators + - * / DIV MOD with
// numeric arrays on either side and the array product ".".  The results
// are array temporaries on the BASIC stack (make_array in operands.h).
#ifndef TARVIK_ARRAYOPS_H
#define TARVIK_ARRAYOPS_H

#include "core/basicdefs.h"

// The element-wise operators, in the order of their rows in opfunctions.
enum class array_op { plus, minus, times, divide, intdiv, modulus };

// A scalar right operand that has already been popped, with a numeric array
// (reference or temporary) as the left operand on top of the stack: the
// array cases of the scalar operator functions of numops.cpp.  A zero
// divisor has already been refused; for DIV and MOD `r` is the divisor
// already made an integer.
void array_scalar_int(array_op op, int32 r);
void array_scalar_float(array_op op, double r);

// The cells for an integer-array (ia) or float-array (fa) right operand,
// reference or temporary; the left operand is beneath it.
void eval_iaplus();
void eval_faplus();
void eval_iaminus();
void eval_faminus();
void eval_iamul();
void eval_famul();
void eval_iadiv();
void eval_fadiv();
void eval_iaintdiv();
void eval_faintdiv();
void eval_iamod();
void eval_famod();

// The array product with an integer-array or float-array reference on the
// right.
void eval_immul();
void eval_fmmul();

#endif
