// FN calls: the FN operand of the evaluator, the binding of actual to
// formal parameters that PROC calls share, and the host side of every
// active FN call.
//
// A PROC call only moves the token position, but an FN call runs its body
// in a statement loop of its own, nested on the host stack inside the
// expression that called it.  Two things follow from that, and this module
// owns both:
//  - the host depth of FN calls is capped (error 91) well before the native
//    stack could run out, whatever the size of the BASIC stack;
//  - a statement that cuts the BASIC stack back past an active FN frame
//    without returning from the FN (a loop search, RETURN, ENDPROC) must also
//    end that call's host side.  Such a statement calls
//    `end_discarded_calls()` once it has set the position to continue at;
//    when the cut removed the frame of the innermost FN call, that throws
//    `fn_unwound`, which each discarded call passes on and which the nearest
//    statement loop still alive catches (an FN call whose frame remains, or
//    the outermost loop in `exec_statements`), resuming at basicvars.current.
#ifndef TARVIK_FNCALL_H
#define TARVIK_FNCALL_H

#include "core/basicdefs.h"
#include "core/errors.h"
#include "core/stack.h"
#include "core/strings.h"

// The factor_table cells of the call operand: the first call at a place
// (&0C) and the resolved call (&0D).  Both leave the result on the BASIC
// stack and the position just after the call.
void do_xfunction();
void do_function();

// The first execution of the call operand (&0C) at `call`: finds the PROC
// or FN that its text names (error `wrongkind` when the text does not begin
// with `keyword`), checks that a parameter list is there exactly when the
// definition has parameters (errors 17 and 18), and only then rewrites the
// operand to &0D with the record's offset (when the offset fits), so that a
// call that fails the check is checked again every time it runs.
variable_record* resolve_call(byte* call, byte keyword, int wrongkind);

// At the "(" after a PROC or FN name: binds the actual parameters to the
// definition's formals and leaves the position after the ")".  `name` is
// the record's name (keyword token first), used in errors 17 and 18.
void push_parameters(const fnproc_definition* definition, const char* name);

// Binds the actual parameter at the current position to `formal`, after
// first evaluating and binding all the following ones.  `number` counts
// from 1.
void push_oneparm(const formal_parameter* formal, int32 number,
                  const char* name);

// At the end of a call whose frame has been popped: puts back the values of
// its `count` formals (restore_parameters) and then drops the array
// temporaries that were passed to array formals, which lie beneath them.
// Inline for no formals and for one integer, the commonest lists.
void release_formals(int32 count);
inline void release_parameters(int32 count) {
  if (count == 0 || (count == 1 && restore_intlocal())) return;
  release_formals(count);
}

// The TRACE output of entering the body at `body` of the PROC or FN whose
// name is `name`, as the position moves there.  Called only while tracing
// is on: out of line, out of the way of every untraced call.
[[gnu::noinline]] void trace_entry(const char* name, const byte* body);

// A copy in new string memory of the text at a $ location, up to its CR
// (taken too when `with_cr` is set); with no CR within the longest string
// the text is empty and, `with_cr` set, the copy holds the location's first
// byte.  Every byte is checked as it is read.  LOCAL and $ parameters save
// texts so, to put back exactly what writing there changed.
owned_string copy_dollar(basic_address address, bool with_cr);

// After a statement has cut the BASIC stack back and set basicvars.current
// to where execution goes on: throws fn_unwound when the cut removed the
// frame of the innermost active FN call.  Costs one comparison otherwise.
void end_discarded_calls();

// Forgets every active call's host side: for a fresh interpreter, and for
// the jump from a memory fault, which skips the destructors that would
// have unlinked them.
void reset_calls();

#endif
