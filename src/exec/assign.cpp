// Assignment: the plain "=" and the compound operators += -= AND= OR= EOR=
// MOD= DIV=, LET, the fast forms that start from a resolved variable token,
// and the "@%=" format parse.
//
// The general form reads its target with get_lvalue; the fast forms build
// the same lvalue_ref straight from their token.  Both then go through
// assign_by_operator, so every form gives the same results and the same
// errors on every run of a line.  The store itself is one look-up in the
// operator's table by the target's lvalue type.
#include "exec/assign.h"

#include <climits>
#include <cstring>

#include "exec/arrayassign.h"
#include "exec/compiled.h"
#include "core/errors.h"
#include "exec/evaluate.h"
#include "core/lvalue.h"
#include "core/miscprocs.h"
#include "exec/operands.h"
#include "core/references.h"
#include "core/stack.h"
#include "exec/statement.h"
#include "core/strings.h"
#include "exec/strfuncs.h"
#include "core/tokens.h"

// ---------------------------------------------------------------------------
// The value on the BASIC stack
// ---------------------------------------------------------------------------
// The string on top of the stack, still there; error 63 for anything else.
static const string_descriptor& top_string() {
  if (!is_string(get_topitem())) error(err::TYPESTR);
  return stack_top_as<stack_string>()->descriptor;
}

// ---------------------------------------------------------------------------
// Numeric targets
// ---------------------------------------------------------------------------
// A numeric place with its loads and stores.  The indirection forms check
// the whole place for writing when they are opened, before the value is
// looked at, so that an address error comes before a type error and every
// error leaves the target as it was.
struct intvar_cell {
  int32* place;
  explicit intvar_cell(const lvalue_ref& t) : place(t.address.intaddr) {}
  int32 load() const { return *place; }
  void store(int32 v) const { *place = v; }
};

// A byte in host memory is reached through its pointer after the one
// check; elsewhere (the screen driver's memory) through the accessors.
struct byte_cell {
  basic_address address;
  byte* host;  // the byte in host memory, else nullptr
  explicit byte_cell(const lvalue_ref& t) : byte_cell(t.address.offset) {}
  explicit byte_cell(basic_address a) : address(a), host(host_memory(a, 1, true)) {
    if (host == nullptr) check_write(address, 1);
  }
  int32 load() const { return host != nullptr ? *host : get_byte(address); }
  void store(int32 v) const {
    if (host != nullptr)
      *host = static_cast<byte>(v);
    else
      store_byte(address, v);
  }
};

struct word_cell {
  basic_address address;
  explicit word_cell(const lvalue_ref& t) : word_cell(t.address.offset) {}
  explicit word_cell(basic_address a) : address(a) {
    check_write(address, sizeof(int32));
  }
  int32 load() const { return get_integer(address); }
  void store(int32 v) const { store_integer(address, v); }
};

struct floatvar_cell {
  double* place;
  explicit floatvar_cell(const lvalue_ref& t) : place(t.address.floataddr) {}
  double load() const { return *place; }
  void store(double v) const { *place = v; }
};

struct floatptr_cell {
  basic_address address;
  explicit floatptr_cell(const lvalue_ref& t) : address(t.address.offset) {
    check_write(address, sizeof(double));
  }
  double load() const { return get_float(address); }
  void store(double v) const { store_float(address, v); }
};

enum class numop { plus, minus, and_, or_, eor, mod, div };

// The compound operators on 32-bit integers.  + and - wrap, as a store
// into an integer place never becomes a float.  The two divisions check
// their operands first rather than let the host trap.
static int32 integer_op(numop op, int32 left, int32 right) {
  switch (op) {
    case numop::plus:
      return static_cast<int32>(static_cast<uint32>(left) + static_cast<uint32>(right));
    case numop::minus:
      return static_cast<int32>(static_cast<uint32>(left) - static_cast<uint32>(right));
    case numop::and_: return left & right;
    case numop::or_: return left | right;
    case numop::eor: return left ^ right;
    case numop::mod:
    case numop::div:
      if (right == 0) error(err::DIVZERO);
      if (left == INT_MIN && right == -1) error(err::ARITHMETIC);
      return op == numop::div ? left / right : left % right;
  }
  return 0;
}

template <typename Cell>
static void integer_compound(numop op, const Cell& cell) {
  int32 left = cell.load();
  int32 right = pop_anyint();
  cell.store(integer_op(op, left, right));
}

// Floats add and subtract as floats; the other operators work on the
// integer (rounded down) of the old value and store the result as a float.
template <typename Cell>
static void float_compound(numop op, const Cell& cell) {
  if (op == numop::plus || op == numop::minus) {
    double left = cell.load();
    double right = pop_anyfloat();
    cell.store(op == numop::plus ? left + right : left - right);
  } else {
    int32 left = TOINT(cell.load());
    int32 right = pop_anyint();
    cell.store(integer_op(op, left, right));
  }
}

// The compound handlers by target; assi_intword<numop::plus> is the +=
// handler of an integer variable (assiplus_intword), and so on.
template <numop op> static void assi_intword(const lvalue_ref& t) {
  integer_compound(op, intvar_cell(t));
}
template <numop op> static void assi_intbyteptr(const lvalue_ref& t) {
  integer_compound(op, byte_cell(t));
}
template <numop op> static void assi_intwordptr(const lvalue_ref& t) {
  integer_compound(op, word_cell(t));
}
template <numop op> static void assi_float(const lvalue_ref& t) {
  float_compound(op, floatvar_cell(t));
}
template <numop op> static void assi_floatptr(const lvalue_ref& t) {
  float_compound(op, floatptr_cell(t));
}

// "=" into the numeric places.  The statement must end after the value.
static void assign_intword(const lvalue_ref& t) {
  check_ateol();
  *t.address.intaddr = pop_anyint();
}

static void assign_float(const lvalue_ref& t) {
  check_ateol();
  *t.address.floataddr = pop_anyfloat();
}

static void assign_intbyteptr(const lvalue_ref& t) {
  check_ateol();
  byte_cell cell(t);
  cell.store(pop_anyint());
}

static void assign_intwordptr(const lvalue_ref& t) {
  check_ateol();
  word_cell cell(t);
  cell.store(pop_anyint());
}

static void assign_floatptr(const lvalue_ref& t) {
  check_ateol();
  floatptr_cell cell(t);
  cell.store(pop_anyfloat());
}

// ---------------------------------------------------------------------------
// String targets
// ---------------------------------------------------------------------------
// The string stores below are the commonest statements: they leave the
// value on the BASIC stack, its owner, until nothing can fail any more, and
// then pop it and free a temporary's text themselves.
//
// The text that the string at `target` takes for `value`, a string the
// target does not own: a copy in a new block, the target's old block
// freed; the target's own text where `value` is just that.  Inline in
// every store, which then makes only the allocator's calls.
[[gnu::always_inline]] static inline char* copied_text(const string_descriptor* target,
                                                    string_descriptor value) {
  if (value.stringaddr == target->stringaddr && value.stringlen == target->stringlen)
    return value.stringaddr;
  char* copy = alloc_string(value.stringlen);
  copy_chars(copy, value.stringaddr, value.stringlen);
  free_string(target->stringlen, target->stringaddr);
  return copy;
}

// "=" into a string variable or element.  A temporary is taken over whole;
// any other string is copied, since the value may be another variable's
// text, a part of the target's own or BASIC memory: always into a new
// block, allocated before the old one is freed, so that where strings lie
// and where memory runs out do not hang on the lengths involved.
[[gnu::always_inline]] static inline void store_string(string_descriptor* target) {
  check_ateol();
  string_descriptor value = top_string();
  if (get_topitem() == STACK_STRTEMP) {
    pop_string();
    free_string(target->stringlen, target->stringaddr);
    *target = value;
    return;
  }
  char* copy = copied_text(target, value);
  pop_string();
  *target = {value.stringlen, copy};
}

static void assign_stringdol(const lvalue_ref& t) { store_string(t.address.straddr); }

// Appends `value` to the string at `target` in a larger block.  The value
// is copied aside when it is the target's own text (A$ += A$), since
// resizing may move the target.
[[gnu::noinline]] static void grow_by(string_descriptor* target, string_descriptor value) {
  int32 extra = value.stringlen;
  const char* text = value.stringaddr;
  if (text >= target->stringaddr && text < target->stringaddr + target->stringlen) {
    std::memcpy(basicvars.stringwork, text, extra);
    text = basicvars.stringwork;
  }
  int32 oldlength = target->stringlen;
  char* grown = resize_string(target->stringaddr, oldlength, oldlength + extra);
  copy_chars(grown + oldlength, text, extra);
  *target = {oldlength + extra, grown};
}

// Appends `value` to the string at `target`: in place when its block has
// the room, else in a larger block.  The text may be a part of the
// target's own (A$ += A$): it then lies below the new end.
[[gnu::noinline]] static void append_general(string_descriptor* target, string_descriptor value) {
  int32 extra = value.stringlen;
  if (extra == 0) return;
  int32 oldlength = target->stringlen;
  if (oldlength + extra > MAXSTRING) error(err::STRINGLEN);
  if (oldlength + extra <= block_room(oldlength)) {
    copy_chars(target->stringaddr + oldlength, value.stringaddr, extra);
    target->stringlen = oldlength + extra;
    return;
  }
  grow_by(target, value);
}

// append_general with its commonest case inline: a short text (16 bytes at
// most) onto a string of up to MIDBLOCK bytes whose block has the room.
// That case makes no call, so saves no registers, and cannot pass
// MAXSTRING.
[[gnu::always_inline]] static inline void append_text(string_descriptor* target, string_descriptor value) {
  int32 extra = value.stringlen;
  auto oldlength = static_cast<uint32>(target->stringlen);
  if (extra > 0 && extra <= 16 && oldlength <= MIDBLOCK &&
      oldlength + extra <= static_cast<uint32>(block_room(static_cast<int32>(oldlength)))) {
    copy_chars(target->stringaddr + oldlength, value.stringaddr, extra);
    target->stringlen = static_cast<int32>(oldlength) + extra;
    return;
  }
  append_general(target, value);
}

// "+=" on a string variable or element.
static void assiplus_stringdol(const lvalue_ref& t) {
  string_descriptor value = top_string();
  append_text(t.address.straddr, value);
  if (get_topitem() == STACK_STRTEMP) free_string(value.stringlen, value.stringaddr);
  pop_string();
}

// "+=" of a string constant that ends the statement, the commonest way of
// building a string: the text is appended from the program itself, as
// assiplus_stringdol would append it from the stack entry that points at
// it, after the room check of that push.  Says whether the statement was
// one.
static bool append_constant(string_descriptor* target) {
  byte* p = basicvars.current;
  if (p[0] != tok::PLUSAB || p[1] != tok::STRINGCON || !isateol(p + 6)) return false;
  check_push_room(stack_size(sizeof(stack_string)));
  basicvars.current = p + 6;
  append_text(target, {constant_length(p + 1), reinterpret_cast<char*>(get_srcaddr(p + 1))});
  return true;
}

// "=" of a string constant that ends the statement, the commonest string
// store: done as assign_stringdol does it from the stack entry that would
// point at the constant, after the room check of that push.  Says whether
// the statement was one.  Out of line, so that the appends before it save
// no registers.
[[gnu::noinline]] static bool store_constant(string_descriptor* target) {
  byte* p = basicvars.current;
  if (p[0] != '=' || p[1] != tok::STRINGCON || !isateol(p + 6)) return false;
  check_push_room(stack_size(sizeof(stack_string)));
  basicvars.current = p + 6;
  string_descriptor value{constant_length(p + 1), reinterpret_cast<char*>(get_srcaddr(p + 1))};
  *target = {value.stringlen, copied_text(target, value)};
  step_colon();
  return true;
}

// Writes `value` and a closing CR at `address`, after checking the whole
// place, text and CR together, for writing.
static void store_dolstring(basic_address address) {
  check_write(address, 1);
  int32 length = top_string().stringlen;
  check_write(address, static_cast<uint32>(length) + 1);
  owned_string value = pop_anystring();
  store_text(address, value.data(), length);
}

static void assign_dolstrptr(const lvalue_ref& t) {
  check_ateol();
  store_dolstring(t.address.offset);
}

// "+=" on $: the new text goes where the CR of the text already at the
// address is (searched over at most 65537 bytes), or at the address itself
// when there is none.
static void assiplus_dolstrptr(const lvalue_ref& t) {
  store_dolstring(find_cr(t.address.offset, STRWORKSIZE));
}

static void assiminus_badtype(const lvalue_ref&) { error(err::BADARITH); }
static void assibit_badtype(const lvalue_ref&) { error(err::BADBITWISE); }

static void assignment_invalid(const lvalue_ref&) { BROKEN_AT("assign"); }

// ---------------------------------------------------------------------------
// The tables
// ---------------------------------------------------------------------------
// Whole arrays (types 10 to 12) are assigned in arrayassign.cpp; the types
// that no table handles stay on assignment_invalid.
static constexpr assign_handlers invalid_table() {
  assign_handlers t{};
  t.fill(assignment_invalid);
  return t;
}

static constexpr assign_handlers make_assign_table() {
  assign_handlers t = invalid_table();
  t[lvtype::INTEGER] = assign_intword;
  t[lvtype::FLOAT] = assign_float;
  t[lvtype::STRING] = assign_stringdol;
  t[lvtype::BYTEIND] = assign_intbyteptr;
  t[lvtype::WORDIND] = assign_intwordptr;
  t[lvtype::FLOATIND] = assign_floatptr;
  t[lvtype::DOLSTRIND] = assign_dolstrptr;
  t[lvtype::INTARRAY] = assign_intarray;
  t[lvtype::FLOATARRAY] = assign_floatarray;
  t[lvtype::STRARRAY] = assign_strarray;
  return t;
}

// The whole-array cells of each compound operator.
static constexpr void set_array_cells(assign_handlers& t, numop op) {
  switch (op) {
    case numop::plus:
      t[lvtype::INTARRAY] = assiplus_intarray;
      t[lvtype::FLOATARRAY] = assiplus_floatarray;
      t[lvtype::STRARRAY] = assiplus_strarray;
      return;
    case numop::minus:
      t[lvtype::INTARRAY] = assiminus_intarray;
      t[lvtype::FLOATARRAY] = assiminus_floatarray;
      return;
    case numop::and_:
      t[lvtype::INTARRAY] = assiand_intarray;
      t[lvtype::FLOATARRAY] = assiand_floatarray;
      return;
    case numop::or_:
      t[lvtype::INTARRAY] = assior_intarray;
      t[lvtype::FLOATARRAY] = assior_floatarray;
      return;
    case numop::eor:
      t[lvtype::INTARRAY] = assieor_intarray;
      t[lvtype::FLOATARRAY] = assieor_floatarray;
      return;
    case numop::mod:
      t[lvtype::INTARRAY] = assimod_intarray;
      t[lvtype::FLOATARRAY] = assimod_floatarray;
      return;
    case numop::div:
      t[lvtype::INTARRAY] = assidiv_intarray;
      t[lvtype::FLOATARRAY] = assidiv_floatarray;
      return;
  }
}

template <numop op>
static constexpr assign_handlers make_compound_table() {
  assign_handlers t = invalid_table();
  t[lvtype::INTEGER] = assi_intword<op>;
  t[lvtype::FLOAT] = assi_float<op>;
  t[lvtype::BYTEIND] = assi_intbyteptr<op>;
  t[lvtype::WORDIND] = assi_intwordptr<op>;
  t[lvtype::FLOATIND] = assi_floatptr<op>;
  // Strings know only +=: -= is arithmetic, the rest bitwise.
  assign_handler on_string = op == numop::plus    ? assiplus_stringdol
                             : op == numop::minus ? assiminus_badtype
                                                  : assibit_badtype;
  t[lvtype::STRING] = on_string;
  t[lvtype::DOLSTRIND] = op == numop::plus ? assiplus_dolstrptr : on_string;
  if (op != numop::plus) t[lvtype::STRARRAY] = on_string;
  set_array_cells(t, op);
  return t;
}

const assign_handlers assign_table = make_assign_table();
const assign_handlers assiplus_table = make_compound_table<numop::plus>();
const assign_handlers assiminus_table = make_compound_table<numop::minus>();
const assign_handlers assiand_table = make_compound_table<numop::and_>();
const assign_handlers assior_table = make_compound_table<numop::or_>();
const assign_handlers assieor_table = make_compound_table<numop::eor>();
const assign_handlers assimod_table = make_compound_table<numop::mod>();
const assign_handlers assidiv_table = make_compound_table<numop::div>();

static void call_handler(const assign_handlers& table, const lvalue_ref& target) {
  uint32 type = static_cast<uint32>(target.typeinfo);
  table[type < ASSIGN_TYPES ? type : 0](target);
}

// ---------------------------------------------------------------------------
// The statements
// ---------------------------------------------------------------------------
// Steps over the assignment operator at the current position and returns
// its table.  The keyword operators must be followed by "=".
static const assign_handlers& read_operator() {
  const assign_handlers* table;
  switch (*basicvars.current) {
    case '=': basicvars.current++; return assign_table;
    case tok::PLUSAB: basicvars.current++; return assiplus_table;
    case tok::MINUSAB: basicvars.current++; return assiminus_table;
    case tok::AND: table = &assiand_table; break;
    case tok::OR: table = &assior_table; break;
    case tok::EOR: table = &assieor_table; break;
    case tok::MOD: table = &assimod_table; break;
    case tok::DIV: table = &assidiv_table; break;
    default: error(err::EQMISS); return assign_table;
  }
  basicvars.current++;
  if (*basicvars.current != '=') error(err::EQMISS);
  basicvars.current++;
  return *table;
}

// The rest of every assignment once its target is known.  The "=" handlers
// check the statement's end themselves; the compound ones rely on this.
static void assign_by_operator(const lvalue_ref& target) {
  const assign_handlers& table = read_operator();
  expression();
  if (&table != &assign_table) check_ateol();
  call_handler(table, target);
}

void exec_assignment() {
  lvalue_ref target;
  get_lvalue(target);
  assign_by_operator(target);
}

// An array or indirection target met for the first time.  Out of line, so
// that a plain variable's first use below builds no lvalue_ref and reaches
// its statement by a jump.
[[gnu::noinline]] static void assign_decoded(variable_record* vp) {
  lvalue_ref target;
  decode_target(target, vp);
  assign_by_operator(target);
}

// The first use of a name as a statement's target: once its token is
// rewritten, the statement is the resolved form's, as every later run of
// the line makes it.
void assign_xvar() {
  if (variable_record* vp = resolve_target(); vp != nullptr) return assign_decoded(vp);
  statements[*basicvars.current]();
}

void exec_let() {
  basicvars.current++;
  lvalue_ref target;
  get_lvalue(target);
  if (*basicvars.current != '=') error(err::EQMISS);
  basicvars.current++;
  expression();
  call_handler(assign_table, target);
}

// The fast forms: a resolved variable token and the 32-bit offset of its
// value.
static byte* resolved_value() {
  byte* value = get_address(basicvars.current);
  basicvars.current += RESOLVEDSIZE;
  return value;
}

// The other operators of a resolved numeric variable's target, through
// the tables.  Out of line, so that the fast forms build no lvalue_ref.
[[gnu::noinline]] static void assign_numplace(int32 type, void* place) {
  lvalue_ref target{type, {}};
  if (type == lvtype::INTEGER)
    target.address.intaddr = static_cast<int32*>(place);
  else
    target.address.floataddr = static_cast<double*>(place);
  assign_by_operator(target);
}

// "=", += and -= into an integer variable at `place`, the statements of
// most loop bodies, done as their handlers (assign_intword and
// assi_intword) do them: the value, the statement's end, then the store.
// Each is one function for every form of the variable, reached by a jump
// with the place in hand.
// The value of "=" or a compound assignment when it needs no stack
// (int_in_hand or indirect_in_hand, or for "=" a compiled expression) is
// taken without its push and pop.
template <bool compiled>
[[gnu::always_inline]] inline int32 int_assigned() {
  int32 value;
  byte* p = basicvars.current;
  if (!compiled) {
    if (int_in_hand(basicvars.current, value) ||
        ((*p == '?' || *p == '!') && indirect_in_hand(basicvars.current, value))) {
      check_ateol();
      return value;
    }
  }
  switch (compiled ? compiled_starts[*p] : 0) {
    case START_PLAIN: {
      if (int_in_hand(basicvars.current, value)) {
        check_ateol();
        return value;
      }
      held v;
      if (run_compiled(p, v)) {
        check_ateol();
        return v.kind == STACK_INT ? v.i : TOINT(v.f);
      }
      break;
    }
    case START_OTHER: {
      held v;
      if (compiled_expression(p, v)) {
        check_ateol();
        return v.kind == STACK_INT ? v.i : TOINT(v.f);
      }
      break;
    }
    default:
      break;
  }
  expression();
  check_ateol();
  return pop_anyint();
}

[[gnu::noinline]] static void intplace_equals(int32* place) {
  *place = int_assigned<true>();
  step_colon();
}

template <numop op>
[[gnu::noinline]] static void intplace_compound(int32* place) {
  int32 right = int_assigned<false>();
  *place = integer_op(op, *place, right);
  step_colon();
}

// An integer variable's target, whose operator is at `op`.
[[gnu::always_inline]] inline void assign_intplace(int32* place, byte* op) {
  if (*op == '=') {
    basicvars.current = op + 1;
    return intplace_equals(place);
  }
  if (*op == tok::PLUSAB) {
    basicvars.current = op + 1;
    return intplace_compound<numop::plus>(place);
  }
  if (*op == tok::MINUSAB) {
    basicvars.current = op + 1;
    return intplace_compound<numop::minus>(place);
  }
  basicvars.current = op;
  assign_numplace(lvtype::INTEGER, place);
}

void assign_intvar() {
  byte* p = basicvars.current;
  assign_intplace(reinterpret_cast<int32*>(get_address(p)), p + RESOLVEDSIZE);
}

// A float variable's target; "=" is done here as assign_float does it.
void assign_floatvar() {
  auto* place = reinterpret_cast<double*>(resolved_value());
  if (*basicvars.current == '=') {
    basicvars.current++;
    held v;
    if (assigned_compiled(v)) {  // no push and pop
      check_ateol();
      *place = v.kind == STACK_INT ? v.i : v.f;
      return step_colon();
    }
    expression();
    check_ateol();
    *place = pop_anyfloat();
    return step_colon();
  }
  assign_numplace(lvtype::FLOAT, place);
}

// An array element's target, read as the general form reads it.  "=" into
// an element, the store of most loops over arrays, makes no lvalue_ref; a
// string element's is the store of assign_stringdol, inline, and a part
// that slice_in_hand gives is stored with no push and pop.
void assign_elementvar() {
  auto* vp = reinterpret_cast<variable_record*>(resolved_value());
  void* element = get_element(vp);
  if (*basicvars.current != '=') {
    lvalue_ref target;
    element_target(target, vp, element);
    assign_by_operator(target);
    return;
  }
  basicvars.current++;
  int32 type = vp->varentrytype - vartype::ARRAY;
  if (type == lvtype::STRING) {
    auto* place = static_cast<string_descriptor*>(element);
    if (string_descriptor part = slice_in_hand(); part.stringaddr != nullptr) {  // no push and pop
      *place = {part.stringlen, copied_text(place, part)};
      return;
    }
    expression();
    return store_string(place);
  }
  expression();
  lvalue_ref target{type, {}};
  target.address.intaddr = static_cast<int32*>(element);
  call_handler(assign_table, target);
}

// "=" through "?" or "!" at `address`, with the position at the value:
// done as assign_intbyteptr and assign_intwordptr do it (the statement's
// end, then the place checked for writing, then the value's type), with a
// value that needs no stack (int_in_hand, indirect_term_in_hand or a
// compiled expression) taken without its push and pop.  Each statement
// handler below has its own copy (`form`, its first token), which keeps
// the copy inlined where it is called, at no cost in saved registers.
template <typename Cell, byte form>
static void store_indirect(basic_address address) {
  int32 value;
  byte* p = basicvars.current;
  if (int_in_hand(basicvars.current, value) ||
      ((*p == '?' || *p == '!') && indirect_term_in_hand(basicvars.current, value))) {
    check_ateol();
    Cell(address).store(value);
    return step_colon();
  }
  held v;
  if (assigned_compiled(v)) {
    check_ateol();
    Cell cell(address);
    cell.store(v.kind == STACK_INT ? v.i : TOINT(v.f));
    return step_colon();
  }
  expression();
  check_ateol();
  Cell cell(address);
  cell.store(pop_anyint());
  step_colon();
}

// A statement that starts with "?" or "!", the stores of most loops over
// memory: an address that address_in_hand reads spares the general form
// its lvalue look-up, and "=" its stack.
void assign_indirect() {
  byte* p = basicvars.current;
  byte* q = p + 1;
  int32 address;
  if (!address_in_hand(q, address)) return exec_assignment();
  auto place = static_cast<basic_address>(address);
  if (*q == '=') {
    basicvars.current = q + 1;
    if (*p == '?') return store_indirect<byte_cell, '?'>(place);
    return store_indirect<word_cell, '?'>(place);
  }
  lvalue_ref target{*p == '?' ? lvtype::BYTEIND : lvtype::WORDIND, {}};
  target.address.offset = place;
  basicvars.current = q;
  assign_by_operator(target);
}

// A statement that starts with an integer variable and "?" or "!" (as
// "b%?i%=" has): the same, the variable's value the address's base.
void assign_intindvar() {
  byte* p = basicvars.current;
  byte* op = p + RESOLVEDSIZE;
  byte* q = op + 1;
  int32 offset;
  if (!address_in_hand(q, offset) || *q != '=') return exec_assignment();
  auto place = static_cast<basic_address>(intvar_value(p)) + static_cast<basic_address>(offset);
  basicvars.current = q + 1;
  if (*op == '?') return store_indirect<byte_cell, tok::INTINDVAR>(place);
  store_indirect<word_cell, tok::INTINDVAR>(place);
}

void assign_stringvar() {
  lvalue_ref target{lvtype::STRING, {}};
  target.address.straddr = reinterpret_cast<string_descriptor*>(resolved_value());
  if (append_constant(target.address.straddr) || store_constant(target.address.straddr)) return;
  assign_by_operator(target);
}

// ---------------------------------------------------------------------------
// @% and the static integer variables
// ---------------------------------------------------------------------------
static bool isdigit_byte(char c) { return c >= '0' && c <= '9'; }

// Reads a decimal number at text[i]; only its low 8 bits are kept.
static int32 read_field(const char* text, int32 length, int32& i) {
  uint32 value = 0;
  while (i < length && isdigit_byte(text[i])) value = value * 10 + (text[i++] - '0');
  return static_cast<int32>(value & 0xFF);
}

// The print-format word that the string [+][E|F|G][width][.|,digits] makes
// of `old`; `old` itself when the string does not have that form.
static int32 parse_format(int32 old, const char* text, int32 length) {
  uint32 word = static_cast<uint32>(old) & ~0x01000000u;
  int32 i = 0;
  if (i == length) return static_cast<int32>(word);
  if (text[i] == '+') {
    word |= 0x01000000u;
    if (++i == length) return static_cast<int32>(word);
  }
  char letter = text[i] & ~0x20;
  if (letter == 'E' || letter == 'F' || letter == 'G') {
    uint32 kind = letter == 'E' ? 1 : letter == 'F' ? 2 : 0;
    word = (word & ~0x00FF0000u) | kind << 16;
    if (++i == length) return static_cast<int32>(word);
  }
  if (isdigit_byte(text[i])) {
    word = (word & ~0xFFu) | static_cast<uint32>(read_field(text, length, i));
    if (i == length) return static_cast<int32>(word);
  }
  if (text[i] != '.' && text[i] != ',') return old;
  word = text[i] == ',' ? word | 0x80000000u : word & ~0x80000000u;
  if (++i == length) return static_cast<int32>(word);
  if (!isdigit_byte(text[i])) return old;
  word = (word & ~0xFF00u) | static_cast<uint32>(read_field(text, length, i)) << 8;
  return i == length ? static_cast<int32>(word) : old;
}

// "@%=": a number is the word itself, a string sets its fields.
static void assign_format(int32* format) {
  if (is_string(get_topitem())) {
    owned_string value = pop_anystring();
    *format = parse_format(*format, value.data(), value.length());
  } else {
    *format = pop_anyint();
  }
}

// "@%=" with its value, the position after the "=".
[[gnu::noinline]] static void assign_format_statement(int32* format) {
  expression();
  check_ateol();
  assign_format(format);
}

void assign_staticvar() {
  byte* p = basicvars.current;
  int32 index = p[1];
  int32* place = &basicvars.staticvars[index].varentry.intvalue;
  if (p[STATICSIZE] == '=' && index == 0) {
    basicvars.current = p + STATICSIZE + 1;
    return assign_format_statement(place);
  }
  assign_intplace(place, p + STATICSIZE);
}
