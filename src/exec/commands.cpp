// The immediate commands.  Token FC and a command byte lead here; each
// command reads its operands from the executable part, checks whether it
// may run now and hands the work to the program store, the program files,
// the lister, the memory dumps, the variable listing, the HELP texts or
// the external editor.  Commands typed at the prompt and commands met in a
// running program take the same path; those that would pull the program
// from under a run refuse with error 129.
#include "exec/commands.h"

#include <array>
#include <cctype>
#include <cstdio>
#include <cstring>

#include "core/editor.h"
#include "core/errors.h"
#include "core/heap.h"
#include "core/lister.h"
#include "core/loader.h"
#include "core/lvar.h"
#include "core/miscprocs.h"
#include "core/references.h"
#include "core/stack.h"
#include "core/strings.h"
#include "core/tarvik.h"
#include "core/tokenize.h"
#include "core/tokens.h"
#include "core/variables.h"
#include "exec/evaluate.h"
#include "exec/exteditor.h"
#include "exec/operands.h"
#include "exec/helptexts.h"
#include "exec/statement.h"
#include "host/keyboard.h"
#include "host/screen.h"

namespace {

// The commands' own state, for the life of the process.
struct command_state {
  basic_address lastaddr = 0;  // where the last LISTB or LISTW dump ended
  bool listo_kept = false;     // a listo_keeper holds LISTO in savedlisto
};
command_state commands;

constexpr int32 PAGELINES = 20;   // lines between "-- More --" pauses
constexpr int32 DUMPSIZE = 64;    // bytes LISTB and LISTW show by default
constexpr int32 BADLINEDUMP = 96; // bytes LISTL shows of a bad line
constexpr uint32 LISTO_BITS = 0x7F;

byte* next_line_of(byte* line) { return line + get_linelen(line); }

// The first line of the program numbered `number` or more (maybe the end
// line).  Commands always mean the program, also when the statement that
// names them stands in a library.
byte* line_from(int32 number) {
  byte* line = basicvars.start;
  while (!is_endline(line) && get_lineno(line) < number) line = next_line_of(line);
  return line;
}
bool statement_ends() { return isateol(basicvars.current); }

// Steps over FC and the command byte.
void skip_command() { basicvars.current += 2; }

// The text after LISTIF or LVAR, found through the back offset that
// follows the command byte, leading blanks and tabs skipped.  The
// executable part ends with that offset.
const char* command_text() {
  byte* text = get_srcaddr(basicvars.current + 1);
  basicvars.current += 4;
  return reinterpret_cast<const char*>(skip(text));
}

// Which numbers of a pair were given.
constexpr int FIRST_GIVEN = 1, SECOND_GIVEN = 2;

// Two numbers: "first", "first,last", "first,", ",last" (or "-" for ",").
// One number alone is both.  Returns FIRST_GIVEN and SECOND_GIVEN bits.
int get_pair(int32& first, int32& second, int32 default_first,
             int32 default_second) {
  first = default_first;
  second = default_second;
  if (statement_ends()) return 0;
  int given = 0;
  byte c = *basicvars.current;
  if (c != ',' && c != '-') {
    first = get_number();
    given = FIRST_GIVEN;
    if (statement_ends()) {
      second = first;
      return given;
    }
    c = *basicvars.current;
    if (c != ',' && c != '-') error(err::SYNTAX);
  }
  basicvars.current++;
  if (statement_ends()) return given;
  second = get_number();
  check_ateol();
  return given | SECOND_GIVEN;
}

void check_lineno(int32 number) {
  if (number > MAXLINENO) error(err::LINENO);
}

// A number that lines are to be given (AUTO, RENUMBER): a negative one
// would make lines that no listing or search can find.
void check_new_lineno(int32 number) {
  if (number < 0 || number > MAXLINENO) error(err::LINENO);
}

// The name a SAVE without a name writes to: a first line "REM >name" names
// it, else the program name.  Only a REM names the file: any other first
// line (10 IF A>B THEN ...) holds no name.
std::string get_savefile() {
  if (!statement_ends()) {
    std::string name = get_name();
    check_ateol();
    return name;
  }
  const byte* first = basicvars.start;
  if (!is_endline(first)) {
    const byte* p = skip(first + OFFSOURCE);
    if (*p == tok::REM) {
      const char* text = reinterpret_cast<const char*>(p + 1);
      if (const char* mark = std::strchr(text, '>')) {
        mark++;
        while (*mark == ' ') mark++;
        if (*mark != 0) return mark;
      }
    }
  }
  if (basicvars.program[0] != 0) return basicvars.program;
  error(err::FILENAME);
  return {};
}

// ---------------------------------------------------------------------------
// Listing
// ---------------------------------------------------------------------------
// The length of text[from, to) without the blanks at its end.
int32 without_trailing_blanks(const char* text, int32 from, int32 to) {
  while (to > from && text[to - 1] == ' ') to--;
  return to - from;
}

// The listing of `line`, as expand left it in the work buffer, with its
// memory address in front under the address debug switch.  Under LISTO 4
// each ':' that `rows` marks starts a row of its own, indented to where
// the line's text starts; the blanks before such a ':' are left out.
// Returns the rows written.
int32 write_listed(const byte* line, const listing_rows& rows) {
  char address[32] = "";
  if (basicvars.debugflags & debugflag::LISTADDR)
    std::snprintf(address, sizeof address, "%p  ", static_cast<const void*>(line));
  const char* text = basicvars.stringwork;
  if (!(basicvars.listo & listoflag::SPLIT) || rows.starts.empty()) {
    emulate_printf("%s%s\r\n", address, text);
    return 1;
  }
  int indent = static_cast<int>(std::strlen(address)) + rows.text_column;
  int32 from = rows.starts.front();
  emulate_printf("%s%.*s\r\n", address,
                 static_cast<int>(without_trailing_blanks(text, 0, from)), text);
  for (std::size_t n = 1; n < rows.starts.size(); n++) {
    int32 to = rows.starts[n];
    emulate_printf("%*s%.*s\r\n", indent, "",
                   static_cast<int>(without_trailing_blanks(text, from, to)), text + from);
    from = to;
  }
  emulate_printf("%*s%s\r\n", indent, "", text + from);
  return static_cast<int32>(rows.starts.size()) + 1;
}

// "-- More --" after each page: Space shows a page more, Return or line
// feed one line more, 27 ends the listing (Escape, when it is enabled, is
// then reported by the caller).  Returns how many lines may follow.
int32 pause_listing() {
  emulate_printf("-- More --");
  int32 more = -1;
  while (more < 0) {
    poll_escape();
    key_code key = kbd_get();
    if (key == ' ')
      more = PAGELINES;
    else if (key == '\r' || key == '\n')
      more = 1;
    else if (key == 27)
      more = 0;
  }
  emulate_printf("\r          \r");
  return more;
}

// The pause counts the rows written, and comes between lines: a line
// split into rows is never cut by it.
void list_lines(int32 first, int32 last) {
  byte* line = line_from(first);
  reset_indent();
  basicvars.printcount = 0;
  bool paged = (basicvars.listo & listoflag::PAGED) != 0;
  int32 left = PAGELINES;
  listing_rows rows;
  for (; !is_endline(line) && get_lineno(line) <= last; line = next_line_of(line)) {
    expand(line, basicvars.stringwork, STRWORKSIZE, &rows);
    left -= write_listed(line, rows);
    if (paged && left <= 0) {
      left = pause_listing();
      if (left == 0) {
        poll_escape();
        return;
      }
    }
    poll_escape();
  }
}

void exec_list() {
  skip_command();
  int32 first, last;
  get_pair(first, last, 0, MAXLINENO);
  check_damaged();
  check_lineno(first);
  check_lineno(last);
  list_lines(first, last);
}

// Every line whose listed text holds the operand, case and all.
void exec_listif() {
  const char* wanted = command_text();
  if (*wanted == 0) return;
  listing_rows rows;
  for (byte* line = basicvars.start; !is_endline(line); line = next_line_of(line)) {
    reset_indent();
    expand(line, basicvars.stringwork, STRWORKSIZE, &rows);
    if (std::strstr(basicvars.stringwork, wanted) != nullptr) write_listed(line, rows);
  }
}

// One line's bytes: its header and length, then a dump of the line.
void exec_listl() {
  skip_command();
  int32 first, second;
  int given = get_pair(first, second, 0, 0);
  int32 number = (given & SECOND_GIVEN) ? second : first;
  check_lineno(number);
  byte* line = program_line(number);
  int32 length = get_linelen(line);
  emulate_printf("Line %d at %p, length=%d", number, static_cast<void*>(line), length);
  bool sound = length >= MINLINELEN && length <= MAXLINELEN;
  emulate_printf(sound ? "\r\n" : "  ** Statement length is bad **\r\n");
  basic_address from = basicoffset(line);
  show_byte(from, from + (sound ? length : BADLINEDUMP));
}

// LISTB and LISTW go on from where the last dump ended.
void dump_memory(void (*show)(basic_address, basic_address)) {
  skip_command();
  int32 first, second;
  int32 last = static_cast<int32>(commands.lastaddr);
  get_pair(first, second, last, last + DUMPSIZE);
  if (first == second) second = first + DUMPSIZE;
  show(static_cast<basic_address>(first), static_cast<basic_address>(second));
  commands.lastaddr = static_cast<basic_address>(second);
}

void exec_listb() { dump_memory(show_byte); }
void exec_listw() { dump_memory(show_word); }

void exec_listo() {
  skip_command();
  int32 value = get_number();
  check_ateol();
  set_listoption(value);
  basicvars.debugflags = (basicvars.debugflags & 0x80) | ((value >> 8) & LISTO_BITS);
}

// ---------------------------------------------------------------------------
// Program lines: AUTO, DELETE, RENUMBER, CRUNCH
// ---------------------------------------------------------------------------
// Offers line numbers from `start` in steps of `step` until the next would
// pass the highest line number, or the input ends; then back to the
// prompt, leaving the rest of the line unobeyed.
[[noreturn]] void auto_lines(int32 number, int32 step) {
  char* text = basicvars.stringwork;
  constexpr int NUMBERSIZE = 5;
  for (;;) {
    emulate_printf("%5d ", number);
    std::snprintf(text, NUMBERSIZE + 1, "%5d", number);
    text[NUMBERSIZE] = 0;
    if (!amend_line(text + NUMBERSIZE, INPUTLEN - NUMBERSIZE)) throw restart_command{};
    number += step;
    tokenize(text, thisline, true);
    edit_line();
    if (number > MAXLINENO) throw restart_command{};
  }
}

void exec_auto() {
  skip_command();
  check_running();
  check_damaged();
  int32 start = 10, step = 10;
  if (!statement_ends()) {
    start = get_number();
    if (!statement_ends()) {
      if (*basicvars.current != ',') error(err::SYNTAX);
      basicvars.current++;
      if (!statement_ends()) step = get_number();
    }
  }
  check_ateol();
  check_new_lineno(start);
  if (step <= 0) error(err::SILLY);
  if (step > MAXLINENO) error(err::SYNTAX);
  auto_lines(start, step);
}

void exec_delete() {
  skip_command();
  int32 first, last;
  get_pair(first, last, 0, MAXLINENO);
  check_damaged();
  check_running();
  check_lineno(first);
  check_lineno(last);
  delete_range(first, last);
}

void exec_renumber() {
  skip_command();
  int32 start, step;
  get_pair(start, step, 10, 10);
  check_damaged();
  check_running();
  check_new_lineno(start);
  if (step < 1 || step > MAXLINENO - 1) error(err::SILLY);
  renumber_program(basicvars.start, start, step);
}

// Kept for programs written for other interpreters: the number is read
// and nothing is done.
void exec_crunch() {
  skip_command();
  if (statement_ends()) error(err::SYNTAX);
  get_number();
  check_ateol();
}

// ---------------------------------------------------------------------------
// Program files: LOAD, SAVE, SAVEO, INSTALL
// ---------------------------------------------------------------------------
void exec_load() {
  skip_command();
  check_running();
  if (statement_ends()) error(err::FILENAME);
  std::string name = get_name();
  check_ateol();
  // Loading empties the variables, the heap and the stack with the old
  // program (and undoes what its run resolved in the INSTALL libraries).
  read_basic(name.c_str());
  init_expressions();
  set_program_name(basicvars.filename);
}

void save_program(const std::string& name) {
  reset_indent();
  write_text(name.c_str());
  set_program_name(name.c_str());
}

void exec_save() {
  skip_command();
  check_damaged();
  save_program(get_savefile());
}

// SAVEO option[,][name]: the program written under LISTO `option`, with
// no lower-case keywords and no pauses; LISTO is put back afterwards.
void exec_saveo() {
  skip_command();
  check_damaged();
  if (statement_ends()) error(err::SYNTAX);
  int32 option = get_number();
  if (*basicvars.current == ',') basicvars.current++;
  std::string name = get_savefile();
  listo_keeper keeper;
  set_listoption(option);
  basicvars.listo &= ~(listoflag::LOWER | listoflag::PAGED | 0x40u);
  save_program(name);
}

void exec_install() {
  skip_command();
  if (statement_ends()) error(err::FILENAME);
  for (;;) {
    std::string name = get_name();
    if (!name.empty()) read_library(name.c_str(), INSTALL_LIBRARY);
    if (*basicvars.current != ',') break;
    basicvars.current++;
  }
  check_ateol();
}

// ---------------------------------------------------------------------------
// NEW and OLD
// ---------------------------------------------------------------------------
void new_program() {
  clear_program();
  init_expressions();
  place_teletext_frame();
}

void exec_new() {
  skip_command();
  check_running();
  if (statement_ends()) {
    new_program();
    return;
  }
  int32 size = get_number();
  check_ateol();
  bool renewed = renew_workspace(size);
  new_program();
  // A new block holds nothing for OLD to bring back.
  if (renewed) basicvars.stateflags &= ~stateflag::OLDPOSSIBLE;
  if (!renewed) error(err::NOMEMORY);
  error(err::NEWSIZE, basicvars.worksize);
}

void exec_old() {
  skip_command();
  check_running();
  check_ateol();
  recover_program();
}

// ---------------------------------------------------------------------------
// LVAR and HELP
// ---------------------------------------------------------------------------
// LVAR "name" shows one library (the LIBRARY one and the INSTALL one when
// both lists hold that name); LVAR c the names that begin with c; LVAR
// alone everything.
void lvar_library(const char* text) {
  const char* close = std::strchr(text, '"');
  std::string name = close != nullptr ? std::string(text, close) : std::string(text);
  if (name.empty()) return;
  bool found = false;
  for (library_record* list : {basicvars.liblist, basicvars.installist}) {
    for (library_record* lib = list; lib != nullptr; lib = lib->libflink) {
      if (name == lib->libname) {
        detail_library(lib);
        found = true;
        break;
      }
    }
  }
  if (!found) error(err::NOLIB, name.c_str());
}

void exec_lvar() {
  const char* text = command_text();
  if (*text == '"') return lvar_library(text + 1);
  char letter = ' ';
  if (std::isalpha(static_cast<byte>(*text))) {
    letter = *text;
    emulate_printf("Variables in program starting with '%c':\r\n", letter);
  } else {
    emulate_printf("Variables in program:\r\n");
  }
  list_variables(letter);
  list_libraries();
}

void exec_help() {
  skip_command();
  if (statement_ends()) {
    help_summary();
    return;
  }
  std::string name = get_name();
  help_on(name.c_str());
  check_ateol();
}

// APPEND and the bytes that name no command.
void unsupported_command() { error(err::UNSUPSTATE); }

struct command_row {
  byte command;
  void (*handler)();
};

constexpr command_row command_rows[] = {
    {tok::CMD_AUTO, exec_auto},         {tok::CMD_CRUNCH, exec_crunch},
    {tok::CMD_DELETE, exec_delete},     {tok::CMD_EDIT, exec_edit},
    {tok::CMD_EDITO, exec_edito},       {tok::CMD_HELP, exec_help},
    {tok::CMD_INSTALL, exec_install},   {tok::CMD_LIST, exec_list},
    {tok::CMD_LISTB, exec_listb},       {tok::CMD_LISTIF, exec_listif},
    {tok::CMD_LISTL, exec_listl},       {tok::CMD_LISTO, exec_listo},
    {tok::CMD_LISTW, exec_listw},       {tok::CMD_LOAD, exec_load},
    {tok::CMD_LVAR, exec_lvar},         {tok::CMD_NEW, exec_new},
    {tok::CMD_OLD, exec_old},           {tok::CMD_RENUMBER, exec_renumber},
    {tok::CMD_SAVE, exec_save},         {tok::CMD_SAVEO, exec_saveo},
    {tok::CMD_TEXTLOAD, exec_load},     {tok::CMD_TEXTSAVE, exec_save},
    {tok::CMD_TEXTSAVEO, exec_saveo},   {tok::CMD_TWIN, exec_edit},
    {tok::CMD_TWINO, exec_edito},
};

const std::array<void (*)(), 256> command_table = [] {
  std::array<void (*)(), 256> t{};
  t.fill(unsupported_command);
  for (const command_row& row : command_rows) t[row.command] = row.handler;
  return t;
}();

}  // namespace

void init_commands() {
  commands = {};
  choose_editor();
}

listo_keeper::listo_keeper() {
  basicvars.savedlisto = basicvars.listo;
  commands.listo_kept = true;
}

void abandon_listo_keeping() {
  if (commands.listo_kept) basicvars.listo = basicvars.savedlisto;
  commands.listo_kept = false;
}

void exec_command() { command_table[basicvars.current[1]](); }

int32 get_number() {
  factor();
  return pop_anyint();
}

std::string get_name() {
  expression();
  if (!is_string(get_topitem())) error(err::TYPESTR);
  owned_string text = pop_owned();
  return tocstring(text.data(), text.length());
}

byte* program_line(int32 number) {
  byte* line = line_from(number);
  if (is_endline(line) || get_lineno(line) != number) error(err::LINEMISS, number);
  return line;
}

void check_running() {
  if (basicvars.runflags & runflag::RUNNING) error(err::COMMAND);
}

void check_damaged() {
  if (basicvars.stateflags & stateflag::BADPROG) error(err::BADPROG);
}

void set_listoption(int32 value) {
  basicvars.listo = (basicvars.listo & 0x80) | (static_cast<uint32>(value) & LISTO_BITS);
}
