// Numeric operators: + - * / DIV MOD ^, the shifts, AND OR EOR and the
// comparisons, for an integer or float right operand.
//
// The right operand is popped; the left one is then the top entry.  When
// the result has the left operand's kind it is written into that entry in
// place; otherwise the entry is replaced.  Integer + - * that overflow 32
// bits give the float result instead (+ and - wrap under the legacy
// integer-arithmetic switch).  DIV and MOD check their operands
// explicitly and never rely on the host trapping.  For + - * / DIV MOD a
// left operand that is not a number goes to the whole-array code
// (arrayops.cpp), which also refuses strings; the other operators take no
// arrays.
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

inline int32 truth(bool b) { return b ? BASTRUE : BASFALSE; }

// ---------------------------------------------------------------------------
// + - *
// ---------------------------------------------------------------------------
struct plus_op {
  static constexpr array_op array = array_op::plus;
  static constexpr bool wraps_when_legacy = true;
  static bool exact(int32 a, int32 b, int32& out) {
    return !__builtin_add_overflow(a, b, &out);
  }
  static int32 wrap(int32 a, int32 b) {
    return static_cast<int32>(static_cast<uint32>(a) + static_cast<uint32>(b));
  }
  static double real(double a, double b) { return a + b; }
};

struct minus_op {
  static constexpr array_op array = array_op::minus;
  static constexpr bool wraps_when_legacy = true;
  static bool exact(int32 a, int32 b, int32& out) {
    return !__builtin_sub_overflow(a, b, &out);
  }
  static int32 wrap(int32 a, int32 b) {
    return static_cast<int32>(static_cast<uint32>(a) - static_cast<uint32>(b));
  }
  static double real(double a, double b) { return a - b; }
};

// The legacy switch does not apply to multiplication.
struct times_op {
  static constexpr array_op array = array_op::times;
  static constexpr bool wraps_when_legacy = false;
  static bool exact(int32 a, int32 b, int32& out) {
    return !__builtin_mul_overflow(a, b, &out);
  }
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
      int32 result;
      if (Op::wraps_when_legacy && velmorflags.legacyintmaths)
        l = Op::wrap(l, r);
      else if (Op::exact(l, r, result))
        l = result;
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
    if (l == INT_MIN && r == -1) raise_error(err::ARITHMETIC);
    return f(l, r);
  });
}

int32 quotient(int32 l, int32 r) { return l / r; }
int32 modulus(int32 l, int32 r) { return l % r; }

// A count reduced modulo 256; 32 or more shifts every bit out.
template <typename F>
void shift(int32 count, F f) {
  count &= 255;
  int_result([count, f](int32 l) { return count >= 32 ? 0 : f(l, count); });
}

int32 shift_left(int32 l, int32 n) {
  return static_cast<int32>(static_cast<uint32>(l) << n);
}
int32 shift_right(int32 l, int32 n) { return l >> n; }
int32 shift_unsigned(int32 l, int32 n) {
  return static_cast<int32>((static_cast<uint32>(l) >> n) & 0x7FFFFFFFu);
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

inline int32 pop_float_as_int() { return TOINT(pop_float()); }
}  // namespace

void eval_ivplus() { int_arith<plus_op>(pop_int()); }
void eval_fvplus() { float_arith<plus_op>(pop_float()); }
void eval_ivminus() { int_arith<minus_op>(pop_int()); }
void eval_fvminus() { float_arith<minus_op>(pop_float()); }
void eval_ivmul() { int_arith<times_op>(pop_int()); }
void eval_fvmul() { float_arith<times_op>(pop_float()); }

// The divisor is tested before anything else; the result is always a float.
void eval_ivdiv() {
  int32 r = pop_int();
  if (r == 0) raise_error(err::DIVZERO);
  float_arith<divide_op>(r);
}

void eval_fvdiv() {
  double r = pop_float();
  if (r == 0.0) raise_error(err::DIVZERO);
  float_arith<divide_op>(r);
}

void eval_ivintdiv() { int_divide(pop_int(), array_op::intdiv, quotient); }
void eval_fvintdiv() {
  int_divide(pop_float_as_int(), array_op::intdiv, quotient);
}
void eval_ivmod() { int_divide(pop_int(), array_op::modulus, modulus); }
void eval_fvmod() {
  int_divide(pop_float_as_int(), array_op::modulus, modulus);
}

void eval_ivpow() { power(pop_int()); }
void eval_fvpow() { power(pop_float()); }

void eval_ivlsl() { shift(pop_int(), shift_left); }
void eval_fvlsl() { shift(pop_float_as_int(), shift_left); }
void eval_ivlsr() { shift(pop_int(), shift_unsigned); }
void eval_fvlsr() { shift(pop_float_as_int(), shift_unsigned); }
void eval_ivasr() { shift(pop_int(), shift_right); }
void eval_fvasr() { shift(pop_float_as_int(), shift_right); }

void eval_iveq() { compare_int<std::equal_to<>>(pop_int()); }
void eval_fveq() { compare_float<std::equal_to<>>(pop_float()); }
void eval_ivne() { compare_int<std::not_equal_to<>>(pop_int()); }
void eval_fvne() { compare_float<std::not_equal_to<>>(pop_float()); }
void eval_ivgt() { compare_int<std::greater<>>(pop_int()); }
void eval_fvgt() { compare_float<std::greater<>>(pop_float()); }
void eval_ivlt() { compare_int<std::less<>>(pop_int()); }
void eval_fvlt() { compare_float<std::less<>>(pop_float()); }
void eval_ivge() { compare_int<std::greater_equal<>>(pop_int()); }
void eval_fvge() { compare_float<std::greater_equal<>>(pop_float()); }
void eval_ivle() { compare_int<std::less_equal<>>(pop_int()); }
void eval_fvle() { compare_float<std::less_equal<>>(pop_float()); }

namespace {
template <typename F>
void bitwise(int32 r, F f) {
  int_result([r, f](int32 l) { return f(l, r); });
}
}  // namespace

void eval_ivand() { bitwise(pop_int(), std::bit_and<int32>{}); }
void eval_fvand() { bitwise(pop_float_as_int(), std::bit_and<int32>{}); }
void eval_ivor() { bitwise(pop_int(), std::bit_or<int32>{}); }
void eval_fvor() { bitwise(pop_float_as_int(), std::bit_or<int32>{}); }
void eval_iveor() { bitwise(pop_int(), std::bit_xor<int32>{}); }
void eval_fveor() { bitwise(pop_float_as_int(), std::bit_xor<int32>{}); }
