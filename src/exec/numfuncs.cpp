// Numeric functions, RND and the array reductions.
//
// The generator of RND is a 33-bit shift register: `lastrandom` holds bits
// 0 to 31 and `randomoverflow` (0 or -1) stands for bit 32; init_functions
// seeds it from the time of day.  Plain RND
// returns the register's low word as it is; the fractional forms read its
// bytes in reverse order.
#include "exec/numfuncs.h"

#include <cmath>
#include <cstring>
#include <ctime>
#include <random>

#include "exec/evaluate.h"
#include "core/mathlib.h"
#include "core/miscprocs.h"
#include "exec/operands.h"
#include "core/references.h"
#include "core/stack.h"
#include "core/strings.h"
#include "core/tokens.h"
#include "core/variables.h"

namespace {
struct random_state {
  int32 lastrandom = 0;      // bits 0 to 31 of the register
  int32 randomoverflow = 0;  // bit 32: 0 or -1
};
random_state rnd;

constexpr double RADCONV = 57.29577951308232;  // degrees in a radian
constexpr double PI = 3.141592653589793;
constexpr double TWO_TO_MINUS_32 = 2.3283064365386963e-10;
constexpr int32 TOKENSIZE = 5;  // a name operand: byte and offset


[[noreturn]] void broken() { raise_error(err::BROKEN, __LINE__, "expressions"); }

// ---------------------------------------------------------------------------
// Operands
// ---------------------------------------------------------------------------
// One operand as a double; a string is error 62.
double float_operand() {
  eval_operand();
  return pop_anyfloat();
}

// The functions whose result is a double of the operand as a double.
template <double (*f)(double)>
void float_function() {
  push_float(f(float_operand()));
}

double degrees(double x) { return x * RADCONV; }
double radians(double x) { return x / RADCONV; }
double arccos(double x) { return mathlib::acos(x); }
double arcsin(double x) { return mathlib::asin(x); }
double arctan(double x) { return mathlib::atan(x); }
double cosine(double x) { return mathlib::cos(x); }
double sine(double x) { return mathlib::sin(x); }
double tangent(double x) { return mathlib::tan(x); }
double exponential(double x) { return mathlib::exp(x); }

// The argument of LN and LOG: error 56 unless it is above 0 (an integer
// at least 1).
double log_argument() {
  eval_operand();
  switch (get_topitem()) {
    case STACK_INT: {
      int32 n = pop_int();
      if (n < 1) raise_error(err::LOGRANGE);
      return n;
    }
    case STACK_FLOAT: {
      double x = pop_float();
      if (x <= 0.0) raise_error(err::LOGRANGE);
      return x;
    }
    default:
      raise_error(err::TYPENUM);
  }
}

// ---------------------------------------------------------------------------
// RND
// ---------------------------------------------------------------------------
// The register's bytes in reverse order as a fraction 0 <= f < 1.
double random_fraction() {
  auto r = static_cast<uint32>(rnd.lastrandom);
  uint32 u = r >> 24 | (r >> 8 & 0xFF00u) | (r << 8 & 0xFF0000u) | r << 24;
  return u * TWO_TO_MINUS_32;
}

// 1 to n, for n above 1.  n x f stays below n, but the result is held to
// n all the same, so that no n up to the largest integer can step out of
// the range (or out of the integers).  n x f + 1 is at least 1, so the
// truncation is its floor.
int32 random_upto(int32 n) {
  auto r = static_cast<int64>(n * random_fraction() + 1.0);
  return r > n ? n : static_cast<int32>(r);
}

void bracketed_rnd() {
  cur()++;
  int32 n = eval_integer();
  if (*cur() != ')') raise_error(err::RPMISS);
  cur()++;
  if (n < 0) {
    rnd.lastrandom = n;
    rnd.randomoverflow = 0;
    push_int(n);
    return;
  }
  if (n > 0) nextrandom();
  if (n <= 1)
    push_float(random_fraction());
  else
    push_int(random_upto(n));
}

// ---------------------------------------------------------------------------
// Arrays
// ---------------------------------------------------------------------------
const char* array_name(const variable_record* vp) { return vp->varname; }

// First use of an array name: looked up, checked and rewritten in place to
// the resolved whole-array operand.
variable_record* resolve_arrayname(byte* token) {
  byte* name = get_srcaddr(token);
  auto length = static_cast<int32>(skip_name(name) - name);
  variable_record* vp = find_variable(name, length);
  if (vp == nullptr)
    raise_error(err::ARRAYMISS,
                tocstring(reinterpret_cast<char*>(name), length));
  if ((vp->varentrytype & vartype::ARRAY) == 0) raise_error(err::VARARRAY);
  if (token[TOKENSIZE] != ')') raise_error(err::RPMISS);
  if (set_address(token, vp)) *token = tok::ARRAYVAR;
  return vp;
}

// SUM( and MOD( take their array in brackets or without them.
variable_record* array_argument() {
  if (*cur() != '(') return get_arrayname();
  cur()++;
  variable_record* vp = get_arrayname();
  if (*cur() != ')') raise_error(err::RPMISS);
  cur()++;
  return vp;
}

const array_descriptor* descriptor_of(const variable_record* vp) {
  return vp->varentry.arrayvalue;
}

void sum_lengths(const variable_record* vp) {
  if (vp->varentrytype != vartype::STRARRAY) raise_error(err::TYPESTR);
  const array_descriptor* d = descriptor_of(vp);
  const auto* s = elements_of<const string_descriptor>(d);
  int64 total = 0;
  for (int32 n = 0; n < d->arrsize; n++) total += s[n].stringlen;
  push_int(static_cast<int32>(total));
}

void sum_strings(const array_descriptor* d) {
  const auto* s = elements_of<const string_descriptor>(d);
  int64 total = 0;
  for (int32 n = 0; n < d->arrsize; n++) total += s[n].stringlen;
  if (total > MAXSTRING) raise_error(err::STRINGLEN);
  char* result = alloc_string(static_cast<int32>(total));
  char* p = result;
  for (int32 n = 0; n < d->arrsize; n++) {
    std::memcpy(p, s[n].stringaddr, static_cast<std::size_t>(s[n].stringlen));
    p += s[n].stringlen;
  }
  push_strtemp(static_cast<int32>(total), result);
}

// Integer sums wrap in 32 bits, as integer addition does.
void sum_integers(const array_descriptor* d) {
  const auto* p = elements_of<const int32>(d);
  uint32 total = 0;
  for (int32 n = 0; n < d->arrsize; n++) total += static_cast<uint32>(p[n]);
  push_int(static_cast<int32>(total));
}

void sum_floats(const array_descriptor* d) {
  const auto* p = elements_of<const double>(d);
  double total = 0.0;
  for (int32 n = 0; n < d->arrsize; n++) total += p[n];
  push_float(total);
}
}  // namespace

// ---------------------------------------------------------------------------
// The generator
// ---------------------------------------------------------------------------
void nextrandom() {
  auto r = static_cast<uint32>(rnd.lastrandom);
  bool top = rnd.randomoverflow != 0;
  for (int step = 0; step < 32; step++) {
    uint32 b = (r >> 19 & 1u) ^ (top ? 1u : 0u);
    top = (r & 0x80000000u) != 0;
    r = r << 1 | b;
  }
  rnd.lastrandom = static_cast<int32>(r);
  rnd.randomoverflow = top ? -1 : 0;
}

void init_functions() {
  std::minstd_rand host(static_cast<std::minstd_rand::result_type>(
      std::time(nullptr)));
  rnd.lastrandom = static_cast<int32>(host() & 0x7FFFFFFFu);
  rnd.randomoverflow = 0;
}

void fn_rnd() {
  if (*cur() == '(') return bracketed_rnd();
  nextrandom();
  push_int(rnd.lastrandom);
}

// ---------------------------------------------------------------------------
// Numeric functions
// ---------------------------------------------------------------------------
void fn_abs() {
  eval_operand();
  switch (get_topitem()) {
    case STACK_INT: {
      int32& value = stack_top_as<stack_int>()->intvalue;
      if (value < 0) value = static_cast<int32>(0u - static_cast<uint32>(value));
      break;
    }
    case STACK_FLOAT: {
      double& value = stack_top_as<stack_float>()->floatvalue;
      value = std::fabs(value);
      break;
    }
    default:
      raise_error(err::TYPENUM);
  }
}

void fn_acs() { float_function<arccos>(); }
void fn_asn() { float_function<arcsin>(); }
void fn_atn() { float_function<arctan>(); }
void fn_cos() { float_function<cosine>(); }
void fn_sin() { float_function<sine>(); }
void fn_tan() { float_function<tangent>(); }
void fn_exp() { float_function<exponential>(); }
void fn_deg() { float_function<degrees>(); }
void fn_rad() { float_function<radians>(); }

void fn_ln() { push_float(mathlib::log(log_argument())); }
void fn_log() { push_float(mathlib::log10(log_argument())); }

void fn_sqr() {
  double x = float_operand();
  if (x < 0.0) raise_error(err::NEGROOT);
  push_float(mathlib::sqrt(x));
}

void fn_pi() { push_float(PI); }

void fn_sgn() {
  eval_operand();
  switch (get_topitem()) {
    case STACK_INT: {
      int32 n = pop_int();
      push_int(n > 0 ? 1 : n == 0 ? 0 : -1);
      break;
    }
    case STACK_FLOAT: {
      double x = pop_float();
      push_int(x > 0.0 ? 1 : x == 0.0 ? 0 : -1);
      break;
    }
    default:
      raise_error(err::TYPENUM);
  }
}

// With the INT-uses-float switch on, a result outside the integer range
// stays a float instead of raising error 57.
void fn_int() {
  eval_operand();
  switch (get_topitem()) {
    case STACK_INT:
      break;
    case STACK_FLOAT: {
      double x = pop_float();
      if (!velmorflags.int_uses_float) {
        push_int(TOINT(x));
        break;
      }
      double f = mathlib::floor(x);
      if (f >= -2147483648.0 && f <= 2147483647.0)
        push_int(static_cast<int32>(f));
      else
        push_float(f);
      break;
    }
    default:
      raise_error(err::TYPENUM);
  }
}

void fn_not() {
  cur()++;
  eval_operand();
  push_int(~pop_anyint());
}

// ---------------------------------------------------------------------------
// Array reductions
// ---------------------------------------------------------------------------
variable_record* get_arrayname() {
  byte* token = cur();
  variable_record* vp;
  if (*token == tok::XVAR)
    vp = resolve_arrayname(token);
  else if (*token == tok::ARRAYVAR)
    vp = reinterpret_cast<variable_record*>(get_address(token));
  else
    raise_error(err::VARARRAY);
  if (descriptor_of(vp) == nullptr) raise_error(err::NODIMS, array_name(vp));
  cur() += TOKENSIZE + 1;
  return vp;
}

void fn_sum() {
  bool lengths = cur()[0] == tok::FUNCTION && cur()[1] == tok::LEN;
  if (lengths) cur() += 2;
  variable_record* vp = array_argument();
  if (lengths) return sum_lengths(vp);
  switch (vp->varentrytype) {
    case vartype::INTARRAY:
      return sum_integers(descriptor_of(vp));
    case vartype::FLOATARRAY:
      return sum_floats(descriptor_of(vp));
    case vartype::STRARRAY:
      return sum_strings(descriptor_of(vp));
    default:
      broken();
  }
}

// The length of the array seen as a vector.
void fn_mod() {
  cur()++;
  variable_record* vp = array_argument();
  const array_descriptor* d = descriptor_of(vp);
  double total = 0.0;
  switch (vp->varentrytype) {
    case vartype::INTARRAY: {
      const auto* p = elements_of<const int32>(d);
      for (int32 n = 0; n < d->arrsize; n++)
        total += static_cast<double>(p[n]) * p[n];
      break;
    }
    case vartype::FLOATARRAY: {
      const auto* p = elements_of<const double>(d);
      for (int32 n = 0; n < d->arrsize; n++) total += p[n] * p[n];
      break;
    }
    case vartype::STRARRAY:
      raise_error(err::NUMARRAY);
    default:
      broken();
  }
  push_float(mathlib::sqrt(total));
}

void fn_dim() {
  cur()++;
  if (*cur() != '(') raise_error(err::SYNTAX);
  cur()++;
  variable_record* vp = get_arrayname();
  const array_descriptor* d = descriptor_of(vp);
  if (*cur() == ')') {
    cur()++;
    return push_int(d->dimcount);
  }
  if (*cur() != ',') raise_error(err::SYNTAX);
  cur()++;
  int32 n = eval_integer();
  if (*cur() != ')') raise_error(err::RPMISS);
  cur()++;
  if (n < 1 || n > d->dimcount) raise_error(err::DIMRANGE);
  push_int(d->dimsize[n - 1] - 1);
}
