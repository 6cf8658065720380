// Statements of run control, errors and the operating system: END, STOP,
// QUIT, RUN, CHAIN, CLEAR, LIBRARY, OVERLAY, the ON ERROR forms, ERROR,
// REPORT, TRACE, SYS, OSCLI, star-command lines, CALL and WAIT.
//
// A run started while another runs (RUN or CHAIN inside a program), or from
// inside a PROC or FN called at the prompt, does not call run_program from
// where it stands: it throws restart_run, so the frames of the old run (or
// of the immediate line and the FN calls it made) unwind to run_program or
// exec_thisline, which starts the new one.  Programs that chain each other
// forever therefore never deepen the host stack, and no new run goes on
// inside the host frames of an FN call that it has abandoned.
#include "exec/mainstate.h"

#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstring>

#include "core/basicdefs.h"
#include "core/errors.h"
#include "exec/evaluate.h"
#include "host/fileio.h"
#include "exec/fncall.h"
#include "core/heap.h"
#include "core/loader.h"
#include "core/lvalue.h"
#include "core/miscprocs.h"
#include "host/mos.h"
#include "host/oscli.h"
#include "host/mos_sys.h"
#include "exec/operands.h"
#include "core/references.h"
#include "host/screen.h"
#include "core/stack.h"
#include "exec/statement.h"
#include "core/strings.h"
#include "core/tarvik.h"
#include "core/tokens.h"
#include "core/variables.h"

namespace {

// ---------------------------------------------------------------------------
// Values taken from the BASIC stack
// ---------------------------------------------------------------------------

// A file name or message from the string on top of the BASIC stack: at
// most 255 characters, ending at the first control character and, for a
// message, at the first byte above 127 (a file name keeps those bytes, so
// that UTF-8 names such as "données.bas" are not cut short).  The string
// is released at once, before loading a program clears the string memory
// that a temporary string lives in.
struct short_text {
  char text[FNAMESIZE];

  explicit short_text(bool filename = true) {
    owned_string name = pop_owned();
    std::snprintf(text, sizeof text, "%s",
                  tocstring(name.data(), name.length(), filename));
  }
};

// The string of the expression at the current position; error 63 for any
// other value.
void expect_string() {
  expression();
  if (!is_string(get_topitem())) error(err::TYPESTR);
}

void step_to_line_end() {
  byte* p = basicvars.current;
  while (*p != tok::ENDLINE) p = skip_token(p);
  basicvars.current = p;
}

// RUN and CHAIN: a new run replaces the one in progress or the calls made
// from the prompt (see the head of the file); from a plain immediate line it
// simply starts.
[[noreturn]] void start_run(byte* line, bool replacing) {
  if (replacing) throw restart_run{line};
  run_program(line);
}

// Whether something is in progress that a new run must unwind first.
bool in_progress() {
  return (basicvars.runflags & runflag::RUNNING) != 0 || basicvars.procstack != nullptr;
}

// RUN "name": a fresh start with the named program.
[[noreturn]] void run_file() {
  bool replacing = in_progress();
  short_text name;
  check_ateol();
  clear_error();
  if (basicvars.runflags & runflag::HAS_VARIABLES) clear_varlists();
  clear_strings();
  clear_heap();
  read_basic(name.text);
  start_run(nullptr, replacing);
}

[[noreturn]] void run_line(int32 lineno) {
  check_ateol();
  if (lineno < 0 || lineno > MAXLINENO) error(err::LINENO);
  byte* line = find_line(lineno);
  if (get_lineno(line) != lineno) error(err::LINEMISS, lineno);
  start_run(line, in_progress());
}

// ---------------------------------------------------------------------------
// TRACE
// ---------------------------------------------------------------------------
constexpr uint32 TRACE_KEYWORD_FLAGS =
    traceflag::ON | traceflag::LINES | traceflag::PROCS | traceflag::STEP |
    traceflag::BRANCH;

// fileio_close sets the TRACE TO handle back to 0.
void close_tracefile() {
  if (basicvars.tracehandle != 0) fileio_close(basicvars.tracehandle);
}

// TRACE TO: an earlier TRACE TO file is closed first, so that a program
// that redirects its trace twice leaves no channel open behind it.
void trace_to() {
  basicvars.current++;
  expression();
  check_ateol();
  if (!is_string(get_topitem())) error(err::TYPESTR);
  short_text name;
  close_tracefile();
  const char* file = name.text;
  basicvars.tracehandle = fileio_openout(file, static_cast<int32>(std::strlen(file)));
}

// TRACE PROC, GOTO, RETURN and STEP, each with an optional ON or OFF.
void set_trace_flag(uint32 flag) {
  byte* p = ++basicvars.current;
  bool on = true;
  if (*p == tok::ON || *p == tok::OFF) {
    on = *p == tok::ON;
    basicvars.current++;
  }
  if (!isateol(basicvars.current)) error(err::BADTRACE);
  if (on)
    basicvars.traces |= flag;
  else
    basicvars.traces &= ~flag;
  if (basicvars.traces & (traceflag::PROCS | traceflag::BRANCH))
    basicvars.traces |= traceflag::ON;
  else
    basicvars.traces &= ~traceflag::ON;
}

// A keyword alone after TRACE.
void trace_switch(uint32 set, uint32 clear) {
  basicvars.current++;
  check_ateol();
  basicvars.traces = (basicvars.traces & ~clear) | set;
}

// ---------------------------------------------------------------------------
// SYS
// ---------------------------------------------------------------------------
constexpr int MAXSYSPARMS = 9;

// The zero-terminated copies of string parameters, freed when the statement
// ends or fails.
struct sys_strings {
  owned_string copies[MAXSYSPARMS];  // one a parameter
  int count = 0;                     // copies made

  void release() {
    for (int i = 0; i < count; i++) copies[i].drop();
    count = 0;
  }
  int32 add(const string_descriptor& text) {
    int32 length = text.stringlen + 1;
    char* copy = alloc_string(length);
    std::memcpy(copy, text.stringaddr, static_cast<size_t>(text.stringlen));
    copy[text.stringlen] = 0;
    copies[count++] = owned_string({length, copy}, true);
    return static_cast<int32>(basicoffset(copy));
  }
};

int32 sys_number() {
  expression();
  int32 kind = get_topitem();
  if (is_number(kind)) return pop_anyint();
  if (!is_string(kind)) error(err::TYPENUM);
  owned_string name = pop_owned();
  return mos_getswinum(name.data(), name.length());
}

int32 sys_parameter(sys_strings& strings) {
  expression();
  int32 kind = get_topitem();
  if (is_number(kind)) return pop_anyint();
  if (!is_string(kind)) error(err::VARNUMSTR);
  owned_string text = pop_owned();
  return strings.add(text.text());
}

// Walks a list of places separated by ',' that ends at the statement end
// or at `stop`; `item` reads a non-empty place.  A tenth place is error 90;
// a place followed by anything else is error 5.
template <typename Item>
void sys_places(byte stop, Item item) {
  int place = 0;
  while (!isateol(basicvars.current) && *basicvars.current != stop) {
    if (place == MAXSYSPARMS) error(err::SYSCOUNT);
    if (*basicvars.current != ',') {
      item(place);
      byte next = *basicvars.current;
      if (next != ',' && next != stop && !isateol(basicvars.current)) error(err::SYNTAX);
    }
    place++;
    if (*basicvars.current == ',') basicvars.current++;
  }
}

void sys_results(const sys_register_block& regs) {
  sys_places(';', [&](int place) {
    lvalue_ref target;
    get_lvalue(target);
    store_value(target, regs.out[place], false, outstring);
  });
  if (*basicvars.current == ';') {
    basicvars.current++;
    lvalue_ref target;
    get_lvalue(target);
    store_value(target, regs.flags, true);
  }
  check_ateol();
}

// ---------------------------------------------------------------------------
// OSCLI ... TO
// ---------------------------------------------------------------------------
// The response file: closed and removed however the statement ends.
struct response_file {
  char name[FNAMESIZE]{};
  std::FILE* file = nullptr;

  response_file() {
    file = secure_tmpnam(name);
    if (file == nullptr) error(err::OSCLIFAIL, std::strerror(errno));
  }
  response_file(const response_file&) = delete;
  response_file& operator=(const response_file&) = delete;
  ~response_file() {
    if (file != nullptr) std::fclose(file);
    std::remove(name);
  }
  // Closes the file that the command wrote and opens it again to read it
  // back; either failing means the output cannot be had, which is an error
  // rather than an array left silently unchanged.
  void reopen() {
    std::FILE* written = file;
    file = nullptr;
    if (std::fclose(written) != 0) error(err::OSCLIFAIL, std::strerror(errno));
    file = std::fopen(name, "r");
    if (file == nullptr) error(err::OSCLIFAIL, std::strerror(errno));
  }
};

array_descriptor* dimensioned(const lvalue_ref& target) {
  array_descriptor* array = *target.address.arrayaddr;
  if (array == nullptr) {
    auto* vp = reinterpret_cast<variable_record*>(
        reinterpret_cast<byte*>(target.address.arrayaddr) -
        offsetof(variable_record, varentry));
    error(err::NODIMS, vp->varname);
  }
  return array;
}

// A line as read back: no leading CR, no trailing LF, CR or blanks.
string_descriptor trim_line(char* text) {
  if (*text == '\r') text++;
  size_t length = std::strlen(text);
  while (length > 0 && (text[length - 1] == '\n' || text[length - 1] == '\r' ||
                        text[length - 1] == ' '))
    length--;
  return {static_cast<int32>(length), text};
}

// Element 0 stays empty; lines go into elements 1, 2, ... while both the
// file and the array last.
int32 read_response(std::FILE* file, array_descriptor* array) {
  auto* elements = elements_of<string_descriptor>(array);
  for (int32 i = 0; i < array->arrsize; i++) {
    free_string(elements[i].stringlen, elements[i].stringaddr);
    elements[i] = {0, nullstring};
  }
  int32 stored = 0;
  char* buffer = basicvars.stringwork;
  while (stored + 1 < array->arrsize && std::fgets(buffer, MAXSTRING, file) != nullptr) {
    string_descriptor line = trim_line(buffer);
    char* copy = alloc_string(line.stringlen);
    std::memcpy(copy, line.stringaddr, static_cast<size_t>(line.stringlen));
    elements[++stored] = {line.stringlen, copy};
  }
  if (std::ferror(file)) BROKEN_AT("mainstate");
  return stored;
}

void oscli_to(const lvalue_ref& lines, const lvalue_ref* count) {
  array_descriptor* array = dimensioned(lines);
  response_file response;
  mos_oscli(basicvars.stringwork, response.name, response.file);
  response.reopen();
  int32 stored = read_response(response.file, array);
  if (count != nullptr) store_value(*count, stored, true);
}

}  // namespace

// ---------------------------------------------------------------------------
// Ending and starting runs
// ---------------------------------------------------------------------------
void exec_end() {
  basicvars.current++;
  if (*basicvars.current == '=') {
    basicvars.current++;
    int32 address = eval_integer();
    check_ateol();
    mos_setend(address);
    return;
  }
  check_ateol();
  end_run();
}

void exec_stop() {
  basicvars.current++;
  check_ateol();
  error(err::STOP);
}

void exec_quit() {
  basicvars.current++;
  if (isateol(basicvars.current)) exit_interpreter(0);
  int32 status = eval_integer();
  check_ateol();
  exit_interpreter(status);
}

void exec_run() {
  basicvars.current++;
  if (isateol(basicvars.current)) start_run(nullptr, in_progress());
  expression();
  int32 kind = get_topitem();
  if (is_string(kind)) run_file();
  if (!is_number(kind)) error(err::BADOPER);
  run_line(pop_anyint());
}

void exec_chain() {
  bool replacing = in_progress();
  basicvars.current++;
  expect_string();
  short_text name;
  check_ateol();
  read_basic(name.text);
  start_run(nullptr, replacing);
}

// The PROC/FN and GOSUB chains live on the stack that CLEAR empties
// (clear_stack drops them with it); an FN call that runs CLEAR loses its
// frame, so its host side ends too and execution goes on after CLEAR in
// the outermost statement loop.
void exec_clear() {
  basicvars.current++;
  check_ateol();
  clear_varptrs();
  clear_varlists();
  clear_strings();
  clear_heap();
  clear_stack();
  init_expressions();
  end_discarded_calls();
}

void exec_library() {
  basicvars.current++;
  if (*basicvars.current == tok::LOCAL) error(err::BADLIBLOC);
  for (;;) {
    expect_string();
    short_text name;
    if (name.text[0] != 0) read_library(name.text, HEAP_LIBRARY);
    if (*basicvars.current != ',') break;
    basicvars.current++;
  }
  check_ateol();
}

void exec_overlay() { error(err::UNSUPSTATE); }

// The ARM assembler of the original interpreter has no counterpart here.
void exec_assembler() { error(err::UNSUPPORTED); }
void exec_asmend() { error(err::UNSUPPORTED); }

// ---------------------------------------------------------------------------
// Errors
// ---------------------------------------------------------------------------
// The handler is the rest of the line after ERROR (or ERROR LOCAL); the
// statement itself steps over it.
void exec_onerror() {
  basicvars.current++;
  switch (*basicvars.current) {
    case tok::OFF: {
      // The handler goes, but an FN call's restart point stays active for
      // as long as the call runs: dropping it would send a later ON ERROR
      // LOCAL trap in the same call to the run's restart point, which would
      // run the handler's "=" outside the expression that made the call.
      basicvars.current++;
      check_ateol();
      restart_point* active = basicvars.local_restart;
      clear_error();
      basicvars.local_restart = active;
      return;
    }
    case tok::LOCAL:
      basicvars.current++;
      set_local_error();
      break;
    default:
      set_error();
      break;
  }
  step_to_line_end();
}

void exec_error() {
  basicvars.current++;
  int32 number = eval_integer();
  if (*basicvars.current != ',') error(err::COMISS);
  basicvars.current++;
  expression();
  check_ateol();
  if (!is_string(get_topitem())) error(err::TYPESTR);
  short_text message(false);
  show_error(number, message.text);
}

void exec_report() {
  basicvars.current++;
  check_ateol();
  emulate_printf("\r\n");
  const char* text = get_lasterror();
  int32 length = static_cast<int32>(std::strlen(text));
  if (length > 0) emulate_vdustr(text, length);
  basicvars.printcount = length;
}

void exec_trace() {
  switch (*++basicvars.current) {
    case tok::ON:
      trace_switch(traceflag::ON | traceflag::LINES, 0);
      break;
    case tok::OFF:
      trace_switch(0, TRACE_KEYWORD_FLAGS);
      break;
    case tok::TO:
      trace_to();
      break;
    case tok::CLOSE:
      trace_switch(0, 0);
      close_tracefile();
      break;
    case tok::PROC:
    case tok::FN:
      set_trace_flag(traceflag::PROCS);
      break;
    case tok::GOTO:
      set_trace_flag(traceflag::BRANCH);
      break;
    case tok::RETURN:
      set_trace_flag(traceflag::CALLTRACE);
      break;
    case tok::STEP:
      set_trace_flag(traceflag::STEP);
      break;
    default:
      error(err::BADTRACE);
  }
}

// ---------------------------------------------------------------------------
// The operating system
// ---------------------------------------------------------------------------
void exec_sys() {
  basicvars.current++;
  int32 number = sys_number();
  sys_register_block regs{};
  sys_strings strings;
  if (*basicvars.current == ',') basicvars.current++;
  sys_places(tok::TO, [&](int place) { regs.in[place] = sys_parameter(strings); });
  mos_sys(number, regs);
  strings.release();
  if (*basicvars.current == tok::TO) {
    basicvars.current++;
    sys_results(regs);
  }
  check_ateol();
}

// The command is copied into the string work buffer and its string
// released before it runs: a command may end the interpreter, which
// releases the workspace that the string lives in.
void exec_oscli() {
  basicvars.current++;
  expect_string();
  owned_string command = pop_owned();
  lvalue_ref lines{}, count{};
  bool to = *basicvars.current == tok::TO;
  bool counted = false;
  if (to) {
    basicvars.current++;
    get_lvalue(lines);
    if (lines.typeinfo != lvtype::STRARRAY) error(err::STRARRAY);
    if (*basicvars.current == ',') {
      basicvars.current++;
      get_lvalue(count);
      counted = true;
    }
  }
  check_ateol();
  std::memcpy(basicvars.stringwork, command.data(), static_cast<size_t>(command.length()));
  basicvars.stringwork[command.length()] = 0;
  command.drop();
  if (to)
    oscli_to(lines, counted ? &count : nullptr);
  else
    mos_oscli(basicvars.stringwork, nullptr, nullptr);
}

// The command text is in the line's source part, which ends with a zero
// byte; the star token and its offset end the executable part.
void exec_oscmd() {
  const char* text = reinterpret_cast<const char*>(get_srcaddr(basicvars.current));
  mos_oscli(text, nullptr, nullptr);
  basicvars.current += 3;
}

void exec_call() {
  basicvars.current++;
  int32 address = eval_integer();
  check_ateol();
  mos_call(address, 0);
}

void exec_wait() {
  basicvars.current++;
  if (isateol(basicvars.current)) {
    emulate_wait();
    return;
  }
  int32 delay = eval_integer();
  check_ateol();
  mos_waitdelay(delay);
}
