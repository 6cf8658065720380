// Loops: FOR ... NEXT, REPEAT ... UNTIL and WHILE ... ENDWHILE.
//
// Each loop keeps a frame on the BASIC stack while it runs.  The statement
// that closes the loop takes the top entry when it is the frame it wants
// and only otherwise searches the stack; the search discards what lies in
// the way (PROC and FN frames with their LOCAL values among them).  When
// that unwinds an active FN call, the call's host side has to end as well:
// after such a search the closing statement sets the position to carry on
// at and calls end_discarded_calls (fncall.h), which leaves the host frames
// of the unwound calls so that the native stack does not grow.
#include "exec/loops.h"

#include <utility>

#include "exec/control.h"
#include "core/errors.h"
#include "exec/evaluate.h"
#include "exec/fncall.h"
#include "host/keyboard.h"
#include "core/lvalue.h"
#include "core/miscprocs.h"
#include "exec/operands.h"
#include "core/references.h"
#include "exec/statement.h"
#include "core/tokens.h"

namespace {

// ---------------------------------------------------------------------------
// Values
// ---------------------------------------------------------------------------
double eval_float() {
  expression();
  return pop_anyfloat();
}

// The limit and the optional STEP of a FOR, each read by `eval` (floating
// point or integer as the control variable is); a step of 0 would never end
// the loop.  The statement must end after them.
template <typename Eval>
auto limit_and_step(Eval eval) {
  auto limit = eval();
  decltype(limit) step = 1;
  if (*basicvars.current == tok::STEP) {
    basicvars.current++;
    step = eval();
    if (step == 0) error(err::SILLY);
  }
  check_ateol();
  return std::pair{limit, step};
}

// 32-bit two's complement addition.
int32 wrapadd(int32 a, int32 b) {
  return static_cast<int32>(static_cast<uint32>(a) + static_cast<uint32>(b));
}

// ---------------------------------------------------------------------------
// Frames
// ---------------------------------------------------------------------------
bool is_for(int32 kind) { return kind == STACK_INTFOR || kind == STACK_FLOATFOR; }

// The control variable of `frame`'s loop.
lvalue_ref forvar(const stack_for* frame) {
  lvalue_ref v{frame->vartype, {}};
  v.address = frame->varaddress;
  return v;
}

// The innermost FOR frame; `searched` is set when the stack had to be
// searched for it.
stack_for* find_for(bool& searched) {
  if (is_for(get_topitem())) return stack_top_as<stack_for>();
  searched = true;
  stack_for* frame = get_for();
  if (frame == nullptr) error(err::NOTFOR);
  return frame;
}

// The host address of an lvalue's location, for comparing locations.
const void* location(const lvalue_ref& v) {
  if (v.typeinfo & lvtype::INDBIT) return basicaddr(v.address.offset);
  return v.address.intaddr;
}

// ---------------------------------------------------------------------------
// FOR
// ---------------------------------------------------------------------------
// Assigns the start value on top of the stack to the control variable.
void assign_start(const lvalue_ref& v) {
  int32 kind = get_topitem();
  if (kind != STACK_INT && kind != STACK_FLOAT) error(err::TYPENUM);
  switch (v.typeinfo) {
    case lvtype::INTEGER:
      *v.address.intaddr = pop_anyint();
      break;
    case lvtype::FLOAT:
      *v.address.floataddr = pop_anyfloat();
      break;
    case lvtype::BYTEIND: {
      int32 value = pop_anyint();
      store_byte(v.address.offset, value);
      break;
    }
    case lvtype::WORDIND:
      store_integer(v.address.offset, pop_anyint());
      break;
    case lvtype::FLOATIND:
      store_float(v.address.offset, pop_anyfloat());
      break;
    default:
      BROKEN_AT("mainstate");
  }
}

bool is_float_control(int32 type) {
  return type == lvtype::FLOAT || type == lvtype::FLOATIND;
}

// ---------------------------------------------------------------------------
// NEXT
// ---------------------------------------------------------------------------
// Steps the loop of `frame` whose control is an integer variable; true
// when the body is to run again.
inline bool step_intvar(stack_for* frame) {
  int32* place = frame->varaddress.intaddr;
  int32 step = frame->step.intvalue;
  int32 value = wrapadd(*place, step);
  *place = value;
  return step > 0 ? value <= frame->limit.intvalue : value >= frame->limit.intvalue;
}

// Steps the loop of `frame`; true when the body is to run again.
bool step_intfor(stack_for* frame) {
  lvalue_ref v = forvar(frame);
  int32 limit = frame->limit.intvalue;
  int32 step = frame->step.intvalue;
  int32 value = 0;
  switch (v.typeinfo) {
    case lvtype::INTEGER:
      value = wrapadd(*v.address.intaddr, step);
      *v.address.intaddr = value;
      break;
    case lvtype::BYTEIND: {
      // The byte wraps; the comparison uses the whole sum.
      check_write(v.address.offset, 1);
      value = wrapadd(get_byte(v.address.offset), step);
      store_byte(v.address.offset, value);
      break;
    }
    case lvtype::WORDIND:
      value = wrapadd(get_integer(v.address.offset), step);
      store_integer(v.address.offset, value);
      break;
    default:
      BROKEN_AT("mainstate");
  }
  return step > 0 ? value <= limit : value >= limit;
}

bool step_floatfor(stack_for* frame) {
  lvalue_ref v = forvar(frame);
  double step = frame->step.floatvalue, limit = frame->limit.floatvalue;
  double value;
  if (v.typeinfo == lvtype::FLOAT) {
    value = *v.address.floataddr + step;
    *v.address.floataddr = value;
  } else {
    value = get_float(v.address.offset) + step;
    store_float(v.address.offset, value);
  }
  return step > 0 ? value <= limit : value >= limit;
}

}  // namespace

// ---------------------------------------------------------------------------
// Shared with the conditionals
// ---------------------------------------------------------------------------
byte* after_statement(byte* p) {
  if (*p == ':') p++;
  if (*p != tok::ENDLINE) return p;
  byte* line = p + 1;
  if (!is_endline(line) && (basicvars.traces & traceflag::LINES)) trace_line(get_lineno(line));
  return line + get_exec(line);
}

stack_for* find_for() {
  bool searched = false;
  return find_for(searched);
}

// ---------------------------------------------------------------------------
// The handlers
// ---------------------------------------------------------------------------
void exec_for() {
  basicvars.current++;
  lvalue_ref v;
  get_lvalue(v);
  int32 type = v.typeinfo;
  if (type == lvtype::STRING || type == lvtype::DOLSTRIND || (type & lvtype::ARRAYBIT))
    error(err::VARNUM);
  if (*basicvars.current != '=') error(err::EQMISS);
  basicvars.current++;
  expression();
  assign_start(v);
  if (*basicvars.current != tok::TO) error(err::TOMISS);
  basicvars.current++;
  byte* body;
  if (is_float_control(type)) {
    auto [limit, step] = limit_and_step(eval_float);
    body = after_statement(basicvars.current);
    push_floatfor(v, body, limit, step);
  } else {
    auto [limit, step] = limit_and_step(eval_integer);
    body = after_statement(basicvars.current);
    push_intfor(v, body, limit, step);
  }
  basicvars.current = body;
}

namespace {
// The position after the NEXT at `pos` when it closes the loop of
// `frame`, whose control is an integer variable, and nothing else: no
// name, or the loop's own variable as a resolved token, then the
// statement's end.  Otherwise nullptr.
[[gnu::always_inline]] inline const byte* closes_only(const byte* pos, const stack_for* frame) {
  const byte* p = pos + 1;
  const int32* place = frame->varaddress.intaddr;
  if (*p == tok::STATICVAR && &basicvars.staticvars[p[1]].varentry.intvalue == place)
    p += STATICSIZE;
  else if (*p == tok::INTVAR && reinterpret_cast<const int32*>(get_address(p)) == place)
    p += RESOLVEDSIZE;
  return isateol(p) ? p : nullptr;
}

// The jump of a NEXT from `pos` back to the body of `frame`'s loop.
inline void repeat_body(const byte* pos, const stack_for* frame) {
  jump_to(pos, frame->foraddr);
}

// Any NEXT: it may name its variables, close several loops, and search
// the stack for a frame that is not on top.  Kept out of exec_next, so that
// the common case pays for none of its registers.
[[gnu::noinline]] void next_searching(byte* pos) {
  basicvars.current = pos + 1;
  bool searched = false;
  for (;;) {
    stack_for* frame = find_for(searched);
    byte c = *basicvars.current;
    if (!isateol(basicvars.current) && c != ',') {
      lvalue_ref v;
      get_lvalue(v);
      while (location(v) != location(forvar(frame))) {
        pop_for();
        frame = find_for(searched);
      }
    }
    bool again = frame->itemtype == STACK_INTFOR ? step_intfor(frame) : step_floatfor(frame);
    if (again) {
      repeat_body(pos, frame);
      if (searched) end_discarded_calls();
      return;
    }
    pop_for();
    if (*basicvars.current != ',') break;
    basicvars.current++;
  }
  check_ateol();
  if (searched) end_discarded_calls();
}

// A NEXT that exec_next has not seen to close the loop on top of the
// stack: another loop of an integer variable on top, closed alone, is
// stepped here without the search, and when it counts upwards the NEXT is
// remembered in its frame, so that exec_next takes it from then on.
[[gnu::noinline]] void next_other(byte* pos) {
  if (get_topitem() == STACK_INTFOR) {
    auto* frame = stack_top_as<stack_for>();
    const byte* after;
    if (frame->vartype == lvtype::INTEGER && (after = closes_only(pos, frame)) != nullptr) {
      if (frame->step.intvalue > 0) frame->closer = pos;
      if (step_intvar(frame)) return repeat_body(pos, frame);
      pop_for();
      basicvars.current = const_cast<byte*>(after);
      return;
    }
  }
  next_searching(pos);
}

// The end of the loop of `frame`, closed alone by the NEXT at `pos`: the
// frame goes and the run carries on after the NEXT.  Out of line, so that
// exec_next saves no registers.
[[gnu::noinline]] void leave_loop(const byte* pos, const stack_for* frame) {
  const byte* after = closes_only(pos, frame);
  pop_for();
  basicvars.current = const_cast<byte*>(after);
}
}  // namespace

// The common NEXT first: the loop on top of the stack, counting upwards by
// an integer variable, whose frame remembers this NEXT as the one that
// closes it alone (next_other checked it once: the NEXT's bytes and the
// frame's variable do not change while the frame lives).  It costs one
// compare, one add, one compare and the jump.
void exec_next() {
  byte* pos = basicvars.current;
  poll_escape();
  auto* frame = stack_top_as<stack_for>();
  if (frame->itemtype == STACK_INTFOR && frame->closer == pos) {
    int32* place = frame->varaddress.intaddr;
    int32 value = wrapadd(*place, frame->step.intvalue);
    *place = value;
    if (value <= frame->limit.intvalue) return repeat_body(pos, frame);
    return leave_loop(pos, frame);
  }
  next_other(pos);
}

void exec_repeat() {
  basicvars.current = after_statement(basicvars.current + 1);
  push_repeat();
}

namespace {
// The rest of an UNTIL at `pos` once its loop's frame is known.
inline void until_frame(byte* pos, const stack_repeat* frame) {
  poll_escape();
  basicvars.current = pos + 1;
  if (eval_condition()) {
    pop_repeat();
    check_ateol();
  } else {
    jump_to(pos, frame->body);
  }
}

// An UNTIL whose frame is not on top: the search discards what lies above
// it.  Out of line, so that the common UNTIL pays for none of it.
[[gnu::noinline]] void until_searching(byte* pos) {
  stack_repeat* frame = get_repeat();
  if (frame == nullptr) error(err::NOTREPEAT);
  until_frame(pos, frame);
  end_discarded_calls();
}

// The rest of an ENDWHILE at `pos`, which ends its statement, once its
// loop's frame is known.
inline void endwhile_frame(byte* pos, const stack_while* frame) {
  poll_escape();
  basicvars.current = frame->condition;
  if (eval_condition()) {
    jump_to(pos, frame->body);
  } else {
    pop_while();
    basicvars.current = after_statement(pos + 1);
  }
}

// The same for an ENDWHILE whose frame is not on top.
[[gnu::noinline]] void endwhile_searching(byte* pos) {
  stack_while* frame = get_while();
  if (frame == nullptr) error(err::NOTWHILE);
  endwhile_frame(pos, frame);
  end_discarded_calls();
}
}  // namespace

void exec_until() {
  byte* pos = basicvars.current;
  if (get_topitem() != STACK_REPEAT) return until_searching(pos);
  until_frame(pos, stack_top_as<stack_repeat>());
}

void exec_while() {
  byte* pos = basicvars.current;
  byte* condition = pos + 3;
  basicvars.current = condition;
  if (eval_condition()) {
    basicvars.current = after_statement(basicvars.current);
    push_while(condition);
    return;
  }
  byte* dest;
  if (*pos == tok::WHILE) {
    dest = stored_dest(pos + 1);
  } else {
    // Find the matching ENDWHILE, across lines.
    byte* p = basicvars.current;
    for (int32 depth = 1;;) {
      if (*p == tok::ENDLINE) {
        byte* line = p + 1;
        if (is_endline(line)) error(err::ENDWHILE);
        p = line + get_exec(line);
        continue;
      }
      if (*p == tok::XWHILE || *p == tok::WHILE) {
        depth++;
      } else if (*p == tok::ENDWHILE && --depth == 0) {
        break;
      }
      p = skip_token(p);
    }
    p++;
    if (*p == ':') p++;
    dest = *p == tok::ENDLINE ? p + 1 + get_exec(p + 1) : p;
    if (set_dest(pos + 1, dest)) *pos = tok::WHILE;
  }
  jump_to(pos, dest);
}

void exec_endwhile() {
  byte* pos = basicvars.current;
  if (!isateol(pos + 1)) error(err::SYNTAX);
  if (get_topitem() != STACK_WHILE) return endwhile_searching(pos);
  endwhile_frame(pos, stack_top_as<stack_while>());
}
