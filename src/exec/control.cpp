// Conditionals: IF, ELSE, ENDIF, CASE, WHEN, OTHERWISE and ENDCASE.
//
// None of these statements searches the program more than once.  The
// first execution of an unresolved token scans for its partners, stores
// the destinations after the token (16-bit forward offsets, or for CASE
// the 32-bit offset of a table in the heap) and rewrites the token byte
// to its resolved partner; later executions jump directly.  The rewrite
// comes after the scan, so a scan that fails leaves the token unresolved,
// and so does a destination too far away for its 16-bit field: such a
// token is simply scanned again each time it runs.
#include "exec/control.h"

#include <cstddef>
#include <cstring>

#include "core/errors.h"
#include "exec/evaluate.h"
#include "core/heap.h"
#include "exec/loops.h"
#include "core/miscprocs.h"
#include "exec/operands.h"
#include "exec/procs.h"
#include "core/references.h"
#include "core/stack.h"
#include "exec/statement.h"
#include "core/strings.h"
#include "core/tokens.h"

constexpr int32 MAXWHENS = 500;

// ---------------------------------------------------------------------------
// Positions in the program text
// ---------------------------------------------------------------------------
namespace {

// The zero byte that ends the executable part holding `p`.
byte* line_end(byte* p) {
  while (*p != tok::ENDLINE) p = skip_token(p);
  return p;
}

// The first executable byte of the line after the zero byte `end`.
byte* next_exec(byte* end) { return first_token(end + 1); }

// `p`, or the first executable byte of the next line when `p` ends its line.
byte* or_next_line(byte* p) { return *p == tok::ENDLINE ? next_exec(p) : p; }

bool is_lhelse(byte b) { return b == tok::XLHELSE || b == tok::LHELSE; }
bool is_when(byte b) { return b == tok::XWHEN || b == tok::WHEN; }
bool is_otherwise(byte b) { return b == tok::XOTHERWISE || b == tok::OTHERWISE; }
bool is_case(byte b) { return b == tok::XCASE || b == tok::CASE; }

// Whether the executable part from `p` to its end holds a CASE token.
bool has_case(const byte* p) {
  for (; *p != tok::ENDLINE; p = skip_token(p))
    if (is_case(*p)) return true;
  return false;
}

// The last token of the executable part from `p` on (0 when there is none).
byte last_token(const byte* p) {
  byte last = 0;
  for (; *p != tok::ENDLINE; p = skip_token(p)) last = *p;
  return last;
}

// ---------------------------------------------------------------------------
// Conditions and jumps
// ---------------------------------------------------------------------------
// A single-line IF whose chosen part is a line number goes to that line.
byte* follow_linenum(byte* dest) {
  if (*dest == tok::XLINENUM) return set_linedest(dest);
  if (*dest == tok::LINENUM) return get_address(dest);
  return dest;
}

// ---------------------------------------------------------------------------
// IF
// ---------------------------------------------------------------------------
// The ELSE part of a block IF whose THEN part starts the line `line`: the
// statement after the matching ENDIF or line-start ELSE.  Returns nullptr
// with `line` left on the end line when the program ends first.
byte* match_blockif(byte*& line) {
  int32 depth = 1;
  for (; !is_endline(line); line += get_linelen(line)) {
    byte* t = first_token(line);
    if (*t == tok::ENDIF) {
      if (--depth == 0) return or_next_line(t + 1);
    } else if (is_lhelse(*t) && depth == 1) {
      // Either form: an IF that could not be resolved scans again after
      // its ELSE has run and been rewritten.
      return or_next_line(t + 3);
    } else if (start_blockif(t)) {
      depth++;
    }
  }
  return nullptr;
}

// The ELSE part of a single-line IF whose THEN part starts at `thenpart`.
byte* match_singlif(byte* thenpart) {
  byte* p = thenpart;
  while (*p != tok::ENDLINE && !is_else(*p)) p = skip_token(p);
  return *p == tok::ENDLINE ? next_exec(p) : or_next_line(p + 3);
}

// ---------------------------------------------------------------------------
// CASE
// ---------------------------------------------------------------------------
// One WHEN clause of a CASE table: the start of its expression list and
// the first statement of its body.
struct case_entry {
  byte* list;
  byte* body;
};

// The CASE table in the heap: count, default position, then the entries.
// Heap records are only 4-byte aligned, so the fields are read and written
// with memcpy.
struct case_header {
  int32 whencount;
  byte* defaultaddr;
};
constexpr std::size_t CASE_ENTRIES = sizeof(case_header);

case_header read_header(const byte* table) {
  case_header h;
  std::memcpy(&h, table, sizeof h);
  return h;
}

case_entry read_entry(const byte* table, int32 n) {
  case_entry e;
  std::memcpy(&e, table + CASE_ENTRIES + n * sizeof(case_entry), sizeof e);
  return e;
}

// The body of a WHEN whose expression list starts at `list`.
byte* when_body(byte* list) {
  byte* p = list;
  while (*p != tok::ENDLINE && *p != ':') p = skip_token(p);
  return *p == ':' ? p + 1 : next_exec(p);
}

// The default of an OTHERWISE token at `t`.
byte* otherwise_body(byte* t) {
  byte* p = t + 3;
  if (*p == ':') p++;
  if (*p != tok::ENDLINE) return p;
  if (is_endline(p + 1)) error(err::ENDCASE);
  return next_exec(p);
}

// The destination after an ENDCASE token at `t`.
byte* after_endcase(byte* t) {
  byte* p = t + 1;
  if (*p == ':') p++;
  return or_next_line(p);
}

// Builds a CASE table from the lines after the CASE statement's line
// (whose end byte is `end`) into `entries`; returns the count and sets
// `deflt`.
int32 scan_case(byte* end, case_entry* entries, byte*& deflt) {
  int32 depth = 1, count = 0;
  deflt = nullptr;
  for (byte* line = end + 1;; line += get_linelen(line)) {
    if (is_endline(line)) error(err::ENDCASE);
    byte* t = first_token(line);
    if (*t == tok::ENDCASE) {
      if (--depth == 0) {
        if (deflt == nullptr) deflt = t + 1;
        return count;
      }
    } else if (depth == 1 && is_when(*t)) {
      if (count == MAXWHENS) error(err::WHENCOUNT);
      entries[count++] = {t + 3, when_body(t + 3)};
    } else if (depth == 1 && is_otherwise(*t)) {
      deflt = otherwise_body(t);  // a later OTHERWISE replaces an earlier one
    }
    if (has_case(t)) depth++;
  }
}

// Scans for the clauses of the CASE statement at `casepos` and builds its
// table in the heap.  (The entries are gathered on the host stack first,
// so that a failed scan leaves nothing in the heap.)
byte* make_case_table(byte* casepos) {
  byte* end = line_end(casepos + 5);
  if (last_token(casepos + 5) != tok::OF) error(err::OFMISS);
  case_entry entries[MAXWHENS];
  byte* deflt;
  int32 count = scan_case(end, entries, deflt);
  std::size_t size = CASE_ENTRIES + static_cast<std::size_t>(count) * sizeof(case_entry);
  byte* table = allocmem(ALIGNSIZE(static_cast<int32>(size)));
  case_header h{count, deflt};
  std::memcpy(table, &h, sizeof h);
  std::memcpy(table + CASE_ENTRIES, entries, static_cast<std::size_t>(count) * sizeof(case_entry));
  return table;
}

// Whether the WHEN value on top of the stack equals the CASE value in the
// entry at `casevalue`; pops the WHEN value.
bool when_matches(const byte* casevalue) {
  int32 casekind = stack_load<int32>(casevalue);
  int32 whenkind = get_topitem();
  if (is_string(casekind)) {
    if (!is_string(whenkind)) error(err::TYPESTR);
    auto c = stack_load<string_descriptor>(casevalue + offsetof(stack_string, descriptor));
    const string_descriptor& w = stack_top_as<stack_string>()->descriptor;
    bool equal = c.stringlen == w.stringlen &&
                 std::memcmp(c.stringaddr, w.stringaddr, static_cast<std::size_t>(c.stringlen)) == 0;
    discard(whenkind);  // a temporary's text goes with the entry
    return equal;
  }
  if (whenkind != STACK_INT && whenkind != STACK_FLOAT) error(err::TYPENUM);
  if (casekind == STACK_INT && whenkind == STACK_INT)
    return stack_load<int32>(casevalue + offsetof(stack_int, intvalue)) == pop_int();
  double c = casekind == STACK_INT
                 ? stack_load<int32>(casevalue + offsetof(stack_int, intvalue))
                 : stack_load<double>(casevalue + offsetof(stack_float, floatvalue));
  double w = whenkind == STACK_INT ? pop_int() : pop_float();
  return c == w;
}

// An integer CASE value at `casevalue` against the WHEN item at the
// position when that is a plain integer (read_plain) alone, the commonest
// WHEN, compared without the evaluator's push and pop (after its room
// check): 1 or 0, with the
// position after the item.  -1, the position as it was, for any other item.
int32 plain_when_matches(const byte* casevalue) {
  if (stack_load<int32>(casevalue) != STACK_INT) return -1;
  byte* p = basicvars.current;
  int32 i;
  double f;
  if (read_plain(p, i, f) != STACK_INT || optable[*p] != 0) return -1;
  check_push_room(stack_size(sizeof(stack_int)));
  basicvars.current = p;
  return i == stack_load<int32>(casevalue + offsetof(stack_int, intvalue)) ? 1 : 0;
}

// The body selected by the CASE value at `casevalue` among the entries of
// `table`, or nullptr.  Leaves the position inside the last list read.
byte* select_when(const byte* table, int32 count, const byte* casevalue) {
  for (int32 n = 0; n < count; n++) {
    case_entry e = read_entry(table, n);
    basicvars.current = e.list;
    if (basicvars.traces & traceflag::LINES) {
      const byte* line = find_linestart(e.list);
      if (line != nullptr) trace_line(get_lineno(line));
    }
    for (;;) {
      int32 plain = plain_when_matches(casevalue);
      if (plain == 1) return e.body;
      if (plain < 0) {
        expression();
        if (when_matches(casevalue)) return e.body;
      }
      byte c = *basicvars.current;
      if (c == ':' || c == tok::ENDLINE) break;
      if (c != ',') error(err::SYNTAX);
      basicvars.current++;
    }
  }
  return nullptr;
}

// Runs the CASE statement at `casepos` with its table.  The CASE value
// stays on the BASIC stack while the WHEN lists are evaluated, so that an
// error in one of them frees a temporary CASE string with the stack.
void run_case(byte* casepos, const byte* table) {
  basicvars.current = casepos + 5;
  expression();
  int32 kind = get_topitem();
  if (kind != STACK_INT && kind != STACK_FLOAT && kind != STACK_STRING &&
      kind != STACK_STRTEMP)
    error(err::VARNUMSTR);
  const byte* casevalue = get_stacktop();
  case_header h = read_header(table);
  byte* dest = select_when(table, h.whencount, casevalue);
  if (dest == nullptr) dest = h.defaultaddr;
  // The CASE value goes; a temporary's text with it.
  if (kind == STACK_INT)
    pop_int();
  else if (kind == STACK_FLOAT)
    pop_float();
  else
    discard(kind);
  if (basicvars.traces & traceflag::BRANCH) trace_branch(casepos, dest);
  basicvars.current = dest;
}

// The destination of a WHEN or OTHERWISE token at `t` reached by running
// off the end of the previous WHEN body: the statement after ENDCASE.
byte* find_endcase(byte* t) {
  int32 depth = 1;
  for (byte* line = line_end(t + 3) + 1;; line += get_linelen(line)) {
    if (is_endline(line)) error(err::ENDCASE);
    byte* first = first_token(line);
    if (*first == tok::ENDCASE) {
      if (--depth == 0) return after_endcase(first);
    } else if (has_case(first)) {
      depth++;
    }
  }
}

// Returns the conditional tokens of the lines from `line` to the end line
// to their unresolved forms.
void unresolve_lines(byte* line) {
  for (; !is_endline(line); line += get_linelen(line)) {
    for (byte* p = first_token(line); *p != tok::ENDLINE; p = skip_token(p)) {
      switch (*p) {
        case tok::BLOCKIF:
        case tok::SINGLIF: *p = tok::XIF; break;
        case tok::ELSE: *p = tok::XELSE; break;
        case tok::LHELSE: *p = tok::XLHELSE; break;
        case tok::WHEN: *p = tok::XWHEN; break;
        case tok::OTHERWISE: *p = tok::XOTHERWISE; break;
        default: break;
      }
    }
  }
}

}  // namespace

// ---------------------------------------------------------------------------
// The handlers
// ---------------------------------------------------------------------------
void traced_jump(const byte* from, byte* to) {
  trace_jump(from, to);
  basicvars.current = to;
}

void trace_jump(const byte* from, const byte* to) {
  if (basicvars.traces & traceflag::LINES) {
    const byte* target = find_linestart(to);
    if (target != nullptr && target != find_linestart(from) && !is_endline(target))
      trace_line(get_lineno(target));
  }
  if (basicvars.traces & traceflag::BRANCH) trace_branch(from, to);
}

// A condition that needs no stack (int_in_hand: a plain integer, or two and
// one operator whose integer row gives the result, the commonest
// conditions of loops) is taken in hand, after the room check of the push
// it saves.
bool eval_condition() {
  int32 value;
  if (int_in_hand(basicvars.current, value)) return value != 0;
  expression();
  return pop_anyint() != 0;
}

byte* stored_dest(byte* place) { return place + (place[0] | place[1] << 8); }

bool start_blockif(const byte* position) { return last_token(position) == tok::THEN; }

void exec_xif() {
  byte* ifpos = basicvars.current;
  basicvars.current = ifpos + 5;
  bool truth = eval_condition();
  byte* p = basicvars.current;
  byte *thenpart, *elsepart;
  byte resolved;
  if (*p == tok::THEN && start_blockif(p)) {
    resolved = tok::BLOCKIF;
    byte* end = line_end(p);
    thenpart = next_exec(end);
    byte* line = end + 1;
    elsepart = match_blockif(line);
    if (elsepart == nullptr) {
      if (!truth) error(err::ENDIF);
      elsepart = first_token(line);
    }
  } else {
    resolved = tok::SINGLIF;
    if (is_else(*p)) {
      elsepart = p + 3;
      thenpart = next_exec(line_end(p));
    } else {
      thenpart = *p == tok::THEN ? p + 1 : p;
      elsepart = match_singlif(thenpart);
    }
  }
  if (set_dest(ifpos + 1, thenpart) && set_dest(ifpos + 3, elsepart)) *ifpos = resolved;
  byte* dest = truth ? thenpart : elsepart;
  if (resolved == tok::SINGLIF) dest = follow_linenum(dest);
  trace_jump(ifpos, dest);
  basicvars.current = dest;
}

void exec_blockif() {
  byte* ifpos = basicvars.current;
  basicvars.current = ifpos + 5;
  jump_to(ifpos, stored_dest(eval_condition() ? ifpos + 1 : ifpos + 3));
}

namespace {
// The jump of a single-line IF at `ifpos` to a part that is a line number.
// Out of line, so that the common jump keeps nothing alive across a call.
[[gnu::noinline]] void singlif_to_line(const byte* ifpos, byte* dest) {
  jump_to(ifpos, follow_linenum(dest));
}
}  // namespace

void exec_singlif() {
  byte* ifpos = basicvars.current;
  basicvars.current = ifpos + 5;
  byte* dest = stored_dest(eval_condition() ? ifpos + 1 : ifpos + 3);
  if (*dest == tok::XLINENUM || *dest == tok::LINENUM) return singlif_to_line(ifpos, dest);
  jump_to(ifpos, dest);
}

void exec_xelse() {
  byte* elsepos = basicvars.current;
  byte* dest = next_exec(line_end(elsepos + 3));
  if (set_dest(elsepos + 1, dest)) *elsepos = tok::ELSE;
  jump_to(elsepos, dest);
}

void exec_xlhelse() {
  byte* elsepos = basicvars.current;
  int32 depth = 1;
  byte* dest;
  // The ELSE's own line counts: "ELSE IF x THEN" opens a block of its own.
  for (byte* t = elsepos;;) {
    if (*t == tok::ENDIF) {
      if (--depth == 0) {
        dest = or_next_line(t + 1);
        break;
      }
    } else if (start_blockif(t)) {
      depth++;
    }
    byte* line = line_end(t) + 1;
    if (is_endline(line)) error(err::ENDIF);
    t = first_token(line);
  }
  if (set_dest(elsepos + 1, dest)) *elsepos = tok::LHELSE;
  jump_to(elsepos, dest);
}

void exec_elsewhen() {
  byte* pos = basicvars.current;
  jump_to(pos, stored_dest(pos + 1));
}

void exec_endifcase() {
  byte* p = basicvars.current + 1;
  if (!isateol(p)) error(err::SYNTAX);
  basicvars.current = after_statement(p);
}

void exec_xcase() {
  byte* casepos = basicvars.current;
  byte* table = make_case_table(casepos);
  if (set_address(casepos, table)) *casepos = tok::CASE;
  run_case(casepos, table);
}

void exec_case() {
  byte* casepos = basicvars.current;
  run_case(casepos, get_address(casepos));
}

void exec_xwhen() {
  byte* pos = basicvars.current;
  byte* dest = find_endcase(pos);
  if (set_dest(pos + 1, dest)) *pos = *pos == tok::XWHEN ? tok::WHEN : tok::OTHERWISE;
  jump_to(pos, dest);
}

void clear_branches() {
  unresolve_lines(basicvars.start);
  for (library_record* lib = basicvars.installist; lib != nullptr; lib = lib->libflink)
    unresolve_lines(lib->libstart);
}
