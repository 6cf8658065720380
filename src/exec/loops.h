// Loops: FOR ... NEXT, REPEAT ... UNTIL and WHILE ... ENDWHILE.  Each loop
// keeps a frame on the BASIC stack while it runs; the closing statement
// finds the innermost frame of its kind and jumps back to the body or
// drops the frame.  NEXT, UNTIL and ENDWHILE poll the Escape condition.
#ifndef TARVIK_LOOPS_H
#define TARVIK_LOOPS_H

#include "core/basicdefs.h"
#include "core/stack.h"

// Statement handlers.
void exec_for();
void exec_next();
void exec_repeat();
void exec_until();
void exec_while();      // both WHILE tokens
void exec_endwhile();

// The innermost FOR frame; error 53 when there is none.
stack_for* find_for();

// The position to carry on at after a statement that ends at `p`: one ':'
// is stepped over, and at the end of the line the first executable byte of
// the next line is taken (its number written by trace_line when lines are
// traced).
byte* after_statement(byte* p);

#endif
