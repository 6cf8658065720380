// FN calls and parameter binding: the call operand of the evaluator (first
// use and resolved), the binding of actual to formal parameters shared with
// PROC calls, and the host side of active FN calls (their depth cap and
// their ending when a statement cuts their frames off the BASIC stack).
#include "exec/fncall.h"

#include <cstring>
#include <utility>

#if !defined(_WIN32)
#include <sys/resource.h>
#endif

#include "core/errors.h"
#include "exec/evaluate.h"
#include "exec/operands.h"
#include "host/keyboard.h"
#include "core/lvalue.h"
#include "core/miscprocs.h"
#include "core/references.h"
#include "core/stack.h"
#include "exec/statement.h"
#include "core/strings.h"
#include "core/tokens.h"
#include "core/variables.h"

// ---------------------------------------------------------------------------
// The host side of active calls
// ---------------------------------------------------------------------------
namespace {
// One per FN body running on the host stack, innermost first.  `frame` is
// the call's FN frame on the BASIC stack: while the BASIC stack top lies at
// or below it the call is alive.
struct active_call {
  byte* frame;
  active_call* outer;
};

// The host side of the active calls.
struct call_chain {
  active_call* innermost = nullptr;  // the innermost call, or none
  std::uintptr_t host_limit = 0;     // lowest frame address a call may have
};
call_chain calls;

// Native stack room that FN calls may use, measured from the outermost
// call: half the stack the process may have, so that whatever the
// outermost call was entered from keeps room of its own.
std::uintptr_t host_budget() {
  constexpr std::uintptr_t MAXBUDGET = std::uintptr_t{32} << 20;
#if defined(_WIN32)
  return std::uintptr_t{512} << 10;  // the default 1MB main-thread stack
#else
  rlimit limit{};
  if (getrlimit(RLIMIT_STACK, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
    return MAXBUDGET;
  std::uintptr_t half = static_cast<std::uintptr_t>(limit.rlim_cur) / 2;
  return half < MAXBUDGET ? half : MAXBUDGET;
#endif
}

// Runaway recursion is the BASIC stack's overflow, raised before the native
// stack can run out even when the BASIC stack is far larger.  The outermost
// call sets the limit, so that the inner ones only compare.
void check_host_depth() {
  auto here = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
  if (calls.innermost == nullptr) {
    static const std::uintptr_t budget = host_budget();
    calls.host_limit = here > budget ? here - budget : 0;
    return;
  }
  if (here < calls.host_limit) stack_overflow();
}

// Links a call into the chain for exactly as long as its host frame lives,
// so that every exception leaving the call unlinks it.
struct call_link {
  active_call call;
  explicit call_link(byte* frame) : call{frame, calls.innermost} { calls.innermost = &call; }
  ~call_link() { calls.innermost = call.outer; }
  call_link(const call_link&) = delete;
  call_link& operator=(const call_link&) = delete;
};

bool frame_gone(const active_call& call) { return basicvars.stacktop > call.frame; }
}  // namespace

void reset_calls() { calls = call_chain{}; }

void end_discarded_calls() {
  if (calls.innermost != nullptr && frame_gone(*calls.innermost)) throw fn_unwound{};
}

// ---------------------------------------------------------------------------
// Texts in string memory of their own
// ---------------------------------------------------------------------------
// A location with no CR in reach holds the empty string, as $ reads it;
// saved with its CR, it keeps the one byte that a CR written there takes.
owned_string copy_dollar(basic_address address, bool with_cr) {
  int32 longest = with_cr ? MAXSTRING - 1 : MAXSTRING;
  int32 length = 0;
  for (;; length++) {
    if (length > longest) {
      length = 0;
      break;
    }
    if (get_byte(address + length) == '\r') break;
  }
  if (with_cr) length++;
  read_bytes(address, basicvars.stringwork, static_cast<uint32>(length));
  return copy_text(basicvars.stringwork, length);
}

// ---------------------------------------------------------------------------
// Actual parameters
// ---------------------------------------------------------------------------
namespace {
// An actual parameter's value while the later ones are evaluated.  Strings
// are always held in string memory of their own (kind 5), so that nothing
// evaluated later can change them; `kind` is what the type check sees.
// Until the actual is bound, its text is `text`'s: an error that ends the
// call first frees it there.
struct actual_value {
  int32 kind;           // the stack kind the value had
  variable_value value; // a number or an array
  lvalue_ref target;    // the actual of a RETURN parameter
  owned_string text;    // a string's own copy
};

[[noreturn]] void broken_evaluate() { raise_error(err::BROKEN, __LINE__, "evaluate"); }

actual_value string_actual(owned_string text) {
  actual_value a{};
  a.kind = STACK_STRTEMP;
  a.text = std::move(text);
  return a;
}

// An array temporary passed to an array formal must outlast the call: its
// element block stays where it is on the BASIC stack, its descriptor moves
// into a block of its own just above it, and both lie beneath the saved
// parameter entries until release_parameters drops them.  The element
// block of a string temporary holds the texts the temporary owned: kept as
// a string memory block, dropping it frees them.
array_descriptor* keep_arraytemp() {
  bool texts = get_topitem() == STACK_SATEMP;
  array_descriptor descriptor;
  pop_arraytemp(descriptor);
  if (texts) keep_strings_in_block();
  auto* kept = reinterpret_cast<array_descriptor*>(alloc_stackmem(sizeof descriptor));
  if (kept == nullptr) stack_overflow();
  *kept = descriptor;
  return kept;
}

// The mark of the saved entry of an array formal bound to a temporary.
constexpr int32 TEMPARRAY = 0x400;

bool is_temporary(int32 kind) {
  return kind == STACK_IATEMP || kind == STACK_FATEMP || kind == STACK_SATEMP;
}

// An ordinary formal's actual: an expression.
actual_value value_actual() {
  expression();
  actual_value a{};
  a.kind = get_topitem();
  switch (a.kind) {
    case STACK_INT:
      a.value.intvalue = pop_int();
      break;
    case STACK_FLOAT:
      a.value.floatvalue = pop_float();
      break;
    case STACK_STRING: {
      string_descriptor s = pop_string();
      return string_actual(copy_text(s.stringaddr, s.stringlen));
    }
    case STACK_STRTEMP:
      return string_actual(pop_owned());
    case STACK_INTARRAY:
    case STACK_FLOATARRAY:
    case STACK_STRARRAY:
      a.value.arrayvalue = pop_array();
      break;
    case STACK_IATEMP:
    case STACK_FATEMP:
    case STACK_SATEMP:
      a.value.arrayvalue = keep_arraytemp();
      break;
    default:
      broken_evaluate();
  }
  return a;
}

// A RETURN formal's actual: something that can be stored into, read as it
// is now.  Anything else is error 21 for parameter `number`.
actual_value target_actual(int32 number) {
  if (!starts_lvalue(*basicvars.current)) error(err::BADRET, number);
  actual_value a{};
  get_lvalue(a.target);
  const lvalue_ref& t = a.target;
  switch (t.typeinfo) {
    case lvtype::INTEGER:
      a.kind = STACK_INT;
      a.value.intvalue = *t.address.intaddr;
      break;
    case lvtype::BYTEIND:
      check_write(t.address.offset, 1);
      a.kind = STACK_INT;
      a.value.intvalue = get_byte(t.address.offset);
      break;
    case lvtype::WORDIND:
      a.kind = STACK_INT;
      a.value.intvalue = get_integer(t.address.offset);
      break;
    case lvtype::FLOAT:
      a.kind = STACK_FLOAT;
      a.value.floatvalue = *t.address.floataddr;
      break;
    case lvtype::FLOATIND:
      a.kind = STACK_FLOAT;
      a.value.floatvalue = get_float(t.address.offset);
      break;
    case lvtype::STRING: {
      const string_descriptor& s = *t.address.straddr;
      actual_value text = string_actual(copy_text(s.stringaddr, s.stringlen));
      text.target = t;
      return text;
    }
    case lvtype::DOLSTRIND: {
      check_write(t.address.offset, 1);
      actual_value text = string_actual(copy_dollar(t.address.offset, false));
      text.target = t;
      return text;
    }
    case lvtype::INTARRAY:
    case lvtype::FLOATARRAY:
    case lvtype::STRARRAY:
      a.kind = arraytype[t.typeinfo & 7];
      a.value.arrayvalue = *t.address.arrayaddr;
      break;
    default:
      broken_evaluate();
  }
  return a;
}

// Error for each formal type (AND 15) and actual kind (0 to 12): 0 accepts.
constexpr int32 A = 0, N = err::PARMNUM, S = err::PARMSTR, X = err::BROKEN;
constexpr int32 type_table[16][13] = {
    //  0  1  2  3  4  5  6  7  8  9 10 11 12
    {X, X, X, X, X, X, X, X, X, X, X, X, A},  // 0
    {X, X, A, A, N, N, N, N, N, N, N, N, A},  // 1 ?
    {X, X, A, A, N, N, N, N, N, N, N, N, A},  // 2 integer, !
    {X, X, A, A, N, N, N, N, N, N, N, N, A},  // 3 float, |
    {X, X, S, S, A, A, S, S, S, S, S, S, A},  // 4 string
    {X, X, S, S, A, A, S, S, S, S, S, S, A},  // 5 $
    {X, X, X, X, X, X, X, X, X, X, X, X, A},  // 6
    {X, X, X, X, X, X, X, X, X, X, X, X, A},  // 7
    {X, X, X, X, X, X, X, X, X, X, X, X, A},  // 8
    {X, X, X, X, X, X, X, X, X, X, X, X, A},  // 9
    {X, X, N, N, N, N, A, A, N, N, N, N, A},  // 10 integer array
    {X, X, N, N, N, N, N, N, A, A, N, N, A},  // 11 float array
    {X, X, S, S, S, S, S, S, S, S, A, A, A},  // 12 string array
    {X, X, X, X, X, X, X, X, X, X, X, X, A},  // 13
    {X, X, X, X, X, X, X, X, X, X, X, X, A},  // 14
    {X, X, X, X, X, X, X, X, X, X, X, X, A},  // 15
};

void check_type(const lvalue_ref& formal, const actual_value& a, int32 number) {
  int32 problem = type_table[formal.typeinfo & 15][a.kind];
  if (problem == X) broken_evaluate();
  if (problem != A) error(problem, number);
}

// ---------------------------------------------------------------------------
// Binding one formal
// ---------------------------------------------------------------------------
int32 int_of(const actual_value& a) {
  return a.kind == STACK_INT ? a.value.intvalue : TOINT(a.value.floatvalue);
}

double float_of(const actual_value& a) {
  return a.kind == STACK_FLOAT ? a.value.floatvalue : a.value.intvalue;
}

// Saves the formal's old value, as a RETURN parameter when it is one.
template <typename T>
void save_old(const lvalue_ref& formal, const actual_value& a, T old,
              void (*save)(lvalue_ref, T), void (*save_ret)(lvalue_ref, lvalue_ref, T)) {
  if (formal.typeinfo & lvtype::RETURNBIT)
    save_ret(a.target, formal, old);
  else
    save(formal, old);
}

void save_old_int(const lvalue_ref& formal, const actual_value& a, int32 old) {
  save_old(formal, a, old, save_int, save_retint);
}

void save_old_float(const lvalue_ref& formal, const actual_value& a, double old) {
  save_old(formal, a, old, save_float, save_retfloat);
}

void save_old_string(const lvalue_ref& formal, const actual_value& a,
                     string_descriptor old) {
  save_old(formal, a, old, save_string, save_retstring);
}

// The saved entry owns the old text once it is made.
void save_old_text(const lvalue_ref& formal, const actual_value& a,
                   owned_string old) {
  save_old_string(formal, a, old.text());
  old.release();
}

// The actual's text is copied into the location and freed with `a`.
void bind_dollar(const lvalue_ref& formal, const actual_value& a) {
  basic_address address = formal.address.offset;
  const string_descriptor& text = a.text.text();
  check_write(address, static_cast<uint32>(text.stringlen) + 1);
  save_old_text(formal, a, copy_dollar(address, true));
  store_text(address, text.stringaddr, text.stringlen);
}

void bind_formal(const lvalue_ref& formal, actual_value& a) {
  const auto& where = formal.address;
  switch (formal.typeinfo & lvtype::TYPEMASK) {
    case lvtype::INTEGER: {
      int32 value = int_of(a);
      save_old_int(formal, a, *where.intaddr);
      *where.intaddr = value;
      break;
    }
    case lvtype::FLOAT:
      save_old_float(formal, a, *where.floataddr);
      *where.floataddr = float_of(a);
      break;
    case lvtype::STRING:
      save_old_string(formal, a, *where.straddr);
      *where.straddr = a.text.release();
      break;
    case lvtype::INTARRAY:
    case lvtype::FLOATARRAY:
    case lvtype::STRARRAY: {
      // Shared, not copied: nothing is passed back.
      lvalue_ref saved = formal;
      if (is_temporary(a.kind)) saved.typeinfo |= TEMPARRAY;
      save_array(saved);
      *where.arrayaddr = a.value.arrayvalue;
      break;
    }
    case lvtype::BYTEIND: {
      int32 value = int_of(a);
      check_write(where.offset, 1);
      save_old_int(formal, a, get_byte(where.offset));
      store_byte(where.offset, value);
      break;
    }
    case lvtype::WORDIND: {
      int32 value = int_of(a);
      save_old_int(formal, a, get_integer(where.offset));
      store_integer(where.offset, value);
      break;
    }
    case lvtype::FLOATIND:
      save_old_float(formal, a, get_float(where.offset));
      store_float(where.offset, float_of(a));
      break;
    case lvtype::DOLSTRIND:
      bind_dollar(formal, a);
      break;
    default:
      broken_evaluate();
  }
}
}  // namespace

// ---------------------------------------------------------------------------
// Binding the parameter list
// ---------------------------------------------------------------------------
void push_oneparm(const formal_parameter* formal, int32 number,
                  const char* name) {
  const lvalue_ref& f = formal->parameter;
  actual_value a = (f.typeinfo & lvtype::RETURNBIT) ? target_actual(number) : value_actual();
  check_type(f, a, number);
  switch (*basicvars.current) {
    case ',':
      basicvars.current++;
      if (*basicvars.current == ')') error(err::SYNTAX);
      if (formal->nextparm == nullptr) error(err::TOOMANY, tocstring(name, 255));
      push_oneparm(formal->nextparm, number + 1, name);
      break;
    case ')':
      if (formal->nextparm != nullptr) error(err::NOTENUFF, tocstring(name, 255));
      basicvars.current++;
      break;
    default:
      error(err::CORPNEXT);
  }
  bind_formal(f, a);
}

void release_formals(int32 count) {
  int32 blocks = 0;
  const byte* entry = basicvars.stacktop;
  for (int32 n = 0; n < count; n++) {
    int32 kind = reinterpret_cast<const stack_entry*>(entry)->itemtype;
    if (kind == STACK_LOCAL &&
        (reinterpret_cast<const stack_local*>(entry)->savedetails.typeinfo & TEMPARRAY))
      blocks += 2;  // the descriptor's and the elements'
    entry += entrysize[kind];
  }
  restore_parameters(count);
  for (; blocks > 0; blocks--) discard(get_topitem());
}

// The actual of a one-integer list, when it runs no code and the list
// ends after it, as the evaluator leaves it but in hand: a plain number,
// or two plain integers and one operator whose integer row gives the
// result.  Steps to the ")" and makes the room check of the pushes that it
// saves (one for each operand); returns the value's kind, or 0 with
// nothing done.
static int32 actual_in_hand(int32& i, double& f) {
  byte* p = basicvars.current;
  int32 kind = read_plain(p, i, f);
  if (kind == 0) return 0;
  int32 room = entrysize[kind];
  if (uint32 a = optable[*p]; a != 0) {
    byte* right = p + 1;
    int32 r;
    double g;
    if (kind != STACK_INT || read_plain(right, r, g) != STACK_INT || *right != ')' ||
        !int_row(operator_number(a), i, r))
      return 0;
    p = right;
    room *= 2;  // both operands
  } else if (*p != ')') {
    return 0;
  }
  basicvars.current = p;
  check_push_room(room);
  return kind;
}

// The commonest list, one plain integer, takes one expression, one save and
// one store.
static void push_simpleparm(const formal_parameter* formal, const char* name) {
  int32 i = 0;
  double f = 0.0;
  int32 kind = actual_in_hand(i, f);
  if (kind != 0) {
    basicvars.current++;
  } else {
    expression();
    if (*basicvars.current != ')') {
      if (*basicvars.current == ',') error(err::TOOMANY, tocstring(name, 255));
      error(err::RPMISS);
    }
    basicvars.current++;
    kind = get_topitem();
    if (kind == STACK_INT)
      i = pop_int();
    else if (kind == STACK_FLOAT)
      f = pop_float();
    else
      error(err::PARMNUM, 1);
  }
  int32 value = kind == STACK_INT ? i : TOINT(f);
  int32* cell = formal->parameter.address.intaddr;
  save_int(formal->parameter, *cell);
  *cell = value;
}

void push_parameters(const fnproc_definition* definition, const char* name) {
  basicvars.current++;
  if (definition->simple)
    push_simpleparm(definition->parmlist, name);
  else
    push_oneparm(definition->parmlist, 1, name);
}

// ---------------------------------------------------------------------------
// Calls
// ---------------------------------------------------------------------------
// Runs the body until its "=" statement, coming back in here when an error
// is trapped by ON ERROR LOCAL inside this call (the handler runs in this
// call, with its operator stack emptied) or when a statement cut the BASIC
// stack back past inner calls but not past this one.
static void run_body(byte* body, int32* ops, const restart_point* restart,
                     const active_call& self) {
  byte* position = body;
  int32 saved = basicvars.curcount;  // the body's statements start at this depth
  for (;;) {
    try {
      exec_fnstatements(position);
      return;
    } catch (const restart_trap& trap) {
      if (trap.target != restart) throw;
      position = basicvars.error_handler.current;
    } catch (const fn_unwound&) {
      // Whatever the abandoned statement had saved (an EVAL) is dropped.
      if (frame_gone(self)) throw;
      position = basicvars.current;
      basicvars.curcount = saved;
    }
    basicvars.opstop = ops;
    basicvars.oplimit = ops + OPSTACKSIZE;
    *ops = 0;
  }
}

// The entries that an FN call commonly finds above the operator stack of
// the expression it stands in, numbers and the restart point of the call
// that the expression runs in, hold no string: stepped over inline before
// the full walk of detach_strings.
static_assert(stack_size(sizeof(stack_int)) == stack_size(sizeof(stack_restart)));
inline void detach_caller_strings() {
  const byte* entry = basicvars.stacktop;
  for (;;) {
    int32 kind = stack_load<int32>(entry);
    if (kind == STACK_OPSTACK) return;
    if (kind == STACK_INT || kind == STACK_RESTART)
      entry += stack_size(sizeof(stack_int));
    else if (kind == STACK_FLOAT)
      entry += stack_size(sizeof(stack_float));
    else
      break;
  }
  detach_strings();
}

void trace_entry(const char* name, const byte* body) {
  if (tracing(traceflag::PROCS)) trace_proc(name, true);
  if (tracing(traceflag::BRANCH)) trace_branch(basicvars.current, body);
}

// Everything after the operand has given the function's record.
static void call_function(variable_record* vp) {
  detach_caller_strings();
  poll_escape();
  check_host_depth();
  const fnproc_definition* dp = vp->varentry.fnprocvalue;
  basicvars.current += 5;
  if (*basicvars.current == '(') push_parameters(dp, vp->varname);
  byte* retaddr = basicvars.current;
  fn_entries entries = push_fncall(vp->varname, dp->parmcount);
  call_link link(entries.frame);
  int32* ops = entries.ops;
  basicvars.opstop = ops;
  basicvars.oplimit = ops + OPSTACKSIZE;
  basicvars.local_restart = entries.restart;
  if (basicvars.traces & traceflag::ON) trace_entry(vp->varname, dp->fnprocaddr);
  run_body(dp->fnprocaddr, ops, entries.restart, link.call);
  basicvars.current = retaddr;
}

void do_function() {
  call_function(reinterpret_cast<variable_record*>(get_address(basicvars.current)));
}

variable_record* resolve_call(byte* call, byte keyword, int wrongkind) {
  byte* text = get_srcaddr(call);
  if (*text != keyword) error(wrongkind);
  const byte* end = skip_name(text);
  if (end[-1] == '(' || end[-1] == '[') end--;
  variable_record* vp = find_fnproc(text, static_cast<int32>(end - text));
  bool brackets = call[5] == '(';
  int32 count = vp->varentry.fnprocvalue->parmcount;
  if (brackets && count == 0) error(err::TOOMANY, tocstring(vp->varname, 255));
  if (!brackets && count > 0) error(err::NOTENUFF, tocstring(vp->varname, 255));
  if (set_address(call, vp)) *call = tok::FNPROCALL;
  return vp;
}

void do_xfunction() { call_function(resolve_call(basicvars.current, tok::FN, err::NOTAFN)); }
