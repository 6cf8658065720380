// Operands: `factor_table` and its handlers, the first-use resolution of
// variable and array names, array element indexing, and the helpers that
// build array temporaries and compare array shapes.
//
// A name is looked up only the first time its reference runs: `do_xvar`
// rewrites the token into a resolved form carrying the offset of the value
// (or of the array's record), so later runs are one byte, one offset and
// one push.  Constants and string variables are pushed without copying.
#include "exec/operands.h"

#include <cstring>

#include "core/errors.h"
#include "exec/fncall.h"
#include "exec/functions.h"
#include "exec/numfuncs.h"
#include "core/references.h"
#include "exec/statement.h"
#include "core/strings.h"
#include "core/tokens.h"
#include "core/variables.h"

namespace {

// The resolved token's target, as the type it was stored for.
template <typename T>
inline T* target(const byte* token) {
  return reinterpret_cast<T*>(get_address(token));
}

// The name of an array record as its messages show it ("a(" for "a()").
const char* array_name(const variable_record* vp) { return vp->varname; }

// ---------------------------------------------------------------------------
// Indirection
// ---------------------------------------------------------------------------
inline void push_byte_at(basic_address address) { push_int(get_byte(address)); }

// At "?" or "!" after a base value: steps over it, adds one operand to the
// base and pushes the byte or word there.
void read_offset(int32 base) {
  byte op = *cur()++;
  eval_operand();
  auto address = static_cast<basic_address>(base) +
                 static_cast<basic_address>(pop_anyint());
  if (op == '?')
    push_byte_at(address);
  else
    push_int(get_integer(address));
}

inline bool is_offset_op(byte b) { return b == '?' || b == '!'; }

// The address operand of a unary indirection.
basic_address unary_address() {
  cur()++;
  int32 value;
  if (address_in_hand(basicvars.current, value)) return static_cast<basic_address>(value);
  eval_operand();
  return static_cast<basic_address>(pop_anyint());
}

// ---------------------------------------------------------------------------
// Arrays
// ---------------------------------------------------------------------------
// Log2 of the element size for an element type, array flag or not.
int32 element_shift(int32 type) {
  switch (type & ~vartype::ARRAY) {
    case vartype::INTEGER:
      return 2;
    case vartype::FLOAT:
      return 3;
    case vartype::STRING:
      return 4;
    default:
      eval_badcall();
  }
}

const array_descriptor* dimensions_of(const variable_record* vp) {
  const array_descriptor* d = vp->varentry.arrayvalue;
  if (d == nullptr) raise_error(err::NODIMS, array_name(vp));
  return d;
}

int32 read_index(const variable_record* vp, const array_descriptor* d,
                 int32 dim) {
  int32 index = eval_integer();
  if (index < 0 || index >= d->dimsize[dim])
    raise_error(err::BADINDEX, static_cast<int>(index), array_name(vp));
  return index;
}

// An array element in an expression: its value, or the byte or word it
// addresses when "?" or "!" follows.
void read_element(const variable_record* vp) {
  void* element = get_element(vp);
  bool offset = is_offset_op(*cur());
  int32 base;
  switch (vp->varentrytype) {
    case vartype::INTARRAY:
      base = *static_cast<int32*>(element);
      if (!offset) return push_int(base);
      break;
    case vartype::FLOATARRAY: {
      double value = *static_cast<double*>(element);
      if (!offset) return push_float(value);
      base = TOINT(value);
      break;
    }
    default:
      if (offset) raise_error(err::TYPENUM);
      return push_string(*static_cast<string_descriptor*>(element));
  }
  read_offset(base);
}

void read_wholearray(const variable_record* vp) {
  push_array(const_cast<array_descriptor*>(dimensions_of(vp)),
             vp->varentrytype);
  cur() += RESOLVEDSIZE + 1;  // the token and the ")" after the name
}

// ---------------------------------------------------------------------------
// First use of a name
// ---------------------------------------------------------------------------
// Out of line, as is resolve_offsetbase: a plain variable's first use
// then makes no call and saves no registers.
[[gnu::noinline]] void resolve_array(byte* token, variable_record* vp) {
  dimensions_of(vp);
  if (token[RESOLVEDSIZE] == ')') {
    set_heap_token(token, tok::ARRAYVAR, vp);
    read_wholearray(vp);
  } else {
    set_heap_token(token, tok::ARRAYREF, vp);
    cur() += RESOLVEDSIZE;
    read_element(vp);
  }
}

[[gnu::noinline]] void resolve_offsetbase(byte* token, variable_record* vp) {
  variable_value& v = vp->varentry;
  int32 base;
  switch (vp->varentrytype) {
    case vartype::INTEGER:
      set_heap_token(token, tok::INTINDVAR, &v.intvalue);
      base = v.intvalue;
      break;
    case vartype::FLOAT:
      set_heap_token(token, tok::FLOATINDVAR, &v.floatvalue);
      base = TOINT(v.floatvalue);
      break;
    default:
      raise_error(err::VARNUM);
  }
  cur() += RESOLVEDSIZE;
  read_offset(base);
}

[[gnu::always_inline]] inline void resolve_variable(byte* token, variable_record* vp) {
  variable_value& v = vp->varentry;
  switch (vp->varentrytype) {
    case vartype::INTEGER:
      set_heap_token(token, tok::INTVAR, &v.intvalue);
      push_int(v.intvalue);
      break;
    case vartype::FLOAT:
      set_heap_token(token, tok::FLOATVAR, &v.floatvalue);
      push_float(v.floatvalue);
      break;
    case vartype::STRING:
      set_heap_token(token, tok::STRINGVAR, &v.stringvalue);
      push_string(v.stringvalue);
      break;
    default:
      eval_badcall();
  }
  cur() += RESOLVEDSIZE;
}
// do_xvar once the variable is known.
[[gnu::always_inline]] inline void read_found(byte* token, variable_record* vp) {
  if (vp->varentrytype & vartype::ARRAY)
    resolve_array(token, vp);
  else if (is_offset_op(token[RESOLVEDSIZE]))
    resolve_offsetbase(token, vp);
  else
    resolve_variable(token, vp);
}

// A first use that the plain search has not found: the search with the
// libraries, or for a name that ends with "[", and the error where there
// is no such variable.  Reached by a jump, so that the usual path makes no
// call and saves no registers.
[[gnu::noinline]] void read_unfound(byte* token, byte* name, int32 length, int32 hash,
                                    bool plain) {
  variable_record* vp = plain ? nullptr : find_hashed(name, length, hash);
  if (vp == nullptr) {
    byte last = name[length - 1];
    const char* shown = tocstring(reinterpret_cast<char*>(name), length);
    raise_error(last == '(' || last == '[' ? err::ARRAYMISS : err::VARMISS, shown);
  }
  read_found(token, vp);
}
}  // namespace

void do_xvar() {
  byte* token = cur();
  byte* name = get_srcaddr(token);
  name_measure m = measure_name(name);
  variable_record* vp = m.plain ? search_named(name, m) : nullptr;
  if (vp == nullptr) return read_unfound(token, name, m.length, m.hash, m.plain);
  read_found(token, vp);
}

// ---------------------------------------------------------------------------
// Resolved variables
// ---------------------------------------------------------------------------
void do_staticvar() {
  push_int(staticvar_value(cur()));
  cur() += STATICSIZE;
}

void do_intvar() {
  push_int(intvar_value(cur()));
  cur() += RESOLVEDSIZE;
}

void do_floatvar() {
  push_float(floatvar_value(cur()));
  cur() += RESOLVEDSIZE;
}

void do_stringvar() {
  push_string(*target<string_descriptor>(cur()));
  cur() += RESOLVEDSIZE;
}

void do_arrayvar() { read_wholearray(target<variable_record>(cur())); }

void do_arrayref() {
  auto* vp = target<variable_record>(cur());
  cur() += RESOLVEDSIZE;
  read_element(vp);
}

// The variable is read before the offset operand is evaluated.
void do_indrefvar() {
  byte* token = cur();
  int32 base = *token == tok::INTINDVAR ? *target<int32>(token)
                                        : TOINT(*target<double>(token));
  cur() += RESOLVEDSIZE;
  read_offset(base);
}

void do_statindvar() {
  int32 base = staticvar_value(cur());
  cur() += STATICSIZE;
  read_offset(base);
}

// ---------------------------------------------------------------------------
// Constants
// ---------------------------------------------------------------------------
void do_intzero() {
  push_int(0);
  cur()++;
}

void do_intone() {
  push_int(1);
  cur()++;
}

void do_smallconst() {
  push_int(smallint_value(cur()));
  cur() += SMALLINTSIZE;
}

void do_intconst() {
  push_int(intcon_value(cur()));
  cur() += RESOLVEDSIZE;
}

void do_floatzero() {
  push_float(0.0);
  cur()++;
}

void do_floatone() {
  push_float(1.0);
  cur()++;
}

void do_floatconst() {
  push_float(get_fpvalue(cur()));
  cur() += FLOATCONSIZE;
}

// The entry points at the text in the line's source part: no copy.
void do_stringcon() {
  byte* token = cur();
  push_string({constant_length(token),
               reinterpret_cast<char*>(get_srcaddr(token))});
  cur() += RESOLVEDSIZE;
}

// Each doubled quote of the source text is one quote of the value.
void do_qstringcon() {
  byte* token = cur();
  int32 length = constant_length(token);
  const char* text = reinterpret_cast<const char*>(get_srcaddr(token));
  char* value = alloc_string(length);
  for (int32 n = 0; n < length; n++) {
    value[n] = *text;
    text += *text == '"' ? 2 : 1;
  }
  push_strtemp(length, value);
  cur() += RESOLVEDSIZE;
}

// ---------------------------------------------------------------------------
// Unary indirection
// ---------------------------------------------------------------------------
void do_getbyte() { push_byte_at(unary_address()); }

void do_getword() { push_int(get_integer(unary_address())); }

void do_getfloat() { push_float(get_float(unary_address())); }

// The text becomes a temporary copy, read aside before its block is taken:
// a location may lie in string memory, free or not, which taking a block
// (for the copy, or for a result the text goes into) may hand out or
// change, so that text used where it lies could be overwritten by the
// result it is copied into.
void do_getstring() {
  basic_address address = unary_address();
  int32 length = get_stringlen(address);
  check_read(address, static_cast<uint32>(length));
  read_bytes(address, basicvars.stringwork, static_cast<uint32>(length));
  char* copy = alloc_string(length);
  std::memcpy(copy, basicvars.stringwork, static_cast<size_t>(length));
  push_strtemp(length, copy);
}

// ---------------------------------------------------------------------------
// Brackets and signs
// ---------------------------------------------------------------------------
void do_brackets() {
  cur()++;
  expression();
  if (*cur() != ')') raise_error(err::RPMISS);
  cur()++;
}

void do_unaryplus() {
  cur()++;
  eval_operand();
  int32 kind = get_topitem();
  if (kind != STACK_INT && kind != STACK_FLOAT) raise_error(err::TYPENUM);
}

// The operand is negated in place; the most negative integer stays as it
// is, as 32-bit two's complement gives.
void do_unaryminus() {
  cur()++;
  eval_operand();
  switch (get_topitem()) {
    case STACK_INT: {
      int32& value = stack_top_as<stack_int>()->intvalue;
      value = static_cast<int32>(0u - static_cast<uint32>(value));
      break;
    }
    case STACK_FLOAT:
      stack_top_as<stack_float>()->floatvalue =
          -stack_top_as<stack_float>()->floatvalue;
      break;
    default:
      raise_error(err::TYPENUM);
  }
}

// ---------------------------------------------------------------------------
// The table
// ---------------------------------------------------------------------------
namespace {
// The keywords that are also functions, entered on their keyword.
constexpr struct {
  byte token;
  factor_handler function;
} keyword_functions[] = {
    {tok::MOD, fn_mod},       {tok::BEATS, fn_beats}, {tok::COLOUR, fn_colour},
    {tok::DIM, fn_dim},       {tok::END, fn_end},     {tok::FALSE, fn_false},
    {tok::MODE, fn_mode},     {tok::NOT, fn_not},     {tok::QUIT, fn_quit},
    {tok::TINT, fn_tint},     {tok::TO, fn_top},      {tok::TRACE, fn_trace},
    {tok::TRUE, fn_true},     {tok::VDU, fn_vdu},     {tok::WIDTH, fn_width}};
}  // namespace

const std::array<factor_handler, 256> factor_table = [] {
  std::array<factor_handler, 256> t{};
  for (int b = 0; b < 256; b++)
    t[b] = exec_byte(static_cast<byte>(b)) ? static_cast<factor_handler>(bad_syntax)
                                           : static_cast<factor_handler>(bad_token);
  t[tok::XVAR] = do_xvar;
  t[tok::STATICVAR] = do_staticvar;
  t[tok::INTVAR] = do_intvar;
  t[tok::FLOATVAR] = do_floatvar;
  t[tok::STRINGVAR] = do_stringvar;
  t[tok::ARRAYVAR] = do_arrayvar;
  t[tok::ARRAYREF] = t[tok::ARRAYREF2] = do_arrayref;
  t[tok::INTINDVAR] = t[tok::FLOATINDVAR] = do_indrefvar;
  t[tok::STATINDVAR] = do_statindvar;
  t[tok::XFNPROCALL] = do_xfunction;
  t[tok::FNPROCALL] = do_function;
  t[tok::INTZERO] = do_intzero;
  t[tok::INTONE] = do_intone;
  t[tok::SMALLINT] = do_smallconst;
  t[tok::INTCON] = do_intconst;
  t[tok::FLOATZERO] = do_floatzero;
  t[tok::FLOATONE] = do_floatone;
  t[tok::FLOATCON] = do_floatconst;
  t[tok::STRINGCON] = do_stringcon;
  t[tok::QSTRINGCON] = do_qstringcon;
  t['!'] = do_getword;
  t['?'] = do_getbyte;
  t['|'] = do_getfloat;
  t['$'] = do_getstring;
  t['('] = do_brackets;
  t['+'] = do_unaryplus;
  t['-'] = do_unaryminus;
  for (const auto& k : keyword_functions) t[k.token] = k.function;
  t[tok::FUNCTION] = exec_function;
  return t;
}();

// ---------------------------------------------------------------------------
// Services
// ---------------------------------------------------------------------------
namespace {
// The position of the element whose first index is `first`, from the
// indexes after it; the position is left at the ")" or what stands there.
// Out of line, so that a vector's element takes no register saves.
[[gnu::noinline]] int32 later_indexes(const variable_record* vp, const array_descriptor* d,
                                      int32 first) {
  int32 position = first;
  for (int32 dim = 1; dim < d->dimcount; dim++) {
    if (*cur() != ',')
      raise_error(*cur() == ')' ? err::INDEXCO : err::RPMISS, array_name(vp));
    cur()++;
    position = position * d->dimsize[dim] + read_index(vp, d, dim);
  }
  return position;
}
}  // namespace

// Row-major: after each index but the last, a "," and the next dimension.
void* get_element(const variable_record* vp) {
  const array_descriptor* d = dimensions_of(vp);
  int32 position = read_index(vp, d, 0);
  if (d->dimcount > 1) position = later_indexes(vp, d, position);
  if (*cur() != ')') {
    if (*cur() == ',' && d->dimcount > 1)
      raise_error(err::INDEXCO, array_name(vp));
    raise_error(err::RPMISS);
  }
  cur()++;
  return static_cast<byte*>(d->arraystart) +
         (static_cast<std::size_t>(position) << element_shift(vp->varentrytype));
}

void* make_array(int32 type, const array_descriptor* shape) {
  int64 size = int64{shape->arrsize} << element_shift(type);
  byte* elements = size > 0x7FFFFFFF ? nullptr
                                   : alloc_stackmem(static_cast<int32>(size));
  if (elements == nullptr) raise_error(err::NOROOM);
  // A string temporary owns its texts, and an error may discard it before
  // the caller has filled every element: start each one empty, so that
  // the discard frees exactly what was made.
  if (type == vartype::STRING) {
    auto* texts = reinterpret_cast<string_descriptor*>(elements);
    for (int32 n = 0; n < shape->arrsize; n++) texts[n] = {0, emptystring};
  }
  array_descriptor temp = *shape;
  temp.arraystart = elements;
  push_arraytemp(&temp, type);
  return elements;
}

bool check_arrays(const array_descriptor* a, const array_descriptor* b) {
  if (a->dimcount != b->dimcount) return false;
  for (int32 n = 0; n < a->dimcount; n++)
    if (a->dimsize[n] != b->dimsize[n]) return false;
  return true;
}

// Vectors and two-dimensional arrays only; the inner sizes must agree.
void check_arraytype(array_descriptor* result, const array_descriptor* left,
                     const array_descriptor* right) {
  if (left->dimcount > 2 || right->dimcount > 2) raise_error(err::MATARRAY);
  const int32* l = left->dimsize;
  const int32* r = right->dimsize;
  int32 inner = left->dimcount == 1 ? l[0] : l[1];
  if (inner != r[0]) raise_error(err::MATARRAY);
  if (left->dimcount == 1 && right->dimcount == 1) {
    result->dimcount = 1;
    result->dimsize[0] = 1;
  } else if (left->dimcount == 1) {
    result->dimcount = 1;
    result->dimsize[0] = r[1];
  } else if (right->dimcount == 1) {
    result->dimcount = 1;
    result->dimsize[0] = l[0];
  } else {
    result->dimcount = 2;
    result->dimsize[0] = l[0];
    result->dimsize[1] = r[1];
  }
  // The outer sizes come from different arrays, so their product can pass
  // any array that fits; it is counted in 64 bits and refused as memory
  // that make_array could never find.
  int64 count = int64{result->dimsize[0]} *
                (result->dimcount == 2 ? result->dimsize[1] : 1);
  if (count > 0x7FFFFFFF) raise_error(err::NOROOM);
  result->arrsize = static_cast<int32>(count);
}
