// String operators: concatenation with + (strings and, element by
// element, string arrays) and the six comparisons.
//
// A string entry of kind 4 only refers to its text (a variable, a constant
// in the program, $ memory) and is never changed or freed here; a kind-5
// temporary is owned by its entry and is either freed or passed on as the
// result.  Concatenation onto a temporary grows it in place, so a chain
// such as A$+B$+C$ copies each part about once.  Strings may hold any byte,
// zero included; comparisons are by unsigned bytes, then by length.
#include "exec/strops.h"

#include <cstring>
#include <functional>

#include "exec/evaluate.h"
#include "exec/operands.h"
#include "core/stack.h"
#include "core/strings.h"

namespace {
constexpr int32 STRINGSIZE = stack_size(sizeof(stack_string));
constexpr int32 ARRAYSIZE = stack_size(sizeof(stack_array));

inline stack_string* string_at(byte* entry) {
  return reinterpret_cast<stack_string*>(entry);
}
inline int32 kind_at(const byte* entry) {
  return reinterpret_cast<const stack_entry*>(entry)->itemtype;
}

inline void copy_bytes(char* to, const char* from, int32 length) {
  if (length > 0) std::memcpy(to, from, static_cast<std::size_t>(length));
}

// Frees the string of a popped entry that owned it.
inline void release(int32 kind, const string_descriptor& s) {
  if (kind == STACK_STRTEMP) free_string(s.stringlen, s.stringaddr);
}

inline void check_length(int64 length) {
  if (length > MAXSTRING) raise_error(err::STRINGLEN);
}

// Pops the right operand (a temporary's text goes with `right`) and
// reports the left one, which is of the wrong type.
[[noreturn]] void bad_left(int32 right_size) {
  owned_string right;
  if (right_size == STRINGSIZE)
    right = pop_owned();
  else
    basicvars.stacktop += right_size;
  want_string();
}

// ---------------------------------------------------------------------------
// String arrays on the stack
// ---------------------------------------------------------------------------
// The span of an array temporary: its entry and the element block beneath.
int32 arraytemp_span(const byte* entry) {
  int32 head = entry_span(entry);
  return head + entry_span(entry + head);
}

// The size of the array value at `entry`, reference or temporary.
int32 array_span(const byte* entry) {
  return kind_at(entry) == STACK_SATEMP ? arraytemp_span(entry) : ARRAYSIZE;
}

array_descriptor* array_at(byte* entry) {
  if (kind_at(entry) == STACK_SATEMP)
    return &reinterpret_cast<stack_arraytemp*>(entry)->descriptor;
  return reinterpret_cast<stack_array*>(entry)->descriptor;
}

// Moves the array temporary on top (entry and elements) down by `gap`
// bytes, over the entry beneath it, which the caller has finished with.
void sink_arraytemp(int32 gap) {
  byte* top = basicvars.stacktop;
  int32 span = arraytemp_span(top);
  std::memmove(top + gap, top, static_cast<std::size_t>(span));
  basicvars.stacktop += gap;
  auto* d = &stack_top_as<stack_arraytemp>()->descriptor;
  d->arraystart = static_cast<byte*>(d->arraystart) + gap;
}

// Removes the string array on top, freeing a temporary's strings.
void drop_array() {
  if (get_topitem() != STACK_SATEMP) {
    basicvars.stacktop += ARRAYSIZE;
    return;
  }
  discard(STACK_SATEMP);  // the temporary's texts
  free_stackmem();        // then its element block
}

// Element n of the result is fore(n) followed by aft(n); `in_place` says
// which of the two owned strings (if any) may be grown into the result.
enum class reuse { none, fore, aft };

template <typename Fore, typename Aft>
string_descriptor joined(Fore fore, Aft aft, reuse in_place) {
  string_descriptor f = fore, a = aft;
  int32 n = f.stringlen + a.stringlen;
  char* text;
  if (in_place == reuse::fore) {
    text = resize_string(f.stringaddr, f.stringlen, n);
    copy_bytes(text + f.stringlen, a.stringaddr, a.stringlen);
  } else if (in_place == reuse::aft) {
    text = resize_string(a.stringaddr, a.stringlen, n);
    std::memmove(text + f.stringlen, text, static_cast<std::size_t>(a.stringlen));
    copy_bytes(text, f.stringaddr, f.stringlen);
  } else {
    text = alloc_string(n);
    copy_bytes(text, f.stringaddr, f.stringlen);
    copy_bytes(text + f.stringlen, a.stringaddr, a.stringlen);
  }
  return {n, text};
}

// Error 60 before anything is changed when an element would be too long.
template <typename Len>
void check_elements(int32 count, Len length) {
  for (int32 n = 0; n < count; n++) check_length(length(n));
}

// ---------------------------------------------------------------------------
// String + string, string array + string
// ---------------------------------------------------------------------------
void join_strings(stack_string* l, const stack_string* r) {
  string_descriptor& ls = l->descriptor;
  const string_descriptor& rs = r->descriptor;
  check_length(int64{ls.stringlen} + rs.stringlen);
  bool owned = l->itemtype == STACK_STRTEMP;
  ls = joined(ls, rs, owned ? reuse::fore : reuse::none);
  l->itemtype = STACK_STRTEMP;
}

// Each element of the array at `left` followed by the string on top, which
// is popped once the lengths are known to fit.
void array_then_string(byte* left) {
  stack_string r = *stack_top_as<stack_string>();
  const string_descriptor& s = r.descriptor;
  array_descriptor* d = array_at(left);
  string_descriptor* e = elements_of<string_descriptor>(d);
  check_elements(d->arrsize, [&](int32 n) { return int64{e[n].stringlen} + s.stringlen; });
  if (kind_at(left) == STACK_SATEMP) {
    for (int32 n = 0; n < d->arrsize; n++) e[n] = joined(e[n], s, reuse::fore);
    basicvars.stacktop = left;
  } else {
    basicvars.stacktop = left + ARRAYSIZE;  // both operands
    auto* out = static_cast<string_descriptor*>(make_array(vartype::STRING, d));
    for (int32 n = 0; n < d->arrsize; n++) out[n] = joined(e[n], s, reuse::none);
  }
  release(r.itemtype, s);
}
}  // namespace

// An empty right operand leaves the left one as the result, uncopied.
void eval_svplus() {
  byte* left = basicvars.stacktop + STRINGSIZE;
  int32 lkind = kind_at(left);
  stack_string r = *stack_top_as<stack_string>();
  bool empty = r.descriptor.stringlen == 0;
  if (is_string(lkind)) {
    if (!empty) join_strings(string_at(left), &r);
  } else if (lkind == STACK_STRARRAY || lkind == STACK_SATEMP) {
    if (!empty) return array_then_string(left);
  } else {
    bad_left(STRINGSIZE);
  }
  basicvars.stacktop = left;
  release(r.itemtype, r.descriptor);
}

// ---------------------------------------------------------------------------
// string + string array, string array + string array
// ---------------------------------------------------------------------------
namespace {
// The string `s` (the entry at `left`, beneath the array) before each
// element of the array on top.
void string_then_array(byte* left) {
  stack_string l = *string_at(left);
  const string_descriptor& s = l.descriptor;
  byte* right = basicvars.stacktop;
  array_descriptor* d = array_at(right);
  string_descriptor* e = elements_of<string_descriptor>(d);
  check_elements(d->arrsize, [&](int32 n) { return int64{s.stringlen} + e[n].stringlen; });
  if (kind_at(right) == STACK_SATEMP) {
    for (int32 n = 0; n < d->arrsize; n++) e[n] = joined(s, e[n], reuse::aft);
    sink_arraytemp(STRINGSIZE);
  } else {
    array_descriptor* shape = d;
    basicvars.stacktop = left + STRINGSIZE;
    auto* out = static_cast<string_descriptor*>(make_array(vartype::STRING, shape));
    for (int32 n = 0; n < shape->arrsize; n++) out[n] = joined(s, e[n], reuse::none);
  }
  release(l.itemtype, s);
}

// An empty string before an array: the array itself is the result.
void drop_empty_left(byte* left) {
  stack_string l = *string_at(left);
  if (kind_at(basicvars.stacktop) == STACK_SATEMP) {
    sink_arraytemp(STRINGSIZE);
  } else {
    stack_array r = *stack_top_as<stack_array>();
    basicvars.stacktop = left + STRINGSIZE;
    push_array(r.descriptor, vartype::STRARRAY);
  }
  release(l.itemtype, l.descriptor);
}

void join_arrays(byte* left) {
  byte* right = basicvars.stacktop;
  array_descriptor* ld = array_at(left);
  array_descriptor* rd = array_at(right);
  if (!check_arrays(ld, rd)) raise_error(err::TYPEARRAY);
  string_descriptor* le = elements_of<string_descriptor>(ld);
  string_descriptor* re = elements_of<string_descriptor>(rd);
  check_elements(ld->arrsize, [&](int32 n) {
    return int64{le[n].stringlen} + re[n].stringlen;
  });
  bool left_temp = kind_at(left) == STACK_SATEMP;
  bool right_temp = kind_at(right) == STACK_SATEMP;
  if (left_temp) {
    // Grow the left elements; then the right operand goes.
    for (int32 n = 0; n < ld->arrsize; n++) le[n] = joined(le[n], re[n], reuse::fore);
    drop_array();
  } else if (right_temp) {
    // Grow the right elements and move them down over the reference.
    for (int32 n = 0; n < rd->arrsize; n++) re[n] = joined(le[n], re[n], reuse::aft);
    sink_arraytemp(ARRAYSIZE);
  } else {
    basicvars.stacktop = left + ARRAYSIZE;
    auto* out = static_cast<string_descriptor*>(make_array(vartype::STRING, ld));
    for (int32 n = 0; n < ld->arrsize; n++) out[n] = joined(le[n], re[n], reuse::none);
  }
}
}  // namespace

void eval_saplus() {
  byte* left = basicvars.stacktop + array_span(basicvars.stacktop);
  int32 lkind = kind_at(left);
  if (is_string(lkind)) {
    if (string_at(left)->descriptor.stringlen == 0)
      drop_empty_left(left);
    else
      string_then_array(left);
  } else if (lkind == STACK_STRARRAY || lkind == STACK_SATEMP) {
    join_arrays(left);
  } else {
    drop_array();
    want_string();
  }
}

// ---------------------------------------------------------------------------
// Comparisons
// ---------------------------------------------------------------------------
namespace {
// Negative, zero or positive as l is below, equal to or above r.
int compare(const string_descriptor& l, const string_descriptor& r) {
  int32 common = l.stringlen < r.stringlen ? l.stringlen : r.stringlen;
  if (common > 0) {
    int c = std::memcmp(l.stringaddr, r.stringaddr, static_cast<std::size_t>(common));
    if (c != 0) return c;
  }
  return l.stringlen < r.stringlen ? -1 : l.stringlen > r.stringlen ? 1 : 0;
}

bool equal(const string_descriptor& l, const string_descriptor& r) {
  return l.stringlen == r.stringlen &&
         (l.stringlen == 0 ||
          std::memcmp(l.stringaddr, r.stringaddr, static_cast<std::size_t>(l.stringlen)) == 0);
}

template <typename Test>
void compare_strings(Test test) {
  if (!is_string(kind_at(basicvars.stacktop + STRINGSIZE))) bad_left(STRINGSIZE);
  int32 rkind = get_topitem();
  string_descriptor r = pop_string();
  int32 lkind = get_topitem();
  string_descriptor l = pop_string();
  push_int(test(l, r) ? BASTRUE : BASFALSE);
  release(lkind, l);
  release(rkind, r);
}

template <typename Order>
void order_strings() {
  compare_strings([](const string_descriptor& l, const string_descriptor& r) {
    return Order{}(compare(l, r), 0);
  });
}
}  // namespace

void eval_sveq() { compare_strings(equal); }
void eval_svne() {
  compare_strings([](const string_descriptor& l, const string_descriptor& r) {
    return !equal(l, r);
  });
}
void eval_svgt() { order_strings<std::greater<>>(); }
void eval_svlt() { order_strings<std::less<>>(); }
void eval_svge() { order_strings<std::greater_equal<>>(); }
void eval_svle() { order_strings<std::less_equal<>>(); }
