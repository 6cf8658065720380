// Errors: the error table, `error` and the unwinding to restart points,
// ON ERROR bookkeeping, the error report and the signal handlers.
//
// Restart points are C++ exceptions.  `handle_error` throws one of the
// types below; the frame that owns the restart point catches it:
//   restart_command  - the command loop (untrapped errors, end of a run)
//   restart_trap     - `run_program` (ON ERROR) or an FN call (ON ERROR
//                      LOCAL); `target` names which, and a catching frame
//                      that is not the target rethrows.
//   restart_quit     - `exit_interpreter` unwinding to `main`, so that
//                      destructors run and sanitizers see a clean exit.
//   restart_run      - RUN or CHAIN inside a run, back to `run_program`.
// No host control state is ever stored in BASIC-writable memory.
#ifndef TARVIK_ERRORS_H
#define TARVIK_ERRORS_H

#include <csetjmp>

#include "core/basicdefs.h"

struct restart_command {};
struct restart_trap {
  restart_point* target;
};
struct restart_quit {
  int status;
};
// RUN or CHAIN while a program runs: `run_program` catches it and starts
// the run again at `line` (empty: the first line), so that one run replaces
// another instead of nesting inside it.
struct restart_run {
  byte* line;
};

// Error numbers, by the names the code uses for them.
namespace err {
enum : int {
  UNSUPPORTED = 1, UNSUPSTATE = 2, NOGRAPHICS = 3, NOVDU = 4, SYNTAX = 5,
  SILLY = 6, BADPROG = 7, ESCAPE = 8, STOP = 9, LINELEN = 10, LINENO = 11,
  LINEMISS = 12, VARMISS = 13, ARRAYMISS = 14, FNMISS = 15, PROCMISS = 16,
  TOOMANY = 17, NOTENUFF = 18, FNTOOMANY = 19, FNNOTENUFF = 20,
  BADRET = 21, CRASHED = 22, BADDIM = 23, BADBYTEDIM = 24, NEGDIM = 25,
  DIMCOUNT = 26, DUPLDIM = 27, BADINDEX = 28, INDEXCO = 29, DIMRANGE = 30,
  NODIMS = 31, ADDRESS = 32, WARNBADTOKEN = 33, WARNBADHEX = 34,
  WARNBADBIN = 35, WARNEXPO = 36, NAMEMISS = 37, EQMISS = 38,
  COMISS = 39, LPMISS = 40, RPMISS = 41, WARNQUOTEMISS = 42,
  QUOTEMISS = 43, HASHMISS = 44, ENDIF = 45, ENDWHILE = 46, ENDCASE = 47,
  OFMISS = 48, TOMISS = 49, CORPNEXT = 50, NOTWHILE = 51, NOTREPEAT = 52,
  NOTFOR = 53, DIVZERO = 54, NEGROOT = 55, LOGRANGE = 56, RANGE = 57,
  ONRANGE = 58, ARITHMETIC = 59, STRINGLEN = 60, BADOPER = 61,
  TYPENUM = 62, TYPESTR = 63, PARMNUM = 64, PARMSTR = 65, VARNUM = 66,
  VARSTR = 67, VARNUMSTR = 68, VARARRAY = 69, INTARRAY = 70,
  FPARRAY = 71, STRARRAY = 72, NUMARRAY = 73, NOTONEDIM = 74,
  TYPEARRAY = 75, MATARRAY = 76, NOSWAP = 77, BADCOMP = 78,
  BADARITH = 79, BADEXPR = 80, RETURN = 81, NOTAPROC = 82, NOTAFN = 83,
  ENDPROC = 84, FNRETURN = 85, LOCAL = 86, DATA = 87, NOROOM = 88,
  WHENCOUNT = 89, SYSCOUNT = 90, STACKFULL = 91, OPSTACK = 92,
  BADHIMEM = 93, BADLOMEM = 94, BADPAGE = 95, NOTINPROC = 96,
  HIMEMFIXED = 97, BADTRACE = 98, ERRNOTOP = 99, DATANOTOP = 100,
  BADUSE = 101, BADMODESC = 102, BADMODE = 103, LIBINUSE = 104,
  NOLIB = 105, LIBMEM = 106, BADLIBLOC = 107, FILENAME = 108,
  NOTFOUND = 109, OPENWRITE = 110, OPENIN = 111, READFAIL = 112,
  WRITEFAIL = 113, HITEOF = 114, READ = 115, CREATE = 116, WRITE = 117,
  EMPTYFILE = 118, FILEIO = 119, UNKNOWN_SIGNAL = 120, CMDFAIL = 121,
  BADHANDLE = 122, SETPTRFAIL = 123, GETPTRFAIL = 124, GETEXTFAIL = 125,
  MAXHANDLE = 126, NOMEMORY = 127, BROKEN = 128, COMMAND = 129,
  RENUMBER = 130, WARNLINENO = 131, WARNRENUM = 132, WARNRENUMBERED = 133,
  WARNRPMISS = 134, WARNLPMISS = 135, WARNPARNEST = 136, NEWSIZE = 137,
  CLOSED1 = 138, CLOSEDN = 139, EDITFAIL = 140, OSCLIFAIL = 141,
  NOGZIP = 142, BADFPFORMAT = 143, USER = 144, SWINAMENOTKNOWN = 145,
  SWINUMNOTKNOWN = 146, DIRNOTFOUND = 147, BADBITWISE = 148,
  ADDREXCEPT = 149, BADCOMMAND = 150, BADSTRING = 151, BADADDRESS = 152,
  BADNUMBER = 153, BADKEY = 154, KEYINUSE = 155, NOLANGUAGE = 156,
  BADFILING = 157, MOSVERSION = 158, BADSYNTAX = 159, NETCONREFUSED = 160,
  NETHOSTNOTFOUND = 161, NETMAXSOCKETS = 162, NETUNSUPPORTED = 163,
  NOGPIO = 164, NEVERSEE = 165, HIGHESTERROR = 165
};
}

// Raises error `number`; the arguments are those its message format takes
// (integers as int, texts as const char*).  Returns only for warnings.
void error(int number, ...);
[[noreturn]] void show_error(int32 number, const char* text);
const char* get_lasterror();
void set_error();
void set_local_error();
void clear_error();
[[noreturn]] void handle_error(int severity);
void print_details(bool with_trace);
const char* find_libname(const byte* position);
// The last error forgotten: no text (REPORT$ gives the licence), no
// position.
void reset_errors();
// reset_errors, and the signal handlers installed (unless -! was given).
void init_errors();
void restore_handlers();
void show_options(bool full);

// Memory and arithmetic faults: their signal handler jumps to the fault
// point (host memory) that the command loop registers; from there the
// command loop calls raise_fault with the signal number.
void set_fault_point(sigjmp_buf* point);
[[noreturn]] void raise_fault(int signo);

// Internal inconsistency: error 128 with the source line and module word.
#define BROKEN_AT(module) error(err::BROKEN, __LINE__, module)

#endif
