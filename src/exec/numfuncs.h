// Numeric functions, the random-number generator behind RND, and the
// functions that reduce a whole array: SUM, SUM LEN, MOD and DIM().
//
// The table functions are entered just after their two-byte token; NOT,
// MOD and DIM are keyword tokens and are entered on the keyword.  Each
// leaves one value on the BASIC stack.
#ifndef TARVIK_NUMFUNCS_H
#define TARVIK_NUMFUNCS_H

#include "core/basicdefs.h"

void fn_abs();
void fn_acs();
void fn_asn();
void fn_atn();
void fn_cos();
void fn_deg();
void fn_exp();
void fn_int();
void fn_ln();
void fn_log();
void fn_pi();
void fn_rad();
void fn_sgn();
void fn_sin();
void fn_sqr();
void fn_tan();
void fn_not();
void fn_rnd();
void fn_sum();
void fn_mod();
void fn_dim();

// Steps the 33-bit shift register of RND by 32 places.
void nextrandom();

// Seeds the generator from the host clock (whenever the expression
// machinery is reset).
void init_functions();

// The whole-array operand name() at the current position: resolves it on
// first use, checks that the array is dimensioned and leaves the position
// after its ")".  Errors 14, 31, 41 and 69.
variable_record* get_arrayname();

#endif
