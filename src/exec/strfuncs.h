// The built-in functions that take or give strings, and EVAL.
//
// Each is an entry of `function_table` (functions.h), entered just after
// its two-byte token; each leaves one value on the BASIC stack and the
// position after its last argument.  A temporary string argument is
// either passed on unchanged as the result or freed before the function
// returns; a new string result is pushed as a temporary.
#ifndef TARVIK_STRFUNCS_H
#define TARVIK_STRFUNCS_H

#include "core/basicdefs.h"

// One operand.
void fn_len();
void fn_asc();
void fn_chr();
void fn_str();
void fn_val();
void fn_eval();
void fn_getdol();
void fn_inkeydol();
void fn_argvdol();

// Bracketed: the "(" is part of the token.
void fn_left();
void fn_mid();
void fn_right();
void fn_instr();
void fn_string();
void fn_verify();
void fn_xlatedol();

// "LEFT$(" or "RIGHT$(" at the position, of a resolved string variable
// alone and a count that runs compiled (so calls no FN), when the
// statement ends after its ")": the part, a reference into the variable's
// text as fn_left and fn_right leave it on the stack, with the position at
// the statement's end, after the room check of the push it saves.  A null
// text, nothing changed, for anything else or an empty part (the general
// evaluation then does it all).
string_descriptor slice_in_hand();

// No argument.
void fn_reportdol();
void fn_timedol();
void fn_filepath();

#endif
