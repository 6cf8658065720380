// Compiled numeric expressions: the parser that turns an expression into
// a tree, the code generator that turns the tree into steps for one
// accumulator and a few temporaries, the steps' runner and the cache.
//
// The parser follows the evaluator's priorities: every operator is left
// associative, and at the level of the comparisons and shifts only one
// operator is taken, since the evaluator ends the expression at a second
// one (1=1=1 stops at the second "=").  Only + - * / DIV MOD, the shifts,
// the comparisons and AND OR EOR are compiled; ^ and the array product
// leave the expression to the evaluator.
//
// The steps compute exactly what the operator cells compute: the integer
// rows (numops.h) for two integers, the cells' float arithmetic where
// either side is a float, TOINT where an integer operator has a float
// operand.  Every step that the cell would do differently (an error, a
// result of the other type) gives up.  Types are known when compiling,
// so each step is typed.
#include "exec/compiled.h"

#include <cmath>
#include <cstddef>
#include <iterator>
#include <type_traits>
#include <cstdint>
#include <cstdlib>

#include "core/references.h"
#include "core/stack.h"
#include "core/tokens.h"
#include "exec/evaluate.h"
#include "exec/numops.h"
#include "exec/operands.h"

namespace {
// ---------------------------------------------------------------------------
// Steps
// ---------------------------------------------------------------------------
// The operators whose two integer operands give an integer result, and the
// operators done in floating point where either operand is a float.
#define INT_OPERATORS(X)                                                    \
  X(plus, OP_PLUS) X(minus, OP_MINUS) X(times, OP_TIMES)                    \
  X(intdiv, OP_INTDIV) X(mod, OP_MOD) X(lsl, OP_LSL) X(lsr, OP_LSR)         \
  X(asr, OP_ASR) X(eq, OP_EQ) X(ne, OP_NE) X(gt, OP_GT) X(lt, OP_LT)        \
  X(ge, OP_GE) X(le, OP_LE) X(and, OP_AND) X(or, OP_OR) X(eor, OP_EOR)
#define FLOAT_OPERATORS(X)                                                  \
  X(plus, OP_PLUS) X(minus, OP_MINUS) X(times, OP_TIMES)                    \
  X(divide, OP_DIVIDE) X(eq, OP_EQ) X(ne, OP_NE) X(gt, OP_GT) X(lt, OP_LT)  \
  X(ge, OP_GE) X(le, OP_LE)

// What a step does.  "acc" is the accumulator of the step's type.  An
// operator's plain step takes its right operand from `at` (for the _int
// forms an integer used as a float); its _pair step takes its left operand
// from `left` and leaves the result in acc; its _temp step takes its left
// operand from the temporaries, acc being its right operand.  A
// comparison leaves an integer.  A _last step of an integer operator ends
// the steps with its result, as the plain or pair step and end_int would,
// without the jump to end_int.
enum class code : byte {
  load_int,        // acc = the integer at `at`
  load_float,      // acc = the float at `at`
  load_intfloat,   // acc = the integer at `at` as a float
  to_float,        // the integer acc as a float
  to_int,          // the float acc through TOINT
  push_int,        // the integer acc to the temporaries
  push_float,      // the float acc to the temporaries
  negate_int,      // acc = -acc, the most negative integer unchanged
  negate_float,    // acc = -acc
  int_rminus,      // acc = the integer at `at` - acc
  float_rminus,    // acc = the float at `at` - acc
  float_rminus_int,
  float_rdivide,   // acc = the float at `at` / acc
  float_rdivide_int,
  int_intdiv_by,   // acc = acc DIV the constant at `at`, neither 0 nor -1
  int_intdiv_by_pair,  // acc = the integer at `left` DIV that constant
  int_mod_by,      // acc = acc MOD the constant at `at`, neither 0 nor -1
  int_mod_by_pair, // acc = the integer at `left` MOD that constant
  int_intdiv_by_last,  // the four above, ending the steps
  int_intdiv_by_pair_last,
  int_mod_by_last,
  int_mod_by_pair_last,
  end_int,         // the result is the integer acc
  end_float,       // the result is the float acc
  give_up,         // never compiled: the evaluator does it
  seen,            // seen once, not compiled yet
#define INT_CODES(name, op) \
  int_##name, int_##name##_pair, int_##name##_temp, int_##name##_last, int_##name##_pair_last,
  INT_OPERATORS(INT_CODES)
#undef INT_CODES
#define FLOAT_CODES(name, op)                                              \
  float_##name, float_##name##_int, float_##name##_pair, float_##name##_pairint, \
      float_##name##_temp,
  FLOAT_OPERATORS(FLOAT_CODES)
#undef FLOAT_CODES
  codes  // how many there are
};

// The forms of an operator's step, in the order of its codes.
enum class form { plain, asint, pair, pairint, temp };

// The codes of each integer operator: plain, pair, temp, then the _last
// forms of plain and pair.
constexpr int INT_FORMS = 5;
constexpr int INT_LAST = 3;

// The _last form of step `what`, or give_up where it has none.
code last_form(code what) {
  switch (what) {
    case code::int_intdiv_by: return code::int_intdiv_by_last;
    case code::int_intdiv_by_pair: return code::int_intdiv_by_pair_last;
    case code::int_mod_by: return code::int_mod_by_last;
    case code::int_mod_by_pair: return code::int_mod_by_pair_last;
    default: break;
  }
  int n = static_cast<int>(what) - static_cast<int>(code::int_plus);
  if (what < code::int_plus || what >= code::float_plus || n % INT_FORMS >= 2) return code::give_up;
  return static_cast<code>(static_cast<int>(what) + INT_LAST);
}

union number {
  int32 i;   // an integer
  double f;  // a float
};

struct step {
  code what;         // the step
  const void* at;    // its operand: a variable's value or a constant
  const void* left;  // a _pair step's left operand
};

constexpr int32 MAXSTEPS = 16;      // steps of one expression
constexpr int32 MAXCONSTANTS = 13;  // constants of one expression
constexpr int32 MAXTEMPS = 8;       // values waiting at once
constexpr int32 MAXNODES = 24;      // operands and operators of one expression

struct compiled_entry {
  byte* start;                      // the expression's first byte; empty in a free slot
  byte* end;                        // the byte that ends it
  int32 opneed;                     // operator-stack bytes the evaluator could take
  int32 stackneed;                  // BASIC stack bytes the evaluator could take
  step steps[MAXSTEPS];             // the steps, ending at an end_ step
  number constants[MAXCONSTANTS];   // the constants that steps point at
};
static_assert(sizeof(compiled_entry) == 1 << COMPILED_SLOTSHIFT, "a slot is found by a shift");
static_assert(offsetof(compiled_entry, start) == 0, "compiled_slot reads the start first");

inline int32 int_at(const void* p) { return *static_cast<const int32*>(p); }
inline double float_at(const void* p) { return *static_cast<const double*>(p); }

// TOINT without its error: false where TOINT raises error 57.
inline bool whole(double value, int32& result) {
  if (std::isnan(value) || value > 2147483647.0 || value < -2147483648.0) return false;
  auto w = static_cast<int64>(value);
  if (static_cast<double>(w) > value) w--;
  result = static_cast<int32>(w);
  return true;
}

// `l op r` in floating point as the cells compute it, into `fa`, or into
// `ia` for a comparison; false for a zero divisor (error 18).
template <int32 op>
[[gnu::always_inline]] inline bool float_op(double l, double r, int32& ia, double& fa) {
  switch (op) {
    case OP_PLUS: fa = l + r; return true;
    case OP_MINUS: fa = l - r; return true;
    case OP_TIMES: fa = l * r; return true;
    case OP_DIVIDE:
      if (r == 0.0) return false;
      fa = l / r;
      return true;
    case OP_EQ: ia = truth(l == r); return true;
    case OP_NE: ia = truth(l != r); return true;
    case OP_GT: ia = truth(l > r); return true;
    case OP_LT: ia = truth(l < r); return true;
    case OP_GE: ia = truth(l >= r); return true;
    case OP_LE: ia = truth(l <= r); return true;
    default: return false;
  }
}

// ---------------------------------------------------------------------------
// The compiler
// ---------------------------------------------------------------------------
enum class shape { variable, constant, negate, binary };

struct node {
  shape form;       // what the node is
  int32 kind;       // its value's type, STACK_INT or STACK_FLOAT
  int32 op;         // a binary node's operator number
  int32 left;       // a negation's operand, a binary node's left operand
  int32 right;      // a binary node's right operand
  const void* at;   // a variable's value
  number constant;  // a constant's value
};

// The operators that take integers (a float operand through TOINT); the
// others are floating point where either operand is a float.
bool integer_operator(int32 op) {
  switch (op) {
    case OP_INTDIV: case OP_MOD: case OP_LSL: case OP_LSR: case OP_ASR:
    case OP_AND: case OP_OR: case OP_EOR:
      return true;
    default:
      return false;
  }
}

bool comparison(int32 op) { return op >= OP_EQ && op <= OP_LE; }

// The operator that gives the same result with its operands swapped, or
// NO_OPERATOR where there is none (a - b and a / b have their own steps).
int32 swapped(int32 op) {
  switch (op) {
    case OP_PLUS: case OP_TIMES: case OP_EQ: case OP_NE: case OP_AND:
    case OP_OR: case OP_EOR:
      return op;
    case OP_GT: return OP_LT;
    case OP_LT: return OP_GT;
    case OP_GE: return OP_LE;
    case OP_LE: return OP_GE;
    default: return NO_OPERATOR;
  }
}

// The step of operator `op` in `domain` of the given form.
code operator_code(int32 op, int32 domain, form f) {
  auto n = static_cast<int>(f);
  if (domain == STACK_INT) {
    if (f == form::asint || f == form::pairint) return code::give_up;
    if (f == form::temp) n = 2;
    else if (f == form::pair) n = 1;
    switch (op) {
#define INT_CHOICE(name, number) \
  case number: return static_cast<code>(static_cast<int>(code::int_##name) + n);
      INT_OPERATORS(INT_CHOICE)
#undef INT_CHOICE
    }
  } else {
    switch (op) {
#define FLOAT_CHOICE(name, number) \
  case number: return static_cast<code>(static_cast<int>(code::float_##name) + n);
      FLOAT_OPERATORS(FLOAT_CHOICE)
#undef FLOAT_CHOICE
    }
  }
  return code::give_up;
}

// The priority levels compiled: OR EOR (2) to * / DIV MOD (6); ^ (7) is
// not, nor the array product.
constexpr int32 LOWEST_LEVEL = 2;
constexpr int32 COMPARE_LEVEL = 4;
constexpr int32 HIGHEST_LEVEL = 6;

// An operand of a step: a variable's value, or a constant in the pool.
struct source {
  const void* at;  // a variable's value, or empty for a constant
  number value;    // the constant, as the step takes it
  int32 kind;      // the step takes it as STACK_INT or STACK_FLOAT
};

// One expression's tree and steps.  A node of -1 or a result of false
// means that the expression is not compiled.
class compiler {
 public:
  explicit compiler(byte* start) : p_(start) {}

  // Compiles the expression into `e` (its steps, end and stack needs):
  // false, `e` untouched, where it cannot be.
  bool compile(compiled_entry& e) {
    int32 root = level(LOWEST_LEVEL);
    if (root < 0) return false;
    int32 kind = tree_[root].kind;
    if (!generate(root, kind) || !finish(kind)) return false;
    for (int32 n = 0; n < steps_; n++) {
      // A constant's operand is its number in the pool until now.
      step& t = e.steps[n];
      t = out_[n];
      if (pooled_[n] & 1) t.at = &e.constants[reinterpret_cast<std::uintptr_t>(t.at)];
      if (pooled_[n] & 2) t.left = &e.constants[reinterpret_cast<std::uintptr_t>(t.left)];
    }
    for (int32 n = 0; n < constants_; n++) e.constants[n] = pool_[n];
    e.end = p_;
    e.opneed = (operators_ + brackets_ + 2) * static_cast<int32>(sizeof(int32));
    e.stackneed = nodes_ * stack_size(sizeof(stack_float));
    return true;
  }

 private:
  byte* p_;                          // the next token
  node tree_[MAXNODES];              // the nodes
  int32 nodes_ = 0;                  // nodes in use
  int32 operators_ = 0;              // binary operators met
  int32 brackets_ = 0;               // brackets met
  step out_[MAXSTEPS];               // the steps made
  int32 pooled_[MAXSTEPS] = {};      // which operands of each step are in the pool
  int32 steps_ = 0;                  // steps made
  number pool_[MAXCONSTANTS];        // the constants
  int32 constants_ = 0;              // constants in the pool
  int32 depth_ = 0;                  // temporaries in use at this step

  int32 add(const node& n) {
    if (nodes_ == MAXNODES) return -1;
    tree_[nodes_] = n;
    return nodes_++;
  }

  // The operators of priority `priority` and above, left to right.
  int32 level(int32 priority) {
    if (priority > HIGHEST_LEVEL) return operand();
    int32 left = level(priority + 1);
    while (left >= 0) {
      uint32 op = optable[*p_];
      if (priority_of(op) > HIGHEST_LEVEL || operator_number(op) == OP_PRODUCT) return -1;
      if (priority_of(op) != priority) break;
      p_++;
      int32 right = level(priority + 1);
      if (right < 0) return -1;
      left = binary(operator_number(op), left, right);
      // A second comparison or shift ends the expression.
      if (priority == COMPARE_LEVEL) break;
    }
    return left;
  }

  // The type in which operator `op` works on `left` and `right`.
  int32 domain_of(int32 op, int32 left, int32 right) const {
    if (op == OP_DIVIDE) return STACK_FLOAT;
    if (integer_operator(op)) return STACK_INT;
    return tree_[left].kind == STACK_FLOAT || tree_[right].kind == STACK_FLOAT ? STACK_FLOAT
                                                                             : STACK_INT;
  }

  int32 binary(int32 op, int32 left, int32 right) {
    operators_++;
    int32 kind = comparison(op) ? STACK_INT : domain_of(op, left, right);
    return add({shape::binary, kind, op, left, right, nullptr, {}});
  }

  // One operand: a plain one (read_plain's), a sign before an operand, or
  // a bracket.
  int32 operand() {
    byte* token = p_;
    switch (*token) {
      case '(': {
        p_++;
        brackets_++;
        int32 inner = level(LOWEST_LEVEL);
        if (inner < 0 || *p_ != ')') return -1;
        p_++;
        return inner;
      }
      case '+':
        p_++;
        return operand();
      case '-': {
        p_++;
        int32 inner = operand();
        if (inner < 0) return -1;
        return add({shape::negate, tree_[inner].kind, 0, inner, 0, nullptr, {}});
      }
      case tok::STATICVAR:
        p_ += STATICSIZE;
        return add({shape::variable, STACK_INT, 0, 0, 0,
                    &basicvars.staticvars[token[1]].varentry.intvalue, {}});
      case tok::INTVAR:
      case tok::FLOATVAR:
        p_ += RESOLVEDSIZE;
        return add({shape::variable, *token == tok::INTVAR ? STACK_INT : STACK_FLOAT, 0,
                    0, 0, get_address(token), {}});
      default: {
        int32 i = 0;
        double f = 0.0;
        int32 kind = read_plain(p_, i, f);
        if (kind == 0) return -1;
        node n{shape::constant, kind, 0, 0, 0, nullptr, {}};
        if (kind == STACK_INT)
          n.constant.i = i;
        else
          n.constant.f = f;
        return add(n);
      }
    }
  }

  bool is_leaf(int32 index) const {
    return tree_[index].form == shape::variable || tree_[index].form == shape::constant;
  }

  // Leaf `index` as an operand taken in `domain`: a constant is converted
  // now (a float through TOINT for an integer operator, refused where
  // TOINT would fail); an integer variable is read as a float where a
  // float is wanted; a float variable cannot be an integer operand.
  bool source_of(int32 index, int32 domain, source& s) const {
    const node& n = tree_[index];
    s = {n.at, n.constant, n.kind};
    if (n.kind == domain) return true;
    if (n.form == shape::variable) return domain == STACK_FLOAT;
    s.kind = domain;
    if (domain == STACK_FLOAT) {
      s.value.f = static_cast<double>(n.constant.i);
      return true;
    }
    return whole(n.constant.f, s.value.i);
  }

  // The end of the steps: the last step's _last form where it has one.
  bool finish(int32 kind) {
    if (kind == STACK_INT && steps_ > 0) {
      code last = last_form(out_[steps_ - 1].what);
      if (last != code::give_up) {
        out_[steps_ - 1].what = last;
        return true;
      }
    }
    return emit(kind == STACK_INT ? code::end_int : code::end_float);
  }

  bool emit(code what) {
    if (steps_ == MAXSTEPS) return false;
    out_[steps_] = {what, nullptr, nullptr};
    pooled_[steps_] = 0;
    steps_++;
    return true;
  }

  // The last step's operand `which` (1 `at`, 2 `left`) set to `s`.
  bool operand_is(int32 which, const source& s) {
    step& last = out_[steps_ - 1];
    const void* place = s.at;
    if (place == nullptr) {
      if (constants_ == MAXCONSTANTS) return false;
      pool_[constants_] = s.value;
      place = reinterpret_cast<const void*>(static_cast<std::uintptr_t>(constants_++));
      pooled_[steps_ - 1] |= which;
    }
    (which == 1 ? last.at : last.left) = place;
    return true;
  }

  // The step for `op` with its right operand `s` (or, `reversed`, its
  // left), the other being acc: give_up where there is none.
  static code operand_code(int32 op, int32 domain, const source& s, bool reversed) {
    form f = domain == STACK_FLOAT && s.kind == STACK_INT ? form::asint : form::plain;
    if (!reversed) return operator_code(op, domain, f);
    if (swapped(op) != NO_OPERATOR) return operator_code(swapped(op), domain, f);
    if (op == OP_MINUS) {
      if (domain == STACK_INT) return code::int_rminus;
      return f == form::asint ? code::float_rminus_int : code::float_rminus;
    }
    if (op == OP_DIVIDE) return f == form::asint ? code::float_rdivide_int : code::float_rdivide;
    return code::give_up;
  }

  // The step `what` (an integer DIV or MOD, plain or pair) with its right
  // operand `s`: a constant divisor that can neither be 0 nor -1 takes the
  // step that checks neither.
  static code by_constant(code what, const source& s) {
    if (s.at != nullptr || s.value.i == 0 || s.value.i == -1) return what;
    switch (what) {
      case code::int_intdiv: return code::int_intdiv_by;
      case code::int_intdiv_pair: return code::int_intdiv_by_pair;
      case code::int_mod: return code::int_mod_by;
      case code::int_mod_pair: return code::int_mod_by_pair;
      default: return what;
    }
  }

  // Steps that leave node `index` in acc as type `want`.
  bool generate(int32 index, int32 want) {
    const node& n = tree_[index];
    source s{};
    switch (n.form) {
      case shape::variable:
      case shape::constant:
        if (source_of(index, want, s)) {
          code load = want == STACK_INT ? code::load_int
                      : s.kind == STACK_INT ? code::load_intfloat
                                            : code::load_float;
          return emit(load) && operand_is(1, s);
        }
        // A float wanted as an integer that TOINT may refuse, a variable or
        // a constant out of range: converted when the steps run, which give
        // up there, so that the evaluator raises the error every time.
        return emit(code::load_float) && operand_is(1, {n.at, n.constant, STACK_FLOAT}) &&
               emit(code::to_int);
      case shape::negate:
        return generate(n.left, n.kind) &&
               emit(n.kind == STACK_INT ? code::negate_int : code::negate_float) &&
               convert(n.kind, want);
      case shape::binary:
        return binary_steps(n) && convert(n.kind, want);
    }
    return false;
  }

  bool convert(int32 kind, int32 want) {
    return kind == want || emit(want == STACK_INT ? code::to_int : code::to_float);
  }

  bool binary_steps(const node& n) {
    int32 domain = domain_of(n.op, n.left, n.right);
    source right{}, left{};
    if (is_leaf(n.right) && source_of(n.right, domain, right)) {
      // Two plain operands: one step.
      if (is_leaf(n.left) && source_of(n.left, domain, left) &&
          (domain == STACK_INT || left.kind == STACK_FLOAT)) {
        form f = domain == STACK_FLOAT && right.kind == STACK_INT ? form::pairint : form::pair;
        return emit(by_constant(operator_code(n.op, domain, f), right)) &&
               operand_is(1, right) && operand_is(2, left);
      }
      return generate(n.left, domain) &&
             emit(by_constant(operand_code(n.op, domain, right, false), right)) &&
             operand_is(1, right);
    }
    if (is_leaf(n.left) && source_of(n.left, domain, left) &&
        operand_code(n.op, domain, left, true) != code::give_up)
      return generate(n.right, domain) && emit(operand_code(n.op, domain, left, true)) &&
             operand_is(1, left);
    // The left operand waits in the temporaries while the right one is made.
    if (depth_ == MAXTEMPS || !generate(n.left, domain) ||
        !emit(domain == STACK_INT ? code::push_int : code::push_float))
      return false;
    depth_++;
    if (!generate(n.right, domain)) return false;
    depth_--;
    return emit(operator_code(n.op, domain, form::temp));
  }
};

// ---------------------------------------------------------------------------
// The cache
// ---------------------------------------------------------------------------
constexpr std::uintptr_t SLOTS = 512;

// Before the first compile every lookup finds this free entry.
compiled_entry vacant{};

// The slots that hold an entry, in the order taken, for drop_compiled.
struct cache_state {
  std::uint16_t used[SLOTS];   // their numbers
  int32 usedcount;             // how many of `used` are set
};

cache_state cache{{}, 0};
}  // namespace

compiled_table compiled_slots{reinterpret_cast<byte*>(&vacant), 0};

namespace {

inline std::uintptr_t slot_number(const byte* start) {
  auto a = reinterpret_cast<std::uintptr_t>(start);
  return ((a << COMPILED_SLOTSHIFT) & compiled_slots.mask) >> COMPILED_SLOTSHIFT;
}

inline compiled_entry* slot_of(const byte* start) {
  return reinterpret_cast<compiled_entry*>(compiled_slots.slots) + slot_number(start);
}

// The slot of `start` noted as seen once, the table made at the first
// use (without memory for it nothing is ever noted).
void note(byte* start) {
  if (compiled_slots.mask == 0) {
    void* table = std::calloc(SLOTS, sizeof(compiled_entry));
    if (table == nullptr) return;
    compiled_slots = {static_cast<byte*>(table), (SLOTS - 1) << COMPILED_SLOTSHIFT};
  }
  compiled_entry* e = slot_of(start);
  if (e->start == nullptr) cache.used[cache.usedcount++] = static_cast<std::uint16_t>(slot_number(start));
  e->start = start;
  e->steps[0].what = code::seen;
}

// After run_compiled declined: a miss is noted, and an expression seen
// once is compiled and run.  A kind of 0 where nothing ran.
[[gnu::noinline]] held learn(byte* start) {
  compiled_entry* e = slot_of(start);
  if (e->start != start) {
    note(start);
    return {};
  }
  if (e->steps[0].what != code::seen) return {};
  compiler c(start);
  if (!c.compile(*e)) {
    e->steps[0].what = code::give_up;
    return {};
  }
  return run_slot(e);
}

// The end of the steps with the integer `value`, as R: the held value,
// or for an integer caller the value itself.
template <typename R>
inline R int_result(const compiled_entry& e, int32 value) {
  basicvars.current = e.end;
  if constexpr (std::is_same_v<R, held>)
    return {STACK_INT, value, 0.0};
  else
    return value;
}

// The same for the float `value`: an integer caller takes it through TOINT.
template <typename R>
inline R float_result(const compiled_entry& e, double value) {
  basicvars.current = e.end;
  if constexpr (std::is_same_v<R, held>)
    return {STACK_FLOAT, 0, value};
  else
    return TOINT(value);
}

// A step that gives up: nothing for a held result, the caller's own way
// for an integer caller.
template <typename R>
inline R gave_up(int32 (*otherwise)()) {
  if constexpr (std::is_same_v<R, held>)
    return {};
  else
    return otherwise();
}

// The steps are threaded: each one jumps straight to the next one's code.
// The evaluator could push one value for each operand and take one
// operator-stack slot for each operator and bracket; where the stacks have
// less room it may fail where the steps would not, so the steps leave such
// a case to it.  R is held for run_slot and int32 for run_slot_integer,
// whose caller's own way (`otherwise`) is taken where a step gives up.
template <typename R>
R run_steps(const void* slot, int32 (*otherwise)()) {
  static const void* const go[] = {
      &&load_int, &&load_float, &&load_intfloat, &&to_float, &&to_int, &&push_int,
      &&push_float, &&negate_int, &&negate_float, &&int_rminus, &&float_rminus,
      &&float_rminus_int, &&float_rdivide, &&float_rdivide_int, &&int_intdiv_by,
      &&int_intdiv_by_pair, &&int_mod_by, &&int_mod_by_pair, &&int_intdiv_by_last,
      &&int_intdiv_by_pair_last, &&int_mod_by_last, &&int_mod_by_pair_last, &&end_int,
      &&end_float, &&give_up, &&give_up,
#define INT_LABELS(name, op)                                                   \
  &&int_##name, &&int_##name##_pair, &&int_##name##_temp, &&int_##name##_last, \
      &&int_##name##_pair_last,
      INT_OPERATORS(INT_LABELS)
#undef INT_LABELS
#define FLOAT_LABELS(name, op)                                                         \
  &&float_##name, &&float_##name##_int, &&float_##name##_pair, &&float_##name##_pairint, \
      &&float_##name##_temp,
      FLOAT_OPERATORS(FLOAT_LABELS)
#undef FLOAT_LABELS
  };
  static_assert(std::size(go) == static_cast<std::size_t>(code::codes), "a label for each code");
  const compiled_entry& e = *static_cast<const compiled_entry*>(slot);
#define GIVE_UP return gave_up<R>(otherwise)
  if (reinterpret_cast<byte*>(basicvars.oplimit) - reinterpret_cast<byte*>(basicvars.opstop) <=
          e.opneed ||
      basicvars.stacktop - basicvars.stacklimit < e.stackneed)
    GIVE_UP;
  int32 ia = 0;
  double fa = 0.0;
  number temps[MAXTEMPS];
  int32 depth = 0;
  const step* s = e.steps;
#define NEXT goto* go[static_cast<int>((++s)->what)]
  goto* go[static_cast<int>(s->what)];
load_int:
  ia = int_at(s->at);
  NEXT;
load_float:
  fa = float_at(s->at);
  NEXT;
load_intfloat:
  fa = int_at(s->at);
  NEXT;
to_float:
  fa = ia;
  NEXT;
to_int:
  if (!whole(fa, ia)) GIVE_UP;
  NEXT;
push_int:
  temps[depth++].i = ia;
  NEXT;
push_float:
  temps[depth++].f = fa;
  NEXT;
negate_int:
  ia = static_cast<int32>(0u - static_cast<uint32>(ia));
  NEXT;
negate_float:
  fa = -fa;
  NEXT;
int_rminus: {
  int32 l = int_at(s->at);
  if (!int_row(OP_MINUS, l, ia)) GIVE_UP;
  ia = l;
  NEXT;
}
float_rminus:
  fa = float_at(s->at) - fa;
  NEXT;
float_rminus_int:
  fa = int_at(s->at) - fa;
  NEXT;
float_rdivide:
  if (fa == 0.0) GIVE_UP;
  fa = float_at(s->at) / fa;
  NEXT;
float_rdivide_int:
  if (fa == 0.0) GIVE_UP;
  fa = int_at(s->at) / fa;
  NEXT;
// A constant divisor that is neither 0 nor -1 leaves nothing to check.
int_intdiv_by:
  ia /= int_at(s->at);
  NEXT;
int_intdiv_by_pair:
  ia = int_at(s->left) / int_at(s->at);
  NEXT;
int_mod_by:
  ia %= int_at(s->at);
  NEXT;
int_mod_by_pair:
  ia = int_at(s->left) % int_at(s->at);
  NEXT;
int_intdiv_by_last:
  return int_result<R>(e, ia / int_at(s->at));
int_intdiv_by_pair_last:
  return int_result<R>(e, int_at(s->left) / int_at(s->at));
int_mod_by_last:
  return int_result<R>(e, ia % int_at(s->at));
int_mod_by_pair_last:
  return int_result<R>(e, int_at(s->left) % int_at(s->at));
end_int:
  return int_result<R>(e, ia);
end_float:
  return float_result<R>(e, fa);
give_up:
  GIVE_UP;
#define INT_STEPS(name, op)                     \
  int_##name:                                   \
  if (!int_row(op, ia, int_at(s->at))) GIVE_UP; \
  NEXT;                                         \
  int_##name##_pair:                            \
  ia = int_at(s->left);                         \
  if (!int_row(op, ia, int_at(s->at))) GIVE_UP; \
  NEXT;                                         \
  int_##name##_temp : {                         \
    int32 l = temps[--depth].i;                 \
    if (!int_row(op, l, ia)) GIVE_UP;           \
    ia = l;                                     \
    NEXT;                                       \
  }                                             \
  int_##name##_last:                            \
  if (!int_row(op, ia, int_at(s->at))) GIVE_UP; \
  return int_result<R>(e, ia);                  \
  int_##name##_pair_last:                       \
  ia = int_at(s->left);                         \
  if (!int_row(op, ia, int_at(s->at))) GIVE_UP; \
  return int_result<R>(e, ia);
  INT_OPERATORS(INT_STEPS)
#undef INT_STEPS
#define FLOAT_STEPS(name, op)                                             \
  float_##name:                                                           \
  if (!float_op<op>(fa, float_at(s->at), ia, fa)) GIVE_UP;                \
  NEXT;                                                                   \
  float_##name##_int:                                                     \
  if (!float_op<op>(fa, int_at(s->at), ia, fa)) GIVE_UP;                  \
  NEXT;                                                                   \
  float_##name##_pair:                                                    \
  if (!float_op<op>(float_at(s->left), float_at(s->at), ia, fa)) GIVE_UP; \
  NEXT;                                                                   \
  float_##name##_pairint:                                                 \
  if (!float_op<op>(float_at(s->left), int_at(s->at), ia, fa)) GIVE_UP;   \
  NEXT;                                                                   \
  float_##name##_temp:                                                    \
  if (!float_op<op>(temps[--depth].f, fa, ia, fa)) GIVE_UP;               \
  NEXT;
  FLOAT_OPERATORS(FLOAT_STEPS)
#undef FLOAT_STEPS
#undef NEXT
#undef GIVE_UP
}
}  // namespace

held run_slot(const void* slot) { return run_steps<held>(slot, nullptr); }

int32 run_slot_integer(const void* slot, int32 (*otherwise)()) {
  return run_steps<int32>(slot, otherwise);
}

const std::array<byte, 256> compiled_starts = [] {
  std::array<byte, 256> t{};
  for (byte b : {tok::STATICVAR, tok::INTVAR, tok::FLOATVAR, tok::INTZERO, tok::INTONE,
                 tok::SMALLINT, tok::INTCON, tok::FLOATZERO, tok::FLOATONE, tok::FLOATCON})
    t[b] = START_PLAIN;
  for (byte b : {'(', '-', '+'}) t[b] = START_OTHER;
  return t;
}();

// A compiled entry's result is final: only one seen once goes on to learn
// (run_slot would give up there), so that the usual case ends in a jump.
held compiled_value(byte* start) {
  const void* slot = compiled_slot(start);
  if (slot != nullptr && static_cast<const compiled_entry*>(slot)->steps[0].what != code::seen)
    return run_slot(slot);
  return learn(start);
}

bool compiled_into(byte* start, held& v) { return compiled_expression(start, v); }

void drop_compiled() {
  auto* slots = reinterpret_cast<compiled_entry*>(compiled_slots.slots);
  for (int32 n = 0; n < cache.usedcount; n++) slots[cache.used[n]].start = nullptr;
  cache.usedcount = 0;
}
