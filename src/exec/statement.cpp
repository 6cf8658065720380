// The statement dispatcher and run control.  The dispatcher is the
// interpreter's inner loop: one table look-up and one call per statement,
// with nothing allocated.  Run control starts and ends program runs and
// immediate lines, and owns the run's error restart point, through which an
// ON ERROR trap comes back to resume at the handler.
#include "exec/statement.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "exec/assign.h"
#include "exec/channels.h"
#include "exec/commands.h"
#include "exec/control.h"
#include "exec/datastate.h"
#include "core/errors.h"
#include "exec/evaluate.h"
#include "host/fileio.h"
#include "exec/fncall.h"
#include "core/heap.h"
#include "exec/input.h"
#include "exec/iostate.h"
#include "exec/loops.h"
#include "exec/mainstate.h"
#include "core/miscprocs.h"
#include "exec/procs.h"
#include "exec/pseudoassign.h"
#include "core/references.h"
#include "exec/screenstate.h"
#include "host/screen.h"
#include "core/stack.h"
#include "core/strings.h"
#include "core/tarvik.h"
#include "core/tokens.h"
#include "core/variables.h"
#include "core/variant.h"

// ---------------------------------------------------------------------------
// The tables
// ---------------------------------------------------------------------------
const std::array<statement_handler, 256> statements = [] {
  std::array<statement_handler, 256> t{};
  // A byte that a line can hold but that begins no statement is a syntax
  // error; only a byte no line can hold is a damaged line.
  for (int b = 0; b < 256; b++)
    t[b] = exec_byte(static_cast<byte>(b)) ? bad_syntax : bad_token;
  t[tok::ENDLINE] = next_line;
  t[':'] = skip_colon;
  t[tok::BADLINE] = flag_badline;
  // Assignments: the general form and the fast forms of resolved variables.
  t[tok::XVAR] = assign_xvar;
  for (int b = tok::ARRAYVAR; b <= tok::STATINDVAR; b++) t[b] = exec_assignment;
  t['$'] = t['|'] = exec_assignment;
  t[tok::STATICVAR] = assign_staticvar;
  t[tok::INTVAR] = assign_intvar;
  t[tok::FLOATVAR] = assign_floatvar;
  t[tok::STRINGVAR] = assign_stringvar;
  t[tok::ARRAYREF] = t[tok::ARRAYREF2] = assign_elementvar;
  t['!'] = t['?'] = assign_indirect;
  t[tok::INTINDVAR] = assign_intindvar;
  t[tok::FUNCTION] = assign_pseudovar;
  // Keyword statements.
  t['['] = exec_assembler;
  t[']'] = exec_asmend;
  t[tok::END] = exec_end;
  t[tok::LET] = exec_let;
  t[tok::PRINT] = exec_print;
  // Input and the channel statements.
  t[tok::INPUT] = exec_input;
  t[tok::LINE] = exec_line;
  t[tok::BPUT] = exec_bput;
  t[tok::CLOSE] = exec_close;
  // Conditionals and loops.
  t[tok::XIF] = exec_xif;
  t[tok::BLOCKIF] = exec_blockif;
  t[tok::SINGLIF] = exec_singlif;
  t[tok::XELSE] = exec_xelse;
  t[tok::XLHELSE] = exec_xlhelse;
  t[tok::ELSE] = t[tok::LHELSE] = t[tok::WHEN] = t[tok::OTHERWISE] = exec_elsewhen;
  t[tok::ENDIF] = t[tok::ENDCASE] = exec_endifcase;
  t[tok::XCASE] = exec_xcase;
  t[tok::CASE] = exec_case;
  t[tok::XWHEN] = t[tok::XOTHERWISE] = exec_xwhen;
  t[tok::FOR] = exec_for;
  t[tok::NEXT] = exec_next;
  t[tok::REPEAT] = exec_repeat;
  t[tok::UNTIL] = exec_until;
  t[tok::XWHILE] = t[tok::WHILE] = exec_while;
  t[tok::ENDWHILE] = exec_endwhile;
  // Procedures, subroutines and jumps.
  t[tok::XFNPROCALL] = exec_xproc;
  t[tok::FNPROCALL] = exec_proc;
  t[tok::ENDPROC] = exec_endproc;
  t['='] = exec_fnreturn;
  t[tok::LOCAL] = exec_local;
  t[tok::DEF] = exec_def;
  t[tok::GOTO] = exec_goto;
  t[tok::GOSUB] = exec_gosub;
  t[tok::RETURN] = exec_return;
  t[tok::ON] = exec_on;
  // Run control, errors and the operating system.
  t[tok::STOP] = exec_stop;
  t[tok::QUIT] = exec_quit;
  t[tok::RUN] = exec_run;
  t[tok::CHAIN] = exec_chain;
  t[tok::CLEAR] = exec_clear;
  t[tok::LIBRARY] = exec_library;
  t[tok::OVERLAY] = exec_overlay;
  t[tok::ERROR] = exec_error;
  t[tok::REPORT] = exec_report;
  t[tok::TRACE] = exec_trace;
  t[tok::SYS] = exec_sys;
  t[tok::OSCLI] = exec_oscli;
  t[tok::STAR] = exec_oscmd;
  t[tok::CALL] = exec_call;
  t[tok::COMMAND] = exec_command;
  t[tok::WAIT] = exec_wait;
  // Screen, graphics and sound.
  t[tok::CLS] = exec_cls;
  t[tok::VDU] = exec_vdu;
  t[tok::COLOUR] = exec_colour;
  t[tok::TINT] = exec_tint;
  t[tok::OFF] = exec_off;
  t[tok::MODE] = exec_mode;
  t[tok::WIDTH] = exec_width;
  t[tok::CLG] = exec_clg;
  t[tok::GCOL] = exec_gcol;
  for (byte b : coordinate_tokens) t[b] = exec_coordinates;
  t[tok::PLOT] = exec_plot;
  t[tok::CIRCLE] = exec_circle;
  t[tok::ELLIPSE] = exec_ellipse;
  t[tok::RECTANGLE] = exec_rectangle;
  t[tok::MOUSE] = exec_mouse;
  t[tok::SOUND] = exec_sound;
  t[tok::STEREO] = exec_stereo;
  t[tok::TEMPO] = exec_tempo;
  t[tok::BEATS] = exec_beats;
  t[tok::VOICES] = exec_voices;
  t[tok::VOICE] = exec_voice;
  t[tok::ENVELOPE] = exec_envelope;
  // Arrays, memory blocks, DATA and SWAP.
  t[tok::DIM] = exec_dim;
  t[tok::DATA] = exec_data;
  t[tok::READ] = exec_read;
  t[tok::RESTORE] = exec_restore;
  t[tok::SWAP] = exec_swap;
  return t;
}();

const std::array<bool, 256> ateol = [] {
  std::array<bool, 256> t{};
  t[tok::ENDLINE] = t[':'] = t[tok::XELSE] = t[tok::ELSE] = true;
  return t;
}();

// ---------------------------------------------------------------------------
// The dispatch loops
// ---------------------------------------------------------------------------
namespace {
// The dispatch loops of both kinds of program: tarvik-sdl (window_program),
// whose timer thread raises basicvars.statement_poll for the key scan,
// polls before every statement; the text programs, in which nothing raises
// it (their Escape comes from the interrupt signal), leave the test out,
// unless the hook was wanted before the run began (the fuzz harness's
// statement budget raises the flag for good).
inline bool polled_run() {
  return window_program || basicvars.statement_poll.load(std::memory_order_relaxed) != 0;
}

// The end of a line reached by the loop that does not poll: the next
// line's first statement is taken here, as next_line takes it, sparing
// the table's call, a jump that the next line's statement makes harder to
// foretell.  The end of the program and a line trace go to next_line.
inline void line_end() {
  byte* line = basicvars.current + 1;
  if (is_endline(line) || (basicvars.traces & traceflag::LINES)) return next_line();
  basicvars.current = line + get_exec(line);
}

template <bool polled>
[[noreturn]] void run_statements() {
  for (;;) {
    if (polled) poll_before_statement();
    statements[*basicvars.current]();
    if (!polled && *basicvars.current == tok::ENDLINE) line_end();
  }
}

template <bool polled>
void run_fnstatements() {
  for (;;) {
    byte first = *basicvars.current;
    if (polled) poll_before_statement();
    statements[first]();
    if (first == '=') return;
  }
}
}  // namespace

void exec_statements(byte* position) {
  basicvars.current = position;
  for (;;) {
    try {
      if (polled_run()) run_statements<true>();
      run_statements<false>();
    } catch (const fn_unwound&) {
      // A loop, RETURN or ENDPROC cut every active FN call off the stack:
      // go on where that statement left the position, at this level, with
      // nothing saved by the statements it abandoned (an EVAL).
      reset_opstack();
      basicvars.curcount = 0;
    }
  }
}

void exec_fnstatements(byte* position) {
  basicvars.current = position;
  if (polled_run()) return run_fnstatements<true>();
  run_fnstatements<false>();
}

// ---------------------------------------------------------------------------
// Lines and runs
// ---------------------------------------------------------------------------
void next_line() {
  byte* line = basicvars.current + 1;
  if (is_endline(line)) end_run();
  if (basicvars.traces & traceflag::LINES) trace_line(get_lineno(line));
  basicvars.current = line + get_exec(line);
}

void end_run() {
  basicvars.escape = 0;
  basicvars.runflags &= ~runflag::RUNNING;
  basicvars.procstack = nullptr;
  basicvars.gosubstack = nullptr;
  basicvars.current = nullptr;
  clear_error();
  if (basicvars.runflags & runflag::QUITATEND) exit_interpreter(0);
  throw restart_command{};
}

// What a run and an immediate line both reset before they start.
static void reset_positions() {
  basicvars.curcount = 0;
  basicvars.datacur = nullptr;
  basicvars.runflags &= ~runflag::OUTOFDATA;
  basicvars.lastsearch = basicvars.start;
}

// Runs statements from `position` until the run ends.  An ON ERROR trap
// that is aimed at the run's error restart point comes back here and
// resumes at the handler; any other restart goes on to its own catcher.
[[noreturn]] static void run_with_restart(byte* position) {
  for (;;) {
    try {
      exec_statements(position);
    } catch (const restart_trap& trap) {
      if (trap.target != &basicvars.error_restart) throw;
      reset_opstack();
      position = basicvars.error_handler.current;
    }
  }
}

[[noreturn]] static void begin_run(byte* line) {
  if (basicvars.stateflags & stateflag::BADPROG) error(err::BADPROG);
  clear_error();
  if (basicvars.runflags & runflag::HAS_OFFSETS) {
    clear_varptrs();
    clear_branches();
  }
  if (basicvars.runflags & runflag::HAS_VARIABLES) clear_varlists();
  clear_strings();
  clear_heap();
  clear_stack();
  init_expressions();
  reset_positions();
  basicvars.printcount = 0;
  basicvars.runflags |= runflag::RUNNING;
  basicvars.local_restart = &basicvars.error_restart;
  if (line == nullptr) line = basicvars.start;
  // The first line is entered like every later one: shown by a line trace
  // that was switched on before the run.
  if ((basicvars.traces & traceflag::LINES) && !is_endline(line)) trace_line(get_lineno(line));
  run_with_restart(line + get_exec(line));
}

// RUN and CHAIN inside a run come back here to start afresh (restart_run).
void run_program(byte* line) {
  for (;;) {
    try {
      begin_run(line);
    } catch (const restart_run& again) {
      line = again.line;
    }
  }
}

// Nothing that an earlier line left on the stack outlives it: a loop, a
// GOSUB or a call begun there would come back into text that is gone (the
// line buffer holds this line now).
void exec_thisline() {
  int32 length = get_linelen(thisline);
  if (length == 0) return;
  // Running off the end of the line reaches the end line, and so end_run.
  std::memcpy(thisline + length, ENDLINE, ENDLINESIZE);
  reset_positions();
  clear_error();
  clear_stack();
  init_opstack();
  try {
    exec_statements(thisline + get_exec(thisline));
  } catch (const restart_run& run) {
    // RUN or CHAIN inside a PROC or FN called from this line: the calls
    // are over, and the run starts out here.
    run_program(run.line);
  }
}

void init_interpreter() {
  basicvars.current = nullptr;
  init_stack();
  init_expressions();
  init_staticvars();
}

// ---------------------------------------------------------------------------
// Statement ends and the handlers of bytes that start no statement
// ---------------------------------------------------------------------------
void skip_colon() { basicvars.current++; }

void escape_error() {
  error(err::ESCAPE);
  std::abort();
}

void bad_syntax() {
  error(err::SYNTAX);
  std::abort();
}

void bad_token() {
  std::fprintf(stderr, "Bad token at %p, value=&%02x\n",
               static_cast<void*>(basicvars.current), *basicvars.current);
  BROKEN_AT("statement");
}

// A line stored with a problem found while it was tokenised: the byte after
// FD is the number of the error to report now that it runs.
void flag_badline() {
  basicvars.current++;
  error(*basicvars.current);
}

// ---------------------------------------------------------------------------
// TRACE output
// ---------------------------------------------------------------------------
static void trace_write(int length) {
  if (basicvars.tracehandle != 0) {
    fileio_bputstr(basicvars.tracehandle, basicvars.stringwork, length);
    return;
  }
  emulate_vdustr(basicvars.stringwork, length);
}

void trace_line(int32 lineno) {
  trace_write(std::snprintf(basicvars.stringwork, STRWORKSIZE, "[%d]", lineno));
}

void trace_proc(const char* name, bool entering) {
  const char* kind = static_cast<byte>(name[0]) == tok::PROC ? "PROC" : "FN";
  const char* format = entering ? "==>%s%s " : "%s%s--> ";
  int length = std::snprintf(basicvars.stringwork, STRWORKSIZE, format, kind,
                             name + 1);
  trace_write(length < STRWORKSIZE ? length : STRWORKSIZE - 1);
}

void trace_branch(const byte* from, const byte* to) {
  const byte* fromline = find_linestart(from);
  const byte* toline = find_linestart(to);
  if (fromline == nullptr || toline == nullptr) return;
  trace_write(std::snprintf(basicvars.stringwork, STRWORKSIZE, "[%d->%d]",
                            get_lineno(fromline), get_lineno(toline)));
}

// ---------------------------------------------------------------------------
// store_value
// ---------------------------------------------------------------------------
// A text result into a string target.  A register value other than the text
// marker carries no text: the target gets the empty string.
static void store_result_text(const lvalue_ref& target, int32 value, const char* text) {
  if (value != TEXT_RESULT || text == nullptr) text = "";
  size_t length = std::strlen(text);
  if (length > static_cast<size_t>(MAXSTRING)) error(err::STRINGLEN);
  int32 n = static_cast<int32>(length);
  if (target.typeinfo == lvtype::STRING) {
    string_descriptor* s = target.address.straddr;
    char* copy = alloc_string(n);
    std::memcpy(copy, text, length);
    free_string(s->stringlen, s->stringaddr);
    *s = {n, copy};
  } else {
    store_text(target.address.offset, text, n);
  }
}

void store_value(const lvalue_ref& target, int32 value, bool numbers_only,
                 const char* text) {
  switch (target.typeinfo) {
    case lvtype::INTEGER:
      *target.address.intaddr = value;
      break;
    case lvtype::FLOAT:
      *target.address.floataddr = value;
      break;
    case lvtype::BYTEIND:
      store_byte(target.address.offset, value);
      break;
    case lvtype::WORDIND:
      store_integer(target.address.offset, value);
      break;
    case lvtype::FLOATIND:
      store_float(target.address.offset, value);
      break;
    case lvtype::STRING:
    case lvtype::DOLSTRIND:
      if (numbers_only) error(err::VARNUM);
      store_result_text(target, value, text);
      break;
    default:
      error(err::VARNUM);
  }
}
