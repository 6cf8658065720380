// Numeric operators: + - * / DIV MOD ^, the shifts, AND OR EOR and the
// comparisons, for an integer or float right operand.
//
// The right operand comes as the argument, already off the stack (or never
// pushed); the left one is the top entry.  When the result has the left
// operand's kind it is written into that entry in place; otherwise the
// entry is replaced.  Two integers go through their integer row
// (numops.h) first; where it declines, integer + - * that overflow 32 bits
// give the float result instead (+ and - wrap under the legacy
// integer-arithmetic switch), and DIV and MOD raise their errors: they
// check their operands explicitly and never rely on the host trapping.
// For + - * / DIV MOD a left operand that is not a number goes to the
// whole-array code (arrayops.cpp), which also refuses strings; the other
// operators take no arrays.
#include "exec/numops.h"

#include <climits>
#include <functional>

#include "exec/arrayops.h"
#include "exec/evaluate.h"
#include "core/mathlib.h"
#include "core/miscprocs.h"
#include "core/stack.h"

namespace {
constexpr int32 INTSIZE = stack_size(sizeof(stack_int));
constexpr int32 FLOATSIZE = stack_size(sizeof(stack_float));

inline int32& left_int() { return stack_top_as<stack_int>()->intvalue; }
inline double& left_float() { return stack_top_as<stack_float>()->floatvalue; }

// Replaces the left operand (an integer) by a float result.
inline void replace_int(double value) {
  basicvars.stacktop += INTSIZE;
  push_float(value);
}

// Replaces the left operand (a float) by an integer result.
inline void replace_float(int32 value) {
  basicvars.stacktop += FLOATSIZE;
  push_int(value);
}

// ---------------------------------------------------------------------------
// + - *
// ---------------------------------------------------------------------------
struct plus_op {
  static constexpr int32 number = OP_PLUS;
  static constexpr array_op array = array_op::plus;
  static constexpr bool wraps_when_legacy = true;
  static int32 wrap(int32 a, int32 b) {
    return static_cast<int32>(static_cast<uint32>(a) + static_cast<uint32>(b));
  }
  static double real(double a, double b) { return a + b; }
};

struct minus_op {
  static constexpr int32 number = OP_MINUS;
  static constexpr array_op array = array_op::minus;
  static constexpr bool wraps_when_legacy = true;
  static int32 wrap(int32 a, int32 b) {
    return static_cast<int32>(static_cast<uint32>(a) - static_cast<uint32>(b));
  }
  static double real(double a, double b) { return a - b; }
};

// The legacy switch does not apply to multiplication.
struct times_op {
  static constexpr int32 number = OP_TIMES;
  static constexpr array_op array = array_op::times;
  static constexpr bool wraps_when_legacy = false;
  static int32 wrap(int32 a, int32 b) { return a * b; }
  static double real(double a, double b) { return a * b; }
};

struct divide_op {
  static constexpr array_op array = array_op::divide;
  static double real(double a, double b) { return a / b; }
};

template <typename Op>
void int_arith(int32 r) {
  switch (get_topitem()) {
    case STACK_INT: {
      int32& l = left_int();
      if (int_row(Op::number, l, r)) return;
      if (Op::wraps_when_legacy && velmorflags.legacyintmaths)
        l = Op::wrap(l, r);
      else
        replace_int(Op::real(l, r));
      return;
    }
    case STACK_FLOAT:
      left_float() = Op::real(left_float(), r);
      return;
    default:
      array_scalar_int(Op::array, r);
  }
}

template <typename Op>
void float_arith(double r) {
  switch (get_topitem()) {
    case STACK_INT:
      replace_int(Op::real(left_int(), r));
      return;
    case STACK_FLOAT:
      left_float() = Op::real(left_float(), r);
      return;
    default:
      array_scalar_float(Op::array, r);
  }
}

// ---------------------------------------------------------------------------
// Operators with an integer result computed from L's integer value
// ---------------------------------------------------------------------------
template <typename F>
void int_result(F f) {
  switch (get_topitem()) {
    case STACK_INT: {
      int32& l = left_int();
      l = f(l);
      return;
    }
    case STACK_FLOAT:
      replace_float(f(TOINT(left_float())));
      return;
    default:
      want_number();
  }
}

// DIV and MOD: the divisor is already an integer.
template <typename F>
void int_divide(int32 r, array_op op, F f) {
  if (r == 0) raise_error(err::DIVZERO);
  int32 kind = get_topitem();
  if (kind != STACK_INT && kind != STACK_FLOAT) return array_scalar_int(op, r);
  int_result([r, f](int32 l) {
    if (!divides(l, r)) raise_error(err::ARITHMETIC);
    return f(l, r);
  });
}

int32 quotient(int32 l, int32 r) { return l / r; }
int32 modulus(int32 l, int32 r) { return l % r; }

template <typename F>
void shift(int32 count, F f) {
  int_result([count, f](int32 l) { return shifted(l, count, f); });
}

template <typename F>
void bitwise(int32 r, F f) {
  int_result([r, f](int32 l) { return f(l, r); });
}

// ---------------------------------------------------------------------------
// Comparisons
// ---------------------------------------------------------------------------
template <typename Cmp>
void compare_int(int32 r) {
  switch (get_topitem()) {
    case STACK_INT: {
      int32& l = left_int();
      l = truth(Cmp{}(l, r));
      return;
    }
    case STACK_FLOAT:
      replace_float(truth(Cmp{}(left_float(), static_cast<double>(r))));
      return;
    default:
      want_number();
  }
}

template <typename Cmp>
void compare_float(double r) {
  switch (get_topitem()) {
    case STACK_INT: {
      int32& l = left_int();
      l = truth(Cmp{}(static_cast<double>(l), r));
      return;
    }
    case STACK_FLOAT:
      replace_float(truth(Cmp{}(left_float(), r)));
      return;
    default:
      want_number();
  }
}

// ---------------------------------------------------------------------------
// Power
// ---------------------------------------------------------------------------
void power(double r) {
  switch (get_topitem()) {
    case STACK_INT:
      replace_int(mathlib::pow(static_cast<double>(left_int()), r));
      return;
    case STACK_FLOAT:
      left_float() = mathlib::pow(left_float(), r);
      return;
    default:
      want_number();
  }
}
}  // namespace

void eval_ivplus(int32 r) { int_arith<plus_op>(r); }
void eval_fvplus(double r) { float_arith<plus_op>(r); }
void eval_ivminus(int32 r) { int_arith<minus_op>(r); }
void eval_fvminus(double r) { float_arith<minus_op>(r); }
void eval_ivmul(int32 r) { int_arith<times_op>(r); }
void eval_fvmul(double r) { float_arith<times_op>(r); }

// The divisor is tested before anything else; the result is always a float.
void eval_ivdiv(int32 r) {
  if (r == 0) raise_error(err::DIVZERO);
  float_arith<divide_op>(r);
}

void eval_fvdiv(double r) {
  if (r == 0.0) raise_error(err::DIVZERO);
  float_arith<divide_op>(r);
}

// Two integers that divide go straight to the quotient or remainder, the
// commonest case (a subscript or hash taken MOD a size).
void eval_ivintdiv(int32 r) {
  if (get_topitem() == STACK_INT && divides(left_int(), r)) {
    left_int() /= r;
    return;
  }
  int_divide(r, array_op::intdiv, quotient);
}
void eval_fvintdiv(double r) { int_divide(TOINT(r), array_op::intdiv, quotient); }
void eval_ivmod(int32 r) {
  if (get_topitem() == STACK_INT && divides(left_int(), r)) {
    left_int() %= r;
    return;
  }
  int_divide(r, array_op::modulus, modulus);
}
void eval_fvmod(double r) { int_divide(TOINT(r), array_op::modulus, modulus); }

void eval_ivpow(int32 r) { power(r); }
void eval_fvpow(double r) { power(r); }

void eval_ivlsl(int32 r) { shift(r, shift_left); }
void eval_fvlsl(double r) { shift(TOINT(r), shift_left); }
void eval_ivlsr(int32 r) { shift(r, shift_unsigned); }
void eval_fvlsr(double r) { shift(TOINT(r), shift_unsigned); }
void eval_ivasr(int32 r) { shift(r, shift_right); }
void eval_fvasr(double r) { shift(TOINT(r), shift_right); }

void eval_iveq(int32 r) { compare_int<std::equal_to<>>(r); }
void eval_fveq(double r) { compare_float<std::equal_to<>>(r); }
void eval_ivne(int32 r) { compare_int<std::not_equal_to<>>(r); }
void eval_fvne(double r) { compare_float<std::not_equal_to<>>(r); }
void eval_ivgt(int32 r) { compare_int<std::greater<>>(r); }
void eval_fvgt(double r) { compare_float<std::greater<>>(r); }
void eval_ivlt(int32 r) { compare_int<std::less<>>(r); }
void eval_fvlt(double r) { compare_float<std::less<>>(r); }
void eval_ivge(int32 r) { compare_int<std::greater_equal<>>(r); }
void eval_fvge(double r) { compare_float<std::greater_equal<>>(r); }
void eval_ivle(int32 r) { compare_int<std::less_equal<>>(r); }
void eval_fvle(double r) { compare_float<std::less_equal<>>(r); }

void eval_ivand(int32 r) { bitwise(r, std::bit_and<int32>{}); }
void eval_fvand(double r) { bitwise(TOINT(r), std::bit_and<int32>{}); }
void eval_ivor(int32 r) { bitwise(r, std::bit_or<int32>{}); }
void eval_fvor(double r) { bitwise(TOINT(r), std::bit_or<int32>{}); }
void eval_iveor(int32 r) { bitwise(r, std::bit_xor<int32>{}); }
void eval_fveor(double r) { bitwise(TOINT(r), std::bit_xor<int32>{}); }
