// Conditionals: IF (block and single-line), ELSE, ENDIF, CASE, WHEN,
// OTHERWISE and ENDCASE, with the self-resolving tokens they rewrite on
// first execution so that no structure is searched for more than once.
#ifndef TARVIK_CONTROL_H
#define TARVIK_CONTROL_H

#include "core/basicdefs.h"

// Statement handlers.  Each starts with basicvars.current on its token and
// leaves it at the next statement to run.
void exec_xif();        // IF, first execution
void exec_blockif();    // resolved block IF
void exec_singlif();    // resolved single-line IF
void exec_xelse();      // ELSE inside a line, first execution
void exec_xlhelse();    // ELSE starting a line, first execution
void exec_elsewhen();   // resolved ELSE, WHEN and OTHERWISE
void exec_endifcase();  // ENDIF and ENDCASE
void exec_xcase();      // CASE, first execution
void exec_case();       // resolved CASE
void exec_xwhen();      // WHEN or OTHERWISE met after a WHEN body

// True when THEN is the very last token of the line from `position` on
// (the mark of a block IF).
bool start_blockif(const byte* position);

// Evaluates the condition at the current position: an integer, or a float
// through TOINT (anything else error 62); true when it is not zero.
bool eval_condition();

// The TRACE output of a jump from the statement at `from` to `to`: the
// number of the line it lands on, when line tracing is on and that line
// differs from the one left, and the branch, when branch tracing is on.
void trace_jump(const byte* from, const byte* to);

// The traces that a jump can write: the line it lands on and the branch.
// Tested, not the summary ON flag, which TRACE GOTO OFF clears while line
// tracing goes on.
constexpr uint32 JUMP_TRACES = traceflag::LINES | traceflag::BRANCH;

// trace_jump, then the position moves to `to`.  Out of line, so that an
// untraced jump keeps nothing of its caller alive across a call.
void traced_jump(const byte* from, byte* to);

// The jump of the statement at `from` to `to`, traced when jumps are: one
// flag test when they are not.
inline void jump_to(const byte* from, byte* to) {
  if (basicvars.traces & JUMP_TRACES) return traced_jump(from, to);
  basicvars.current = to;
}

// The destination of the 16-bit forward offset that set_dest stored at
// `place`.
byte* stored_dest(byte* place);

// Returns every IF, ELSE, WHEN and OTHERWISE of the program and of the
// INSTALL libraries to its unresolved form.  A run starts with them so:
// a block IF whose ENDIF is missing then fails on every run that needs it
// instead of keeping a destination stored by an earlier run.
void clear_branches();

#endif
