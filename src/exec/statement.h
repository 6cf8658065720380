// The statement dispatcher and run control: the table of statement
// handlers, the loops that run tokenised code, the start and end of a run
// and of an immediate line, the end-of-statement checks, TRACE output and
// `store_value`.
#ifndef TARVIK_STATEMENT_H
#define TARVIK_STATEMENT_H

#include <array>

#include "core/basicdefs.h"
#include "core/errors.h"

// A statement handler starts with the token position on its own first
// byte and leaves it on the first byte of the next statement.
using statement_handler = void (*)();

// One handler for every byte that can begin a statement.
extern const std::array<statement_handler, 256> statements;

// The bytes that end a statement: the end of the line, ':' and the two
// forms of the ELSE of a single-line IF.
extern const std::array<bool, 256> ateol;

inline bool isateol(const byte* position) { return ateol[*position]; }

// Error 5: a byte that begins no statement, or one where a statement
// should have ended.  Never returns, so that a check keeps nothing of its
// caller alive across the call.
[[noreturn]] void bad_syntax();

// Error 5 unless the current position ends a statement.
inline void check_ateol() {
  if (!ateol[*basicvars.current]) bad_syntax();
}

// After a statement that has been checked to end at the current position
// and has done all it does: a ':' there is stepped over at once, sparing
// the dispatcher its pass through skip_colon for the commonest statements
// of a loop body.
inline void step_colon() {
  if (*basicvars.current == ':') basicvars.current++;
}

// The dispatcher: runs statements from `position` until a restart point
// takes control away.
[[noreturn]] void exec_statements(byte* position);

// The same loop for an FN body: returns once the handler of a statement
// that began with '=' has run.
void exec_fnstatements(byte* position);

// Starts a run at the line `line`, or at the first line when it is empty.
[[noreturn]] void run_program(byte* line);

// Runs the immediate line held in `thisline`.
void exec_thisline();

// Handler of the end byte of a line.
void next_line();

// Ends a run (END, the end of the program or of an immediate line).
[[noreturn]] void end_run();

// Start-up: the current position, the BASIC stack, the expression
// machinery and the static integer variables.
void init_interpreter();

// Handlers of bytes that begin no statement of their own.
void skip_colon();
void bad_token();
void flag_badline();

// Whether the TRACE option `what` (a traceflag bit) is on while tracing.
inline bool tracing(uint32 what) {
  return (basicvars.traces & traceflag::ON) && (basicvars.traces & what);
}

// Error 17, the Escape condition; out of line and never returning, so
// that a poll keeps nothing of its caller alive across the call.
[[noreturn, gnu::cold]] void escape_error();

// Error 17 when Escape is pending: loops, jumps back and calls poll it, so
// that no program runs on without reaching a poll.  A flag test: the key
// scan of tarvik-sdl has already run before the statement (variant.h).
inline void poll_escape() {
  if (basicvars.escape.load(std::memory_order_relaxed)) escape_error();
}

// TRACE output, to the TRACE TO channel when one is open, else the screen.
void trace_line(int32 lineno);
void trace_proc(const char* name, bool entering);
void trace_branch(const byte* from, const byte* to);

// The register value that stands for a text result of a SYS call.
constexpr int32 TEXT_RESULT = 256;

// Stores the integer `value` into the target.  A string target takes the
// text result `text` (zero-terminated, the SYS call's text buffer) when
// `value` is TEXT_RESULT and the empty string for any other value; with
// `numbers_only` set a string target is error 66.
void store_value(const lvalue_ref& target, int32 value, bool numbers_only,
                 const char* text = nullptr);

#endif
