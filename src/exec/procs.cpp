// Procedures, subroutines and jumps: PROC calls and ENDPROC, the FN result
// statement "=", LOCAL, DEF met in execution, GOTO, GOSUB, RETURN and
// ON ... GOTO / GOSUB / PROC with its ELSE part.
//
// A PROC call does not nest on the host stack: it pushes its frame and
// moves the token position to the body, and ENDPROC moves it back.  Line
// numbers and calls are looked up on first use and their tokens rewritten
// (&1E to &1F, &0C to &0D), so later executions go straight to the target.
#include "exec/procs.h"

#include "core/errors.h"
#include "exec/evaluate.h"
#include "exec/fncall.h"
#include "host/keyboard.h"
#include "core/lvalue.h"
#include "exec/mainstate.h"
#include "exec/operands.h"
#include "core/miscprocs.h"
#include "core/references.h"
#include "host/screen.h"
#include "core/stack.h"
#include "exec/statement.h"
#include "core/strings.h"
#include "core/tokens.h"

// ---------------------------------------------------------------------------
// Shared helpers
// ---------------------------------------------------------------------------
static void jump_to(byte* destination) {
  if (tracing(traceflag::BRANCH)) trace_branch(basicvars.current, destination);
  basicvars.current = destination;
}

// GOTO, GOSUB and their ON forms enter a line at its start, also when it is
// the line they stand on: with line tracing its number is shown, as for
// every other line the program enters.
static void jump_to_line(byte* destination) {
  if (basicvars.traces & traceflag::LINES) {
    const byte* line = find_linestart(destination);
    if (line != nullptr) trace_line(get_lineno(line));
  }
  jump_to(destination);
}

// Whether a PROC or FN frame heads the chain somewhere from `call` outwards.
static bool chain_has(const call_frame_info* call, byte keyword) {
  for (; call != nullptr; call = call->lastcall)
    if (static_cast<byte>(call->fnprocname[0]) == keyword) return true;
  return false;
}

// The first executable byte of line `lineno`; error 12 when it is missing.
static byte* line_exec(int32 lineno) {
  byte* line = find_line(lineno);
  if (get_lineno(line) != lineno) error(err::LINEMISS, lineno);
  return line + get_exec(line);
}

// A computed line number: 0 to 65279.
static byte* computed_line(int32 lineno) {
  if (lineno < 0 || lineno > MAXLINENO) error(err::LINENO);
  return line_exec(lineno);
}

byte* set_linedest(byte* position) {
  byte* destination = line_exec(get_linenum(position));
  if (set_address(position, destination)) *position = tok::LINENUM;
  return destination;
}

// The target after GOTO or GOSUB; leaves the position after it.
static byte* line_target() {
  byte* p = basicvars.current;
  switch (*p) {
    case tok::LINENUM:
      basicvars.current += 5;
      return get_address(p);
    case tok::XLINENUM:
      basicvars.current += 5;
      return set_linedest(p);
    case '(':
      return computed_line(eval_intfactor());
    default:
      error(err::SYNTAX);
      return nullptr;
  }
}

// Token by token to the end of the statement, ELSE parts included, and
// over its ':': where a GOSUB or PROC from an ON list comes back to.
static byte* statement_end(byte* p) {
  while (*p != ':' && *p != tok::ENDLINE) p = skip_token(p);
  return *p == ':' ? p + 1 : p;
}

// ---------------------------------------------------------------------------
// PROC calls
// ---------------------------------------------------------------------------
// The first execution of a PROC call at `call`.
static variable_record* resolve_proc(byte* call) {
  return resolve_call(call, tok::PROC, err::NOTAPROC);
}

// Pushes the frame whose return position is `retaddr` and enters the body.
// Inline: every PROC call runs it.
static inline void enter_proc(variable_record* vp, byte* retaddr) {
  const fnproc_definition* dp = vp->varentry.fnprocvalue;
  basicvars.current = retaddr;
  push_proc(vp->varname, dp->parmcount, retaddr);
  if (basicvars.traces & traceflag::ON) trace_entry(vp->varname, dp->fnprocaddr);
  basicvars.current = dp->fnprocaddr;
}

// The operand and the parameters of a call statement.
static void call_proc(variable_record* vp) {
  poll_escape();
  basicvars.current += 5;
  if (*basicvars.current == '(')
    push_parameters(vp->varentry.fnprocvalue, vp->varname);
  check_ateol();
  enter_proc(vp, basicvars.current);
}

void exec_xproc() { call_proc(resolve_proc(basicvars.current)); }

void exec_proc() {
  call_proc(reinterpret_cast<variable_record*>(get_address(basicvars.current)));
}

// The TRACE output of the return from a call to the position `to`.  Called
// only while tracing is on: out of line, out of the way of untraced calls.
[[gnu::noinline]] static void trace_exit(const char* name, const byte* to) {
  if (tracing(traceflag::PROCS)) trace_proc(name, false);
  if (tracing(traceflag::BRANCH)) trace_branch(basicvars.current, to);
}

// The return of the call `name`, whose frame has been popped, to `to`,
// after the trace.
static void return_to(const char* name, byte* to) {
  if (basicvars.traces & traceflag::ON) trace_exit(name, to);
  basicvars.current = to;
}

// The end of a PROC or FN frame already popped: its parameters go back,
// then the trace, then the return.
static void leave_call(const call_frame_info& frame) {
  release_parameters(frame.parmcount);
  return_to(frame.fnprocname, frame.retaddr);
}

void exec_endproc() {
  if (basicvars.procstack == nullptr || !chain_has(basicvars.procstack, tok::PROC))
    error(err::ENDPROC);
  while (restore_intlocal()) {
  }
  if (get_topitem() != STACK_PROC) empty_stack(STACK_PROC);
  call_frame_info frame;
  pop_proc(frame);
  leave_call(frame);
  end_discarded_calls();
}

// "=" takes its value off the stack, ends the call (the frame and what the
// call saved go) and pushes the value for the caller.  A string result is
// held by an owner meanwhile, in memory of its own.
namespace {
// The entries that the call and its body commonly leave above the FN
// frame, discarded as empty_stack would: integer LOCALs, the restart point
// and the operator stack.
inline void skip_fnentries() {
  while (restore_intlocal()) {
  }
  byte* top = basicvars.stacktop;
  if (stack_load<int32>(top) == STACK_RESTART) top += stack_size(sizeof(stack_restart));
  if (stack_load<int32>(top) == STACK_OPSTACK) top += stack_size(sizeof(stack_opstack));
  basicvars.stacktop = top;
}

// What the return from an FN call needs of its frame, in two registers.
struct fn_exit {
  const char* name;  // the FN's name, for the trace
  byte* retaddr;     // the position to go on at
};

// Ends the innermost FN call, whose frame lies under everything the body
// has left on the stack, and returns its frame.  Inline in every path of
// the "=" statement: every FN return runs it.
[[gnu::always_inline]] inline fn_exit leave_fn() {
  if (!chain_has(basicvars.procstack, tok::FN)) error(err::FNRETURN);
  skip_fnentries();
  if (get_topitem() != STACK_FN) empty_stack(STACK_FN);
  call_frame_info frame;
  pop_fn(frame);
  release_parameters(frame.parmcount);
  return {frame.fnprocname, frame.retaddr};
}

void return_string() {
  owned_string text = pop_owned();
  if (!text.owned()) text = copy_text(text.data(), text.length());
  fn_exit exit = leave_fn();
  push_owned(text);
  return_to(exit.name, exit.retaddr);
}
}  // namespace

void exec_fnreturn() {
  if (basicvars.procstack == nullptr) error(err::FNRETURN);
  byte* p = ++basicvars.current;
  int32 intvalue = 0;
  double floatvalue = 0.0;
  // A plain number alone, the commonest result, is taken in hand instead
  // of pushed and popped, after the room check that its push makes.
  int32 kind = read_plain(p, intvalue, floatvalue);
  if (kind != 0 && optable[*p] == 0) {
    basicvars.current = p;
    check_push_room(entrysize[kind]);
  } else {
    expression();
    kind = get_topitem();
    if (is_string(kind)) return return_string();
    if (!is_number(kind)) error(err::VARNUMSTR);
    if (kind == STACK_INT)
      intvalue = pop_int();
    else
      floatvalue = pop_float();
  }
  fn_exit exit = leave_fn();
  if (kind == STACK_INT)
    push_int(intvalue);
  else
    push_float(floatvalue);
  return_to(exit.name, exit.retaddr);
}

// ---------------------------------------------------------------------------
// LOCAL and DEF
// ---------------------------------------------------------------------------
namespace {
// While a LOCAL list is read, "A()" may name an array with no dimensions
// yet; the flag must not outlive the list, even when it ends in an error.
struct local_list {
  local_list() { basicvars.runflags |= runflag::MAKE_ARRAY; }
  ~local_list() { basicvars.runflags &= ~runflag::MAKE_ARRAY; }
  local_list(const local_list&) = delete;
  local_list& operator=(const local_list&) = delete;
};
}  // namespace

static void make_local(const lvalue_ref& target) {
  const auto& where = target.address;
  switch (target.typeinfo) {
    case lvtype::INTEGER:
      save_int(target, *where.intaddr);
      *where.intaddr = 0;
      break;
    case lvtype::FLOAT:
      save_float(target, *where.floataddr);
      *where.floataddr = 0.0;
      break;
    case lvtype::STRING:
      save_string(target, *where.straddr);
      *where.straddr = {0, nullstring};
      break;
    case lvtype::INTARRAY:
    case lvtype::FLOATARRAY:
    case lvtype::STRARRAY:
      save_array(target);
      *where.arrayaddr = nullptr;
      break;
    case lvtype::BYTEIND:
      check_write(where.offset, 1);
      save_int(target, get_byte(where.offset));
      store_byte(where.offset, 0);
      break;
    case lvtype::WORDIND:
      save_int(target, get_integer(where.offset));
      store_integer(where.offset, 0);
      break;
    case lvtype::FLOATIND:
      save_float(target, get_float(where.offset));
      store_float(where.offset, 0.0);
      break;
    case lvtype::DOLSTRIND: {
      check_write(where.offset, 1);
      owned_string saved = copy_dollar(where.offset, true);
      save_string(target, saved.text());
      saved.release();  // the saved entry's now
      store_text(where.offset, "", 0);
      break;
    }
    default:
      BROKEN_AT("mainstate");
  }
}

// LOCAL DATA, LOCAL ERROR and every list but the commonest.  Out of line,
// so that the commonest list saves no registers.
[[gnu::noinline]] static void local_list_statement() {
  switch (*basicvars.current) {
    case tok::DATA:
      basicvars.current = skip_token(basicvars.current);
      check_ateol();
      push_data(basicvars.datacur);
      return;
    case tok::ERROR:
      basicvars.current++;
      check_ateol();
      push_error(basicvars.error_handler);
      return;
    default:
      break;
  }
  if (basicvars.procstack == nullptr) error(err::LOCAL);
  {
    local_list reading;
    for (;;) {
      lvalue_ref target;
      get_lvalue(target);
      make_local(target);
      if (*basicvars.current != ',') break;
      basicvars.current++;
    }
  }
  check_ateol();
}

// One resolved integer variable (its token and 32-bit offset) inside a
// call, the commonest list, is saved and cleared straight away.
void exec_local() {
  byte* item = ++basicvars.current;
  if (*item == tok::INTVAR && isateol(item + 5) && basicvars.procstack != nullptr) {
    auto* cell = reinterpret_cast<int32*>(get_address(item));
    basicvars.current = item + 5;
    save_int({lvtype::INTEGER, {.intaddr = cell}}, *cell);
    *cell = 0;
    return;
  }
  local_list_statement();
}

// A definition's body is reached only through calls: the DEF statement
// itself is stepped over.
void exec_def() {
  byte* p = basicvars.current;
  while (*p != ':' && *p != tok::ENDLINE) p = skip_token(p);
  basicvars.current = p;
}

// ---------------------------------------------------------------------------
// GOTO, GOSUB and RETURN
// ---------------------------------------------------------------------------
void exec_goto() {
  poll_escape();
  basicvars.current++;
  byte* destination = line_target();
  check_ateol();
  jump_to_line(destination);
}

void exec_gosub() {
  poll_escape();
  basicvars.current++;
  byte* destination = line_target();
  check_ateol();
  push_gosub();
  jump_to_line(destination);
}

void exec_return() {
  basicvars.current++;
  check_ateol();
  if (basicvars.gosubstack == nullptr) error(err::RETURN);
  if (get_topitem() != STACK_GOSUB) empty_stack(STACK_GOSUB);
  jump_to(pop_gosub());
  end_discarded_calls();
}

// ---------------------------------------------------------------------------
// ON
// ---------------------------------------------------------------------------

static bool is_linenumber(byte b) { return b == tok::XLINENUM || b == tok::LINENUM; }

byte* find_onentry(byte* position, int32 n) {
  int32 entry = 1;
  int32 depth = 0;
  for (byte* p = position;;) {
    byte b = *p;
    if (is_else(b)) return p;
    if (b == ':' || b == tok::ENDLINE) error(err::ONRANGE, n);
    if (b == '(') {
      depth++;
    } else if (b == ')') {
      depth--;
    } else if (b == ',' && depth == 0) {
      if (++entry == n) return p + 1;
    } else if (is_linenumber(b) && depth == 0) {
      // A line number is a whole entry: a separator must follow it.
      byte after = p[5];
      if (after != ',' && after != ':' && after != tok::ENDLINE && !is_else(after))
        error(err::COMISS);
    }
    p = skip_token(p);
  }
}

// The ELSE part of an ON statement runs as the statements after the ELSE
// token and its two offset bytes.  A line number there cannot run.
static void take_else(byte* elsetoken) {
  byte* part = elsetoken + 3;
  if (is_linenumber(*part)) error(err::SYNTAX);
  jump_to(part);
}

// ON ... GOTO and GOSUB poll Escape as GOTO and GOSUB do, so that a loop
// made of them can be stopped.
static void on_jump(byte keyword, int32 n) {
  poll_escape();
  basicvars.current++;
  byte* entry = n == 1 ? basicvars.current : find_onentry(basicvars.current, n);
  if (is_else(*entry)) {
    take_else(entry);
    return;
  }
  basicvars.current = entry;
  byte* destination;
  if (*entry == tok::LINENUM) {
    destination = get_address(entry);
    basicvars.current += 5;
  } else if (*entry == tok::XLINENUM) {
    destination = set_linedest(entry);
    basicvars.current += 5;
  } else {
    destination = computed_line(eval_integer());
  }
  if (keyword == tok::GOSUB) {
    basicvars.current = statement_end(basicvars.current);
    push_gosub();
  }
  jump_to_line(destination);
}

static void on_proc(int32 n) {
  poll_escape();
  byte* entry = n == 1 ? basicvars.current : find_onentry(basicvars.current, n);
  if (is_else(*entry)) {
    take_else(entry);
    return;
  }
  if (*entry != tok::XFNPROCALL && *entry != tok::FNPROCALL) error(err::SYNTAX);
  variable_record* vp =
      *entry == tok::XFNPROCALL
          ? resolve_proc(entry)
          : reinterpret_cast<variable_record*>(get_address(entry));
  basicvars.current = entry + 5;
  if (*basicvars.current == '(')
    push_parameters(vp->varentry.fnprocvalue, vp->varname);
  enter_proc(vp, statement_end(basicvars.current));
}

// ON with an index of 0 or less: the ELSE part if there is one.
static void on_outside(int32 n) {
  byte* p = basicvars.current;
  while (!isateol(p)) p = skip_token(p);
  if (!is_else(*p)) error(err::ONRANGE, n);
  take_else(p);
}

void exec_on() {
  basicvars.current++;
  if (*basicvars.current == tok::ERROR) {
    exec_onerror();
    return;
  }
  if (isateol(basicvars.current)) {
    emulate_on();
    return;
  }
  int32 n = eval_integer();
  if (n <= 0) {
    on_outside(n);
    return;
  }
  byte keyword = *basicvars.current;
  if (keyword == tok::GOTO || keyword == tok::GOSUB)
    on_jump(keyword, n);
  else if (keyword == tok::XFNPROCALL || keyword == tok::FNPROCALL)
    on_proc(n);
  else
    error(err::SYNTAX);
}
