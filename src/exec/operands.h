// The operand handlers of `factor_table`: constants, variables (resolved
// on first use by rewriting their tokens), array elements and whole
// arrays, the indirection operators, brackets and the unary signs; and the
// helpers that read array elements and build and compare array shapes.
#ifndef TARVIK_OPERANDS_H
#define TARVIK_OPERANDS_H

#include <array>

#include "core/basicdefs.h"
#include "exec/evaluate.h"
#include "core/miscprocs.h"
#include "core/stack.h"

// Every operand handler works on basicvars.current and the BASIC stack and
// takes no arguments.
using factor_handler = void (*)();

// The operand handler of each byte that can start an operand.
extern const std::array<factor_handler, 256> factor_table;

// One operand through factor_table, as the operators and indirections
// take it (factor() is the checked form for other modules).
inline void eval_operand() { factor_table[*basicvars.current](); }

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

// Reads the index list of an element of the array `vp` at the current
// position (just after the array's token; the first index is next) and
// returns the element's address (int32*, double* or string_descriptor* by
// the array's type).  Leaves the position after the closing ")".  Errors
// 28, 29, 31, 41, 62 as for an element read in an expression.
void* get_element(const variable_record* vp);

// Makes an array temporary of element `type` (2, 3 or 4) shaped like
// `shape` and returns its element storage: string elements start empty,
// numbers uninitialised.  Error 88 when the stack has no room.
void* make_array(int32 type, const array_descriptor* shape);

// The shape of the array product left . right, written into `result`
// (dimension count, sizes, element count); error 76 if they do not fit.
void check_arraytype(array_descriptor* result, const array_descriptor* left,
                     const array_descriptor* right);

// True when both arrays have the same dimension count and sizes.
bool check_arrays(const array_descriptor* a, const array_descriptor* b);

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

// Pops the top value as a string (a temporary's text then the owner's);
// anything else is error 63.
inline owned_string pop_anystring() {
  if (!is_string(get_topitem())) raise_error(err::TYPESTR);
  return pop_owned();
}

#endif
