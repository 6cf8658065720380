// Assignable references: the 256 handlers of `lvalue_table`, each turning
// the item at the current token position into an `lvalue_ref` and leaving
// the position after it, and `fix_address`, the first use of a name as a
// target (it may create the variable; an expression never does).
#include "core/lvalue.h"

#include "core/errors.h"
#include "exec/evaluate.h"
#include "core/miscprocs.h"
#include "exec/operands.h"
#include "core/references.h"
#include "core/stack.h"
#include "core/tokens.h"
#include "core/variables.h"

namespace {
constexpr int32 ADDRTOKEN = 5;  // a token byte and its 32-bit offset
constexpr int32 STATTOKEN = 2;  // a token byte and the static index

bool is_arrayname(const byte* name, int32 length) {
  byte last = name[length - 1];
  return last == '(' || last == '[';
}

bool scanning_parameters() {
  return (basicvars.runflags & runflag::MAKE_ARRAY) != 0;
}

// One operand for an indirection address: an integer, or a float made one.
int32 address_operand() {
  int32 value;
  if (address_in_hand(basicvars.current, value)) return value;
  factor();
  return pop_anyint();
}

int32 indirection_type(byte op) {
  switch (op) {
    case '?': return lvtype::BYTEIND;
    case '!': return lvtype::WORDIND;
    case '|': return lvtype::FLOATIND;
  }
  return lvtype::DOLSTRIND;
}

// base ? operand or base ! operand, with the operator at the position.  The
// base is read after the operand has been evaluated, so `read_base` runs
// last.
template <typename ReadBase>
void indexed_indirection(lvalue_ref& out, ReadBase read_base) {
  out.typeinfo = indirection_type(*basicvars.current);
  basicvars.current++;
  uint32 operand = static_cast<uint32>(address_operand());
  out.address.offset = static_cast<uint32>(read_base()) + operand;
}

// The decoders of the resolved forms, shared by the table's handlers and
// by decode_target.
void variable_at(lvalue_ref& out, int32 type, byte* value) {
  basicvars.current += ADDRTOKEN;
  out.typeinfo = type;
  out.address.intaddr = reinterpret_cast<int32*>(value);
}

void whole_array(lvalue_ref& out, variable_record* vp) {
  basicvars.current += ADDRTOKEN + 1;  // the token and its ")"
  out.typeinfo = vp->varentrytype;
  out.address.arrayaddr = &vp->varentry.arrayvalue;
}

void element_of(lvalue_ref& out, variable_record* vp) {
  basicvars.current += ADDRTOKEN;
  element_target(out, vp, get_element(vp));
}

void intind_at(lvalue_ref& out, const int32* value) {
  basicvars.current += ADDRTOKEN;
  indexed_indirection(out, [value] { return *value; });
}

void floatind_at(lvalue_ref& out, const double* value) {
  basicvars.current += ADDRTOKEN;
  indexed_indirection(out, [value] { return TOINT(*value); });
}

int32* static_value(const byte* token) {
  return &basicvars.staticvars[token[1]].varentry.intvalue;
}

// resolve_target once the variable is known.
[[gnu::always_inline]] inline variable_record* resolve_found(byte* token, variable_record* vp) {
  byte next = token[ADDRTOKEN];
  int32 type = vp->varentrytype;
  if ((type & vartype::ARRAY) != 0 || next == '?' || next == '!') return vp;
  static constexpr byte codes[] = {0, 0, tok::INTVAR, tok::FLOATVAR, tok::STRINGVAR};
  set_heap_token(token, codes[type], &vp->varentry);
  return nullptr;
}

// A first use that the plain search has not found: the search with the
// libraries, or for a name that ends with "[", and a new variable where
// there is none (but for an array, which only a parameter list may name
// undimensioned).  Reached by a jump, so that the usual path makes no call
// and saves no registers.
[[gnu::noinline]] variable_record* resolve_unfound(byte* token, byte* name, int32 length,
                                                   int32 hash, bool plain) {
  variable_record* vp = plain ? nullptr : find_hashed(name, length, hash);
  if (vp == nullptr) {
    if (is_arrayname(name, length) && !(scanning_parameters() && token[ADDRTOKEN] == ')'))
      error(err::ARRAYMISS, tocstring(reinterpret_cast<char*>(name), length));
    vp = create_variable(name, length, nullptr);
  }
  return resolve_found(token, vp);
}
}  // namespace

variable_record* resolve_target() {
  byte* token = basicvars.current;
  byte* name = get_srcaddr(token);
  name_measure m = measure_name(name);
  variable_record* vp = m.plain ? search_named(name, m) : nullptr;
  if (vp == nullptr) return resolve_unfound(token, name, m.length, m.hash, m.plain);
  return resolve_found(token, vp);
}

void decode_target(lvalue_ref& out, variable_record* vp) {
  byte* token = basicvars.current;
  byte next = token[ADDRTOKEN];
  int32 type = vp->varentrytype;
  if ((type & vartype::ARRAY) != 0) {
    if (vp->varentry.arrayvalue == nullptr && !scanning_parameters())
      error(err::NODIMS, vp->varname);
    bool whole = next == ')';
    set_heap_token(token, whole ? tok::ARRAYVAR : tok::ARRAYREF, vp);
    if (whole)
      whole_array(out, vp);
    else
      element_of(out, vp);
  } else if (type == vartype::INTEGER) {
    set_heap_token(token, tok::INTINDVAR, &vp->varentry.intvalue);
    intind_at(out, &vp->varentry.intvalue);
  } else if (type == vartype::FLOAT) {
    set_heap_token(token, tok::FLOATINDVAR, &vp->varentry.floatvalue);
    floatind_at(out, &vp->varentry.floatvalue);
  } else {
    error(err::VARNUM);
  }
}

void fix_address(lvalue_ref& out) {
  variable_record* vp = resolve_target();
  if (vp == nullptr) return lvalue_table[*basicvars.current](out);
  decode_target(out, vp);
}

void do_staticvar(lvalue_ref& out) {
  out.typeinfo = lvtype::INTEGER;
  out.address.intaddr = static_value(basicvars.current);
  basicvars.current += STATTOKEN;
}

void do_intvar(lvalue_ref& out) {
  variable_at(out, lvtype::INTEGER, get_address(basicvars.current));
}

void do_floatvar(lvalue_ref& out) {
  variable_at(out, lvtype::FLOAT, get_address(basicvars.current));
}

void do_stringvar(lvalue_ref& out) {
  variable_at(out, lvtype::STRING, get_address(basicvars.current));
}

void do_arrayvar(lvalue_ref& out) {
  whole_array(out, reinterpret_cast<variable_record*>(
                       get_address(basicvars.current)));
}

void element_target(lvalue_ref& out, variable_record* vp, void* element) {
  out.typeinfo = vp->varentrytype - vartype::ARRAY;
  out.address.intaddr = static_cast<int32*>(element);
  byte next = *basicvars.current;
  if (next != '?' && next != '!') return;
  int32 base = 0;
  if (out.typeinfo == lvtype::INTEGER)
    base = *static_cast<int32*>(element);
  else if (out.typeinfo == lvtype::FLOAT)
    base = TOINT(*static_cast<double*>(element));
  else
    error(err::VARNUM);
  out.typeinfo = indirection_type(next);
  basicvars.current++;
  uint32 operand = static_cast<uint32>(address_operand());
  out.address.offset = static_cast<uint32>(base) + operand;
}

void do_elementvar(lvalue_ref& out) {
  element_of(out, reinterpret_cast<variable_record*>(
                      get_address(basicvars.current)));
}

void do_intindvar(lvalue_ref& out) {
  intind_at(out, reinterpret_cast<int32*>(get_address(basicvars.current)));
}

void do_floatindvar(lvalue_ref& out) {
  floatind_at(out, reinterpret_cast<double*>(get_address(basicvars.current)));
}

void do_statindvar(lvalue_ref& out) {
  const int32* value = static_value(basicvars.current);
  basicvars.current += STATTOKEN;
  indexed_indirection(out, [value] { return *value; });
}

void do_unaryind(lvalue_ref& out) {
  out.typeinfo = indirection_type(*basicvars.current);
  basicvars.current++;
  out.address.offset = static_cast<uint32>(address_operand());
}

void bad_token(lvalue_ref&) { BROKEN_AT("lvalue"); }

void bad_syntax(lvalue_ref&) { error(err::SYNTAX); }

void not_a_name(lvalue_ref&) { error(err::NAMEMISS); }

namespace {
// Operands that hold a value but name nothing to store into.
constexpr byte value_operands[] = {
    tok::XFNPROCALL, tok::FNPROCALL, tok::INTZERO,  tok::INTONE,
    tok::SMALLINT,   tok::INTCON,    tok::FLOATZERO, tok::FLOATONE,
    tok::FLOATCON,   tok::STRINGCON, tok::QSTRINGCON, tok::XLINENUM,
    tok::LINENUM};

std::array<lvalue_handler, 256> make_table() {
  std::array<lvalue_handler, 256> table{};
  for (int b = 0; b < 256; b++)
    table[b] = exec_byte(static_cast<byte>(b)) ? bad_syntax : bad_token;
  for (byte b : value_operands) table[b] = not_a_name;
  table[tok::XVAR] = fix_address;
  table[tok::STATICVAR] = do_staticvar;
  table[tok::INTVAR] = do_intvar;
  table[tok::FLOATVAR] = do_floatvar;
  table[tok::STRINGVAR] = do_stringvar;
  table[tok::ARRAYVAR] = do_arrayvar;
  table[tok::ARRAYREF] = do_elementvar;
  table[tok::ARRAYREF2] = do_elementvar;
  table[tok::INTINDVAR] = do_intindvar;
  table[tok::FLOATINDVAR] = do_floatindvar;
  table[tok::STATINDVAR] = do_statindvar;
  for (byte op : {'!', '$', '?', '|'}) table[op] = do_unaryind;
  return table;
}
}  // namespace

const std::array<lvalue_handler, 256> lvalue_table = make_table();

bool starts_lvalue(byte b) {
  lvalue_handler h = lvalue_table[b];
  return h != bad_syntax && h != bad_token && h != not_a_name;
}
