// The operand handlers of `factor_table`: constants, variables (resolved
// on first use by rewriting their tokens), array elements and whole
// arrays, the indirection operators, brackets and the unary signs.
#ifndef TARVIK_OPERANDS_H
#define TARVIK_OPERANDS_H

#include "core/basicdefs.h"
#include "exec/evaluate.h"
#include "core/miscprocs.h"
#include "core/stack.h"

// Each handler starts at the byte that selected it, leaves the position
// just after the operand and pushes its value.
void do_xvar();
void do_staticvar();
void do_intvar();
void do_floatvar();
void do_stringvar();
void do_arrayvar();
void do_arrayref();
void do_indrefvar();
void do_statindvar();
void do_intzero();
void do_intone();
void do_smallconst();
void do_intconst();
void do_floatzero();
void do_floatone();
void do_floatconst();
void do_stringcon();
void do_qstringcon();
void do_getword();
void do_getbyte();
void do_getfloat();
void do_getstring();
void do_brackets();
void do_unaryplus();
void do_unaryminus();

// The cells of operands whose handlers are not built yet (FN calls, the
// built-in functions and the keywords that are also functions): error 1.
[[noreturn]] void no_function();

// Pops the top value as an integer: a float through TOINT, anything else
// error 62.
inline int32 pop_anyint() {
  switch (get_topitem()) {
    case STACK_INT:
      return pop_int();
    case STACK_FLOAT:
      return TOINT(pop_float());
    default:
      raise_error(err::TYPENUM);
  }
}

// Pops the top value as a float: an integer converted, anything else
// error 62.
inline double pop_anyfloat() {
  switch (get_topitem()) {
    case STACK_INT:
      return pop_int();
    case STACK_FLOAT:
      return pop_float();
    default:
      raise_error(err::TYPENUM);
  }
}

#endif
