// Built-in functions and pseudo-variables.  For now this holds the two
// integer readers that nearly every statement uses.
#ifndef TARVIK_FUNCTIONS_H
#define TARVIK_FUNCTIONS_H

#include "basicdefs.h"

// A whole expression as an integer: a float through TOINT (error 57 out of
// range), anything else error 62.
int32 eval_integer();

// The same for a single operand, so that INKEY 100+1 is (INKEY 100)+1.
int32 eval_intfactor();

#endif
