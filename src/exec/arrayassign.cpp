// Whole-array assignment and the assignable pseudo-variables.
//
// Whole arrays: "=" with a scalar (every element), a list of values
// (elements 0, 1, 2 ...), an array or an array temporary; the compound
// operators with a scalar or an array of the target's own type.  Every
// operation runs from element 0 in storage order, so an error part-way
// leaves the elements before it done and the rest as they were.
//
// Pseudo-variables: the statements that begin with a 0xFF function token,
// HIMEM= LOMEM= PAGE= TIME= TIME$= FILEPATH$= EXT#= PTR#= and the slice
// forms LEFT$(...)= MID$(...)= RIGHT$(...)=, through `pseudovars`.
#include "exec/arrayassign.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <type_traits>

#include "core/editor.h"
#include "core/errors.h"
#include "exec/evaluate.h"
#include "host/fileio.h"
#include "core/heap.h"
#include "core/lvalue.h"
#include "core/miscprocs.h"
#include "host/mos.h"
#include "exec/operands.h"
#include "core/references.h"
#include "core/stack.h"
#include "exec/statement.h"
#include "core/strings.h"
#include "core/tokens.h"
#include "core/variables.h"

namespace {
// The name shown for a whole-array target in errors 28 and 31, whose
// messages end in ")".
constexpr const char* ARRAYNAME = "(";

array_descriptor* dimensioned(array_descriptor* d) {
  if (d == nullptr) error(err::NODIMS, ARRAYNAME);
  return d;
}

array_descriptor* target_array(const lvalue_ref& t) {
  return dimensioned(*t.address.arrayaddr);
}


// A popped string and whether this statement owns (and must free) it.
struct string_value {
  string_descriptor text;
  bool temporary;
  void release() const {
    if (temporary) free_string(text.stringlen, text.stringaddr);
  }
};

// A temporary string or string-array temporary owns its texts, and the
// cut of the stack after an error would only drop the entries: a
// statement that takes one and then fails frees the texts itself.
void drop_string_temp(const array_descriptor& temp) {
  const string_descriptor* texts = elements_of<const string_descriptor>(&temp);
  for (int32 i = 0; i < temp.arrsize; i++)
    free_string(texts[i].stringlen, texts[i].stringaddr);
  free_stackmem();
}

void drop_top_value() {
  switch (get_topitem()) {
    case STACK_STRTEMP: {
      string_descriptor text = pop_string();
      free_string(text.stringlen, text.stringaddr);
      return;
    }
    case STACK_SATEMP: {
      array_descriptor temp;
      pop_arraytemp(temp);
      drop_string_temp(temp);
      return;
    }
    default:
      return;
  }
}

// Error `number` for the value on top of the stack, which is not wanted.
void refuse(int number) {
  drop_top_value();
  error(number);
}

string_value pop_string_value() {
  int32 kind = get_topitem();
  if (!is_string(kind)) refuse(err::TYPESTR);
  bool temporary = kind == STACK_STRTEMP;
  return {pop_string(), temporary};
}

// A text that may live in memory the stores are about to free (an element
// of the target array) goes to the string work buffer first.
// The end of the statement after a popped string value, which an error
// frees.
void end_after(const string_value& v) {
  if (isateol(basicvars.current)) return;
  v.release();
  error(err::SYNTAX);
}

const char* safe_text(const string_value& v) {
  if (v.temporary || v.text.stringlen == 0) return v.text.stringaddr;
  std::memcpy(basicvars.stringwork, v.text.stringaddr,
              static_cast<std::size_t>(v.text.stringlen));
  return basicvars.stringwork;
}

// ---------------------------------------------------------------------------
// Element stores
// ---------------------------------------------------------------------------
void replace_text(string_descriptor& element, const char* text, int32 length) {
  free_string(element.stringlen, element.stringaddr);
  char* copy = alloc_string(length);
  std::memcpy(copy, text, static_cast<std::size_t>(length));
  element = {length, copy};
}

// The element store of a numeric array from a value popped off the stack.
template <typename T>
T pop_element_value() {
  if constexpr (std::is_same_v<T, int32>)
    return pop_anyint();
  else
    return pop_anyfloat();
}

// Copies (converting) the elements of `from` into `to`, which match.
template <typename T, typename F>
void copy_numbers(const array_descriptor* to, const array_descriptor* from) {
  if (to->arraystart == from->arraystart) return;
  T* out = elements_of<T>(to);
  const F* in = elements_of<const F>(from);
  for (int32 i = 0; i < to->arrsize; i++) {
    if constexpr (std::is_same_v<T, int32> && !std::is_same_v<F, int32>)
      out[i] = TOINT(in[i]);
    else
      out[i] = static_cast<T>(in[i]);
  }
}

template <typename T>
void copy_numeric_array(const array_descriptor* to, const array_descriptor* from,
                        bool from_int) {
  if (!check_arrays(to, from)) error(err::TYPEARRAY);
  if (from_int)
    copy_numbers<T, int32>(to, from);
  else
    copy_numbers<T, double>(to, from);
}

// ---------------------------------------------------------------------------
// Whole-array "="
// ---------------------------------------------------------------------------
// A value list: the first value is on the stack; each "," brings the next.
template <typename Store>
void assign_list(const array_descriptor* d, bool strings, Store store) {
  int32 index = 0;
  for (;;) {
    if (index >= d->arrsize) {
      drop_top_value();
      error(err::BADINDEX, static_cast<int>(index), ARRAYNAME);
    }
    store(index++);
    if (*basicvars.current != ',') break;
    basicvars.current++;
    expression();
    int32 kind = get_topitem();
    if (strings ? !is_string(kind) : !is_number(kind))
      refuse(strings ? err::TYPESTR : err::TYPENUM);
  }
  check_ateol();
}

template <typename T>
void assign_numeric_array(const lvalue_ref& target, int wrong_value) {
  array_descriptor* d = target_array(target);
  T* out = elements_of<T>(d);
  switch (get_topitem()) {
    case STACK_INT:
    case STACK_FLOAT:
      if (*basicvars.current == ',') {
        assign_list(d, false, [out](int32 i) { out[i] = pop_element_value<T>(); });
      } else {
        check_ateol();
        std::fill_n(out, d->arrsize, pop_element_value<T>());
      }
      return;
    case STACK_INTARRAY:
    case STACK_FLOATARRAY: {
      check_ateol();
      bool from_int = get_topitem() == STACK_INTARRAY;
      copy_numeric_array<T>(d, dimensioned(pop_array()), from_int);
      return;
    }
    case STACK_IATEMP:
    case STACK_FATEMP: {
      bool from_int = get_topitem() == STACK_IATEMP;
      array_descriptor temp;
      pop_arraytemp(temp);
      check_ateol();
      copy_numeric_array<T>(d, &temp, from_int);
      free_stackmem();
      return;
    }
    default:
      refuse(wrong_value);
  }
}

// The string array's texts, handed over from a temporary.
void take_strings(const array_descriptor* d, const array_descriptor* temp) {
  string_descriptor* out = elements_of<string_descriptor>(d);
  const string_descriptor* in = elements_of<const string_descriptor>(temp);
  for (int32 i = 0; i < d->arrsize; i++) {
    free_string(out[i].stringlen, out[i].stringaddr);
    out[i] = in[i];
  }
}

void copy_strings(const array_descriptor* d, const array_descriptor* from) {
  if (d->arraystart == from->arraystart) return;
  string_descriptor* out = elements_of<string_descriptor>(d);
  const string_descriptor* in = elements_of<const string_descriptor>(from);
  for (int32 i = 0; i < d->arrsize; i++)
    replace_text(out[i], in[i].stringaddr, in[i].stringlen);
}

void fill_strings(const array_descriptor* d) {
  string_descriptor* out = elements_of<string_descriptor>(d);
  string_value v = pop_string_value();
  end_after(v);
  const char* text = safe_text(v);
  for (int32 i = 0; i < d->arrsize; i++) replace_text(out[i], text, v.text.stringlen);
  v.release();
}

void store_string_element(string_descriptor& element) {
  string_value v = pop_string_value();
  replace_text(element, safe_text(v), v.text.stringlen);
  v.release();
}
}  // namespace

void assign_intarray(const lvalue_ref& target) {
  assign_numeric_array<int32>(target, err::INTARRAY);
}

void assign_floatarray(const lvalue_ref& target) {
  assign_numeric_array<double>(target, err::FPARRAY);
}

void assign_strarray(const lvalue_ref& target) {
  array_descriptor* d = target_array(target);
  string_descriptor* out = elements_of<string_descriptor>(d);
  switch (get_topitem()) {
    case STACK_STRING:
    case STACK_STRTEMP:
      if (*basicvars.current == ',')
        assign_list(d, true, [out](int32 i) { store_string_element(out[i]); });
      else
        fill_strings(d);
      return;
    case STACK_STRARRAY: {
      check_ateol();
      array_descriptor* from = dimensioned(pop_array());
      if (!check_arrays(d, from)) error(err::TYPEARRAY);
      copy_strings(d, from);
      return;
    }
    case STACK_SATEMP: {
      array_descriptor temp;
      pop_arraytemp(temp);
      int problem = !isateol(basicvars.current)  ? err::SYNTAX
                    : !check_arrays(d, &temp) ? err::TYPEARRAY
                                              : 0;
      if (problem != 0) {
        drop_string_temp(temp);
        error(problem);
      }
      take_strings(d, &temp);
      free_stackmem();
      return;
    }
    default:
      refuse(err::STRARRAY);
  }
}

// ---------------------------------------------------------------------------
// Whole-array compound operators
// ---------------------------------------------------------------------------
namespace {
enum class compound { plus, minus, and_, or_, eor, mod, div };

int32 integer_rule(compound op, int32 l, int32 r) {
  switch (op) {
    case compound::plus:
      return static_cast<int32>(static_cast<uint32>(l) + static_cast<uint32>(r));
    case compound::minus:
      return static_cast<int32>(static_cast<uint32>(l) - static_cast<uint32>(r));
    case compound::and_:
      return l & r;
    case compound::or_:
      return l | r;
    case compound::eor:
      return l ^ r;
    case compound::mod:
    case compound::div:
      if (r == 0) error(err::DIVZERO);
      if (l == INT_MIN && r == -1) error(err::ARITHMETIC);
      return op == compound::mod ? l % r : l / r;
  }
  return l;
}

template <compound op>
int32 apply(int32 l, int32 r) {
  return integer_rule(op, l, r);
}

// Float elements: + and - in floating point, the rest on TOINT of both.
template <compound op>
double apply(double l, double r) {
  if constexpr (op == compound::plus)
    return l + r;
  else if constexpr (op == compound::minus)
    return l - r;
  else
    return integer_rule(op, TOINT(l), TOINT(r));
}

template <compound op, typename T>
void compound_array(const lvalue_ref& target, int32 own_kind) {
  array_descriptor* d = target_array(target);
  T* out = elements_of<T>(d);
  int32 kind = get_topitem();
  if (is_number(kind)) {
    T value = pop_element_value<T>();
    for (int32 i = 0; i < d->arrsize; i++) out[i] = apply<op>(out[i], value);
    return;
  }
  if (kind != own_kind) refuse(err::TYPENUM);
  const array_descriptor* from = dimensioned(pop_array());
  if (!check_arrays(d, from)) error(err::TYPEARRAY);
  const T* in = elements_of<const T>(from);
  for (int32 i = 0; i < d->arrsize; i++) out[i] = apply<op>(out[i], in[i]);
}

template <compound op>
void compound_intarray(const lvalue_ref& target) {
  compound_array<op, int32>(target, STACK_INTARRAY);
}

template <compound op>
void compound_floatarray(const lvalue_ref& target) {
  compound_array<op, double>(target, STACK_FLOATARRAY);
}

// Appends `length` bytes of `text` to the element.
void append_text(string_descriptor& element, const char* text, int32 length) {
  if (length == 0) return;
  int32 total = element.stringlen + length;
  if (total > MAXSTRING) error(err::STRINGLEN);
  char* grown = resize_string(element.stringaddr, element.stringlen, total);
  std::memcpy(grown + element.stringlen, text, static_cast<std::size_t>(length));
  element = {total, grown};
}
}  // namespace

void assiplus_intarray(const lvalue_ref& t) { compound_intarray<compound::plus>(t); }
void assiminus_intarray(const lvalue_ref& t) { compound_intarray<compound::minus>(t); }
void assiand_intarray(const lvalue_ref& t) { compound_intarray<compound::and_>(t); }
void assior_intarray(const lvalue_ref& t) { compound_intarray<compound::or_>(t); }
void assieor_intarray(const lvalue_ref& t) { compound_intarray<compound::eor>(t); }
void assimod_intarray(const lvalue_ref& t) { compound_intarray<compound::mod>(t); }
void assidiv_intarray(const lvalue_ref& t) { compound_intarray<compound::div>(t); }
void assiplus_floatarray(const lvalue_ref& t) { compound_floatarray<compound::plus>(t); }
void assiminus_floatarray(const lvalue_ref& t) { compound_floatarray<compound::minus>(t); }
void assiand_floatarray(const lvalue_ref& t) { compound_floatarray<compound::and_>(t); }
void assior_floatarray(const lvalue_ref& t) { compound_floatarray<compound::or_>(t); }
void assieor_floatarray(const lvalue_ref& t) { compound_floatarray<compound::eor>(t); }
void assimod_floatarray(const lvalue_ref& t) { compound_floatarray<compound::mod>(t); }
void assidiv_floatarray(const lvalue_ref& t) { compound_floatarray<compound::div>(t); }

// S$() += s grows every element by s; S$() += T$() appends element by
// element, each right element copied aside first (S$() += S$() doubles).
void assiplus_strarray(const lvalue_ref& target) {
  array_descriptor* d = target_array(target);
  string_descriptor* out = elements_of<string_descriptor>(d);
  int32 kind = get_topitem();
  if (is_string(kind)) {
    string_value v = pop_string_value();
    const char* text = safe_text(v);
    for (int32 i = 0; i < d->arrsize; i++) append_text(out[i], text, v.text.stringlen);
    v.release();
    return;
  }
  if (kind != STACK_STRARRAY) refuse(err::TYPESTR);
  const array_descriptor* from = dimensioned(pop_array());
  if (!check_arrays(d, from)) error(err::TYPEARRAY);
  const string_descriptor* in = elements_of<const string_descriptor>(from);
  for (int32 i = 0; i < d->arrsize; i++) {
    int32 length = in[i].stringlen;
    if (length == 0) continue;
    std::memcpy(basicvars.stringwork, in[i].stringaddr, static_cast<std::size_t>(length));
    append_text(out[i], basicvars.stringwork, length);
  }
}

// ---------------------------------------------------------------------------
// Pseudo-variables
// ---------------------------------------------------------------------------
namespace {
// Room that HIMEM keeps above the heap top (END), so that the BASIC stack
// always has its gap and a few entries' worth of space above its limit.
constexpr int64 STACKROOM = 1024;
// The bytes the empty program takes at PAGE.
constexpr int64 EMPTYPROGRAM = 12;

void expect(byte what, int number) {
  if (*basicvars.current != what) error(number);
  basicvars.current++;
}

// "=", an integer value, the end of the statement.
int32 integer_value() {
  expect('=', err::EQMISS);
  int32 n = eval_integer();
  check_ateol();
  return n;
}

// "=", a string value, the end of the statement.
string_value string_value_at_end() {
  expect('=', err::EQMISS);
  expression();
  string_value v = pop_string_value();
  end_after(v);
  return v;
}

int64 offset_of(const byte* p) { return p - basicvars.workspace; }

// A memory limit from its BASIC value: rounded up to a word, in 32 bits.
int64 limit_offset(int32 n) {
  return (static_cast<uint32>(n) + 3u) & ~uint32{3};
}

// HIMEM and LOMEM move only when the new limit is in range (else the
// warning, and the statement ends) and nothing but the expression
// machinery lies on the stack (else error `busy`).
bool may_move(bool in_range, int warning, int busy) {
  if (!in_range) {
    error(warning);
    return false;
  }
  if (!safestack()) error(busy);
  return true;
}

void assign_himem() {
  basicvars.current++;
  int64 wanted = limit_offset(integer_value());
  if (wanted == offset_of(basicvars.himem)) return;
  bool in_range = wanted >= offset_of(basicvars.vartop) + STACKROOM &&
                  wanted <= basicvars.worksize;
  if (!may_move(in_range, err::BADHIMEM, err::HIMEMFIXED)) return;
  basicvars.himem = basicvars.workspace + wanted;
  init_stack();
  init_expressions();
  // A handler recorded its level on the old stack, where nothing but the
  // expression machinery lay: ON ERROR at the stack's base, ON ERROR LOCAL
  // above that machinery.  It takes the same level on the new stack.
  error_handler_state& handler = basicvars.error_handler;
  if (handler.current != nullptr)
    handler.stacktop = handler.islocal ? basicvars.stacktop : basicvars.safestack;
}

// Every variable, string and heap block goes, so nothing on the stack may
// refer to them: no PROC or FN, and no loop, GOSUB, LOCAL or saved value
// either.  The heap may not start inside the program's end line at TOP,
// and must leave the stack its room below HIMEM.
void assign_lomem() {
  basicvars.current++;
  int64 wanted = limit_offset(integer_value());
  bool in_range = wanted >= offset_of(basicvars.top) + ENDLINESIZE &&
                  wanted + STACKROOM <= offset_of(basicvars.himem);
  if (!may_move(in_range, err::BADLOMEM, err::NOTINPROC)) return;
  basicvars.lomem = basicvars.workspace + wanted;
  clear_varlists();
  clear_strings();
  clear_heap();
  clear_varptrs();
}

bool in_immediate_line(const byte* p) {
  return p >= thisline && p < thisline + sizeof thisline;
}

// The program is cleared as by NEW.  The new program, with the heap's
// least room above it, must fit below HIMEM, where the stack lies.  The
// stack starts afresh; a running program is gone, so its run ends here,
// while the rest of an immediate line goes on.
void assign_page() {
  basicvars.current++;
  int32 n = integer_value();
  if (n < 0 || n + EMPTYPROGRAM > basicvars.worksize ||
      n + EMPTYPROGRAM + STACKROOM > offset_of(basicvars.himem)) {
    error(err::BADPAGE);
    return;
  }
  basicvars.page = basicvars.workspace + n;
  clear_program();
  init_expressions();
  if (!in_immediate_line(basicvars.current)) end_run();
}

void assign_time() {
  basicvars.current++;
  mos_wrtime(integer_value());
}

void assign_timedol() {
  basicvars.current++;
  string_value v = string_value_at_end();
  mos_wrrtc(tocstring(v.text.stringaddr, v.text.stringlen));
  v.release();
}

// The search path lives outside the workspace.
void assign_filepath() {
  basicvars.current++;
  string_value v = string_value_at_end();
  std::free(basicvars.loadpath);
  basicvars.loadpath = nullptr;
  int32 length = v.text.stringlen;
  if (length > 0) {
    auto* path = static_cast<char*>(std::malloc(static_cast<std::size_t>(length) + 1));
    if (path == nullptr) {
      v.release();
      error(err::NOROOM);
    }
    std::memcpy(path, v.text.stringaddr, static_cast<std::size_t>(length));
    path[length] = 0;
    basicvars.loadpath = path;
  }
  v.release();
}

// "#handle = value".
struct channel_value {
  int32 handle;
  int32 value;
};

channel_value read_channel_value() {
  basicvars.current++;
  expect('#', err::HASHMISS);
  int32 handle = eval_intfactor();
  return {handle, integer_value()};
}

void assign_ext() { fileio_setext(read_channel_value().handle); }

void assign_ptr() {
  channel_value c = read_channel_value();
  fileio_setptr(c.handle, c.value);
}

// ---------------------------------------------------------------------------
// String slices
// ---------------------------------------------------------------------------
// The text a slice statement changes in place: a string variable or
// element, or the carriage-return-terminated text at a $ address.  It is
// found only after the value has been evaluated, since that evaluation may
// have given the variable a new text.
struct slice_text {
  char* text;
  int32 length;
  bool indirect;
  basic_address address;
};

lvalue_ref read_slice_target() {
  basicvars.current++;
  lvalue_ref t;
  get_lvalue(t);
  if (t.typeinfo != lvtype::STRING && t.typeinfo != lvtype::DOLSTRIND)
    error(err::TYPESTR);
  return t;
}

slice_text text_of(const lvalue_ref& t) {
  if (t.typeinfo == lvtype::STRING)
    return {t.address.straddr->stringaddr, t.address.straddr->stringlen, false, 0};
  basic_address a = t.address.offset;
  int32 length = get_stringlen(a);
  return {reinterpret_cast<char*>(basicaddr(a)), length, true, a};
}

// An optional ", count" before the ")"; `missing` when there is none.
int32 read_count(int32 missing) {
  if (*basicvars.current != ',') return missing;
  basicvars.current++;
  return eval_integer();
}

// ") = value" and the end of the statement.
string_value slice_value() {
  expect(')', err::RPMISS);
  return string_value_at_end();
}

// Characters `first` (from 0) to first + k - 1 of the target become the
// first k of the value.
void replace(const lvalue_ref& target, int32 first, int32 k, const string_value& v) {
  slice_text t = text_of(target);
  if (t.indirect) check_write(t.address + static_cast<uint32>(first), static_cast<uint32>(k));
  std::memmove(t.text + first, v.text.stringaddr, static_cast<std::size_t>(k));
}

// LEFT$ and MID$ counts: missing or negative is "all", 0 counts as 1.
int32 leading_count() {
  int32 n = read_count(MAXSTRING);
  if (n < 0) return MAXSTRING;
  return n == 0 ? 1 : n;
}

void assign_left() {
  lvalue_ref target = read_slice_target();
  int32 n = leading_count();
  string_value v = slice_value();
  int32 k = std::min({v.text.stringlen, n, text_of(target).length});
  if (k > 0) replace(target, 0, k, v);
  v.release();
}

void assign_mid() {
  lvalue_ref target = read_slice_target();
  expect(',', err::COMISS);
  int32 m = std::max(eval_integer(), 1);
  int32 n = leading_count();
  string_value v = slice_value();
  int32 length = text_of(target).length;
  if (m <= length) {
    int32 k = std::min({v.text.stringlen, n, length - m + 1});
    if (k > 0) replace(target, m - 1, k, v);
  }
  v.release();
}

void assign_right() {
  lvalue_ref target = read_slice_target();
  int32 n = std::max(read_count(MAXSTRING), 0);
  string_value v = slice_value();
  int32 length = text_of(target).length;
  int32 k = std::min(v.text.stringlen, n);
  if (n > 0 && k > 0 && k <= length) replace(target, length - k, k, v);
  v.release();
}

using pseudo_handler = void (*)();
constexpr int PSEUDOVARS = 12;
const std::array<pseudo_handler, PSEUDOVARS> pseudovars = {
    nullptr,        assign_himem, assign_ext,   assign_filepath,
    assign_left,    assign_lomem, assign_mid,   assign_page,
    assign_ptr,     assign_right, assign_time,  assign_timedol};
}  // namespace

void assign_pseudovar() {
  byte b = *++basicvars.current;
  if (b >= 1 && b < PSEUDOVARS) return pseudovars[b]();
  if (b <= tok::HIGHESTFN) error(err::SYNTAX);
  BROKEN_AT("assign");
}
