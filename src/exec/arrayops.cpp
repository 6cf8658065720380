// Whole-array arithmetic: + - * / DIV MOD element by element with numeric
// arrays on either side, and the array product ".".
//
// An operand is an integer or float scalar, an array reference or an
// array temporary (its elements in the memory block just beneath its
// entry).  Each operator picks its element rule and its two element
// sources once and then runs one loop.  The result is written into a
// temporary operand of the result's type when there is one (so that
// A()*2+1 makes a single temporary), otherwise into a new temporary; in
// the end one temporary entry, with its block, takes the place of both
// operands on the stack.
#include "exec/arrayops.h"

#include <climits>
#include <cstring>
#include <type_traits>

#include "exec/evaluate.h"
#include "core/miscprocs.h"
#include "exec/operands.h"
#include "core/stack.h"

namespace {
constexpr int32 BLOCKHEADER = stack_size(sizeof(stack_block));

// ---------------------------------------------------------------------------
// Operands
// ---------------------------------------------------------------------------
enum class form { int_scalar, float_scalar, int_array, float_array };

struct operand {
  form kind;
  int32 ivalue;
  double fvalue;
  array_descriptor* shape;  // arrays: the reference's or the temporary's
  bool temporary;
  int32 span;  // bytes on the stack, element block included; 0 once popped
};

bool is_array(const operand& o) {
  return o.kind == form::int_array || o.kind == form::float_array;
}

// The operand whose entry is at `at`.  A string or string array cannot
// take part in numeric array arithmetic.
operand read_operand(byte* at) {
  int32 kind = stack_load<int32>(at);
  operand o{};
  o.span = kind >= 0 && kind <= STACK_HIGHEST ? entrysize[kind] : 0;
  switch (kind) {
    case STACK_INT:
      o.kind = form::int_scalar;
      o.ivalue = stack_load<int32>(at + offsetof(stack_int, intvalue));
      return o;
    case STACK_FLOAT:
      o.kind = form::float_scalar;
      o.fvalue = stack_load<double>(at + offsetof(stack_float, floatvalue));
      return o;
    case STACK_INTARRAY:
    case STACK_FLOATARRAY:
      o.kind = kind == STACK_INTARRAY ? form::int_array : form::float_array;
      o.shape = stack_load<array_descriptor*>(at + offsetof(stack_array, descriptor));
      return o;
    case STACK_IATEMP:
    case STACK_FATEMP:
      o.kind = kind == STACK_IATEMP ? form::int_array : form::float_array;
      o.shape = &reinterpret_cast<stack_arraytemp*>(at)->descriptor;
      o.temporary = true;
      o.span += entry_span(at + o.span);
      return o;
    case STACK_STRING:
    case STACK_STRTEMP:
      raise_error(err::TYPENUM);
    case STACK_STRARRAY:
    case STACK_SATEMP:
      raise_error(err::BADARITH);
    default:
      eval_badcall();
  }
}

// Puts the temporary on top of the stack (entry and block) so that it ends
// at `base`, over whatever lay between; fixes its element address.
void settle(byte* base) {
  byte* entry = basicvars.stacktop;
  int32 head = entrysize[stack_load<int32>(entry)];
  int32 span = head + entry_span(entry + head);
  byte* to = base - span;
  if (to != entry) {
    std::memmove(to, entry, static_cast<std::size_t>(span));
    basicvars.stacktop = to;
  }
  reinterpret_cast<stack_arraytemp*>(to)->descriptor.arraystart =
      to + head + BLOCKHEADER;
}

// ---------------------------------------------------------------------------
// Element sources: a scalar stands for itself at every index
// ---------------------------------------------------------------------------
struct int_scalar {
  int32 v;
  int32 operator[](int32) const { return v; }
};
struct float_scalar {
  double v;
  double operator[](int32) const { return v; }
};
struct int_elements {
  const int32* p;
  int32 operator[](int32 i) const { return p[i]; }
};
struct float_elements {
  const double* p;
  double operator[](int32 i) const { return p[i]; }
};

template <typename F>
void with_source(const operand& o, F f) {
  switch (o.kind) {
    case form::int_scalar:
      return f(int_scalar{o.ivalue});
    case form::float_scalar:
      return f(float_scalar{o.fvalue});
    case form::int_array:
      return f(int_elements{elements_of<const int32>(o.shape)});
    case form::float_array:
      return f(float_elements{elements_of<const double>(o.shape)});
  }
}

// ---------------------------------------------------------------------------
// Element rules: integers pair to an integer result where the table says
// so, anything involving a float to a float
// ---------------------------------------------------------------------------
template <typename L, typename R>
constexpr bool both_int = std::is_same_v<L, int32> && std::is_same_v<R, int32>;

inline int32 whole(int32 v) { return v; }
inline int32 whole(double v) { return TOINT(v); }

struct plus_rule {
  template <typename L, typename R>
  static auto apply(L l, R r) {
    if constexpr (both_int<L, R>)
      return static_cast<int32>(static_cast<uint32>(l) + static_cast<uint32>(r));
    else
      return static_cast<double>(l) + static_cast<double>(r);
  }
};

struct minus_rule {
  template <typename L, typename R>
  static auto apply(L l, R r) {
    if constexpr (both_int<L, R>)
      return static_cast<int32>(static_cast<uint32>(l) - static_cast<uint32>(r));
    else
      return static_cast<double>(l) - static_cast<double>(r);
  }
};

// An integer product is exact in a double; its magnitude must fit 31 bits.
struct times_rule {
  template <typename L, typename R>
  static auto apply(L l, R r) {
    double product = static_cast<double>(l) * static_cast<double>(r);
    if constexpr (both_int<L, R>) {
      if (product > 2147483647.0 || product < -2147483647.0)
        raise_error(err::RANGE);
      return static_cast<int32>(product);
    } else {
      return product;
    }
  }
};

struct divide_rule {
  template <typename L, typename R>
  static double apply(L l, R r) {
    if (r == 0) raise_error(err::DIVZERO);
    return static_cast<double>(l) / static_cast<double>(r);
  }
};

// DIV and MOD: the divisor is made an integer and tested first.
template <bool remainder>
struct intdiv_rule {
  template <typename L, typename R>
  static int32 apply(L l, R r) {
    int32 divisor = whole(r);
    if (divisor == 0) raise_error(err::DIVZERO);
    int32 dividend = whole(l);
    if (dividend == INT_MIN && divisor == -1) raise_error(err::ARITHMETIC);
    return remainder ? dividend % divisor : dividend / divisor;
  }
};

// ---------------------------------------------------------------------------
// The element-wise operators
// ---------------------------------------------------------------------------
template <typename T>
constexpr form array_form = std::is_same_v<T, int32> ? form::int_array
                                                     : form::float_array;

// `base` is the end of the left operand's stack bytes.
template <typename Rule, typename LS, typename RS>
void combine(const operand& l, const operand& r, LS ls, RS rs, byte* base) {
  using result = decltype(Rule::apply(ls[0], rs[0]));
  constexpr form wanted = array_form<result>;
  const array_descriptor* shape = is_array(l) ? l.shape : r.shape;
  int32 count = shape->arrsize;
  bool into_left = l.temporary && l.kind == wanted;
  bool into_right = !into_left && r.temporary && r.kind == wanted;
  result* out;
  if (into_left)
    out = elements_of<result>(l.shape);
  else if (into_right)
    out = elements_of<result>(r.shape);
  else
    out = static_cast<result*>(make_array(
        wanted == form::int_array ? vartype::INTEGER : vartype::FLOAT, shape));
  for (int32 i = 0; i < count; i++) out[i] = Rule::apply(ls[i], rs[i]);
  if (into_left)
    basicvars.stacktop += r.span;
  else
    settle(base);
}

template <typename Rule>
void elementwise(const operand& l, const operand& r, byte* base) {
  if (is_array(l) && is_array(r) && !check_arrays(l.shape, r.shape))
    raise_error(err::TYPEARRAY);
  with_source(l, [&](auto ls) {
    with_source(r, [&](auto rs) { combine<Rule>(l, r, ls, rs, base); });
  });
}

void dispatch(array_op op, const operand& l, const operand& r, byte* base) {
  switch (op) {
    case array_op::plus:
      return elementwise<plus_rule>(l, r, base);
    case array_op::minus:
      return elementwise<minus_rule>(l, r, base);
    case array_op::times:
      return elementwise<times_rule>(l, r, base);
    case array_op::divide:
      return elementwise<divide_rule>(l, r, base);
    case array_op::intdiv:
      return elementwise<intdiv_rule<false>>(l, r, base);
    case array_op::modulus:
      return elementwise<intdiv_rule<true>>(l, r, base);
  }
}

// The right operand on top of the stack is an array; the left lies beneath.
void array_right(array_op op) {
  operand r = read_operand(basicvars.stacktop);
  byte* left = basicvars.stacktop + r.span;
  operand l = read_operand(left);
  dispatch(op, l, r, left + l.span);
}

void array_left(array_op op, const operand& r) {
  operand l = read_operand(basicvars.stacktop);
  if (!is_array(l)) eval_badcall();
  dispatch(op, l, r, basicvars.stacktop + l.span);
}

// ---------------------------------------------------------------------------
// The array product
// ---------------------------------------------------------------------------
// A vector on the left is one row, a vector on the right one column; the
// result's shape has been worked out by check_arraytype.  Every sum runs
// k = 0, 1, 2 ... from 0; integers wrap.
template <typename T>
void multiply(const array_descriptor* l, const array_descriptor* r, T* out) {
  const T* a = elements_of<const T>(l);
  const T* b = elements_of<const T>(r);
  int32 rows = l->dimcount == 1 ? 1 : l->dimsize[0];
  int32 inner = l->dimcount == 1 ? l->dimsize[0] : l->dimsize[1];
  int32 cols = r->dimcount == 1 ? 1 : r->dimsize[1];
  for (int32 i = 0; i < rows; i++)
    for (int32 j = 0; j < cols; j++) {
      if constexpr (std::is_same_v<T, int32>) {
        uint32 sum = 0;
        for (int32 k = 0; k < inner; k++)
          sum += static_cast<uint32>(a[i * inner + k]) *
                 static_cast<uint32>(b[k * cols + j]);
        out[i * cols + j] = static_cast<int32>(sum);
      } else {
        double sum = 0.0;
        for (int32 k = 0; k < inner; k++) sum += a[i * inner + k] * b[k * cols + j];
        out[i * cols + j] = sum;
      }
    }
}

// The right operand, an array reference of `T`'s type, is on top; the left
// must be a reference of the same type (error `wrong_left`).  Both are
// popped before the result is made, so it lands in their place.
template <typename T>
void matrix_product(int32 left_kind, int wrong_left) {
  array_descriptor* r = pop_array();
  if (get_topitem() != left_kind) raise_error(wrong_left);
  array_descriptor* l = pop_array();
  array_descriptor shape{};
  check_arraytype(&shape, l, r);
  auto* out = static_cast<T*>(make_array(
      std::is_same_v<T, int32> ? vartype::INTEGER : vartype::FLOAT, &shape));
  multiply(l, r, out);
}
}  // namespace

void array_scalar_int(array_op op, int32 r) {
  operand right{};
  right.kind = form::int_scalar;
  right.ivalue = r;
  array_left(op, right);
}

void array_scalar_float(array_op op, double r) {
  operand right{};
  right.kind = form::float_scalar;
  right.fvalue = r;
  array_left(op, right);
}

void eval_iaplus() { array_right(array_op::plus); }
void eval_faplus() { array_right(array_op::plus); }
void eval_iaminus() { array_right(array_op::minus); }
void eval_faminus() { array_right(array_op::minus); }
void eval_iamul() { array_right(array_op::times); }
void eval_famul() { array_right(array_op::times); }
void eval_iadiv() { array_right(array_op::divide); }
void eval_fadiv() { array_right(array_op::divide); }
void eval_iaintdiv() { array_right(array_op::intdiv); }
void eval_faintdiv() { array_right(array_op::intdiv); }
void eval_iamod() { array_right(array_op::modulus); }
void eval_famod() { array_right(array_op::modulus); }

void eval_immul() { matrix_product<int32>(STACK_INTARRAY, err::INTARRAY); }
void eval_fmmul() { matrix_product<double>(STACK_FLOATARRAY, err::FPARRAY); }
