// INPUT and LINE INPUT from the keyboard.
//
// A statement is a row of prompt items (string constants, "'", SPC and
// TAB() and then a row of variables; a prompt item among the variables
// starts a new row and drops what is left of the typed line.  A line is read
// only when a variable finds the last one used up.  Before it a '?' is
// written, unless a prompt item stood right before the variable with no ','
// or ';' after it.  In item mode a line holds several fields separated by
// commas; in line mode each variable takes a whole line of its own.
#include "exec/input.h"

#include <cstring>

#include "core/convert.h"
#include "core/errors.h"
#include "core/lvalue.h"
#include "core/miscprocs.h"
#include "core/stack.h"
#include "exec/channels.h"
#include "exec/datastate.h"
#include "exec/evaluate.h"
#include "exec/iostate.h"
#include "exec/screenstate.h"
#include "exec/statement.h"
#include "host/screen.h"

namespace {

constexpr int32 INPUTSIZE = 1024;  // the longest line typed, with its zero

// The line typed last and what the statement has read of it.
struct typed_line {
  char text[INPUTSIZE];  // without trailing blanks, zero-terminated
  int32 pos;             // the read position in `text`
  bool noprompt;         // no '?' before the next line is read

  void clear() {
    text[0] = 0;
    pos = 0;
  }
  bool used_up() const { return text[pos] == 0; }
  const char* rest() const { return text + pos; }
  // Moves the read position past the next ',' from `from`, or to the end.
  void skip_field(const char* from) {
    const char* comma = std::strchr(from, ',');
    pos = comma != nullptr ? static_cast<int32>(comma + 1 - text)
                           : static_cast<int32>(std::strlen(text));
  }
  // Reads a new line; the end of input counts as Escape.
  void fetch() {
    if (!read_line(text, INPUTSIZE)) error(err::ESCAPE);
    pos = 0;
    noprompt = false;
  }
};

void skip_separators() {
  while (*basicvars.current == ',' || *basicvars.current == ';') basicvars.current++;
}

bool is_prompt_item(byte b) {
  return b == tok::STRINGCON || b == tok::QSTRINGCON || b == '\'' ||
         b == tok::PRINTFN;
}

void prompt_string() {
  factor();
  string_descriptor text = stack_top_as<stack_string>()->descriptor;
  print_text(text.stringaddr, text.stringlen);
  discard(get_topitem());
}

void prompt_printfn() {
  byte kind = basicvars.current[1];
  if (kind != tok::TYPE_SPC && kind != tok::TYPE_TAB) bad_token();
  basicvars.current += 2;
  if (kind == tok::TYPE_SPC)
    fn_spc();
  else
    fn_tab();
}

// The prompt items at the start of a row.  A ',' or ';' after one asks for
// the '?'; without it the variable follows the prompt directly.
void read_prompts(typed_line& line) {
  for (byte b = *basicvars.current; is_prompt_item(b); b = *basicvars.current) {
    if (b == '\'') {
      print_newline();
      basicvars.current++;
    } else if (b == tok::PRINTFN) {
      prompt_printfn();
    } else {
      prompt_string();
    }
    line.noprompt = *basicvars.current != ',' && *basicvars.current != ';';
    skip_separators();
  }
}

// A number from the read position; text that holds none gives 0.  Text
// that tonumber refuses ("&" without digits, say) is asked for again.
void input_number(typed_line& line, const lvalue_ref& target) {
  numeric_value value{};
  const char* end;
  while ((end = tonumber(line.rest(), value.isint, value.intvalue,
                         value.floatvalue)) == nullptr) {
    emulate_vdu('?');
    line.fetch();
  }
  store_number(target, value);
  line.skip_field(end);
}

// A quoted field from `p` (on its opening quote) into `field`: a doubled
// quote stands for one; a line that ends first is warning 42.  Returns the
// length and leaves `p` after the closing quote.
int32 quoted_field(const char*& p, char* field) {
  int32 length = 0;
  for (p++; *p != 0; p++) {
    if (*p == '"') {
      if (p[1] != '"') break;
      p++;
    }
    field[length++] = *p;
  }
  if (*p == '"')
    p++;
  else
    error(err::WARNQUOTEMISS);
  return length;
}

void input_string(typed_line& line, const lvalue_ref& target, bool linemode) {
  if (linemode) {
    const char* text = line.rest();
    store_string(target, text, static_cast<int32>(std::strlen(text)));
    return;
  }
  const char* p = skip_blanks(line.text + line.pos);
  char field[INPUTSIZE];
  int32 length;
  if (*p == '"') {
    length = quoted_field(p, field);
  } else {
    const char* comma = std::strchr(p, ',');
    length = comma != nullptr ? static_cast<int32>(comma - p)
                              : static_cast<int32>(std::strlen(p));
    std::memcpy(field, p, static_cast<std::size_t>(length));
    p += length;
  }
  store_string(target, field, length);
  line.skip_field(p);
}

// The variables of a row, each read from what is left of the typed line.
// Returns true when a prompt item starts another row, false at the end of
// the statement.
bool read_variables(typed_line& line, bool linemode) {
  for (;;) {
    if (isateol(basicvars.current)) {
      basicvars.printcount = 0;
      return false;
    }
    if (is_prompt_item(*basicvars.current)) return true;
    lvalue_ref target;
    get_lvalue(target);
    bool numeric = is_numeric_target(target.typeinfo);
    if (!numeric && !is_string_target(target.typeinfo)) error(err::VARNUMSTR);
    if (line.used_up()) {
      if (!line.noprompt) emulate_vdu('?');
      line.fetch();
    }
    if (numeric)
      input_number(line, target);
    else
      input_string(line, target, linemode);
    if (linemode) line.clear();
    skip_separators();
  }
}

// The keyboard forms; the position is just after INPUT, INPUT LINE or
// LINE INPUT.
void read_input(bool linemode) {
  typed_line line;
  do {
    skip_separators();
    line.clear();
    line.noprompt = false;
    read_prompts(line);
  } while (read_variables(line, linemode));
}

}  // namespace

void exec_input() {
  basicvars.current++;
  if (*basicvars.current == '#') return input_from_channel();
  bool linemode = *basicvars.current == tok::LINE;
  if (linemode) basicvars.current++;
  read_input(linemode);
}

void exec_line() {
  if (basicvars.current[1] != tok::INPUT) return exec_graphicsline();
  basicvars.current += 2;
  read_input(true);
}
