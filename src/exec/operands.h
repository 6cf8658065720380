// The operand handlers of `factor_table`: constants, variables (resolved
// on first use by rewriting their tokens), array elements and whole
// arrays, the indirection operators, brackets and the unary signs; and the
// helpers that read array elements and build and compare array shapes.
#ifndef TARVIK_OPERANDS_H
#define TARVIK_OPERANDS_H

#include <array>

#include "core/basicdefs.h"
#include "exec/evaluate.h"
#include "exec/numops.h"
#include "core/miscprocs.h"
#include "core/references.h"
#include "core/stack.h"
#include "core/tokens.h"

// Every operand handler works on basicvars.current and the BASIC stack and
// takes no arguments.
using factor_handler = void (*)();

// The operand handler of each byte that can start an operand.
extern const std::array<factor_handler, 256> factor_table;

// One operand through factor_table, as the operators and indirections
// take it (factor() is the checked form for other modules).
inline void eval_operand() { factor_table[*basicvars.current](); }

// ---------------------------------------------------------------------------
// Plain operands
// ---------------------------------------------------------------------------
// The values of the resolved numeric variables and of the numeric
// constants, each read from its token: the one reading of each form, used
// by its handler and by read_plain.
inline int32 staticvar_value(const byte* token) {
  return basicvars.staticvars[token[1]].varentry.intvalue;
}
inline int32 intvar_value(const byte* token) {
  return *reinterpret_cast<const int32*>(get_address(token));
}
inline double floatvar_value(const byte* token) {
  return *reinterpret_cast<const double*>(get_address(token));
}
inline int32 smallint_value(const byte* token) { return token[1] + 1; }
inline int32 intcon_value(const byte* token) {
  return static_cast<int32>(token[1] | token[2] << 8 | token[3] << 16 |
                            static_cast<uint32>(token[4]) << 24);
}

// The bytes of a resolved variable reference (byte and offset), of a
// static variable, of a small integer and of a float constant.
constexpr int32 RESOLVEDSIZE = 5;
constexpr int32 STATICSIZE = 2;
constexpr int32 SMALLINTSIZE = 2;
constexpr int32 FLOATCONSIZE = 1 + sizeof(double);

// The operand at `p` when it is plain (it runs no code to read: a resolved
// numeric variable or a numeric constant): steps `p` over it, sets `i` or
// `f` to its value and returns its kind, STACK_INT or STACK_FLOAT.
// Otherwise returns 0 and leaves `p`.  The evaluator takes such an
// operand into its hand instead of pushing it.
[[gnu::always_inline]] inline int32 read_plain(byte*& p, int32& i, double& f) {
  switch (*p) {
    case tok::STATICVAR:
      i = staticvar_value(p);
      p += STATICSIZE;
      return STACK_INT;
    case tok::INTVAR:
      i = intvar_value(p);
      p += RESOLVEDSIZE;
      return STACK_INT;
    case tok::FLOATVAR:
      f = floatvar_value(p);
      p += RESOLVEDSIZE;
      return STACK_FLOAT;
    case tok::INTZERO:
      i = 0;
      p++;
      return STACK_INT;
    case tok::INTONE:
      i = 1;
      p++;
      return STACK_INT;
    case tok::SMALLINT:
      i = smallint_value(p);
      p += SMALLINTSIZE;
      return STACK_INT;
    case tok::INTCON:
      i = intcon_value(p);
      p += RESOLVEDSIZE;
      return STACK_INT;
    case tok::FLOATZERO:
      f = 0.0;
      p++;
      return STACK_FLOAT;
    case tok::FLOATONE:
      f = 1.0;
      p++;
      return STACK_FLOAT;
    case tok::FLOATCON:
      f = get_fpvalue(p);
      p += FLOATCONSIZE;
      return STACK_FLOAT;
    default:
      return 0;
  }
}

// read_plain for an integer, as the operands of an address are, with a
// resolved integer variable (the commonest) tested before its table.
[[gnu::always_inline]] inline bool plain_int(byte*& p, int32& value) {
  if (*p == tok::INTVAR) {
    value = intvar_value(p);
    p += RESOLVEDSIZE;
    return true;
  }
  double f;
  return read_plain(p, value, f) == STACK_INT;
}

// int_row with "+" tested before the rows' table: a base plus an offset is
// the commonest address, and one added to a byte or word the commonest
// change of it.
[[gnu::always_inline]] inline bool plus_first_row(int32 op, int32& l, int32 r) {
  return op == OP_PLUS ? int_row(OP_PLUS, l, r) : int_row(op, l, r);
}

// The integer operand of an indirection at `p` when it runs no code: a
// plain integer, or a bracket of two plain integers and one operator whose
// integer row gives the result, as "?(b%+i%)" has.  Steps `p` over it and
// sets `value`, which is what evaluating it and popping the integer gives,
// after the room check of the pushes it saves (one for each operand);
// otherwise returns false and leaves `p`.
[[gnu::always_inline]] inline bool address_in_hand(byte*& p, int32& value) {
  byte* q = p;
  if (*q != '(') {
    if (!plain_int(q, value)) return false;
    check_push_room(stack_size(sizeof(stack_int)));
    p = q;
    return true;
  }
  q++;
  int32 left, right;
  if (!plain_int(q, left)) return false;
  uint32 op = optable[*q++];
  if (op == 0 || !plain_int(q, right) || *q != ')') return false;
  if (!plus_first_row(operator_number(op), left, right)) return false;
  check_push_room(2 * stack_size(sizeof(stack_int)));  // both operands
  p = q + 1;
  value = left;
  return true;
}

// The value of an integer assignment or condition when it needs no stack:
// a byte or word, "?" or "!" at `p`, read at an address that
// address_in_hand reads.  Steps `p` over it and sets `value`, which is
// what evaluating it and popping the integer gives (errors included);
// otherwise returns false and leaves `p`.
[[gnu::always_inline]] inline bool indirect_in_hand(byte*& p, int32& value) {
  byte* q = p + 1;
  if (!address_in_hand(q, value) || optable[*q] != 0) return false;
  auto address = static_cast<basic_address>(value);
  value = *p == '?' ? get_byte(address) : get_integer(address);
  p = q;
  return true;
}

// The same, and also with one operator and a plain integer after the byte
// or word whose integer row gives the result, as "!(b%+i%)+1" has: the
// read comes before the room check of the two pushes the operator saves,
// as it does when they are made.
[[gnu::always_inline]] inline bool indirect_term_in_hand(byte*& p, int32& value) {
  byte* q = p + 1;
  if (!address_in_hand(q, value)) return false;
  uint32 op = optable[*q];
  int32 right = 0;
  double f;
  if (op != 0) {
    q++;
    if (read_plain(q, right, f) != STACK_INT || optable[*q] != 0) return false;
  }
  auto address = static_cast<basic_address>(value);
  value = *p == '?' ? get_byte(address) : get_integer(address);
  if (op != 0) {
    check_push_room(2 * stack_size(sizeof(stack_int)));  // the value and the right operand
    if (!plus_first_row(operator_number(op), value, right)) return false;
  }
  p = q;
  return true;
}

// The same for a plain integer alone, or two plain integers and one
// operator whose integer row gives the result; the room check of the
// pushes it saves (one for each operand) is made.
[[gnu::always_inline]] inline bool int_in_hand(byte*& p, int32& value) {
  double f;
  byte* q = p;
  if (read_plain(q, value, f) != STACK_INT) return false;
  uint32 op = optable[*q];
  if (op != 0) {
    int32 right;
    q++;
    if (read_plain(q, right, f) != STACK_INT || optable[*q] != 0 ||
        !int_row(operator_number(op), value, right))
      return false;
  }
  check_push_room((op != 0 ? 2 : 1) * stack_size(sizeof(stack_int)));
  p = q;
  return true;
}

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
