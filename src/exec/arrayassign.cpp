// Whole-array assignment: "=" with a scalar (every element), a list of
// values (elements 0, 1, 2 ...), an array or an array temporary; the
// compound operators with a scalar or an array of the target's own type.
// Every operation runs from element 0 in storage order, so an error
// part-way leaves the elements before it done and the rest as they were.
//
// A value the statement cannot use stays on the BASIC stack when the error
// is raised: the stack's discard then frees a temporary's texts.  A string
// that has been popped is held by an owned_string.
#include "exec/arrayassign.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <type_traits>

#include "core/errors.h"
#include "core/miscprocs.h"
#include "exec/evaluate.h"
#include "exec/operands.h"
#include "core/stack.h"
#include "exec/statement.h"
#include "core/strings.h"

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

// A text that may live in memory the stores are about to free (an element
// of the target array) goes to the string work buffer first.
const char* safe_text(const owned_string& v) {
  if (v.owned() || v.length() == 0) return v.data();
  std::memcpy(basicvars.stringwork, v.data(), static_cast<std::size_t>(v.length()));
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
    if (index >= d->arrsize) error(err::BADINDEX, static_cast<int>(index), ARRAYNAME);
    store(index++);
    if (*basicvars.current != ',') break;
    basicvars.current++;
    expression();
    int32 kind = get_topitem();
    if (strings ? !is_string(kind) : !is_number(kind))
      error(strings ? err::TYPESTR : err::TYPENUM);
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
      error(wrong_value);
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
  check_ateol();
  owned_string v = pop_anystring();
  const char* text = safe_text(v);
  for (int32 i = 0; i < d->arrsize; i++) replace_text(out[i], text, v.length());
}

void store_string_element(string_descriptor& element) {
  owned_string v = pop_anystring();
  replace_text(element, safe_text(v), v.length());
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
      check_ateol();
      if (!check_arrays(d, &stack_top_as<stack_arraytemp>()->descriptor))
        error(err::TYPEARRAY);
      array_descriptor temp;
      pop_arraytemp(temp);
      take_strings(d, &temp);
      free_stackmem();
      return;
    }
    default:
      error(err::STRARRAY);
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
  if (kind != own_kind) error(err::TYPENUM);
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
    owned_string v = pop_owned();
    const char* text = safe_text(v);
    for (int32 i = 0; i < d->arrsize; i++) append_text(out[i], text, v.length());
    return;
  }
  if (kind != STACK_STRARRAY) error(err::TYPESTR);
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
