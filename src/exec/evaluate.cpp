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
#include "core/errors.h"
#include "exec/numfuncs.h"
#include "exec/numops.h"
#include "exec/operands.h"
#include "core/stack.h"
#include "core/strings.h"
#include "exec/strops.h"

// ---------------------------------------------------------------------------
// Priorities
// ---------------------------------------------------------------------------
namespace {
struct operator_row {
  byte token;
  int32 priority;
};

// Indexed by operator number; row 0 is no operator.
constexpr operator_row operators[OPERATORS] = {
    {0, 0},         {'+', 5},      {'-', 5},      {'*', 6},
    {'.', 6},       {'/', 6},      {tok::DIV, 6}, {tok::MOD, 6},
    {'^', 7},       {tok::LSL, 4}, {tok::LSR, 4}, {tok::ASR, 4},
    {'=', 4},       {tok::NE, 4},  {'>', 4},      {'<', 4},
    {tok::GE, 4},   {tok::LE, 4},  {tok::AND, 3}, {tok::OR, 2},
    {tok::EOR, 2}};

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

// A row from its cells for the right operand's kinds 2, 3, 4/5, 6/7, 8/9
// and 10/11; kinds 0 and 1 cannot be reached.
constexpr op_row row(operator_function i, operator_function f,
                     operator_function s, operator_function ia,
                     operator_function fa, operator_function sa) {
  return {eval_badcall, eval_badcall, i, f, s, s, ia, ia, fa, fa, sa, sa};
}

// The arithmetic rows: a string on the right raises error 62, a string
// array error 79.
constexpr op_row number_row(operator_function i, operator_function f,
                            operator_function ia, operator_function fa) {
  return row(i, f, want_number, ia, fa, want_number);
}

// The rows whose array columns all raise error 79.
constexpr op_row scalar_row(operator_function i, operator_function f,
                            operator_function s) {
  return row(i, f, s, want_number, want_number, want_number);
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
    row(eval_ivplus, eval_fvplus, eval_svplus, eval_iaplus, eval_faplus,
        eval_saplus),
    number_row(eval_ivminus, eval_fvminus, eval_iaminus, eval_faminus),
    number_row(eval_ivmul, eval_fvmul, eval_iamul, eval_famul),
    matrix_row(),
    number_row(eval_ivdiv, eval_fvdiv, eval_iadiv, eval_fadiv),
    number_row(eval_ivintdiv, eval_fvintdiv, eval_iaintdiv, eval_faintdiv),
    number_row(eval_ivmod, eval_fvmod, eval_iamod, eval_famod),
    scalar_row(eval_ivpow, eval_fvpow, want_number),
    scalar_row(eval_ivlsl, eval_fvlsl, want_number),
    scalar_row(eval_ivlsr, eval_fvlsr, want_number),
    scalar_row(eval_ivasr, eval_fvasr, want_number),
    scalar_row(eval_iveq, eval_fveq, eval_sveq),
    scalar_row(eval_ivne, eval_fvne, eval_svne),
    scalar_row(eval_ivgt, eval_fvgt, eval_svgt),
    scalar_row(eval_ivlt, eval_fvlt, eval_svlt),
    scalar_row(eval_ivge, eval_fvge, eval_svge),
    scalar_row(eval_ivle, eval_fvle, eval_svle),
    scalar_row(eval_ivand, eval_fvand, want_number),
    scalar_row(eval_ivor, eval_fvor, want_number),
    scalar_row(eval_iveor, eval_fveor, want_number)};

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
// `a` is the pending operator whose operands are the top two values; `b`
// the operator after them, not yet stepped over.  Operators that must wait
// for a higher-priority one on their right go onto the operator stack
// above this level's marker.
static void evaluate_pending(uint32 a, uint32 b) {
  push_op(0);
  for (;;) {
    int32 pb = priority_of(b);
    if (pb > priority_of(a)) {
      push_op(a);
    } else if (pb == COMPARE_PRIORITY) {
      if (priority_of(a) == COMPARE_PRIORITY) break;
      do {
        apply(a);
        a = pop_op();
      } while (priority_of(a) > COMPARE_PRIORITY);
      if (priority_of(a) == COMPARE_PRIORITY) break;
      push_op(a);
    } else {
      do {
        apply(a);
        a = pop_op();
      } while (pb <= priority_of(a));
      push_op(a);
    }
    a = b;
    basicvars.current++;
    eval_operand();
    b = optable[*basicvars.current];
    if (b == 0) break;
  }
  // Whatever is pending at this level, down to and including its marker.
  do {
    apply(a);
    a = pop_op();
  } while (a != 0);
}

void expression() {
  eval_operand();
  uint32 a = optable[*basicvars.current];
  if (a == 0) return;
  basicvars.current++;
  eval_operand();
  uint32 b = optable[*basicvars.current];
  if (b == 0) {
    apply(a);
    return;
  }
  evaluate_pending(a, b);
}

int32 eval_integer() {
  expression();
  return pop_anyint();
}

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
