// Procedures, subroutines and jumps: PROC calls and ENDPROC, the FN result
// statement "=", LOCAL, DEF met in execution, GOTO, GOSUB, RETURN and
// ON ... GOTO / GOSUB / PROC [ELSE].  Calls and line-number operands rewrite
// themselves into their resolved forms on first use.
#ifndef TARVIK_PROCS_H
#define TARVIK_PROCS_H

#include "core/basicdefs.h"

// Statement handlers.
void exec_xproc();     // &0C: a PROC call met for the first time
void exec_proc();      // &0D: a resolved PROC call
void exec_endproc();
void exec_fnreturn();  // "=" at the start of a statement
void exec_local();
void exec_def();
void exec_goto();
void exec_gosub();
void exec_return();
void exec_on();

// Resolves the &1E line-number operand at `position` (error 12 when its
// line is missing) and returns the target line's first executable byte.
byte* set_linedest(byte* position);

// The position of the n-th entry (n >= 2) of the ON list that starts at
// `position`, or of the ELSE token that ends the list first.
byte* find_onentry(byte* position, int32 n);

#endif
