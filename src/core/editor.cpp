// The program store: the lines from PAGE + 4 to the end line, kept in
// rising line-number order.  Typed lines are stored, replaced and deleted
// here; DELETE, RENUMBER, NEW and OLD change the whole program.
//
// Every change first undoes what running left in the lines (resolved
// references hold addresses inside the program and the heap) and drops the
// heap.  Room is always measured against the BASIC stack: the lines, the
// end line, LOMEM's rounding and the 256-byte gap must all lie below the
// stack top, so no edit ever writes into the stack or past HIMEM.
#include "core/editor.h"

#include <cstring>

#include "core/errors.h"
#include "core/heap.h"
#include "core/references.h"
#include "core/stack.h"
#include "core/strings.h"
#include "core/tokens.h"
#include "core/variables.h"
#include "exec/compiled.h"

namespace {

// A line typed after the one the last edit stored, with a higher number,
// is looked for from there, so typing a program in order costs no search
// from the start.
struct editor_state {
  byte* last_added = nullptr;  // the line the last edit stored, or none
};
editor_state editor;

byte* line_after(byte* line) { return line + get_linelen(line); }

// Whether a program whose end line starts at `newtop` leaves the heap its
// 256-byte gap below the BASIC stack.
bool fits(const byte* newtop) {
  int64 lomem = (int64{basicoffset(newtop)} + ENDLINESIZE + 3) & ~int64{3};
  return lomem + STACKGAP <= int64{basicoffset(basicvars.stacktop)};
}

// Moves the rest of the program, from `from` up to and including the end
// line, by `distance` bytes; TOP follows.
void shift_rest(byte* from, int32 distance) {
  drop_compiled();
  std::memmove(from + distance, from, basicvars.top + ENDLINESIZE - from);
  basicvars.top += distance;
}

// The first line whose number is not below `number` (maybe the end line).
byte* line_at_or_after(int32 number) {
  byte* line = basicvars.start;
  while (!is_endline(line) && get_lineno(line) < number) line = line_after(line);
  return line;
}

void delete_line(int32 number) {
  byte* line = line_at_or_after(number);
  if (is_endline(line) || get_lineno(line) != number) return;
  int32 length = get_linelen(line);
  shift_rest(line + length, -length);
  editor.last_added = nullptr;
}

// Replaces the line of the same number or inserts the new one before the
// first line with a higher number.
void insert_line(const byte* newline) {
  int32 number = get_lineno(newline);
  int32 length = get_linelen(newline);
  byte* line = basicvars.start;
  byte* last = editor.last_added;
  if (last != nullptr && number >= get_lineno(last)) line = last;
  byte* passed = nullptr;
  while (!is_endline(line) && get_lineno(line) <= number) {
    passed = line;
    line = line_after(line);
  }
  bool replacing = passed != nullptr && get_lineno(passed) == number;
  byte* place = replacing ? passed : line;
  int32 growth = replacing ? length - get_linelen(passed) : length;
  if (!fits(basicvars.top + growth)) error(err::NOROOM);
  if (replacing)
    shift_rest(passed + get_linelen(passed), growth);
  else
    shift_rest(place, growth);
  std::memcpy(place, newline, length);
  editor.last_added = place;
}

void clear_lines(byte* line) {
  for (; !is_endline(line); line = line_after(line)) clear_linerefs(line);
}

// INSTALL libraries outlive the program and the heap that their resolved
// references point into, so every new program must start with them undone.
void clear_library_refs() {
  for (library_record* lib = basicvars.installist; lib != nullptr;
       lib = lib->libflink)
    clear_lines(lib->libstart);
}

// The line before `line` in the program, or none for the first line.
byte* line_before(byte* line) {
  byte* previous = nullptr;
  for (byte* p = basicvars.start; p != line; p = line_after(p)) previous = p;
  return previous;
}

// OLD's walk: the end line that follows a run of valid lines in rising
// order from the first line, or none.  The walk never reads beyond the
// room that a program may take below the BASIC stack.
byte* intact_end() {
  byte* line = basicvars.start;
  int32 previous = -1;
  for (;;) {
    if (!fits(line)) return nullptr;
    if (is_endline(line)) return line;
    int32 length = get_linelen(line);
    if (!fits(line + length) || !isvalid(line) || get_lineno(line) <= previous)
      return nullptr;
    previous = get_lineno(line);
    line += length;
  }
}

void empty_memory() {
  clear_varlists();
  clear_strings();
  clear_heap();
}

}  // namespace

void mark_end(byte* position) { std::memcpy(position, ENDLINE, ENDLINESIZE); }

void clear_refs() {
  if (basicvars.runflags & runflag::HAS_VARIABLES) empty_memory();
  if (basicvars.runflags & runflag::HAS_OFFSETS) {
    clear_lines(basicvars.start);
    clear_library_refs();
  }
  basicvars.liblist = nullptr;
  basicvars.runflags &= ~(runflag::HAS_OFFSETS | runflag::HAS_VARIABLES);
}

void reset_editor() { editor = editor_state{}; }

void clear_program() {
  drop_compiled();
  // The old program's own lines are undone only if OLD brings them back.
  if (basicvars.runflags & runflag::HAS_OFFSETS) clear_library_refs();
  clear_varlists();
  clear_strings();
  std::memcpy(basicvars.page, STARTMARK, sizeof STARTMARK);
  basicvars.start = basicvars.top = basicvars.page + sizeof STARTMARK;
  std::memcpy(basicvars.savedstart, basicvars.start, sizeof basicvars.savedstart);
  basicvars.stateflags |= stateflag::OLDPOSSIBLE;
  mark_end(basicvars.top);
  basicvars.stateflags &= ~stateflag::BADPROG;
  adjust_heaplimits();
  init_stack();

  basicvars.procstack = nullptr;
  basicvars.liblist = nullptr;
  basicvars.error_line = 0;
  basicvars.error_number = 0;
  clear_error();
  basicvars.tracehandle = 0;
  basicvars.curcount = 0;
  basicvars.printcount = 0;
  basicvars.printwidth = 0;
  basicvars.linecount = 0;
  basicvars.staticvars[0].varentry.intvalue = DEFAULT_ATPERCENT;
  basicvars.lastsearch = basicvars.start;
  basicvars.program[0] = 0;
  reset_editor();

  basicvars.runflags &= ~(runflag::RUNNING | runflag::HAS_OFFSETS |
                          runflag::HAS_VARIABLES | runflag::MAKE_ARRAY);
  basicvars.runflags |= runflag::CLOSEFILES;
  basicvars.traces &= ~(traceflag::LINES | traceflag::PROCS | traceflag::STEP |
                        traceflag::BRANCH);
  basicvars.traces |= traceflag::CALLTRACE;
}

void recover_program() {
  drop_compiled();
  if (basicvars.stateflags & stateflag::OLDPOSSIBLE) {
    std::memcpy(basicvars.start, basicvars.savedstart, sizeof basicvars.savedstart);
    if (byte* end = intact_end()) {
      // The heap moves above the program again, so nothing made since NEW
      // survives, and the references that an earlier run resolved are
      // undone: they may name variables of the old heap.
      empty_memory();
      basicvars.top = end;
      adjust_heaplimits();
      clear_lines(basicvars.start);
      return;
    }
  }
  empty_memory();
  basicvars.stateflags |= stateflag::BADPROG;
  mark_end(basicvars.start);
  basicvars.top = basicvars.datacur = basicvars.current = basicvars.start;
  adjust_heaplimits();
  error(err::BADPROG);
}

void edit_line() {
  if (basicvars.stateflags & stateflag::BADPROG) error(err::BADPROG);
  clear_refs();
  basicvars.stateflags &= ~stateflag::OLDPOSSIBLE;
  if (isempty(thisline))
    delete_line(get_lineno(thisline));
  else
    insert_line(thisline);
  adjust_heaplimits();
}

void delete_range(int32 first, int32 last) {
  if (last < first) return;
  if (is_endline(line_at_or_after(first))) return;
  clear_refs();
  byte* from = line_at_or_after(first);
  byte* to = from;
  while (!is_endline(to) && get_lineno(to) <= last) to = line_after(to);
  shift_rest(to, static_cast<int32>(from - to));
  adjust_heaplimits();
  editor.last_added = nullptr;
}

// The new numbers are checked before anything changes: they must all fit
// below 65280 and stay above the line before `first`, so the program is
// never left half renumbered or out of order.
void renumber_program(byte* first, int32 start, int32 step) {
  drop_compiled();
  if (is_endline(basicvars.start) || is_endline(first)) return;
  int64 count = 0;
  for (byte* line = first; !is_endline(line); line = line_after(line)) count++;
  int64 highest = int64{start} + (count - 1) * int64{step};
  byte* before = line_before(first);
  if (start > MAXLINENO || highest > MAXLINENO ||
      (before != nullptr && get_lineno(before) >= start))
    error(err::RENUMBER);
  for (byte* line = basicvars.start; !is_endline(line); line = line_after(line))
    resolve_linenums(line);
  int32 number = start;
  for (byte* line = first; !is_endline(line); line = line_after(line)) {
    save_lineno(line, number);
    number += step;
  }
  for (byte* line = basicvars.start; !is_endline(line); line = line_after(line))
    reset_linenums(line);
}
