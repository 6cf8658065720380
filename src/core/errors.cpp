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

enum argkind { NOARGS, INTARG, STRARG, INTSTR };

struct error_row {
  int severity;  // 1 warning, 2 trappable, 3 fatal
  argkind args;
  int32 errnumber;  // ERR; -1 leaves it unchanged
  const char* format;
};

constexpr int ERRTEXTSIZE = 200;

const error_row errortable[err::HIGHESTERROR + 1] = {
    {0, NOARGS, 0, "No error"},  // 0
    {3, NOARGS, 0, "Unsupported Basic V/VI feature found"},  // 1
    {3, NOARGS, 0, "Unsupported Basic V/VI statement type found"},  // 2
    {3, NOARGS, 0, "This version of the interpreter does not support graphics"},  // 3
    {3, NOARGS, 0, "VDU commands cannot be used as output is not to a screen"},  // 4
    {2, NOARGS, 16, "Syntax error"},  // 5
    {2, NOARGS, 0, "Silly!"},  // 6
    {2, NOARGS, 0, "Bad program"},  // 7
    {2, NOARGS, 17, "Escape"},  // 8
    {3, NOARGS, 0, "STOP"},  // 9
    {2, NOARGS, 0, "Line is longer than 1024 characters"},  // 10
    {2, NOARGS, 0, "Line number is outside the range 0..65279"},  // 11
    {2, INTARG, 41, "Cannot find line %d"},  // 12
    {2, STRARG, 26, "Cannot find variable '%s'"},  // 13
    {2, STRARG, 14, "Cannot find array '%s)'"},  // 14
    {2, STRARG, 29, "Cannot find function 'FN%s'"},  // 15
    {2, STRARG, 29, "Cannot find procedure 'PROC%s'"},  // 16
    {2, STRARG, 31, "There are too many parameters in the call to '%s'"},  // 17
    {2, STRARG, 31, "There are not enough parameters in the call to '%s'"},  // 18
    {2, NOARGS, 31, "Call to built-in function has too many parameters"},  // 19
    {2, NOARGS, 31, "Call to built-in function does not have enough parameters"},  // 20
    {2, INTARG, 31, "Parameter no. %d is not a valid 'RETURN' parameter"},  // 21
    {3, NOARGS, 0, "Program execution has run into a PROC or FN"},  // 22
    {2, STRARG, 11, "There is not enough memory to create array '%s)'"},  // 23
    {2, NOARGS, 11, "There is not enough memory to create a byte array"},  // 24
    {2, STRARG, 10, "Dimension of array '%s)' is negative"},  // 25
    {2, STRARG, 10, "Array '%s)' has too many dimensions"},  // 26
    {2, STRARG, 10, "Array '%s)' has already been created"},  // 27
    {2, INTSTR, 15, "Array index value of %d is out of range in reference to '%s)'"},  // 28
    {2, STRARG, 15, "Number of array indexes in reference to '%s)' is wrong"},  // 29
    {2, NOARGS, 15, "The dimension number in call to 'DIM()' is out of range"},  // 30
    {2, STRARG, 14, "The dimensions of array '%s)' have not been defined"},  // 31
    {2, NOARGS, 242, "Address is out of range"},  // 32
    {1, NOARGS, 0, "Value entered is not a legal token value"},  // 33
    {1, NOARGS, 28, "Warning: bad hexadecimal constant"},  // 34
    {1, NOARGS, 28, "Warning: bad binary constant"},  // 35
    {1, NOARGS, 20, "Warning: exponent is too large"},  // 36
    {2, NOARGS, 0, "Variable name expected"},  // 37
    {2, NOARGS, 4, "'=' missing or syntax error in statement has misled interpreter"},  // 38
    {2, NOARGS, 27, "Missing ','"},  // 39
    {2, NOARGS, 27, "Missing '('"},  // 40
    {2, NOARGS, 27, "Missing ')'"},  // 41
    {1, NOARGS, 9, "Warning: missing '\"'"},  // 42
    {2, NOARGS, 9, "Missing '\"'"},  // 43
    {2, NOARGS, 45, "Missing '#'"},  // 44
    {2, NOARGS, 49, "Cannot find matching 'ENDIF' for this 'IF' or 'ELSE'"},  // 45
    {2, NOARGS, 49, "Cannot find 'ENDWHILE' matching this 'WHILE'"},  // 46
    {2, NOARGS, 47, "Cannot find 'ENDCASE'"},  // 47
    {2, NOARGS, 48, "'OF' missing"},  // 48
    {2, NOARGS, 36, "'TO' missing"},  // 49
    {2, NOARGS, 27, "',' or ')' expected"},  // 50
    {2, NOARGS, 46, "Not in a 'WHILE' loop"},  // 51
    {2, NOARGS, 43, "Not in a 'REPEAT' loop"},  // 52
    {2, NOARGS, 32, "Not in a 'FOR' loop"},  // 53
    {2, NOARGS, 18, "Division by zero"},  // 54
    {2, NOARGS, 21, "Tried to take square root of a negative number"},  // 55
    {2, NOARGS, 22, "Tried to take log of zero or a negative number"},  // 56
    {2, NOARGS, 20, "Number is out of range"},  // 57
    {2, INTARG, 40, "'ON' statement index value of %d is out of range"},  // 58
    {2, NOARGS, 20, "Floating point exception"},  // 59
    {2, NOARGS, 19, "Character string is too long"},  // 60
    {2, NOARGS, 0, "Unrecognisable operand"},  // 61
    {2, NOARGS, 6, "Type mismatch: number wanted"},  // 62
    {2, NOARGS, 6, "Type mismatch: string wanted"},  // 63
    {2, INTARG, 6, "Type mismatch: number wanted for PROC/FN parameter no. %d"},  // 64
    {2, INTARG, 6, "Type mismatch: string wanted for PROC/FN parameter no. %d"},  // 65
    {2, NOARGS, 6, "Type mismatch: numeric variable wanted"},  // 66
    {2, NOARGS, 6, "Type mismatch: string variable wanted"},  // 67
    {2, NOARGS, 6, "Type mismatch: number or string wanted"},  // 68
    {2, NOARGS, 6, "Type mismatch: array wanted"},  // 69
    {2, NOARGS, 6, "Type mismatch: integer array wanted"},  // 70
    {2, NOARGS, 6, "Type mismatch: floating point array wanted"},  // 71
    {2, NOARGS, 6, "Type mismatch: string array wanted"},  // 72
    {2, NOARGS, 6, "Type mismatch: numeric array wanted"},  // 73
    {2, NOARGS, 6, "Type mismatch: array must have only one dimension"},  // 74
    {2, NOARGS, 6, "Type mismatch: arrays must have the same dimensions"},  // 75
    {2, NOARGS, 6, "Type mismatch: cannot perform matrix multiplication on these arrays"},  // 76
    {2, NOARGS, 6, "Type mismatch: cannot swap variables or arrays of different types"},  // 77
    {2, NOARGS, 6, "Type mismatch: cannot compare these operands"},  // 78
    {2, NOARGS, 6, "Arithmetic operations cannot be performed on these operands"},  // 79
    {2, NOARGS, 16, "Syntax error in expression"},  // 80
    {2, NOARGS, 38, "RETURN encountered outside a subroutine"},  // 81
    {2, NOARGS, 30, "Functions cannot be used as PROCs"},  // 82
    {2, NOARGS, 30, "PROCs cannot be used as functions"},  // 83
    {2, NOARGS, 13, "ENDPROC encountered outside a PROC"},  // 84
    {2, NOARGS, 7, "'=' (function return) encountered outside a function"},  // 85
    {2, NOARGS, 12, "LOCAL found outside a PROC or FN"},  // 86
    {2, NOARGS, 42, "There are no more 'DATA' statements to read"},  // 87
    {3, NOARGS, 0, "The interpreter has run out of memory"},  // 88
    {2, NOARGS, 47, "'CASE' statement has too many 'WHEN' clauses"},  // 89
    {2, NOARGS, 51, "'SYS' statement has too many parameters"},  // 90
    {3, NOARGS, 0, "Arithmetic stack overflow"},  // 91
    {3, NOARGS, 0, "Expression is too complex to evaluate"},  // 92
    {1, NOARGS, 0, "Value of HIMEM must be in the range END to end of the Basic workspace"},  // 93
    {1, NOARGS, 0, "Value of LOMEM must be in the range TOP to end of the Basic workspace"},  // 94
    {1, NOARGS, 0, "Value of PAGE must lie in the Basic workspace"},  // 95
    {2, NOARGS, 0, "LOMEM cannot be changed in a PROC or FN"},  // 96
    {2, NOARGS, 0, "HIMEM cannot be changed in a PROC, FN or any other program structure"},  // 97
    {2, NOARGS, 0, "Invalid option found after 'TRACE'"},  // 98
    {2, NOARGS, 54, "'RESTORE ERROR' information is not the top item on the Basic stack"},  // 99
    {2, NOARGS, 54, "'RESTORE DATA' information is not the top item on the Basic stack"},  // 100
    {2, NOARGS, 4, "'SPC()' or 'TAB()' found outside an 'INPUT' or 'PRINT' statement"},  // 101
    {2, NOARGS, 25, "Screen mode descriptor is invalid"},  // 102
    {2, NOARGS, 25, "Screen mode is not available"},  // 103
    {1, STRARG, 0, "Library '%s' has already been loaded. Command ignored"},  // 104
    {2, STRARG, 214, "Cannot find library '%s'"},  // 105
    {3, STRARG, 0, "There is not enough memory to load library '%s'"},  // 106
    {2, NOARGS, 0, "'LIBRARY LOCAL' can only be used at the start of a library"},  // 107
    {2, NOARGS, 0, "File name missing"},  // 108
    {2, STRARG, 214, "Cannot find file '%s'"},  // 109
    {2, STRARG, 193, "Cannot open file '%s' for output"},  // 110
    {2, NOARGS, 193, "Cannot write to file as it has been opened for input only"},  // 111
    {2, NOARGS, 189, "Unable to read from file"},  // 112
    {2, NOARGS, 193, "Unable to write to file"},  // 113
    {2, NOARGS, 223, "Have reached end of file"},  // 114
    {2, STRARG, 189, "Could not read file '%s'"},  // 115
    {2, STRARG, 192, "Could not create file '%s'"},  // 116
    {2, STRARG, 202, "Could not finish writing to file '%s'"},  // 117
    {2, STRARG, 0, "Basic program file '%s' is empty"},  // 118
    {3, STRARG, 0, "Hit problem with file '%s'"},  // 119
    {3, INTARG, 244, "Unexpected signal (&%x) received"},  // 120
    {2, NOARGS, 254, "OS command failed"},  // 121
    {2, NOARGS, 222, "Handle is invalid or file associated with it has been closed"},  // 122
    {3, NOARGS, 0, "The file pointer cannot be changed"},  // 123
    {3, NOARGS, 0, "The file pointer's value cannot be found"},  // 124
    {3, NOARGS, 0, "The size of the file cannot be found"},  // 125
    {2, NOARGS, 192, "The maximum allowed number of files is already open"},  // 126
    {3, NOARGS, 0, "Amount of memory requested exceeds what is available"},  // 127
    {3, INTSTR, 0, "The interpreter has gone wrong at line %d in %s"},  // 128
    {3, NOARGS, 0, "This Basic command cannot be used in a running program"},  // 129
    {3, NOARGS, 0, "Line number went outside the range 0..65279 when renumbering program"},  // 130
    {1, NOARGS, 0, "Warning: line number is outside the range 0..65279"},  // 131
    {1, INTARG, 0, "Warning: could not find line %d when renumbering program"},  // 132
    {1, NOARGS, 0, "Line numbers have been added to the program"},  // 133
    {1, NOARGS, 0, "Warning: number of '(' in line exceeds the number of ')'"},  // 134
    {1, NOARGS, 0, "Warning: number of '(' in line is less than the number of ')'"},  // 135
    {1, NOARGS, 0, "Warning: '(' and ')' are nested incorrectly"},  // 136
    {1, INTARG, 0, "Memory available for Basic programs is now %d bytes"},  // 137
    {1, NOARGS, -1, "Note: one open file has been closed"},  // 138
    {1, INTARG, -1, "Note: %d open files have been closed"},  // 139
    {3, STRARG, 0, "Edit session failed (%s)"},  // 140
    {2, STRARG, 254, "OSCLI failed (%s)"},  // 141
    {3, NOARGS, 0, "This build of the interpreter does not support gzipped programs"},  // 142
    {1, NOARGS, 0, "Warning: floating point number format is not known"},  // 143
    {2, STRARG, 0, "%s"},  // 144
    {2, NOARGS, 486, "SWI name not known"},  // 145
    {2, INTARG, 486, "SWI &%X not known"},  // 146
    {2, NOARGS, 214, "Directory not found or could not be selected"},  // 147
    {2, NOARGS, 6, "Bitwise operations cannot be performed on these operands"},  // 148
    {2, NOARGS, 243, "Address exception"},  // 149
    {2, NOARGS, 254, "Bad command"},  // 150
    {2, NOARGS, 253, "Bad string"},  // 151
    {2, NOARGS, 252, "Bad address"},  // 152
    {2, NOARGS, 252, "Bad number"},  // 153
    {2, NOARGS, 251, "Bad key"},  // 154
    {2, NOARGS, 250, "Key in use"},  // 155
    {2, NOARGS, 249, "No language"},  // 156
    {2, NOARGS, 248, "Bad filing system"},  // 157
    {2, NOARGS, 247, "Velmor Tarvik MOS V1.22.1 (20 Sep 2019)"},  // 158
    {2, STRARG, 220, "Syntax: %s"},  // 159
    {2, NOARGS, 165, "Connection refused"},  // 160
    {2, NOARGS, 213, "Host not found"},  // 161
    {2, NOARGS, 192, "The maximum allowed number of sockets is already open"},  // 162
    {2, NOARGS, 157, "Network operation not supported"},  // 163
    {2, NOARGS, 510, "Raspberry Pi GPIO not available"},  // 164
    {2, NOARGS, 0, "You should never see this"},  // 165
};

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
int record_error(int number, va_list args) {
  screen_error_starts();
  kbd_escack();
  last.acknowledged = true;
  const error_row& row = errortable[number];
  std::vsnprintf(last.errortext, ERRTEXTSIZE, row.format, args);
  last.errors_started = true;
  if (row.errnumber != -1) basicvars.error_number = row.errnumber;
  set_erl();
  return row.severity;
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
  int severity = record_error(number, args);
  va_end(args);
  if (severity <= 1) {
    print_details(false);
    return;
  }
  basicvars.curcount = 0;
  handle_error(severity);
}

// ERROR n, text: the text is copied as data, never used as a format.
void show_error(int32 number, const char* text) {
  last.acknowledged = false;
  basicvars.error_number = number;
  std::snprintf(last.errortext, ERRTEXTSIZE, "%s", text);
  last.errors_started = true;
  set_erl();
  basicvars.curcount = 0;
  handle_error(number == 0 ? 3 : 2);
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

void handle_error(int severity) {
  // A copy: the cut may put back an older handler that LOCAL ERROR saved,
  // while the one that traps stays in force.
  const error_handler_state handler = basicvars.error_handler;
  restart_point* target = severity == 3 ? nullptr : trap_target(handler);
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
  handle_error(3);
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
