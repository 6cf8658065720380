// The expression evaluator: operator priorities (`optable`), the operator
// stack, the table of operator functions (`opfunctions`), the evaluator
// proper and the type errors that the operator cells raise.
//
// Operands are evaluated by `factor_table` (operands.cpp), operators by
// the functions of numops.cpp and strops.cpp.  An expression with one
// operator never touches the operator stack: it is one operand, one
// operator byte, one operand and one table call.
#include "exec/evaluate.h"

#include <cstdio>
#include <cstring>

#include "exec/arrayops.h"
#include "exec/compiled.h"
#include "core/errors.h"
#include "exec/numfuncs.h"
#include "exec/numops.h"
#include "exec/operands.h"
#include "core/stack.h"
#include "core/strings.h"
#include "exec/strops.h"

// ---------------------------------------------------------------------------
// The operators
// ---------------------------------------------------------------------------
namespace {
// No number can be the right operand of the array product.
void number_into_product(int32) { want_array(); }
void float_into_product(double) { want_array(); }

struct operator_row {
  int32 number;         // its operator number, the row's place
  byte token;           // the operator's byte
  int32 priority;       // higher binds more tightly
  int_cell on_int;      // the cell for an integer right operand
  float_cell on_float;  // the cell for a float right operand
};

#define CELLS(name) eval_iv##name, eval_fv##name

// Indexed by operator number; row 0 is no operator.
constexpr operator_row operators[OPERATORS] = {
    {NO_OPERATOR, 0, 0, nullptr, nullptr},
    {OP_PLUS, '+', 5, CELLS(plus)},
    {OP_MINUS, '-', 5, CELLS(minus)},
    {OP_TIMES, '*', 6, CELLS(mul)},
    {OP_PRODUCT, '.', 6, number_into_product, float_into_product},
    {OP_DIVIDE, '/', 6, CELLS(div)},
    {OP_INTDIV, tok::DIV, 6, CELLS(intdiv)},
    {OP_MOD, tok::MOD, 6, CELLS(mod)},
    {OP_POWER, '^', 7, CELLS(pow)},
    {OP_LSL, tok::LSL, 4, CELLS(lsl)},
    {OP_LSR, tok::LSR, 4, CELLS(lsr)},
    {OP_ASR, tok::ASR, 4, CELLS(asr)},
    {OP_EQ, '=', 4, CELLS(eq)},
    {OP_NE, tok::NE, 4, CELLS(ne)},
    {OP_GT, '>', 4, CELLS(gt)},
    {OP_LT, '<', 4, CELLS(lt)},
    {OP_GE, tok::GE, 4, CELLS(ge)},
    {OP_LE, tok::LE, 4, CELLS(le)},
    {OP_AND, tok::AND, 3, CELLS(and)},
    {OP_OR, tok::OR, 2, CELLS(or)},
    {OP_EOR, tok::EOR, 2, CELLS(eor)}};

#undef CELLS

constexpr bool rows_in_place() {
  for (int32 n = 0; n < OPERATORS; n++)
    if (operators[n].number != n) return false;
  return true;
}
static_assert(rows_in_place(), "each operator row sits at its number");

// Comparisons and shifts: one of them ends the expression when another is
// still pending at the same level (1=1=1 stops at the second "=").
constexpr int32 COMPARE_PRIORITY = 4;
}  // namespace

const std::array<uint32, 256> optable = [] {
  std::array<uint32, 256> t{};
  for (int32 n = 1; n < OPERATORS; n++)
    t[operators[n].token] = static_cast<uint32>(operators[n].priority << 8 | n);
  return t;
}();

// ---------------------------------------------------------------------------
// The operator table
// ---------------------------------------------------------------------------
namespace {
using op_row = std::array<operator_function, OPERAND_KINDS>;

// The cells of operator `n` for a number on top of the stack: it is popped
// and handed to the operator's own cell.
template <int n>
void popped_int() {
  operators[n].on_int(pop_int());
}
template <int n>
void popped_float() {
  operators[n].on_float(pop_float());
}

// A row from its cells for the right operand's kinds 2, 3, 4/5, 6/7, 8/9
// and 10/11; kinds 0 and 1 cannot be reached.
constexpr op_row row(operator_function i, operator_function f,
                     operator_function s, operator_function ia,
                     operator_function fa, operator_function sa) {
  return {eval_badcall, eval_badcall, i, f, s, s, ia, ia, fa, fa, sa, sa};
}

// The arithmetic rows: a string on the right raises error 62, a string
// array error 79.
template <int n>
constexpr op_row number_row(operator_function ia, operator_function fa) {
  return row(popped_int<n>, popped_float<n>, want_number, ia, fa, want_number);
}

// The rows whose array columns all raise error 79.
template <int n>
constexpr op_row scalar_row(operator_function s) {
  return row(popped_int<n>, popped_float<n>, s, want_number, want_number,
             want_number);
}

constexpr op_row unused_row() {
  op_row r{};
  r.fill(eval_badcall);
  return r;
}

// The array product: only an integer or float array reference on the
// right can take part.
constexpr op_row matrix_row() {
  op_row r = row(want_array, want_array, want_array, eval_immul, eval_fmmul,
                 want_array);
  r[0] = want_array;
  r[STACK_IATEMP] = r[STACK_FATEMP] = want_array;
  return r;
}
}  // namespace

const std::array<op_row, OPERATORS> opfunctions = {
    unused_row(),
    row(popped_int<OP_PLUS>, popped_float<OP_PLUS>, eval_svplus, eval_iaplus,
        eval_faplus, eval_saplus),
    number_row<OP_MINUS>(eval_iaminus, eval_faminus),
    number_row<OP_TIMES>(eval_iamul, eval_famul),
    matrix_row(),
    number_row<OP_DIVIDE>(eval_iadiv, eval_fadiv),
    number_row<OP_INTDIV>(eval_iaintdiv, eval_faintdiv),
    number_row<OP_MOD>(eval_iamod, eval_famod),
    scalar_row<OP_POWER>(want_number),
    scalar_row<OP_LSL>(want_number),
    scalar_row<OP_LSR>(want_number),
    scalar_row<OP_ASR>(want_number),
    scalar_row<OP_EQ>(eval_sveq),
    scalar_row<OP_NE>(eval_svne),
    scalar_row<OP_GT>(eval_svgt),
    scalar_row<OP_LT>(eval_svlt),
    scalar_row<OP_GE>(eval_svge),
    scalar_row<OP_LE>(eval_svle),
    scalar_row<OP_AND>(want_number),
    scalar_row<OP_OR>(want_number),
    scalar_row<OP_EOR>(want_number)};

// ---------------------------------------------------------------------------
// The operator stack
// ---------------------------------------------------------------------------
namespace {
inline void push_op(uint32 op) {
  if (basicvars.opstop + 1 >= basicvars.oplimit) error(err::OPSTACK);
  *++basicvars.opstop = static_cast<int32>(op);
}

inline uint32 pop_op() { return static_cast<uint32>(*basicvars.opstop--); }

// The operand kind picks the column; a kind outside the table is an
// internal fault, never an index past its end.
inline void apply(uint32 op) {
  auto kind = static_cast<uint32>(get_topitem());
  if (kind >= OPERAND_KINDS) eval_badcall();
  opfunctions[op & 0xFF][kind]();
}
}  // namespace

void init_opstack() {
  int32* first = make_opstack();
  first[0] = 0;
  basicvars.opstop = first;
  basicvars.oplimit = first + OPSTACKSIZE;
}

void init_expressions() {
  init_opstack();
  init_functions();
}

void reset_opstack() {
  basicvars.opstop = basicvars.oplimit - OPSTACKSIZE;
  *basicvars.opstop = 0;
}

// ---------------------------------------------------------------------------
// Evaluation
// ---------------------------------------------------------------------------
namespace {
// True when `b` after the right operand of `a` ends the expression: a
// comparison or shift right after another (1=1=1 stops at the second "=").
inline bool both_compare(uint32 a, uint32 b) {
  return priority_of(a) == COMPARE_PRIORITY && priority_of(b) == COMPARE_PRIORITY;
}

// The stack bytes of a number of `kind`, STACK_INT or STACK_FLOAT.
inline int32 number_size(int32 kind) {
  return kind == STACK_INT ? stack_size(sizeof(stack_int)) : stack_size(sizeof(stack_float));
}

// Operator `a` with a plain right operand (read_plain's `kind`, `i`, `f`)
// that is never pushed: its cell takes the value as the argument, after
// the room check of the push it saves.
inline void apply_plain(uint32 a, int32 kind, int32 i, double f) {
  check_push_room(number_size(kind));
  const operator_row& row = operators[operator_number(a)];
  if (kind == STACK_INT)
    row.on_int(i);
  else
    row.on_float(f);
}

inline void push_plain(int32 kind, int32 i, double f) {
  if (kind == STACK_INT)
    push_int(i);
  else
    push_float(f);
}

// The plain integer `i` is the left operand of `b`, at the position, which
// binds more tightly than the operator pending before it: when b's right
// operand is a plain integer that b takes at once and the integer row
// gives the result, that result replaces `i`, the position moves past the
// operand and `b` becomes the operator after it (true).  Otherwise (false)
// nothing changes.
inline bool tighter_in_hand(uint32& b, int32& i) {
  byte* p = basicvars.current + 1;
  int32 r = 0;
  double g = 0.0;
  if (read_plain(p, r, g) != STACK_INT) return false;
  uint32 c = optable[*p];
  if (priority_of(c) > priority_of(b) || both_compare(b, c)) return false;
  int32 l = i;
  if (!int_row(operator_number(b), l, r)) return false;
  check_push_room(2 * stack_size(sizeof(stack_int)));  // i and r, both saved pushes
  i = l;
  b = c;
  basicvars.current = p;
  return true;
}

// Takes operator `b` after the right operand of the pending `a`: applies
// what must not wait for it and makes `b` the pending operator (true), or
// finds that the level ends at `b` (false, with `a` still pending).  `a`
// may be the level's marker, 0.
inline bool take_operator(uint32& a, uint32 b) {
  int32 pb = priority_of(b);
  if (pb > priority_of(a)) {
    push_op(a);
    return true;
  }
  if (pb == COMPARE_PRIORITY) {
    if (priority_of(a) == COMPARE_PRIORITY) return false;
    do {
      apply(a);
      a = pop_op();
    } while (priority_of(a) > COMPARE_PRIORITY);
    if (priority_of(a) == COMPARE_PRIORITY) return false;
  } else {
    do {
      apply(a);
      a = pop_op();
    } while (pb <= priority_of(a));
  }
  push_op(a);
  return true;
}

// Whatever is pending at this level, down to and including its marker.
inline void end_level(uint32 a) {
  while (a != 0) {
    apply(a);
    a = pop_op();
  }
}

// The general loop.  `a` is the pending operator, whose left operand is
// the top value and whose right operand is at the position; the level's
// marker and the operators that wait are on the operator stack.  A plain
// right operand that `a` takes at once (the operator after it binds no
// more tightly) goes straight to a's cell; one that must wait is pushed.
void evaluate_from(uint32 a) {
  for (;;) {
    int32 i = 0;
    double f = 0.0;
    int32 kind = read_plain(basicvars.current, i, f);
    if (kind == 0) eval_operand();
    uint32 b = optable[*basicvars.current];
    if (kind != 0) {
      if (priority_of(b) > priority_of(a)) {
        push_plain(kind, i, f);
      } else {
        bool ends = b == 0 || both_compare(a, b);
        apply_plain(a, kind, i, f);
        a = pop_op();
        if (ends) break;
      }
    }
    if (b == 0 || !take_operator(a, b)) break;
    a = b;
    basicvars.current++;
  }
  end_level(a);
}

// `a` pending with both operands on the stack, `b` after them.  Operators
// that must wait for a higher-priority one on their right go onto the
// operator stack above this level's marker.  Out of line, as are the
// continuations below, so that expression()'s short paths save no
// registers.
[[gnu::noinline]] void evaluate_pending(uint32 a, uint32 b) {
  push_op(0);
  if (!take_operator(a, b)) return end_level(a);
  basicvars.current++;
  evaluate_from(b);
}

// Applies `a` to the top two values: two integers whose result the
// integer row gives are combined in place, without the cell's call.
inline void apply_last(uint32 a) {
  constexpr int32 INTSIZE = stack_size(sizeof(stack_int));
  constexpr std::size_t VALUE = offsetof(stack_int, intvalue);
  byte* top = basicvars.stacktop;
  if (stack_load<int32>(top) == STACK_INT && stack_load<int32>(top + INTSIZE) == STACK_INT) {
    int32 l = stack_load<int32>(top + INTSIZE + VALUE);
    if (int_row(operator_number(a), l, stack_load<int32>(top + VALUE))) {
      stack_store(top + INTSIZE + VALUE, l);
      basicvars.stacktop = top + INTSIZE;
      return;
    }
  }
  apply(a);
}

// After the first operand, on the top of the stack, and its operator `a`.
// An expression with one operator never touches the operator stack.  While
// each operator binds no more tightly than the one before, nothing waits:
// a plain right operand goes straight to the cell, never pushed, and the
// result is the next operator's left operand.  The general loop takes over
// from the first operator that must wait.
[[gnu::noinline]] void after_first(uint32 a) {
  for (;;) {
    basicvars.current++;
    int32 i = 0;
    double f = 0.0;
    int32 kind = read_plain(basicvars.current, i, f);
    if (kind == 0) {
      eval_operand();
      uint32 b = optable[*basicvars.current];
      if (b == 0) return apply_last(a);
      return evaluate_pending(a, b);
    }
    uint32 b = optable[*basicvars.current];
    while (priority_of(b) > priority_of(a)) {
      if (kind != STACK_INT || !tighter_in_hand(b, i)) {
        push_plain(kind, i, f);
        return evaluate_pending(a, b);
      }
    }
    apply_plain(a, kind, i, f);
    if (b == 0 || both_compare(a, b)) return;
    a = b;
  }
}

// `a` with its left operand pushed and a bracket as its right operand,
// evaluated as do_brackets evaluates it.
[[gnu::noinline]] void bracket_right(uint32 a) {
  basicvars.current += 2;
  expression();
  if (*basicvars.current != ')') raise_error(err::RPMISS);
  basicvars.current++;
  uint32 b = optable[*basicvars.current];
  if (b == 0) return apply_last(a);
  evaluate_pending(a, b);
}

// ---------------------------------------------------------------------------
// Float expressions in hand
// ---------------------------------------------------------------------------
// An expression that starts with a plain float is float arithmetic, whose
// cells each replace two stack entries by one: it is evaluated in
// registers instead while its operands are plain (read_plain, or a unary
// minus of one) and at most one operator waits for a tighter one on its
// right, and only the result is pushed.  None of it runs code, so where it
// stops the general evaluator takes over with nothing seen: at an operand
// that runs code right of an operator with nothing else waiting, with the
// left value pushed as it would have pushed it itself; anywhere else (an
// error, an integer result beyond the integer row, a deeper expression)
// from just after the first operand.

inline double as_float(const held& v) {
  return v.kind == STACK_INT ? static_cast<double>(v.i) : v.f;
}

// `l op r` for the operator numbered `op`, into `l`, computed as the
// operator's cell computes it.  False, `l` unchanged, where the cell must
// decide: an error, an integer result beyond the integer row, an operator
// not taken here.
[[gnu::always_inline]] inline bool combine(int32 op, held& l, const held& r) {
  if (l.kind == STACK_INT && r.kind == STACK_INT) {
    if (int_row(op, l.i, r.i)) return true;
    if (op != OP_DIVIDE || r.i == 0) return false;
    l = {STACK_FLOAT, 0, static_cast<double>(l.i) / static_cast<double>(r.i)};
    return true;
  }
  double x = as_float(l);
  double y = as_float(r);
  double result;
  switch (op) {
    case OP_PLUS: result = x + y; break;
    case OP_MINUS: result = x - y; break;
    case OP_TIMES: result = x * y; break;
    case OP_DIVIDE:
      if (y == 0.0) return false;
      result = x / y;
      break;
    case OP_EQ: l = {STACK_INT, truth(x == y), 0.0}; return true;
    case OP_NE: l = {STACK_INT, truth(x != y), 0.0}; return true;
    case OP_GT: l = {STACK_INT, truth(x > y), 0.0}; return true;
    case OP_LT: l = {STACK_INT, truth(x < y), 0.0}; return true;
    case OP_GE: l = {STACK_INT, truth(x >= y), 0.0}; return true;
    case OP_LE: l = {STACK_INT, truth(x <= y), 0.0}; return true;
    default: return false;
  }
  l = {STACK_FLOAT, 0, result};
  return true;
}

// A plain operand, or a unary minus of one (as do_unaryminus negates it),
// into `v`: false, `p` as it was, for any other operand.
[[gnu::always_inline]] inline bool operand_in_hand(byte*& p, held& v) {
  v.kind = read_plain(p, v.i, v.f);
  if (v.kind != 0) return true;
  if (*p != '-') return false;
  byte* after = p + 1;
  v.kind = read_plain(after, v.i, v.f);
  if (v.kind == 0) return false;
  if (v.kind == STACK_INT)
    v.i = static_cast<int32>(0u - static_cast<uint32>(v.i));
  else
    v.f = -v.f;
  p = after;
  return true;
}

// The expression whose first operand, the float `first`, ends at the
// position: true when its value is pushed (or the general loop took it
// over) and the position is after it; false, nothing pushed and the
// position as it was, when the general evaluator must go on from there.
inline bool float_in_hand(double first) {
  byte* p = basicvars.current;
  held left{STACK_FLOAT, 0, first};
  uint32 a = optable[*p];
  // Each operand taken makes the room check of the push it saves, with the
  // values that would lie beneath it, as the general loop would.
  check_push_room(number_size(left.kind));
  while (a != 0) {
    byte* operand = p + 1;
    p = operand;
    held right{STACK_INT, 0, 0.0};
    if (operand_in_hand(p, right)) {
      check_push_room(number_size(left.kind) + number_size(right.kind));
    } else {
      // An operand that runs code: the general loop goes on from it.
      push_plain(left.kind, left.i, left.f);
      basicvars.current = operand;
      eval_operand();
      uint32 b = optable[*basicvars.current];
      if (b == 0)
        apply_last(a);
      else
        evaluate_pending(a, b);
      return true;
    }
    uint32 b = optable[*p];
    while (priority_of(b) > priority_of(a)) {
      held next{STACK_INT, 0, 0.0};
      p++;
      if (!operand_in_hand(p, next)) return false;
      check_push_room(number_size(left.kind) + number_size(right.kind) + number_size(next.kind));
      uint32 c = optable[*p];
      if (priority_of(c) > priority_of(b)) return false;
      if (!combine(operator_number(b), right, next)) return false;
      if (both_compare(b, c)) {
        // The level ends at c, as a comparison or shift after another.
        if (!combine(operator_number(a), left, right)) return false;
        a = 0;
        break;
      }
      b = c;
    }
    if (a == 0) break;
    if (!combine(operator_number(a), left, right)) return false;
    if (both_compare(a, b)) break;
    a = b;
  }
  basicvars.current = p;
  push_plain(left.kind, left.i, left.f);
  return true;
}

// The general evaluator from operator `a` after the first operand, the
// float `first`: in registers while float_in_hand can, else by the loops.
[[gnu::noinline]] void float_general(uint32 a, double first) {
  if (float_in_hand(first)) return;
  push_float(first);
  if (basicvars.current[1] == '(') return bracket_right(a);
  after_first(a);
}

// The same for the integer `first`.
[[gnu::noinline]] void int_general(uint32 a, int32 first) {
  push_int(first);
  if (basicvars.current[1] == '(') return bracket_right(a);
  after_first(a);
}

// An expression at `start` whose first operand, `first`, is followed by
// operator `a` and more than one plain operand: compiled, or else by the
// general evaluator from there.
[[gnu::noinline]] void float_first(byte* start, uint32 a, double first) {
  held v;
  if (compiled_expression(start, v)) return push_plain(v.kind, v.i, v.f);
  float_general(a, first);
}

[[gnu::noinline]] void int_first(byte* start, uint32 a, int32 first) {
  held v;
  if (compiled_expression(start, v)) return push_plain(v.kind, v.i, v.f);
  int_general(a, first);
}
}  // namespace

// A plain first operand is read here, without its handler's call.  Two
// plain integers with one operator between them, the commonest expression
// of loops, are combined in hand when the integer row gives the result;
// anything else pushes the first operand, as its handler would, and goes
// on from the operator.
void expression() {
  int32 i = 0;
  double f = 0.0;
  byte* start = basicvars.current;
  int32 kind = read_plain(basicvars.current, i, f);
  if (kind == 0) {
    eval_operand();
  } else {
    uint32 a = optable[*basicvars.current];
    if (kind == STACK_INT) {
      if (a != 0) {
        byte* right = basicvars.current + 1;
        int32 r;
        double g;
        if (read_plain(right, r, g) == STACK_INT && optable[*right] == 0 &&
            int_row(operator_number(a), i, r)) {
          check_push_room(2 * stack_size(sizeof(stack_int)));  // both operands' pushes
          basicvars.current = right;
          return push_int(i);
        }
        return int_first(start, a, i);
      }
      push_int(i);
    } else {
      if (a != 0) return float_first(start, a, f);
      push_float(f);
    }
    if (a == 0) return;
    if (basicvars.current[1] == '(') return bracket_right(a);
    return after_first(a);
  }
  uint32 a = optable[*basicvars.current];
  if (a == 0) return;
  // One operator and a plain right operand: straight to the cell.
  byte* right = basicvars.current + 1;
  kind = read_plain(right, i, f);
  if (kind != 0 && optable[*right] == 0) {
    basicvars.current = right;
    return apply_plain(a, kind, i, f);
  }
  after_first(a);
}

namespace {
// eval_integer where no compiled form runs: a plain integer or two with one
// operator (int_in_hand, which makes the room check of the pushes it
// saves) are read without a push and a pop.  Out of line, so that the
// compiled path saves no registers.
[[gnu::noinline]] int32 integer_uncompiled() {
  int32 value;
  if (int_in_hand(basicvars.current, value)) return value;
  expression();
  return pop_anyint();
}
}  // namespace

int32 eval_integer() { return integer_compiled(integer_uncompiled); }

int32 eval_intfactor() {
  eval_operand();
  return pop_anyint();
}

void factor() {
  int32 saved = *basicvars.opstop;
  *basicvars.opstop = 0;
  eval_operand();
  if (*basicvars.opstop != 0) error(err::BADEXPR);
  *basicvars.opstop = saved;
}

// ---------------------------------------------------------------------------
// Strings that an FN call could change
// ---------------------------------------------------------------------------
int32 entry_span(const byte* entry) {
  int32 kind = reinterpret_cast<const stack_entry*>(entry)->itemtype;
  if (kind == STACK_LOCARRAY || kind == STACK_LOCSTRING)
    return stack_size(sizeof(stack_block)) +
           stack_size(static_cast<std::size_t>(
               reinterpret_cast<const stack_block*>(entry)->blocksize));
  return entrysize[kind];
}

void detach_strings() {
  byte* entry = basicvars.stacktop;
  for (;;) {
    int32 kind = reinterpret_cast<stack_entry*>(entry)->itemtype;
    if (kind == STACK_OPSTACK || kind == STACK_BOTTOM) return;
    if (kind <= STACK_UNKNOWN || kind > STACK_HIGHEST) eval_badcall();
    if (kind == STACK_STRING) {
      auto* s = reinterpret_cast<stack_string*>(entry);
      string_descriptor& d = s->descriptor;
      if (d.stringlen > 0) {
        char* copy = alloc_string(d.stringlen);
        std::memcpy(copy, d.stringaddr, static_cast<std::size_t>(d.stringlen));
        d.stringaddr = copy;
        s->itemtype = STACK_STRTEMP;
      }
    }
    entry += entry_span(entry);
  }
}

// ---------------------------------------------------------------------------
// Type errors
// ---------------------------------------------------------------------------
namespace {
bool is_value(int32 kind) { return kind >= 1 && kind <= STACK_SATEMP; }
}  // namespace

void want_number() {
  int32 kind = get_topitem();
  if (is_string(kind)) error(err::TYPENUM);
  if (is_value(kind)) error(err::BADARITH);
  std::fprintf(stderr, "Baditem = %d, sp = %p, safe=%p, opstop=%p\n", kind,
               static_cast<void*>(basicvars.stacktop),
               static_cast<void*>(basicvars.safestack),
               static_cast<void*>(basicvars.opstop));
  eval_badcall();
}

void want_string() {
  int32 kind = get_topitem();
  if (is_number(kind)) error(err::TYPESTR);
  if (is_value(kind)) error(err::BADARITH);
  eval_badcall();
}

void want_array() { raise_error(err::VARARRAY); }

void eval_badcall() { raise_error(err::BROKEN, __LINE__, "evaluate"); }
