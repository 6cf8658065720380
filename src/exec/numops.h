// The numeric operators for an integer (iv) or float (fv) right operand,
// which each cell takes as its argument (the value the evaluator popped, or
// one it never pushed).  Each works on the left operand on top of the BASIC
// stack and leaves the result in its place.
//
// The integer rows are what the cells compute for two integers when the
// result is an integer reached without an error; the evaluator's integer
// path uses them directly and leaves every other case to the cells.
#ifndef TARVIK_NUMOPS_H
#define TARVIK_NUMOPS_H

#include <climits>

#include "core/basicdefs.h"
#include "exec/evaluate.h"

using int_cell = void (*)(int32 right);
using float_cell = void (*)(double right);

// The operators by name: + - * / DIV MOD ^ LSL LSR ASR = <> > < >= <= AND
// OR EOR.
#define NUMERIC_OPERATORS(X)                                               \
  X(plus) X(minus) X(mul) X(div) X(intdiv) X(mod) X(pow) X(lsl) X(lsr)     \
  X(asr) X(eq) X(ne) X(gt) X(lt) X(ge) X(le) X(and) X(or) X(eor)

#define DECLARE_CELLS(name)    \
  void eval_iv##name(int32 r); \
  void eval_fv##name(double r);
NUMERIC_OPERATORS(DECLARE_CELLS)
#undef DECLARE_CELLS

// ---------------------------------------------------------------------------
// Integer rows
// ---------------------------------------------------------------------------
inline int32 truth(bool b) { return b ? BASTRUE : BASFALSE; }

// DIV and MOD of two integers: only a divisor of 0 (error 18) and the one
// quotient that does not fit (error 20) are refused.
inline bool divides(int32 l, int32 r) { return r != 0 && !(l == INT_MIN && r == -1); }

// A shift count reduced modulo 256; 32 or more shifts every bit out.
template <typename F>
inline int32 shifted(int32 l, int32 count, F f) {
  count &= 255;
  return count >= 32 ? 0 : f(l, count);
}
inline int32 shift_left(int32 l, int32 n) {
  return static_cast<int32>(static_cast<uint32>(l) << n);
}
inline int32 shift_right(int32 l, int32 n) { return l >> n; }
inline int32 shift_unsigned(int32 l, int32 n) {
  return static_cast<int32>((static_cast<uint32>(l) >> n) & 0x7FFFFFFFu);
}

// `l op r` for the operator numbered `op`: true with the result in `l`
// when it is an integer reached without an error and without the legacy
// switch; false, `l` unchanged, when the operator's cell must decide (a
// result too big, one that is a float, an error).
[[gnu::always_inline]] inline bool int_row(int32 op, int32& l, int32 r) {
  int32 result;
  switch (op) {
    case OP_PLUS:
      if (velmorflags.legacyintmaths || __builtin_add_overflow(l, r, &result)) return false;
      break;
    case OP_MINUS:
      if (velmorflags.legacyintmaths || __builtin_sub_overflow(l, r, &result)) return false;
      break;
    case OP_TIMES:
      if (__builtin_mul_overflow(l, r, &result)) return false;
      break;
    case OP_INTDIV:
      if (!divides(l, r)) return false;
      result = l / r;
      break;
    case OP_MOD:
      if (!divides(l, r)) return false;
      result = l % r;
      break;
    case OP_LSL: result = shifted(l, r, shift_left); break;
    case OP_LSR: result = shifted(l, r, shift_unsigned); break;
    case OP_ASR: result = shifted(l, r, shift_right); break;
    case OP_EQ: result = truth(l == r); break;
    case OP_NE: result = truth(l != r); break;
    case OP_GT: result = truth(l > r); break;
    case OP_LT: result = truth(l < r); break;
    case OP_GE: result = truth(l >= r); break;
    case OP_LE: result = truth(l <= r); break;
    case OP_AND: result = l & r; break;
    case OP_OR: result = l | r; break;
    case OP_EOR: result = l ^ r; break;
    default: return false;  // / ^ and the array product
  }
  l = result;
  return true;
}

#endif
