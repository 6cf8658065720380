// Errors: the error table, `error` and the unwinding to restart points,
// ON ERROR bookkeeping, the error report and the signal handlers.
#ifndef TARVIK_ERRORS_H
#define TARVIK_ERRORS_H

#include <csetjmp>

#include "core/basicdefs.h"

// ---------------------------------------------------------------------------
// Unwinding
// ---------------------------------------------------------------------------
// Every restart is a C++ exception thrown towards the frame that owns the
// restart point; the destructors on the way put back what the abandoned
// statements changed.  No host control state is ever stored in
// BASIC-writable memory.  The types, and who catches each:
//   restart_command  an untrapped error's report, the end of a run: the
//                    command loop (run_interpreter), and tarvik_main
//                    before the loop exists.
//   restart_trap     ON ERROR (handle_error): run_program's loop for the
//                    run's restart point, the FN call whose restart point
//                    `target` is for ON ERROR LOCAL; other catchers pass
//                    it on.
//   restart_run      RUN or CHAIN inside a run: run_program and
//                    exec_thisline, which start the new run at `line`.
//   fn_unwound       a statement cut the BASIC stack past the innermost FN
//                    call's frame (end_discarded_calls): the nearest
//                    statement loop still alive, an FN call's or
//                    exec_statements'.
//   restart_quit     exit_interpreter: tarvik_main, with the exit status.
// The program loader and EDIT catch restart_command and restart_trap only
// to undo a half-done load, and pass them on.
//
// A memory or arithmetic fault cannot throw from its signal handler: the
// handler jumps (siglongjmp) to the command loop's fault point, and every
// destructor between is skipped.  raise_fault therefore puts back first the
// state those destructors would have: the host side of the FN call chain
// (call_link: reset_calls), the array-making flag of a LOCAL or DEF list
// (local_list, parmlist_scan), LISTO held by a command (listo_keeper) and
// the line editor's key remapping (remap_keys).  What they held besides
// (temporary files, host files, the texts of owned_string) is not given
// back; the texts return with the next clear of string memory.
struct restart_command {};
struct restart_trap {
  restart_point* target;  // the restart point to resume through
};
struct restart_run {
  byte* line;  // the line to start at; empty for the first
};
struct fn_unwound {};  // the position to go on at is basicvars.current
struct restart_quit {
  int status;  // the exit status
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
