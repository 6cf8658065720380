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

// How an error is handled: a warning is reported and the statement goes
// on; a trappable error goes to the ON ERROR handler when one is set; a
// fatal one is always reported.
enum class severity : int { NONE, WARNING, TRAPPABLE, FATAL };

// The errors, one row each: the name the code uses, the number (error()
// takes it, the rows run from 0 without a gap), the severity, ERR (-1 leaves
// it as it was) and the message, a printf format for the arguments error()
// is given.
#define TARVIK_ERROR_LIST(X) \
  X(NONE, 0, NONE, 0, "No error") \
  X(UNSUPPORTED, 1, FATAL, 0, "Unsupported Basic V/VI feature found") \
  X(UNSUPSTATE, 2, FATAL, 0, "Unsupported Basic V/VI statement type found") \
  X(NOGRAPHICS, 3, FATAL, 0, "This version of the interpreter does not support graphics") \
  X(NOVDU, 4, FATAL, 0, "VDU commands cannot be used as output is not to a screen") \
  X(SYNTAX, 5, TRAPPABLE, 16, "Syntax error") \
  X(SILLY, 6, TRAPPABLE, 0, "Silly!") \
  X(BADPROG, 7, TRAPPABLE, 0, "Bad program") \
  X(ESCAPE, 8, TRAPPABLE, 17, "Escape") \
  X(STOP, 9, FATAL, 0, "STOP") \
  X(LINELEN, 10, TRAPPABLE, 0, "Line is longer than 1024 characters") \
  X(LINENO, 11, TRAPPABLE, 0, "Line number is outside the range 0..65279") \
  X(LINEMISS, 12, TRAPPABLE, 41, "Cannot find line %d") \
  X(VARMISS, 13, TRAPPABLE, 26, "Cannot find variable '%s'") \
  X(ARRAYMISS, 14, TRAPPABLE, 14, "Cannot find array '%s)'") \
  X(FNMISS, 15, TRAPPABLE, 29, "Cannot find function 'FN%s'") \
  X(PROCMISS, 16, TRAPPABLE, 29, "Cannot find procedure 'PROC%s'") \
  X(TOOMANY, 17, TRAPPABLE, 31, "There are too many parameters in the call to '%s'") \
  X(NOTENUFF, 18, TRAPPABLE, 31, "There are not enough parameters in the call to '%s'") \
  X(FNTOOMANY, 19, TRAPPABLE, 31, "Call to built-in function has too many parameters") \
  X(FNNOTENUFF, 20, TRAPPABLE, 31, "Call to built-in function does not have enough parameters") \
  X(BADRET, 21, TRAPPABLE, 31, "Parameter no. %d is not a valid 'RETURN' parameter") \
  X(CRASHED, 22, FATAL, 0, "Program execution has run into a PROC or FN") \
  X(BADDIM, 23, TRAPPABLE, 11, "There is not enough memory to create array '%s)'") \
  X(BADBYTEDIM, 24, TRAPPABLE, 11, "There is not enough memory to create a byte array") \
  X(NEGDIM, 25, TRAPPABLE, 10, "Dimension of array '%s)' is negative") \
  X(DIMCOUNT, 26, TRAPPABLE, 10, "Array '%s)' has too many dimensions") \
  X(DUPLDIM, 27, TRAPPABLE, 10, "Array '%s)' has already been created") \
  X(BADINDEX, 28, TRAPPABLE, 15, "Array index value of %d is out of range in reference to '%s)'") \
  X(INDEXCO, 29, TRAPPABLE, 15, "Number of array indexes in reference to '%s)' is wrong") \
  X(DIMRANGE, 30, TRAPPABLE, 15, "The dimension number in call to 'DIM()' is out of range") \
  X(NODIMS, 31, TRAPPABLE, 14, "The dimensions of array '%s)' have not been defined") \
  X(ADDRESS, 32, TRAPPABLE, 242, "Address is out of range") \
  X(WARNBADTOKEN, 33, WARNING, 0, "Value entered is not a legal token value") \
  X(WARNBADHEX, 34, WARNING, 28, "Warning: bad hexadecimal constant") \
  X(WARNBADBIN, 35, WARNING, 28, "Warning: bad binary constant") \
  X(WARNEXPO, 36, WARNING, 20, "Warning: exponent is too large") \
  X(NAMEMISS, 37, TRAPPABLE, 0, "Variable name expected") \
  X(EQMISS, 38, TRAPPABLE, 4, "'=' missing or syntax error in statement has misled interpreter") \
  X(COMISS, 39, TRAPPABLE, 27, "Missing ','") \
  X(LPMISS, 40, TRAPPABLE, 27, "Missing '('") \
  X(RPMISS, 41, TRAPPABLE, 27, "Missing ')'") \
  X(WARNQUOTEMISS, 42, WARNING, 9, "Warning: missing '\"'") \
  X(QUOTEMISS, 43, TRAPPABLE, 9, "Missing '\"'") \
  X(HASHMISS, 44, TRAPPABLE, 45, "Missing '#'") \
  X(ENDIF, 45, TRAPPABLE, 49, "Cannot find matching 'ENDIF' for this 'IF' or 'ELSE'") \
  X(ENDWHILE, 46, TRAPPABLE, 49, "Cannot find 'ENDWHILE' matching this 'WHILE'") \
  X(ENDCASE, 47, TRAPPABLE, 47, "Cannot find 'ENDCASE'") \
  X(OFMISS, 48, TRAPPABLE, 48, "'OF' missing") \
  X(TOMISS, 49, TRAPPABLE, 36, "'TO' missing") \
  X(CORPNEXT, 50, TRAPPABLE, 27, "',' or ')' expected") \
  X(NOTWHILE, 51, TRAPPABLE, 46, "Not in a 'WHILE' loop") \
  X(NOTREPEAT, 52, TRAPPABLE, 43, "Not in a 'REPEAT' loop") \
  X(NOTFOR, 53, TRAPPABLE, 32, "Not in a 'FOR' loop") \
  X(DIVZERO, 54, TRAPPABLE, 18, "Division by zero") \
  X(NEGROOT, 55, TRAPPABLE, 21, "Tried to take square root of a negative number") \
  X(LOGRANGE, 56, TRAPPABLE, 22, "Tried to take log of zero or a negative number") \
  X(RANGE, 57, TRAPPABLE, 20, "Number is out of range") \
  X(ONRANGE, 58, TRAPPABLE, 40, "'ON' statement index value of %d is out of range") \
  X(ARITHMETIC, 59, TRAPPABLE, 20, "Floating point exception") \
  X(STRINGLEN, 60, TRAPPABLE, 19, "Character string is too long") \
  X(BADOPER, 61, TRAPPABLE, 0, "Unrecognisable operand") \
  X(TYPENUM, 62, TRAPPABLE, 6, "Type mismatch: number wanted") \
  X(TYPESTR, 63, TRAPPABLE, 6, "Type mismatch: string wanted") \
  X(PARMNUM, 64, TRAPPABLE, 6, "Type mismatch: number wanted for PROC/FN parameter no. %d") \
  X(PARMSTR, 65, TRAPPABLE, 6, "Type mismatch: string wanted for PROC/FN parameter no. %d") \
  X(VARNUM, 66, TRAPPABLE, 6, "Type mismatch: numeric variable wanted") \
  X(VARSTR, 67, TRAPPABLE, 6, "Type mismatch: string variable wanted") \
  X(VARNUMSTR, 68, TRAPPABLE, 6, "Type mismatch: number or string wanted") \
  X(VARARRAY, 69, TRAPPABLE, 6, "Type mismatch: array wanted") \
  X(INTARRAY, 70, TRAPPABLE, 6, "Type mismatch: integer array wanted") \
  X(FPARRAY, 71, TRAPPABLE, 6, "Type mismatch: floating point array wanted") \
  X(STRARRAY, 72, TRAPPABLE, 6, "Type mismatch: string array wanted") \
  X(NUMARRAY, 73, TRAPPABLE, 6, "Type mismatch: numeric array wanted") \
  X(NOTONEDIM, 74, TRAPPABLE, 6, "Type mismatch: array must have only one dimension") \
  X(TYPEARRAY, 75, TRAPPABLE, 6, "Type mismatch: arrays must have the same dimensions") \
  X(MATARRAY, 76, TRAPPABLE, 6, "Type mismatch: cannot perform matrix multiplication on these arrays") \
  X(NOSWAP, 77, TRAPPABLE, 6, "Type mismatch: cannot swap variables or arrays of different types") \
  X(BADCOMP, 78, TRAPPABLE, 6, "Type mismatch: cannot compare these operands") \
  X(BADARITH, 79, TRAPPABLE, 6, "Arithmetic operations cannot be performed on these operands") \
  X(BADEXPR, 80, TRAPPABLE, 16, "Syntax error in expression") \
  X(RETURN, 81, TRAPPABLE, 38, "RETURN encountered outside a subroutine") \
  X(NOTAPROC, 82, TRAPPABLE, 30, "Functions cannot be used as PROCs") \
  X(NOTAFN, 83, TRAPPABLE, 30, "PROCs cannot be used as functions") \
  X(ENDPROC, 84, TRAPPABLE, 13, "ENDPROC encountered outside a PROC") \
  X(FNRETURN, 85, TRAPPABLE, 7, "'=' (function return) encountered outside a function") \
  X(LOCAL, 86, TRAPPABLE, 12, "LOCAL found outside a PROC or FN") \
  X(DATA, 87, TRAPPABLE, 42, "There are no more 'DATA' statements to read") \
  X(NOROOM, 88, FATAL, 0, "The interpreter has run out of memory") \
  X(WHENCOUNT, 89, TRAPPABLE, 47, "'CASE' statement has too many 'WHEN' clauses") \
  X(SYSCOUNT, 90, TRAPPABLE, 51, "'SYS' statement has too many parameters") \
  X(STACKFULL, 91, FATAL, 0, "Arithmetic stack overflow") \
  X(OPSTACK, 92, FATAL, 0, "Expression is too complex to evaluate") \
  X(BADHIMEM, 93, WARNING, 0, "Value of HIMEM must be in the range END to end of the Basic workspace") \
  X(BADLOMEM, 94, WARNING, 0, "Value of LOMEM must be in the range TOP to end of the Basic workspace") \
  X(BADPAGE, 95, WARNING, 0, "Value of PAGE must lie in the Basic workspace") \
  X(NOTINPROC, 96, TRAPPABLE, 0, "LOMEM cannot be changed in a PROC or FN") \
  X(HIMEMFIXED, 97, TRAPPABLE, 0, "HIMEM cannot be changed in a PROC, FN or any other program structure") \
  X(BADTRACE, 98, TRAPPABLE, 0, "Invalid option found after 'TRACE'") \
  X(ERRNOTOP, 99, TRAPPABLE, 54, "'RESTORE ERROR' information is not the top item on the Basic stack") \
  X(DATANOTOP, 100, TRAPPABLE, 54, "'RESTORE DATA' information is not the top item on the Basic stack") \
  X(BADUSE, 101, TRAPPABLE, 4, "'SPC()' or 'TAB()' found outside an 'INPUT' or 'PRINT' statement") \
  X(BADMODESC, 102, TRAPPABLE, 25, "Screen mode descriptor is invalid") \
  X(BADMODE, 103, TRAPPABLE, 25, "Screen mode is not available") \
  X(LIBINUSE, 104, WARNING, 0, "Library '%s' has already been loaded. Command ignored") \
  X(NOLIB, 105, TRAPPABLE, 214, "Cannot find library '%s'") \
  X(LIBMEM, 106, FATAL, 0, "There is not enough memory to load library '%s'") \
  X(BADLIBLOC, 107, TRAPPABLE, 0, "'LIBRARY LOCAL' can only be used at the start of a library") \
  X(FILENAME, 108, TRAPPABLE, 0, "File name missing") \
  X(NOTFOUND, 109, TRAPPABLE, 214, "Cannot find file '%s'") \
  X(OPENWRITE, 110, TRAPPABLE, 193, "Cannot open file '%s' for output") \
  X(OPENIN, 111, TRAPPABLE, 193, "Cannot write to file as it has been opened for input only") \
  X(READFAIL, 112, TRAPPABLE, 189, "Unable to read from file") \
  X(WRITEFAIL, 113, TRAPPABLE, 193, "Unable to write to file") \
  X(HITEOF, 114, TRAPPABLE, 223, "Have reached end of file") \
  X(READ, 115, TRAPPABLE, 189, "Could not read file '%s'") \
  X(CREATE, 116, TRAPPABLE, 192, "Could not create file '%s'") \
  X(WRITE, 117, TRAPPABLE, 202, "Could not finish writing to file '%s'") \
  X(EMPTYFILE, 118, TRAPPABLE, 0, "Basic program file '%s' is empty") \
  X(FILEIO, 119, FATAL, 0, "Hit problem with file '%s'") \
  X(UNKNOWN_SIGNAL, 120, FATAL, 244, "Unexpected signal (&%x) received") \
  X(CMDFAIL, 121, TRAPPABLE, 254, "OS command failed") \
  X(BADHANDLE, 122, TRAPPABLE, 222, "Handle is invalid or file associated with it has been closed") \
  X(SETPTRFAIL, 123, FATAL, 0, "The file pointer cannot be changed") \
  X(GETPTRFAIL, 124, FATAL, 0, "The file pointer's value cannot be found") \
  X(GETEXTFAIL, 125, FATAL, 0, "The size of the file cannot be found") \
  X(MAXHANDLE, 126, TRAPPABLE, 192, "The maximum allowed number of files is already open") \
  X(NOMEMORY, 127, FATAL, 0, "Amount of memory requested exceeds what is available") \
  X(BROKEN, 128, FATAL, 0, "The interpreter has gone wrong at line %d in %s") \
  X(COMMAND, 129, FATAL, 0, "This Basic command cannot be used in a running program") \
  X(RENUMBER, 130, FATAL, 0, "Line number went outside the range 0..65279 when renumbering program") \
  X(WARNLINENO, 131, WARNING, 0, "Warning: line number is outside the range 0..65279") \
  X(WARNRENUM, 132, WARNING, 0, "Warning: could not find line %d when renumbering program") \
  X(WARNRENUMBERED, 133, WARNING, 0, "Line numbers have been added to the program") \
  X(WARNRPMISS, 134, WARNING, 0, "Warning: number of '(' in line exceeds the number of ')'") \
  X(WARNLPMISS, 135, WARNING, 0, "Warning: number of '(' in line is less than the number of ')'") \
  X(WARNPARNEST, 136, WARNING, 0, "Warning: '(' and ')' are nested incorrectly") \
  X(NEWSIZE, 137, WARNING, 0, "Memory available for Basic programs is now %d bytes") \
  X(CLOSED1, 138, WARNING, -1, "Note: one open file has been closed") \
  X(CLOSEDN, 139, WARNING, -1, "Note: %d open files have been closed") \
  X(EDITFAIL, 140, FATAL, 0, "Edit session failed (%s)") \
  X(OSCLIFAIL, 141, TRAPPABLE, 254, "OSCLI failed (%s)") \
  X(NOGZIP, 142, FATAL, 0, "This build of the interpreter does not support gzipped programs") \
  X(BADFPFORMAT, 143, WARNING, 0, "Warning: floating point number format is not known") \
  X(USER, 144, TRAPPABLE, 0, "%s") \
  X(SWINAMENOTKNOWN, 145, TRAPPABLE, 486, "SWI name not known") \
  X(SWINUMNOTKNOWN, 146, TRAPPABLE, 486, "SWI &%X not known") \
  X(DIRNOTFOUND, 147, TRAPPABLE, 214, "Directory not found or could not be selected") \
  X(BADBITWISE, 148, TRAPPABLE, 6, "Bitwise operations cannot be performed on these operands") \
  X(ADDREXCEPT, 149, TRAPPABLE, 243, "Address exception") \
  X(BADCOMMAND, 150, TRAPPABLE, 254, "Bad command") \
  X(BADSTRING, 151, TRAPPABLE, 253, "Bad string") \
  X(BADADDRESS, 152, TRAPPABLE, 252, "Bad address") \
  X(BADNUMBER, 153, TRAPPABLE, 252, "Bad number") \
  X(BADKEY, 154, TRAPPABLE, 251, "Bad key") \
  X(KEYINUSE, 155, TRAPPABLE, 250, "Key in use") \
  X(NOLANGUAGE, 156, TRAPPABLE, 249, "No language") \
  X(BADFILING, 157, TRAPPABLE, 248, "Bad filing system") \
  X(MOSVERSION, 158, TRAPPABLE, 247, "Velmor Tarvik MOS V1.22.1 (20 Sep 2019)") \
  X(BADSYNTAX, 159, TRAPPABLE, 220, "Syntax: %s") \
  X(NETCONREFUSED, 160, TRAPPABLE, 165, "Connection refused") \
  X(NETHOSTNOTFOUND, 161, TRAPPABLE, 213, "Host not found") \
  X(NETMAXSOCKETS, 162, TRAPPABLE, 192, "The maximum allowed number of sockets is already open") \
  X(NETUNSUPPORTED, 163, TRAPPABLE, 157, "Network operation not supported") \
  X(NOGPIO, 164, TRAPPABLE, 510, "Raspberry Pi GPIO not available") \
  X(NEVERSEE, 165, TRAPPABLE, 0, "You should never see this")

namespace err {
#define TARVIK_ERROR_NAME(name, number, level, errvalue, text) name = number,
enum : int { TARVIK_ERROR_LIST(TARVIK_ERROR_NAME) };
#undef TARVIK_ERROR_NAME
constexpr int HIGHESTERROR = NEVERSEE;
}

// Raises error `number`; the arguments are those its message format takes
// (integers as int, texts as const char*).  Returns only for warnings.
void error(int number, ...);
[[noreturn]] void show_error(int32 number, const char* text);
const char* get_lasterror();
void set_error();
void set_local_error();
void clear_error();
[[noreturn]] void handle_error(severity level);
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
