// The statements that assign to the pseudo-variables, which begin with a
// 0xFF function token: HIMEM=, LOMEM=, PAGE=, TIME=, TIME$=, FILEPATH$=,
// EXT#= and PTR#=, and the slice statements LEFT$(...)=, MID$(...)= and
// RIGHT$(...)=, which change a string in place.  One table, `pseudovars`,
// indexed by the function byte, sends each to its handler.
#include "exec/pseudoassign.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>

#include "core/editor.h"
#include "core/errors.h"
#include "core/heap.h"
#include "core/lvalue.h"
#include "core/miscprocs.h"
#include "core/references.h"
#include "core/stack.h"
#include "core/strings.h"
#include "core/tokens.h"
#include "core/variables.h"
#include "exec/evaluate.h"
#include "exec/operands.h"
#include "exec/statement.h"
#include "host/fileio.h"
#include "host/mos.h"

namespace {
// ---------------------------------------------------------------------------
// Pseudo-variables
// ---------------------------------------------------------------------------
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
owned_string string_value_at_end() {
  expect('=', err::EQMISS);
  expression();
  owned_string v = pop_anystring();
  check_ateol();
  return v;
}

// A workspace address as a distance from its start.
int64 workspace_offset(const byte* p) { return p - basicvars.workspace; }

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
  if (wanted == workspace_offset(basicvars.himem)) return;
  bool in_range = wanted >= workspace_offset(basicvars.vartop) + STACKROOM &&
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
  bool in_range = wanted >= workspace_offset(basicvars.top) + ENDLINESIZE &&
                  wanted + STACKROOM <= workspace_offset(basicvars.himem);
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
      n + EMPTYPROGRAM + STACKROOM > workspace_offset(basicvars.himem)) {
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
  owned_string v = string_value_at_end();
  mos_wrrtc(tocstring(v.data(), v.length()));
}

// The search path lives outside the workspace.
void assign_filepath() {
  basicvars.current++;
  owned_string v = string_value_at_end();
  std::free(basicvars.loadpath);
  basicvars.loadpath = nullptr;
  int32 length = v.length();
  if (length > 0) {
    auto* path = static_cast<char*>(std::malloc(static_cast<std::size_t>(length) + 1));
    if (path == nullptr) error(err::NOROOM);
    std::memcpy(path, v.data(), static_cast<std::size_t>(length));
    path[length] = 0;
    basicvars.loadpath = path;
  }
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
  char* text;             // a variable's text; nullptr at a $ address
  int32 length;           // its length
  bool indirect;          // at a $ address
  basic_address address;  // that address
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
  return {nullptr, get_stringlen(a), true, a};
}

// An optional ", count" before the ")"; `missing` when there is none.
int32 read_count(int32 missing) {
  if (*basicvars.current != ',') return missing;
  basicvars.current++;
  return eval_integer();
}

// ") = value" and the end of the statement.
owned_string slice_value() {
  expect(')', err::RPMISS);
  return string_value_at_end();
}

// Characters `first` (from 0) to first + k - 1 of the target become the
// first k of the value.
void replace(const lvalue_ref& target, int32 first, int32 k, const owned_string& v) {
  slice_text t = text_of(target);
  if (t.indirect)
    write_bytes(t.address + static_cast<uint32>(first), v.data(), static_cast<uint32>(k));
  else
    std::memmove(t.text + first, v.data(), static_cast<std::size_t>(k));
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
  owned_string v = slice_value();
  int32 k = std::min({v.length(), n, text_of(target).length});
  if (k > 0) replace(target, 0, k, v);
}

void assign_mid() {
  lvalue_ref target = read_slice_target();
  expect(',', err::COMISS);
  int32 m = std::max(eval_integer(), 1);
  int32 n = leading_count();
  owned_string v = slice_value();
  int32 length = text_of(target).length;
  if (m <= length) {
    int32 k = std::min({v.length(), n, length - m + 1});
    if (k > 0) replace(target, m - 1, k, v);
  }
}

void assign_right() {
  lvalue_ref target = read_slice_target();
  int32 n = std::max(read_count(MAXSTRING), 0);
  owned_string v = slice_value();
  int32 length = text_of(target).length;
  int32 k = std::min(v.length(), n);
  if (n > 0 && k > 0 && k <= length) replace(target, length - k, k, v);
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
