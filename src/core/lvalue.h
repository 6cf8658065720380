// Assignable references: turning the item at the current token position
// into an `lvalue_ref` (the kind of target and where it lives) for every
// statement that stores into something.  Dispatch is by the token byte
// through `lvalue_table`; a name met for the first time is found or
// created and its token rewritten into the resolved form.  Indirection
// addresses are computed here but checked only when the store is made.
#ifndef TARVIK_LVALUE_H
#define TARVIK_LVALUE_H

#include <array>

#include "core/basicdefs.h"

using lvalue_handler = void (*)(lvalue_ref& out);

extern const std::array<lvalue_handler, 256> lvalue_table;

// Fills `out` from the item at basicvars.current and leaves the position
// just after it.
inline void get_lvalue(lvalue_ref& out) { lvalue_table[*basicvars.current](out); }

// The first use of the name token at basicvars.current as a target: the
// variable is found, or made (errors 14 and 26 as get_lvalue gives them).
// A plain variable's token is rewritten into its resolved form and null
// returned, the position still at the token, so that the resolved form's
// code takes over; an array, or a variable with "?" or "!" after it, is
// returned for decode_target.
variable_record* resolve_target();
// Rewrites the token at the position for `vp` (resolve_target's record)
// and decodes the item into `out` as get_lvalue does.
void decode_target(lvalue_ref& out, variable_record* vp);

// The target of an element of the array `vp` at `element` (get_element's
// address), with the position just after its ")": the element itself, or
// the byte or word it addresses when "?" or "!" follows (error 6 for a
// string element).
void element_target(lvalue_ref& out, variable_record* vp, void* element);

// Whether an item beginning with `b` can be stored into.
bool starts_lvalue(byte b);

// The handlers of the table.
void fix_address(lvalue_ref& out);
void do_staticvar(lvalue_ref& out);
void do_intvar(lvalue_ref& out);
void do_floatvar(lvalue_ref& out);
void do_stringvar(lvalue_ref& out);
void do_arrayvar(lvalue_ref& out);
void do_elementvar(lvalue_ref& out);
void do_intindvar(lvalue_ref& out);
void do_floatindvar(lvalue_ref& out);
void do_statindvar(lvalue_ref& out);
void do_unaryind(lvalue_ref& out);
void bad_token(lvalue_ref& out);
void bad_syntax(lvalue_ref& out);
void not_a_name(lvalue_ref& out);

#endif
