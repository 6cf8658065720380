// The BASIC stack: the one run-time stack of the interpreter.  It lives in
// the workspace, grows down from HIMEM towards basicvars.stacklimit (heap
// top + 256) and holds operand values, array temporaries and their element
// blocks, PROC/FN/GOSUB frames, saved LOCAL and parameter values, loop
// entries, saved ON ERROR and DATA state, operator stacks and FN restart
// points.  Every entry begins with its kind so that the stack can be
// unwound entry by entry.
//
// Entries are plain records laid one below the other.  Every entry size is
// a multiple of 8 and the bottom entry sits on an 8-byte boundary, so every
// entry (and every memory block's bytes) is 8-byte aligned in host memory.
// The value pushes and pops are inline: they are the innermost operations
// of expression evaluation.
#ifndef TARVIK_STACK_H
#define TARVIK_STACK_H

#include <cstddef>
#include <cstring>
#include <new>

#include "core/basicdefs.h"
#include "core/strings.h"

// ---------------------------------------------------------------------------
// Entry kinds
// ---------------------------------------------------------------------------
enum stack_entry_kind : int32 {
  STACK_BOTTOM = 0,     // "STOP"
  STACK_UNKNOWN = 1,    // never made
  STACK_INT = 2,
  STACK_FLOAT = 3,
  STACK_STRING = 4,     // string not owned by the entry
  STACK_STRTEMP = 5,    // string owned by the entry
  STACK_INTARRAY = 6,
  STACK_IATEMP = 7,
  STACK_FLOATARRAY = 8,
  STACK_FATEMP = 9,
  STACK_STRARRAY = 10,
  STACK_SATEMP = 11,
  STACK_LOCARRAY = 12,  // memory block
  STACK_LOCSTRING = 13, // memory block of string descriptors
  STACK_GOSUB = 14,
  STACK_PROC = 15,
  STACK_FN = 16,
  STACK_LOCAL = 17,     // saved value
  STACK_RETPARM = 18,   // RETURN parameter
  STACK_WHILE = 19,
  STACK_REPEAT = 20,
  STACK_INTFOR = 21,
  STACK_FLOATFOR = 22,
  STACK_ERROR = 23,
  STACK_DATA = 24,
  STACK_OPSTACK = 25,
  STACK_RESTART = 26,
  STACK_HIGHEST = 26
};

// A string value (kinds 4 and 5) and a number (kinds 2 and 3).
inline bool is_string(int32 kind) {
  return kind == STACK_STRING || kind == STACK_STRTEMP;
}
inline bool is_number(int32 kind) { return kind == STACK_INT || kind == STACK_FLOAT; }

// ---------------------------------------------------------------------------
// Entry records
// ---------------------------------------------------------------------------
struct stack_entry {
  int32 itemtype;
};

struct stack_bottom {
  int32 itemtype;
  char marker[4];  // "STOP"
};

struct stack_int {
  int32 itemtype;
  int32 intvalue;
};

struct stack_float {
  int32 itemtype;
  double floatvalue;
};

struct stack_string {  // kinds 4 and 5
  int32 itemtype;
  string_descriptor descriptor;
};

struct stack_array {  // kinds 6, 8, 10
  int32 itemtype;
  array_descriptor* descriptor;
};

struct stack_arraytemp {  // kinds 7, 9, 11; elements in the block beneath
  int32 itemtype;
  array_descriptor descriptor;
};

struct stack_block {  // kinds 12 and 13; `blocksize` bytes follow
  int32 itemtype;
  int32 blocksize;
};

struct gosub_frame {
  gosub_frame* lastgosub;
  byte* retaddr;
};

struct stack_gosub {
  int32 itemtype;
  gosub_frame frame;
};

struct stack_proc {
  int32 itemtype;
  call_frame_info frame;
};

struct stack_fn {
  int32 itemtype;
  call_frame_info frame;
  int32* lastopstop;
  int32* lastoplimit;
  restart_point* lastrestart;
};

struct stack_local {
  int32 itemtype;
  lvalue_ref savedetails;
  variable_value value;
};

struct stack_retparm {
  int32 itemtype;
  lvalue_ref formal;
  lvalue_ref actual;
  variable_value value;  // the formal's value before the call
};

struct stack_while {
  int32 itemtype;
  byte* condition;
  byte* body;
};

struct stack_repeat {
  int32 itemtype;
  byte* body;
};

union for_value {
  int32 intvalue;
  double floatvalue;
};

// The control variable is kept as its lvalue's two fields rather than an
// lvalue_ref, whose padding would leave no room for `closer` in the frame.
struct stack_for {  // kinds 21 (integer) and 22 (floating point)
  int32 itemtype;
  int32 vartype;                             // the control variable's lvalue type
  decltype(lvalue_ref::address) varaddress;  // and its address
  const byte* closer;  // the NEXT seen to close this loop alone, or nullptr
  byte* foraddr;
  for_value limit;
  for_value step;
};

struct stack_error {
  int32 itemtype;
  error_handler_state handler;
};

struct stack_data {
  int32 itemtype;
  byte* address;
};

struct stack_opstack {
  int32 itemtype;
  int32 opstack[OPSTACKSIZE];
};

struct stack_restart {
  int32 itemtype;
  restart_point restart;
};

// ---------------------------------------------------------------------------
// Tables
// ---------------------------------------------------------------------------
constexpr int32 STACKALIGN = 8;
constexpr int32 stack_size(std::size_t size) {
  return static_cast<int32>((size + STACKALIGN - 1) & ~std::size_t{STACKALIGN - 1});
}

// Size of each kind's entry (0 for the bottom, the unused kind 1 and the
// memory blocks, whose size is in the entry).
extern const int32 entrysize[STACK_HIGHEST + 1];
// Whether a loop search may discard an entry of each kind.
extern const bool disposible[STACK_HIGHEST + 1];
// Array kind and array-temporary kind by element type (type AND 7).
extern const int32 arraytype[8];
extern const int32 arraytemptype[8];

// ---------------------------------------------------------------------------
// Set-up and inspection
// ---------------------------------------------------------------------------
// The same bytes hold entries of different kinds one after another, and
// an operator may pop a float and push an integer over it in one inlined
// stretch of code.  The inline pushes and pops therefore move their fields
// with memcpy (a plain load or store, exempt from type-based aliasing), so
// that the compiler can never reorder a store of one kind past a load of
// another.
template <typename T>
inline T stack_load(const byte* at) {
  T value;
  std::memcpy(&value, at, sizeof value);
  return value;
}
template <typename T>
inline void stack_store(byte* at, const T& value) {
  std::memcpy(at, &value, sizeof value);
}

void init_stack();
void clear_stack();
inline int32 get_topitem() { return stack_load<int32>(basicvars.stacktop); }
inline byte* get_stacktop() { return basicvars.stacktop; }
inline byte* get_safestack() { return basicvars.safestack; }
bool safestack();

// Error 91; the one exit of every failed push.
[[noreturn]] void stack_overflow();

// The limit check of a push of `size` bytes: error 91 when it does not
// fit.  A fast path that keeps a value in hand instead of pushing it makes
// the check of the push it saves, so that the stack overflows where it
// always did.
inline void check_push_room(int32 size) {
  if (basicvars.stacktop - basicvars.stacklimit < size) stack_overflow();
}

// The new top for an entry of `size` bytes, after the limit check.
inline byte* stack_claim(int32 size) {
  check_push_room(size);
  basicvars.stacktop -= size;
  return basicvars.stacktop;
}

template <typename T>
inline T* stack_top_as() {
  return reinterpret_cast<T*>(basicvars.stacktop);
}

// ---------------------------------------------------------------------------
// Values
// ---------------------------------------------------------------------------
inline void push_int(int32 value) {
  byte* p = stack_claim(stack_size(sizeof(stack_int)));
  stack_store<int32>(p, STACK_INT);
  stack_store(p + offsetof(stack_int, intvalue), value);
}

inline void push_float(double value) {
  byte* p = stack_claim(stack_size(sizeof(stack_float)));
  stack_store<int32>(p, STACK_FLOAT);
  stack_store(p + offsetof(stack_float, floatvalue), value);
}

inline void push_stringentry(int32 kind, int32 length, char* text) {
  byte* p = stack_claim(stack_size(sizeof(stack_string)));
  stack_store(p, kind);
  stack_store(p + offsetof(stack_string, descriptor), string_descriptor{length, text});
}

// Kind 4: memory the entry does not own.
inline void push_string(string_descriptor descriptor) {
  push_stringentry(STACK_STRING, descriptor.stringlen, descriptor.stringaddr);
}
// Kind 5: the entry now owns the string memory.
inline void push_strtemp(int32 length, char* text) {
  push_stringentry(STACK_STRTEMP, length, text);
}

// Kind 5 when `text` owns its text, kind 4 when it only refers to it; the
// entry is the text's owner from then on.
inline void push_owned(owned_string& text) {
  push_stringentry(text.owned() ? STACK_STRTEMP : STACK_STRING, text.length(),
                   text.data());
  text.release();
}

void push_array(array_descriptor* descriptor, int32 type);
void push_arraytemp(const array_descriptor* descriptor, int32 type);

inline int32 pop_int() {
  auto value = stack_load<int32>(basicvars.stacktop + offsetof(stack_int, intvalue));
  basicvars.stacktop += stack_size(sizeof(stack_int));
  return value;
}

inline double pop_float() {
  auto value = stack_load<double>(basicvars.stacktop + offsetof(stack_float, floatvalue));
  basicvars.stacktop += stack_size(sizeof(stack_float));
  return value;
}

// Kinds 4 and 5 alike; the caller frees the memory of a kind 5.
inline string_descriptor pop_string() {
  auto value = stack_load<string_descriptor>(basicvars.stacktop +
                                             offsetof(stack_string, descriptor));
  basicvars.stacktop += stack_size(sizeof(stack_string));
  return value;
}

// Kinds 4 and 5 alike, the text of a kind 5 now the owner's.
inline owned_string pop_owned() {
  bool temporary = get_topitem() == STACK_STRTEMP;
  return owned_string(pop_string(), temporary);
}

inline array_descriptor* pop_array() {
  auto value = stack_load<array_descriptor*>(basicvars.stacktop +
                                             offsetof(stack_array, descriptor));
  basicvars.stacktop += stack_size(sizeof(stack_array));
  return value;
}

void pop_arraytemp(array_descriptor& out);

// ---------------------------------------------------------------------------
// Memory blocks (none when the block would pass the limit; no error)
// ---------------------------------------------------------------------------
byte* alloc_stackmem(int32 size);
byte* alloc_stackstrmem(int32 size);
void free_stackmem();
// Makes the memory block on top a string memory block: its descriptors'
// strings are then freed when it is discarded (the element block of a
// string-array temporary that outlives the temporary's entry).
void keep_strings_in_block();

// ---------------------------------------------------------------------------
// Operator stacks and restart points
// ---------------------------------------------------------------------------
int32* make_opstack();
restart_point* make_restart();

// What an FN call pushes before its body runs, in this order: its frame
// (as push_fn), an operator stack (as make_opstack, its first slot 0) and
// a restart point (as make_restart).
struct fn_entries {
  byte* frame;             // the frame's entry
  int32* ops;              // the operator stack
  restart_point* restart;  // the restart point
};

// Restart points are told apart by serial number; the FN call that made
// one catches restart_trap and compares the target with its own.  The
// count is never reset, so that no serial is given twice in the process.
struct restart_state {
  uint32 serial = 0;  // the serial of the newest restart point
};
extern restart_state restarts;

// The three pushes one after the other: push_fncall when room is short.
fn_entries push_fncall_apart(char* name, int32 parmcount);

// A blank entry of type T (every byte 0), to be laid over the stack with
// its fields stored after.  Copying a constant blank is cheaper than
// clearing the larger entries in place.
template <typename T>
inline T* lay_blank(byte* at) {
  static constexpr T blank{};
  std::memcpy(at, &blank, sizeof(T));
  return reinterpret_cast<T*>(at);
}

// One room check for the three entries when they all fit; otherwise the
// three pushes in turn.  Everything the entries take is read before the
// first is stored, and the top is set once.  Inline: every FN call lays
// them.
inline fn_entries push_fncall(char* name, int32 parmcount) {
  constexpr int32 FRAME = stack_size(sizeof(stack_fn));
  constexpr int32 OPS = stack_size(sizeof(stack_opstack));
  constexpr int32 RESTART = stack_size(sizeof(stack_restart));
  constexpr int32 OPERANDS = OPSTACKSIZE * stack_size(sizeof(stack_array));
  constexpr int32 NEED = FRAME + OPS + (OPERANDS > RESTART ? OPERANDS : RESTART);
  byte* top = basicvars.stacktop;
  if (top - basicvars.stacklimit < NEED) return push_fncall_apart(name, parmcount);
  call_frame_info links{basicvars.procstack, basicvars.current, parmcount, name};
  int32* opstop = basicvars.opstop;
  int32* oplimit = basicvars.oplimit;
  restart_point* lastrestart = basicvars.local_restart;
  uint32 serial = ++restarts.serial;
  byte* frame = top - FRAME;
  byte* ops = frame - OPS;
  byte* restart = ops - RESTART;
  auto* fn = lay_blank<stack_fn>(frame);
  fn->itemtype = STACK_FN;
  fn->frame.lastcall = links.lastcall;
  fn->frame.retaddr = links.retaddr;
  fn->frame.parmcount = links.parmcount;
  fn->frame.fnprocname = links.fnprocname;
  fn->lastopstop = opstop;
  fn->lastoplimit = oplimit;
  fn->lastrestart = lastrestart;
  auto* opsentry = lay_blank<stack_opstack>(ops);
  opsentry->itemtype = STACK_OPSTACK;
  auto* point = lay_blank<stack_restart>(restart);
  point->itemtype = STACK_RESTART;
  point->restart.serial = serial;
  basicvars.procstack = &fn->frame;
  basicvars.stacktop = restart;
  return {frame, opsentry->opstack, &point->restart};
}

// ---------------------------------------------------------------------------
// Frames
// ---------------------------------------------------------------------------
// Fills a frame and links it in as the innermost.
inline void link_frame(call_frame_info& frame, char* name, int32 parmcount,
                       byte* retaddr) {
  frame.lastcall = basicvars.procstack;
  frame.retaddr = retaddr;
  frame.parmcount = parmcount;
  frame.fnprocname = name;
  basicvars.procstack = &frame;
}

// The frame's return position is `retaddr`, given by the caller, which
// holds it in hand: read back from basicvars just after it was stored
// there, it would cost a stall.  Inline: every PROC call pushes one.
inline void push_proc(char* name, int32 parmcount, byte* retaddr) {
  auto* entry = new (stack_claim(stack_size(sizeof(stack_proc)))) stack_proc{};
  entry->itemtype = STACK_PROC;
  link_frame(entry->frame, name, parmcount, retaddr);
}
// The FN frame's return position is basicvars.current.
void push_fn(char* name, int32 parmcount);

// A frame read field by field: a copy of the whole record goes through
// memory on its way to the registers that its fields are used from.
inline call_frame_info load_frame(const byte* at) {
  return {stack_load<call_frame_info*>(at + offsetof(call_frame_info, lastcall)),
          stack_load<byte*>(at + offsetof(call_frame_info, retaddr)),
          stack_load<int32>(at + offsetof(call_frame_info, parmcount)),
          stack_load<char*>(at + offsetof(call_frame_info, fnprocname))};
}

// Inline, as every ENDPROC and FN return ends with one.
inline void pop_proc(call_frame_info& out) {
  out = load_frame(basicvars.stacktop + offsetof(stack_proc, frame));
  basicvars.stacktop += stack_size(sizeof(stack_proc));
  basicvars.procstack = out.lastcall;
}

inline void pop_fn(call_frame_info& out) {
  const byte* top = basicvars.stacktop;
  out = load_frame(top + offsetof(stack_fn, frame));
  basicvars.procstack = out.lastcall;
  basicvars.opstop = stack_load<int32*>(top + offsetof(stack_fn, lastopstop));
  basicvars.oplimit = stack_load<int32*>(top + offsetof(stack_fn, lastoplimit));
  basicvars.local_restart = stack_load<restart_point*>(top + offsetof(stack_fn, lastrestart));
  basicvars.stacktop += stack_size(sizeof(stack_fn));
}

void push_gosub();
byte* pop_gosub();

void push_while(byte* condition);
void push_repeat();
void push_intfor(lvalue_ref forvar, byte* body, int32 limit, int32 step);
void push_floatfor(lvalue_ref forvar, byte* body, double limit, double step);
// The wanted loop entry after unwinding disposable entries, or none.
stack_while* get_while();
stack_repeat* get_repeat();
stack_for* get_for();
void pop_while();
void pop_repeat();
void pop_for();

void push_data(byte* address);
byte* pop_data();

void push_error(const error_handler_state& state);
void pop_error(error_handler_state& out);

// ---------------------------------------------------------------------------
// Saved values and RETURN parameters
// ---------------------------------------------------------------------------
// Inline: every integer parameter and LOCAL is saved here.
inline void save_int(lvalue_ref target, int32 value) {
  auto* entry = new (stack_claim(stack_size(sizeof(stack_local)))) stack_local{};
  entry->itemtype = STACK_LOCAL;
  entry->savedetails = target;
  entry->value.intvalue = value;
}
void save_float(lvalue_ref target, double value);
void save_string(lvalue_ref target, string_descriptor value);
void save_array(lvalue_ref target);
void save_retint(lvalue_ref actual, lvalue_ref formal, int32 value);
void save_retfloat(lvalue_ref actual, lvalue_ref formal, double value);
void save_retstring(lvalue_ref actual, lvalue_ref formal,
                    string_descriptor value);

void restore_parameters(int32 count);
void restore(int32 count);

// Puts back the saved integer variable whose entry is on top and pops the
// entry; false, with nothing done, when the top holds anything else.
// Inline: the commonest parameter and LOCAL of every call end here.
inline bool restore_intlocal() {
  const byte* top = basicvars.stacktop;
  if (stack_load<int32>(top) != STACK_LOCAL) return false;
  auto target = stack_load<lvalue_ref>(top + offsetof(stack_local, savedetails));
  if ((target.typeinfo & lvtype::TYPEMASK) != lvtype::INTEGER) return false;
  *target.address.intaddr =
      stack_load<int32>(top + offsetof(stack_local, value) + offsetof(variable_value, intvalue));
  basicvars.stacktop += stack_size(sizeof(stack_local));
  return true;
}
void restore_retparm(int32 count);

// ---------------------------------------------------------------------------
// Unwinding
// ---------------------------------------------------------------------------
void discard(int32 kind);
void empty_stack(int32 kind);
void reset_stack(byte* level);
// Whether an entry of the stack (the bottom one included) begins exactly
// at `level`, which lies at or beneath the top: a level recorded earlier
// may since have been cut through.  When it does, `active` (given the
// active restart point) becomes the one that reset_stack(level) would
// leave active, as the FN frames it discards put theirs back.
bool cut_point(const byte* level, restart_point*& active);

#endif
