// Errors: the error table, `error` and the unwinding towards the restart
// points, the ON ERROR bookkeeping, the error report with its PROC/FN call
// trace, the signal handlers and the summary that HELP prints.
//
// Unwinding is by C++ exception (see errors.h).  A memory or arithmetic
// fault cannot throw from its signal handler, so the handler jumps with
// siglongjmp to the fault point that the command loop keeps (`fault_point`,
// in host memory, never in the workspace), and the command loop raises the
// error from there.  Such an error is reported and cannot be trapped by ON
// ERROR: the faulting statement was left half done, and the frames that
// would resume it are gone.  Arithmetic faults should not arise at all:
// the operators check for them explicitly.
#include "core/errors.h"

#include <csetjmp>
#include <csignal>
#include <cstdarg>
#include <cstdio>
#include <iterator>
#include <string>

#include "exec/commands.h"
#include "exec/evaluate.h"
#include "host/fileio.h"
#include "exec/fncall.h"
#include "host/keyboard.h"
#include "host/lineedit.h"
#include "core/miscprocs.h"
#include "host/screen.h"
#include "core/stack.h"
#include "core/tarvik.h"
#include "core/tokens.h"
#include "core/variant.h"

namespace {

struct error_row {
  severity level;      // what happens to the error
  int32 errnumber;     // ERR; -1 leaves it unchanged
  const char* format;  // the message
};

constexpr int ERRTEXTSIZE = 200;

#define TARVIK_ERROR_ROW(name, number, level, errvalue, text) \
  {severity::level, errvalue, text},
constexpr error_row errortable[] = {TARVIK_ERROR_LIST(TARVIK_ERROR_ROW)};
#undef TARVIK_ERROR_ROW

// Each row stands at the index of its number.
#define TARVIK_ERROR_NUMBER(name, number, level, errvalue, text) number,
constexpr int row_numbers[] = {TARVIK_ERROR_LIST(TARVIK_ERROR_NUMBER)};
#undef TARVIK_ERROR_NUMBER
constexpr bool numbered_in_order() {
  for (int row = 0; row < static_cast<int>(std::size(row_numbers)); row++)
    if (row_numbers[row] != row) return false;
  return true;
}
static_assert(numbered_in_order());
static_assert(std::size(errortable) == err::HIGHESTERROR + 1);

// The last error.  Where it arose is fixed when it is raised (the
// saved-position depth is emptied before the report is printed).
struct error_state {
  char errortext[ERRTEXTSIZE] = {};   // its message
  bool errors_started = false;        // errortext has held an error
  const byte* report_pos = nullptr;   // where ERL and the library note look
  const byte* first_saved = nullptr;  // the first saved position, for the call trace
  bool acknowledged = false;          // it acknowledged Escape
};
error_state last;

// The signal handlers, which last for the process.
struct signal_state {
  bool handlers_set = false;           // they are installed
  sigjmp_buf* fault_target = nullptr;  // the fault point of the command loop
};
signal_state signals;

const char* callkind(const call_frame_info* call) {
  return static_cast<byte>(call->fnprocname[0]) == tok::FN ? "FN" : "PROC";
}

// The name of a call without its keyword byte or a trailing '('.
std::string callname(const call_frame_info* call) {
  std::string name = tocstring(call->fnprocname + 1, FNAMESIZE - 1);
  if (!name.empty() && name.back() == '(') name.pop_back();
  return name;
}

// The position the report looks at: the current one when it lies in the
// program or a library, else the first saved one.
void note_position() {
  last.first_saved = basicvars.curcount > 0 ? basicvars.savedcur[0] : nullptr;
  last.report_pos = basicvars.current;
  if (last.report_pos != nullptr && find_linestart(last.report_pos) != nullptr) return;
  if (last.first_saved != nullptr) last.report_pos = last.first_saved;
}

int32 line_of(const byte* pos) {
  if (pos == nullptr) return 0;
  const byte* line = find_linestart(pos);
  return line == nullptr ? 0 : get_lineno(line);
}

void set_erl() {
  note_position();
  basicvars.error_line = line_of(last.report_pos);
}

// The restart point through which `handler` would resume now, or none
// when it cannot trap.  It traps while what it was set in still runs: its
// stack level is still where an entry begins (the stack may have been cut
// through it and have grown again since), and an ON ERROR LOCAL handler
// resumes in the FN call it was set in (the innermost call once the stack
// is cut back to its level), or, when set outside every call, through the
// run's restart point.  An immediate line has no run restart point, so a
// plain ON ERROR in a PROC called from the prompt reports the error.
restart_point* trap_target(const error_handler_state& handler) {
  if (handler.current == nullptr || handler.stacktop < basicvars.stacktop) return nullptr;
  restart_point* active = basicvars.local_restart;
  if (!cut_point(handler.stacktop, active)) return nullptr;
  restart_point* run = (basicvars.runflags & runflag::RUNNING) ? &basicvars.error_restart
                                                               : nullptr;
  if (!handler.islocal) return run;
  if (active != nullptr && active != &basicvars.error_restart)
    return active->serial == handler.restart ? active : nullptr;
  return handler.restart == 0 ? run : nullptr;
}

// The ERROR statement does not acknowledge Escape, so for its errors the
// keyboard's record of what the last acknowledgement would have discarded
// does not speak.
[[noreturn]] void report_untrapped() {
  basicvars.runflags &= ~runflag::RUNNING;
  emulate_vdu(6);
  emulate_vdu(4);
  print_details(true);
  screen_error_reported();
  // An untrapped error ends piped input, the ERROR statement's too.
  kbd_untrapped_error(last.acknowledged);
  if (basicvars.runflags & runflag::CLOSEFILES) fileio_shutdown();
  if (basicvars.runflags & runflag::QUITATEND) exit_interpreter(1);
  basicvars.current = nullptr;
  basicvars.procstack = nullptr;
  basicvars.gosubstack = nullptr;
  throw restart_command{};
}

void print_calltrace() {
  emulate_printf("PROC/FN call trace:\r\n");
  int shown = 0;
  for (const call_frame_info* call = basicvars.procstack;
       call != nullptr && shown < 10; call = call->lastcall, shown++) {
    std::string name = callname(call);
    const byte* from = call->retaddr;
    if (find_linestart(from) == nullptr && last.first_saved != nullptr) from = last.first_saved;
    if (find_linestart(from) == nullptr)
      emulate_printf("  %s%s was called from the command line", callkind(call),
                     name.c_str());
    else
      emulate_printf("  %s%s was called from line %d", callkind(call),
                     name.c_str(), line_of(from));
    const call_frame_info* outer = call->lastcall;
    if (outer != nullptr)
      emulate_printf(" in %s%s", callkind(outer), callname(outer).c_str());
    const char* lib = find_libname(from);
    if (lib != nullptr)
      emulate_printf(" in library '%s'\r\n", lib);
    else
      emulate_printf("\r\n");
  }
  emulate_printf("\r\n");
}

const char* yesno(uint32 flags, uint32 bit) { return (flags & bit) ? "Yes" : "No"; }

// The settings that HELP lists, each shown as "Yes" or "No".
struct option_line {
  const char* format;
  uint32 bit;
};
const option_line listo_lines[] = {
    {"  Indent statements:                %s\r\n", listoflag::INDENT},
    {"  Do not show line number:          %s\r\n", listoflag::NOLINENO},
    {"  Insert space after line number:   %s\r\n", listoflag::SPACE},
    {"  Split lines at colon:             %s\r\n", listoflag::SPLIT},
    {"  Show keywords in lower case:      %s\r\n", listoflag::LOWER},
    {"  Pause after showing 20 lines:     %s\r\n", listoflag::PAGED},
};
const option_line trace_lines[] = {
    {"  Show numbers of lines executed:   %s\r\n", traceflag::LINES},
    {"  Show PROCs and FNs entered/left:  %s\r\n", traceflag::PROCS},
    {"  Pause before each statement:      %s\r\n", traceflag::STEP},
    {"  Show lines branched from/to:      %s\r\n", traceflag::BRANCH},
    {"  Show PROC/FN call trace on error: %s\r\n", traceflag::CALLTRACE},
};

// Signals.  The interrupt only marks Escape; the faults jump to the
// command loop's fault point; continue restarts the keyboard.
void interrupt_handler(int) {
  if (kbd_esctest()) basicvars.escape = 1;
}

void fault_handler(int signo) {
  if (signals.fault_target != nullptr) siglongjmp(*signals.fault_target, signo);
  std::signal(signo, SIG_DFL);
  std::raise(signo);
}

void continue_handler(int) { kbd_init(); }

void unexpected_handler(int) {}

// The ignored signals stay ignored at exit, so that the last flush of a
// pipe whose reader has gone fails quietly instead of killing the process.
struct handled_signal {
  int signo;
  void (*handler)(int);
  bool restored;  // put back to the default at exit
};
const handled_signal trapped[] = {
    {SIGINT, interrupt_handler, true},    {SIGFPE, fault_handler, true},
    {SIGSEGV, fault_handler, true},       {SIGBUS, fault_handler, true},
    {SIGCONT, continue_handler, true},    {SIGUSR1, unexpected_handler, false},
    {SIGUSR2, unexpected_handler, false}, {SIGPIPE, unexpected_handler, false},
    {SIGTTIN, unexpected_handler, false}, {SIGTTOU, unexpected_handler, false},
};

void install(int signo, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(signo, &action, nullptr);
}

// Acknowledges Escape and records error `number`: its text, ERR and ERL.
// Only the table's own formats are ever used as formats.
severity record_error(int number, va_list args) {
  screen_error_starts();
  kbd_escack();
  last.acknowledged = true;
  const error_row& row = errortable[number];
  std::vsnprintf(last.errortext, ERRTEXTSIZE, row.format, args);
  last.errors_started = true;
  if (row.errnumber != -1) basicvars.error_number = row.errnumber;
  set_erl();
  return row.level;
}

void record_fault(int number, ...) {
  va_list args;
  va_start(args, number);
  record_error(number, args);
  va_end(args);
}

}  // namespace

// Out-of-table numbers become error 128, whose format takes a line number
// and a module word; the caller gave neither, so the report names this
// module.
void error(int number, ...) {
  if (number < 1 || number > err::HIGHESTERROR) {
    emulate_printf("Out of range error number %d\r\n", number);
    BROKEN_AT("errors");
  }
  va_list args;
  va_start(args, number);
  severity level = record_error(number, args);
  va_end(args);
  if (level == severity::WARNING) {
    print_details(false);
    return;
  }
  basicvars.curcount = 0;
  handle_error(level);
}

// ERROR n, text: the text is copied as data, never used as a format.
void show_error(int32 number, const char* text) {
  last.acknowledged = false;
  basicvars.error_number = number;
  std::snprintf(last.errortext, ERRTEXTSIZE, "%s", text);
  last.errors_started = true;
  set_erl();
  basicvars.curcount = 0;
  handle_error(number == 0 ? severity::FATAL : severity::TRAPPABLE);
}

const char* get_lasterror() { return last.errors_started ? last.errortext : licence_notice; }

void set_error() {
  basicvars.error_handler = {0, 0, basicvars.current, basicvars.safestack};
}

// The handler belongs to the FN call running now (or to the run, outside
// any call), and traps only while that call is the one running.
void set_local_error() {
  const restart_point* active = basicvars.local_restart;
  basicvars.error_handler = {1, active == nullptr ? 0 : active->serial,
                             basicvars.current, basicvars.stacktop};
}

void clear_error() {
  basicvars.error_handler = {0, 0, nullptr, nullptr};
  basicvars.local_restart = nullptr;
  basicvars.escape = 0;
}

void handle_error(severity level) {
  // A copy: the cut may put back an older handler that LOCAL ERROR saved,
  // while the one that traps stays in force.
  const error_handler_state handler = basicvars.error_handler;
  restart_point* target = level == severity::FATAL ? nullptr : trap_target(handler);
  if (target == nullptr) report_untrapped();
  reset_stack(handler.stacktop);
  basicvars.error_handler = handler;
  if (!handler.islocal) {
    basicvars.procstack = nullptr;
    basicvars.gosubstack = nullptr;
    init_expressions();
  }
  throw restart_trap{target};
}

void print_details(bool with_trace) {
  basicvars.printcount = 0;
  if (basicvars.error_line == 0) {
    if (basicvars.linecount != 0)
      emulate_printf("[Line %d] %s\r\n", basicvars.linecount, last.errortext);
    else
      emulate_printf("\r\n%s\r\n", last.errortext);
    return;
  }
  const call_frame_info* call = basicvars.procstack;
  if (call != nullptr)
    emulate_printf("\r\n%s at line %d in %s%s", last.errortext, basicvars.error_line,
                   callkind(call), callname(call).c_str());
  else
    emulate_printf("\r\n%s at line %d", last.errortext, basicvars.error_line);
  const char* lib = find_libname(last.report_pos);
  if (lib != nullptr)
    emulate_printf(" in library '%s'\r\n", lib);
  else
    emulate_printf("\r\n");
  if (with_trace && (basicvars.traces & traceflag::CALLTRACE) && call != nullptr)
    print_calltrace();
}

const char* find_libname(const byte* position) {
  if (position == nullptr) return nullptr;
  if (position >= basicvars.page && position < basicvars.top) return nullptr;
  library_record* lib = find_library(position);
  return lib == nullptr ? nullptr : lib->libname;
}

void reset_errors() { last = error_state{}; }

void init_errors() {
  reset_errors();
  if (!(basicvars.stateflags & stateflag::TRAPSIGNALS)) return;
  for (const handled_signal& s : trapped) install(s.signo, s.handler);
  signals.handlers_set = true;
}

void restore_handlers() {
  if (!signals.handlers_set) return;
  for (const handled_signal& s : trapped)
    if (s.restored) std::signal(s.signo, SIG_DFL);
  signals.handlers_set = false;
}

void set_fault_point(sigjmp_buf* point) { signals.fault_target = point; }

// The statement that faulted cannot be resumed, so the error is reported
// whatever ON ERROR says.  First what the skipped destructors would have
// put back (errors.h, Unwinding).
void raise_fault(int signo) {
  reset_calls();
  basicvars.runflags &= ~runflag::MAKE_ARRAY;
  abandon_listo_keeping();
  abandon_line_edit();
  int number = signo == SIGFPE ? err::ARITHMETIC
               : (signo == SIGSEGV || signo == SIGBUS) ? err::ADDREXCEPT
                                                        : err::UNKNOWN_SIGNAL;
  record_fault(number, signo);
  basicvars.curcount = 0;
  handle_error(severity::FATAL);
}

void show_options(bool full) {
  emulate_printf("%s\r\n\n", version_line);
  if (basicvars.program[0] != 0)
    emulate_printf("Program name: %s\r\n\n", basicvars.program);
  if (basicvars.loadpath != nullptr)
    emulate_printf("Directory search list for libraries: %s\r\n\n", basicvars.loadpath);
  emulate_printf(
      "The program starts at &%X and is %d bytes long.\r\nVariables start at &%X "
      "and occupy %d bytes. %d bytes of memory remain\r\n",
      basicoffset(basicvars.page), static_cast<int32>(basicvars.top - basicvars.page),
      basicoffset(basicvars.lomem), static_cast<int32>(basicvars.vartop - basicvars.lomem),
      static_cast<int32>(basicvars.himem - basicvars.vartop));
  if (!full) return;
  emulate_printf("\r\nLISTO options in effect:\r\n");
  for (const option_line& line : listo_lines)
    emulate_printf(line.format, yesno(basicvars.listo, line.bit));
  emulate_printf("\nTRACE debugging options in effect:\r\n");
  for (const option_line& line : trace_lines)
    emulate_printf(line.format, yesno(basicvars.traces, line.bit));
  emulate_printf("\n");
  if (basicvars.tracehandle != 0)
    emulate_printf("Trace output is being written to a file\r\n\n");
}
