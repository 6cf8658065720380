// The string functions (LEN, ASC, CHR$, STR$, VAL, LEFT$(, MID$(, RIGHT$(,
// INSTR(, STRING$(, VERIFY(, XLATE$(, REPORT$, GET$, INKEY$, TIME$, ARGV$,
// FILEPATH$) and EVAL.
//
// Ownership of string arguments: a temporary (kind 5) is either passed on
// unchanged as the result or freed before the function returns; a string
// owned by someone else (kind 4) is never changed.  A string argument that
// is followed by more arguments stays on the BASIC stack while they are
// evaluated, so that an FN call among them finds it there and gives it a
// copy of its own (detach_strings) before it could change the original;
// its kind is therefore read only when it is finally popped.
#include "exec/strfuncs.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string_view>

#include "core/convert.h"
#include "core/errors.h"
#include "exec/compiled.h"
#include "exec/evaluate.h"
#include "host/fileio.h"
#include "exec/iostate.h"
#include "host/keyboard.h"
#include "core/miscprocs.h"
#include "exec/operands.h"
#include "core/references.h"
#include "core/stack.h"
#include "exec/statement.h"
#include "core/strings.h"
#include "core/tokenize.h"
#include "core/tokens.h"

namespace {

constexpr int32 STRFLAG = 0x1000000;        // @%: STR$ follows the word
constexpr int32 STR_DEFAULT = 0x00000A00;   // G format, 10 digits

// ---------------------------------------------------------------------------
// Arguments
// ---------------------------------------------------------------------------
// A string argument is popped into an owned_string (pop_anystring): a
// temporary's text goes with it unless it is passed on as the result
// (push_owned).

// Error 63 unless the value on top of the BASIC stack is a string.
void need_string() {
  if (!is_string(get_topitem())) raise_error(err::TYPESTR);
}

// One operand that must be a string.
owned_string string_operand() {
  eval_operand();
  return pop_anystring();
}

void skip_comma() {
  if (*cur() != ',') raise_error(err::COMISS);
  cur()++;
}

void skip_rparen() {
  if (*cur() != ')') raise_error(err::RPMISS);
  cur()++;
}

// ", n" when a "," follows; says whether it did.
bool optional_integer(int32& value) {
  if (*cur() != ',') return false;
  cur()++;
  value = eval_integer();
  return true;
}

// ---------------------------------------------------------------------------
// Results
// ---------------------------------------------------------------------------
void push_copy(const char* text, int32 length) {
  char* memory = alloc_string(length);
  if (length > 0) std::memcpy(memory, text, static_cast<std::size_t>(length));
  push_strtemp(length, memory);
}

void push_char(int32 code) {
  char* memory = alloc_string(1);
  memory[0] = static_cast<char>(code);
  push_strtemp(1, memory);
}

// `length` bytes of s from offset `from` (a proper part of it) as the
// result: a temporary s is cut down where it lies; a part of any other is
// pushed as a reference to it, as the whole would be, so that a store
// copies it once (an empty part is the empty string).
void push_part(owned_string& s, int32 from, int32 length) {
  if (!s.owned()) {
    if (length == 0) return push_copy(nullptr, 0);
    return push_string({length, s.data() + from});
  }
  if (from > 0 && length > 0)
    std::memmove(s.data(), s.data() + from, static_cast<std::size_t>(length));
  string_descriptor whole = s.release();
  owned_string part({length, resize_string(whole.stringaddr, whole.stringlen, length)},
                    true);
  push_owned(part);
}

// The first `length` bytes of the work buffer as a new string.
void push_work(int32 length) { push_copy(basicvars.stringwork, length); }

// A C string of the interpreter's own (messages, the search path).
void push_text(const char* text) {
  push_copy(text, static_cast<int32>(std::strlen(text)));
}
}  // namespace

// ---------------------------------------------------------------------------
// LEN, ASC, CHR$
// ---------------------------------------------------------------------------
void fn_len() {
  owned_string s = string_operand();
  push_int(s.length());
}

void fn_asc() {
  owned_string s = string_operand();
  push_int(s.length() == 0 ? -1 : static_cast<byte>(s.data()[0]));
}

void fn_chr() {
  eval_operand();
  push_char(pop_anyint() & 0xFF);
}

// ---------------------------------------------------------------------------
// STR$ and VAL
// ---------------------------------------------------------------------------
// Floats follow @% only when its STR$ flag is set; its width never counts.
void fn_str() {
  char* buffer = basicvars.stringwork;
  if (*cur() == '~') {
    cur()++;
    eval_operand();
    push_work(std::snprintf(buffer, STRWORKSIZE, "%X",
                            static_cast<uint32>(pop_anyint())));
    return;
  }
  eval_operand();
  switch (get_topitem()) {
    case STACK_INT:
      push_work(std::snprintf(buffer, STRWORKSIZE, "%d", pop_int()));
      break;
    case STACK_FLOAT: {
      int32 word = basicvars.staticvars[0].varentry.intvalue;
      push_work(format_float(buffer, pop_float(),
                             (word & STRFLAG) != 0 ? word : STR_DEFAULT));
      break;
    }
    default:
      raise_error(err::TYPENUM);
  }
}

// An exponent too large is a warning; the number it was part of is taken
// as an infinity of its sign rather than as nothing.
void fn_val() {
  owned_string s = string_operand();
  if (s.length() == 0) {
    push_int(0);
    return;
  }
  char* text = basicvars.stringwork;
  std::memcpy(text, s.data(), static_cast<std::size_t>(s.length()));
  text[s.length()] = 0;
  s.drop();
  bool isint = true;
  int32 intvalue = 0;
  double floatvalue = 0.0;
  if (todecimal(text, isint, intvalue, floatvalue) == nullptr) {
    error(intvalue);
    push_float(*skip_blanks(text) == '-' ? -HUGE_VAL : HUGE_VAL);
  } else if (isint) {
    push_int(intvalue);
  } else {
    push_float(floatvalue);
  }
}

// ---------------------------------------------------------------------------
// LEFT$(, MID$(, RIGHT$(
// ---------------------------------------------------------------------------
namespace {
// The string of LEFT$( MID$( RIGHT$(, left on top of the BASIC stack.  A
// resolved string variable alone, the commonest, is pushed by its handler
// without the evaluator's call, as the evaluator would push it.
inline void slice_source() {
  if (*cur() == tok::STRINGVAR && optable[cur()[RESOLVEDSIZE]] == 0)
    do_stringvar();
  else
    expression();
  need_string();
}

// The string and the optional count of LEFT$( and RIGHT$(, up to and
// past the ")", the string left on top of the BASIC stack; false when no
// count was given.
bool slice_operands(int32& count) {
  slice_source();
  bool counted = optional_integer(count);
  skip_rparen();
  return counted;
}

// The length of the string on top of the BASIC stack.
int32 top_length() {
  return stack_load<int32>(basicvars.stacktop + offsetof(stack_string, descriptor) +
                           offsetof(string_descriptor, stringlen));
}

// Puts `length` bytes from offset `from` of the string on top of the BASIC
// stack, a proper part of it, in its place, as push_part gives it.  A
// non-empty part of a reference is cut where the entry lies: it stays a
// reference, into the same text.  Leaving the entry as it is gives the
// whole string, as popping it and pushing it back would.
[[gnu::noinline]] void cut_popped(int32 from, int32 length) {
  owned_string s = pop_anystring();
  push_part(s, from, length);
}

// Inline, as the part of a variable's string is the commonest.
inline void cut_top(int32 from, int32 length) {
  if (length > 0 && get_topitem() == STACK_STRING) {
    byte* at = basicvars.stacktop + offsetof(stack_string, descriptor);
    char* text = stack_load<string_descriptor>(at).stringaddr;
    stack_store(at, string_descriptor{length, text + from});
    return;
  }
  cut_popped(from, length);
}
}  // namespace

void fn_left() {
  int32 count = 0;
  bool counted = slice_operands(count);
  int32 length = top_length();
  if (!counted) count = std::max(length - 1, 0);
  if (count >= 0 && count < length) cut_top(0, count);
}

string_descriptor slice_in_hand() {
  constexpr string_descriptor none{0, nullptr};
  byte* p = cur();
  byte* count_at = p + 2 + RESOLVEDSIZE + 1;
  if (p[0] != tok::FUNCTION || (p[1] != tok::LEFT && p[1] != tok::RIGHT) ||
      p[2] != tok::STRINGVAR || count_at[-1] != ',')
    return none;
  check_push_room(stack_size(sizeof(stack_string)));
  cur() = count_at;
  held v;
  if (!run_compiled(count_at, v)) {
    cur() = p;
    return none;
  }
  int32 count = v.kind == STACK_INT ? v.i : TOINT(v.f);  // as eval_integer gives it
  if (*cur() != ')' || !isateol(cur() + 1)) {
    cur() = p;
    return none;
  }
  string_descriptor whole = *reinterpret_cast<string_descriptor*>(get_address(p + 2));
  int32 length = whole.stringlen;
  bool left = p[1] == tok::LEFT;
  if (left && count < 0) count = length;  // LEFT$ of a negative count: all of it
  if (count <= 0) {
    cur() = p;
    return none;
  }
  cur()++;
  if (count >= length) return whole;
  return {count, left ? whole.stringaddr : whole.stringaddr + length - count};
}

void fn_right() {
  int32 count = 0;
  bool counted = slice_operands(count);
  int32 length = top_length();
  if (!counted) count = std::min(length, 1);
  if (count < length) cut_top(length - std::max(count, 0), std::max(count, 0));
}

void fn_mid() {
  slice_source();
  skip_comma();
  int32 start = eval_integer();
  int32 count = MAXSTRING;
  if (optional_integer(count) && count < 0) count = MAXSTRING;
  skip_rparen();
  int32 length = top_length();
  if (start < 0 || count == 0 || start > length) {
    cut_top(0, 0);
    return;
  }
  int32 from = start == 0 ? 0 : start - 1;
  if (from > 0 || count < length) cut_top(from, std::min(count, length - from));
}

// ---------------------------------------------------------------------------
// INSTR(, VERIFY(
// ---------------------------------------------------------------------------
namespace {
inline std::string_view view(const owned_string& s) {
  return {s.data(), static_cast<std::size_t>(s.length())};
}

// "s , t [, p] )" with s and t left as strings; p below 1 counts as 1.
int32 search_arguments(owned_string& s, owned_string& t) {
  int32 position = 1;
  optional_integer(position);
  skip_rparen();
  t = pop_anystring();
  s = pop_anystring();
  return std::max(position, 1);
}
}  // namespace

// The "," is looked for before the type of s.
void fn_instr() {
  expression();
  skip_comma();
  need_string();
  expression();
  need_string();
  owned_string s, t;
  int32 position = search_arguments(s, t);
  int32 result = 0;
  // Compared in 64 bits: a huge start position must not wrap.
  if (int64{s.length()} - position + 1 >= t.length()) {
    if (t.length() == 0) {
      result = position <= 2 ? position : 0;
    } else {
      std::size_t at = view(s).find(view(t), static_cast<std::size_t>(position - 1));
      result = at == std::string_view::npos ? 0 : static_cast<int32>(at) + 1;
    }
  }
  push_int(result);
}

void fn_verify() {
  expression();
  need_string();
  skip_comma();
  expression();
  need_string();
  owned_string s, v;
  int32 position = search_arguments(s, v);
  int32 result = 0;
  if (v.length() == 0) {
    result = position;
  } else if (position <= s.length()) {
    std::size_t at = view(s).find_first_not_of(view(v),
                                               static_cast<std::size_t>(position - 1));
    result = at == std::string_view::npos ? 0 : static_cast<int32>(at) + 1;
  }
  push_int(result);
}

// ---------------------------------------------------------------------------
// STRING$(
// ---------------------------------------------------------------------------
void fn_string() {
  int32 count = eval_integer();
  skip_comma();
  expression();
  skip_rparen();
  owned_string s = pop_anystring();
  if (count == 1) {
    push_owned(s);
    return;
  }
  if (count < 1 || s.length() == 0) {
    s.drop();
    push_copy(nullptr, 0);
    return;
  }
  if (int64{count} * s.length() > MAXSTRING) raise_error(err::STRINGLEN);
  int32 length = count * s.length();
  owned_string result({length, alloc_string(length)}, true);
  for (int32 at = 0; at < length; at += s.length())
    std::memcpy(result.data() + at, s.data(), static_cast<std::size_t>(s.length()));
  s.drop();
  push_owned(result);
}

// ---------------------------------------------------------------------------
// XLATE$(
// ---------------------------------------------------------------------------
namespace {
// The translation is made in a temporary of s's own.
void own_copy(owned_string& s) {
  if (!s.owned()) s = copy_text(s.data(), s.length());
}

void lower_case(owned_string& s) {
  for (int32 n = 0; n < s.length(); n++) {
    char& c = s.data()[n];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
}

void translate_by_string(owned_string& s, const owned_string& table) {
  for (int32 n = 0; n < s.length(); n++) {
    auto c = static_cast<byte>(s.data()[n]);
    if (c < table.length()) s.data()[n] = table.data()[c];
  }
}

void translate_by_array(owned_string& s, const array_descriptor* table) {
  const auto* element = elements_of<const string_descriptor>(table);
  for (int32 n = 0; n < s.length(); n++) {
    auto c = static_cast<byte>(s.data()[n]);
    if (c < table->arrsize && element[c].stringlen > 0)
      s.data()[n] = element[c].stringaddr[0];
  }
}
}  // namespace

// The table is a string or a string array named with "()"; an array
// temporary is not a table.
void fn_xlatedol() {
  expression();
  need_string();
  if (*cur() != ',') {
    skip_rparen();
    owned_string s = pop_anystring();
    if (s.length() > 0) {
      own_copy(s);
      lower_case(s);
    }
    push_owned(s);
    return;
  }
  cur()++;
  expression();
  skip_rparen();
  int32 kind = get_topitem();
  if (kind == STACK_STRARRAY) {
    const array_descriptor* table = pop_array();
    if (table->dimcount != 1) raise_error(err::NOTONEDIM);
    owned_string s = pop_anystring();
    if (s.length() > 0) {
      own_copy(s);
      translate_by_array(s, table);
    }
    push_owned(s);
    return;
  }
  if (!is_string(kind)) raise_error(err::TYPESTR);
  owned_string table = pop_anystring();
  owned_string s = pop_anystring();
  if (s.length() > 0 && table.length() > 0) {
    own_copy(s);
    translate_by_string(s, table);
  }
  push_owned(s);
}

// ---------------------------------------------------------------------------
// REPORT$, TIME$, ARGV$, FILEPATH$
// ---------------------------------------------------------------------------
void fn_reportdol() { push_text(get_lasterror()); }

void fn_timedol() {
  std::time_t now = std::time(nullptr);
  char* buffer = basicvars.stringwork;
  push_work(static_cast<int32>(std::strftime(
      buffer, STRWORKSIZE, "%a,%d %b %Y.%H:%M:%S", std::localtime(&now))));
}

void fn_argvdol() {
  int32 number = eval_intfactor();
  if (number < 0 || number > basicvars.argcount) raise_error(err::RANGE);
  const argument_node* arg = basicvars.arglist;
  for (int32 n = 0; n < number; n++) arg = arg->nextarg;
  push_text(arg->argvalue);
}

void fn_filepath() {
  push_text(basicvars.loadpath == nullptr ? "" : basicvars.loadpath);
}

// ---------------------------------------------------------------------------
// GET$, GET$#, INKEY$
// ---------------------------------------------------------------------------
void fn_getdol() {
  if (*cur() == '#') {
    cur()++;
    int32 handle = eval_intfactor();
    push_work(fileio_getdol(handle, basicvars.stringwork));
    return;
  }
  key_code key;
  do key = kbd_get();
  while ((key & 0xFF) == 0);
  push_char(key & 0xFF);
}

void fn_inkeydol() {
  int32 key = kbd_inkey(eval_intfactor());
  if (key == -1)
    push_copy(nullptr, 0);
  else
    push_char(key & 0xFF);
}

// ---------------------------------------------------------------------------
// EVAL
// ---------------------------------------------------------------------------
// The text is tokenised into a line of this call's own, so that nested
// EVALs never overwrite a line that an outer one is still reading.  A
// string constant of the text points into that line, so a result that
// does is copied before the line goes.  The position to resume at is kept
// here as well as by save_current, which only limits the nesting: an error
// trapped by ON ERROR LOCAL in an FN called from the text empties the
// saved positions while this call still runs.
void fn_eval() {
  owned_string s = string_operand();
  char* text = basicvars.stringwork;
  std::memcpy(text, s.data(), static_cast<std::size_t>(s.length()));
  text[s.length()] = 0;
  s.drop();
  byte line[MAXLINELEN];
  // A text with a warning would be tokenised as END: its error instead.
  if (int32 problem = tokenize(text, line, false)) raise_error(problem);
  byte* resume = cur();
  save_current();
  cur() = line + get_exec(line);
  if (*cur() == tok::ENDLINE) raise_error(err::SYNTAX);
  expression();
  if (*cur() != tok::ENDLINE) raise_error(err::SYNTAX);
  if (get_topitem() == STACK_STRING) {
    string_descriptor result = stack_load<string_descriptor>(
        basicvars.stacktop + offsetof(stack_string, descriptor));
    const byte* at = reinterpret_cast<const byte*>(result.stringaddr);
    if (at >= line && at < line + MAXLINELEN) {
      pop_string();
      push_copy(result.stringaddr, result.stringlen);
    }
  }
  restore_current();
  cur() = resume;
}
