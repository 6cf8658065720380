// The BASIC stack: entry tables, the pushes and pops that are not inline,
// memory blocks, frames, loop entries, saved values with the passing back
// of RETURN parameters, and the unwinding walks.  The layout of the entries
// is in stack.h.
#include "core/stack.h"

#include <cstring>
#include <new>

#include "core/errors.h"
#include "core/miscprocs.h"
#include "core/strings.h"

namespace {
// The distance from the start of a block entry to its data. make_block, block_span and discard all
// measure with it, so they agree on where the data begins.
constexpr int32 BLOCKHEAD = stack_size(sizeof(stack_block));
constexpr int32 BOTTOMSIZE = stack_size(sizeof(stack_bottom));

}  // namespace

// Holds the serial that make_restart last gave out. The count runs on when the stack is cleared,
// so a later restart point does not get the number of an earlier one until the serial wraps.
restart_state restarts;

#define STACK_BROKEN() BROKEN_AT("stack")

// Indexed by entry kind, so the rows must stand in the order of the STACK_ constants, and a new
// kind needs a row here and in `disposible`. A size of 0 must never be used as a step: cut_point
// rejects the first two kinds and measures the blocks with block_span.
const int32 entrysize[STACK_HIGHEST + 1] = {
    0,                                    // bottom
    0,                                    // never made
    stack_size(sizeof(stack_int)),
    stack_size(sizeof(stack_float)),
    stack_size(sizeof(stack_string)),
    stack_size(sizeof(stack_string)),
    stack_size(sizeof(stack_array)),
    stack_size(sizeof(stack_arraytemp)),
    stack_size(sizeof(stack_array)),
    stack_size(sizeof(stack_arraytemp)),
    stack_size(sizeof(stack_array)),
    stack_size(sizeof(stack_arraytemp)),
    0,                                    // memory block: size in the entry
    0,                                    // string memory block
    stack_size(sizeof(stack_gosub)),
    stack_size(sizeof(stack_proc)),
    stack_size(sizeof(stack_fn)),
    stack_size(sizeof(stack_local)),
    stack_size(sizeof(stack_retparm)),
    stack_size(sizeof(stack_while)),
    stack_size(sizeof(stack_repeat)),
    stack_size(sizeof(stack_for)),
    stack_size(sizeof(stack_for)),
    stack_size(sizeof(stack_error)),
    stack_size(sizeof(stack_data)),
    stack_size(sizeof(stack_opstack)),
    stack_size(sizeof(stack_restart)),
};

// Loop searches may discard everything but the bottom and the loops.
const bool disposible[STACK_HIGHEST + 1] = {
    false, true,  true,  true,  true,  true,  true,  true,  true,
    true,  true,  true,  true,  true,  true,  true,  true,  true,
    true,  false, false, false, false, true,  true,  true,  true,
};

// By element type AND 7: 2 integer, 3 floating point, 4 string.
const int32 arraytype[8] = {STACK_UNKNOWN,    STACK_UNKNOWN,  STACK_INTARRAY,
                            STACK_FLOATARRAY, STACK_STRARRAY, STACK_UNKNOWN,
                            STACK_UNKNOWN,    STACK_UNKNOWN};
// The same index for temporary arrays: element type 4 gives STACK_SATEMP here where arraytype
// gives STACK_STRARRAY.
const int32 arraytemptype[8] = {STACK_UNKNOWN, STACK_UNKNOWN, STACK_IATEMP,
                                STACK_FATEMP,  STACK_SATEMP,  STACK_UNKNOWN,
                                STACK_UNKNOWN, STACK_UNKNOWN};

// The throw ends this path whatever error() does, so no caller goes on to write below the stack
// limit.
void stack_overflow() {
  error(err::STACKFULL);
  throw restart_command{};  // not reached: error 91 is fatal
}

// A new entry of type T with its kind set; the caller fills the rest.
template <typename T>
static T* push_entry(int32 kind) {
  // The empty braces initialise the whole entry, so a field that the caller leaves alone does not
  // hold what an earlier entry left in this memory.
  T* entry = new (stack_claim(stack_size(sizeof(T)))) T{};
  entry->itemtype = kind;
  return entry;
}

// Copies the top entry out before the stack top moves past it, so the result stays good when later
// pushes reuse the memory. The kind is not checked: the caller must know that a T is on top.
template <typename T>
static T pop_entry() {
  auto entry = stack_load<T>(basicvars.stacktop);
  basicvars.stacktop += stack_size(sizeof(T));
  return entry;
}

// ---------------------------------------------------------------------------
// Set-up and inspection
// ---------------------------------------------------------------------------
void init_stack() {
  // The stack grows down from HIMEM. The bottom entry is placed first, low enough that it ends at
  // or below HIMEM after the rounding.
  auto top = reinterpret_cast<std::uintptr_t>(basicvars.himem) - BOTTOMSIZE;
  // Rounds down, which needs STACKALIGN to be a power of two. With an alignment of 8, for example,
  // an address ending in hex F5 becomes F0.
  top &= ~std::uintptr_t{STACKALIGN - 1};
  auto* bottom = new (reinterpret_cast<void*>(top)) stack_bottom{};
  bottom->itemtype = STACK_BOTTOM;
  std::memcpy(bottom->marker, "STOP", 4);
  // `safestack` is the level of the empty stack, with the bottom entry on top. clear_stack cuts
  // back to it, so it must be set before the call below.
  basicvars.safestack = basicvars.stacktop = reinterpret_cast<byte*>(bottom);
  clear_stack();
}

// The restart points of FN calls go with the stack: only the run's is left.
void clear_stack() {
  // A plain cut: no entry is discarded one by one, so saved values are not put back and strings
  // owned by entries are not freed. reset_stack is the walk that does both.
  basicvars.stacktop = basicvars.safestack;
  // Both chains run through frames inside the stack, so after the cut they would point into
  // released memory.
  basicvars.procstack = nullptr;
  basicvars.gosubstack = nullptr;
  basicvars.local_restart =
      (basicvars.runflags & runflag::RUNNING) ? &basicvars.error_restart : nullptr;
}

// True when no PROC or FN frame is linked and an operator stack is the top entry. Entries beneath
// it, such as loops or GOSUB frames, are not looked at.
bool safestack() {
  return basicvars.procstack == nullptr && get_topitem() == STACK_OPSTACK;
}

// ---------------------------------------------------------------------------
// Arrays
// ---------------------------------------------------------------------------
// Kind 1 in the tables marks an element type that no array can have.
static int32 array_kind(const int32 (&table)[8], int32 type) {
  // Only the low three bits choose the row, so a type that carries further flags may be passed as
  // it is.
  int32 kind = table[type & 7];
  if (kind == STACK_UNKNOWN) STACK_BROKEN();
  return kind;
}

// Only the pointer is kept, so the descriptor must outlive the entry. push_arraytemp copies the
// descriptor instead, and its caller's may go at once.
void push_array(array_descriptor* descriptor, int32 type) {
  push_entry<stack_array>(array_kind(arraytype, type))->descriptor = descriptor;
}

void push_arraytemp(const array_descriptor* descriptor, int32 type) {
  push_entry<stack_arraytemp>(array_kind(arraytemptype, type))->descriptor =
      *descriptor;
}

// Takes off the descriptor alone. A block beneath that holds the elements stays on the stack and
// needs its own free_stackmem.
void pop_arraytemp(array_descriptor& out) {
  out = pop_entry<stack_arraytemp>().descriptor;
}

// ---------------------------------------------------------------------------
// Memory blocks
// ---------------------------------------------------------------------------
static int32 block_span(const stack_block* block) {
  // Must give the same figure as `span` in make_block, since freeing a block and walking over it
  // in cut_point both step by this.
  return BLOCKHEAD + stack_size(static_cast<std::size_t>(block->blocksize));
}

// Room is measured as a distance so that a huge size cannot wrap a pointer.
static byte* make_block(int32 kind, int32 size) {
  // A negative size and a lack of room both give nullptr and leave the stack as it was. No error
  // is raised here, so callers must test the result.
  if (size < 0) return nullptr;
  // Rounded up to whole words, in 64 bits so that a size near the int32 limit cannot overflow: 5
  // becomes 8, and 0 stays 0, which makes a block of a header alone.
  int64 rounded = (int64{size} + 3) & ~int64{3};
  int64 span = BLOCKHEAD + ((rounded + STACKALIGN - 1) & ~int64{STACKALIGN - 1});
  if (span > basicvars.stacktop - basicvars.stacklimit) return nullptr;
  basicvars.stacktop -= span;
  auto* block = new (basicvars.stacktop) stack_block{};
  block->itemtype = kind;
  // The rounded size is stored, not the requested one, and block_span works the length out again
  // from it.
  block->blocksize = static_cast<int32>(rounded);
  return basicvars.stacktop + BLOCKHEAD;
}

// The two kinds differ only in how discard treats them: for a string block it first frees the
// texts that its descriptors name. The data is not cleared here, so a string block needs valid
// descriptors before an unwind can reach it.
byte* alloc_stackmem(int32 size) { return make_block(STACK_LOCARRAY, size); }
byte* alloc_stackstrmem(int32 size) { return make_block(STACK_LOCSTRING, size); }

// The top entry must be a block. Texts held by a string block are not freed here; discard does
// that before it calls this.
void free_stackmem() {
  basicvars.stacktop += block_span(stack_top_as<stack_block>());
}

// Changes the kind of the block on top, so that from now on an unwind frees the strings in it as
// well as the memory.
void keep_strings_in_block() { stack_top_as<stack_block>()->itemtype = STACK_LOCSTRING; }

// ---------------------------------------------------------------------------
// Operator stacks and restart points
// ---------------------------------------------------------------------------
int32* make_opstack() {
  // Asks for the entry and for OPSTACKSIZE integer operands above it. The operand room is only
  // tested, not claimed, so that an expression starts with space to push into.
  int32 need = entrysize[STACK_OPSTACK] + OPSTACKSIZE * entrysize[STACK_INTARRAY];
  if (basicvars.stacktop - basicvars.stacklimit < need) stack_overflow();
  // The pointer leads into the entry itself and is good only while that entry stays on the stack.
  return push_entry<stack_opstack>(STACK_OPSTACK)->opstack;
}

// The serial wraps after 2^32 calls; the one call in that many that gets
// the run's 0 only lets a handler set outside every call trap in it too.
restart_point* make_restart() {
  auto* entry = push_entry<stack_restart>(STACK_RESTART);
  entry->restart.serial = ++restarts.serial;
  return &entry->restart;
}

// ---------------------------------------------------------------------------
// Frames
// ---------------------------------------------------------------------------

// The FN frame with its links to what the call changes.
static void fill_fn(stack_fn* entry, char* name, int32 parmcount) {
  // These must be read before the call gets its own operator stack and restart point, since they
  // are what the return goes back to.
  entry->lastopstop = basicvars.opstop;
  entry->lastoplimit = basicvars.oplimit;
  entry->lastrestart = basicvars.local_restart;
  link_frame(entry->frame, name, parmcount, basicvars.current);
}

void push_fn(char* name, int32 parmcount) {
  fill_fn(push_entry<stack_fn>(STACK_FN), name, parmcount);
}

// The three pushes in turn, so that an overflow comes where it always did.
fn_entries push_fncall_apart(char* name, int32 parmcount) {
  push_fn(name, parmcount);
  // Taken between the pushes, because make_opstack and make_restart both move the stack top. It is
  // the address of the FN entry.
  byte* frame = basicvars.stacktop;
  int32* ops = make_opstack();
  ops[0] = 0;
  return {frame, ops, make_restart()};
}

void push_gosub() {
  auto* entry = push_entry<stack_gosub>(STACK_GOSUB);
  // The GOSUB frames form a chain through the stack: the old head is kept in the new frame before
  // that frame becomes the head, and pop_gosub reverses this.
  entry->frame.lastgosub = basicvars.gosubstack;
  // `current` is the place to return to, so the caller must push before it jumps.
  entry->frame.retaddr = basicvars.current;
  basicvars.gosubstack = &entry->frame;
}

byte* pop_gosub() {
  gosub_frame frame = pop_entry<stack_gosub>().frame;
  basicvars.gosubstack = frame.lastgosub;
  return frame.retaddr;
}

// `current` is taken as the start of the loop body, so it must already stand there at the call.
// The same holds for push_repeat.
void push_while(byte* condition) {
  auto* entry = push_entry<stack_while>(STACK_WHILE);
  entry->condition = condition;
  entry->body = basicvars.current;
}

void push_repeat() {
  push_entry<stack_repeat>(STACK_REPEAT)->body = basicvars.current;
}

// Leaves `limit` and `step` to the caller. The entry kind tells which member of each is in use, so
// an integer loop must fill `intvalue` and a floating-point loop `floatvalue`.
static stack_for* push_for(int32 kind, lvalue_ref forvar, byte* body) {
  auto* entry = push_entry<stack_for>(kind);
  entry->vartype = forvar.typeinfo;
  entry->varaddress = forvar.address;
  entry->closer = nullptr;
  entry->foraddr = body;
  return entry;
}

void push_intfor(lvalue_ref forvar, byte* body, int32 limit, int32 step) {
  stack_for* entry = push_for(STACK_INTFOR, forvar, body);
  entry->limit.intvalue = limit;
  entry->step.intvalue = step;
}

void push_floatfor(lvalue_ref forvar, byte* body, double limit, double step) {
  stack_for* entry = push_for(STACK_FLOATFOR, forvar, body);
  entry->limit.floatvalue = limit;
  entry->step.floatvalue = step;
}

// These pops only move the stack top, so the loop's entry must be on top, as it is after
// get_while, get_repeat or get_for finds one.
void pop_while() { basicvars.stacktop += entrysize[STACK_WHILE]; }
void pop_repeat() { basicvars.stacktop += entrysize[STACK_REPEAT]; }
// Both kinds of FOR use the same structure, so the integer size serves for either.
void pop_for() { basicvars.stacktop += entrysize[STACK_INTFOR]; }

// The kind on top, which must be one that can occur.
static int32 checked_topitem() {
  // The kind is used as an index into the tables, so a damaged entry must be caught here, before
  // the lookup.
  int32 kind = get_topitem();
  if (kind < 0 || kind > STACK_HIGHEST) STACK_BROKEN();
  return kind;
}

// Unwinds disposable entries until one `wanted` says yes; none when an
// entry that may not be discarded comes first.
template <typename T, typename Wanted>
static T* find_loop(Wanted wanted) {
  // The wanted kind is tested first, as the loops themselves are not disposable. With a LOCAL
  // above a WHILE above a REPEAT, get_repeat puts the local value back, meets the WHILE and
  // returns nullptr. What was discarded on the way stays discarded.
  for (;;) {
    int32 kind = checked_topitem();
    if (wanted(kind)) return stack_top_as<T>();
    if (!disposible[kind]) return nullptr;
    discard(kind);
  }
}

stack_while* get_while() {
  return find_loop<stack_while>([](int32 k) { return k == STACK_WHILE; });
}

stack_repeat* get_repeat() {
  return find_loop<stack_repeat>([](int32 k) { return k == STACK_REPEAT; });
}

stack_for* get_for() {
  return find_loop<stack_for>(
      [](int32 k) { return k == STACK_INTFOR || k == STACK_FLOATFOR; });
}

// discard moves the DATA pointer back to this address when it unwinds the entry.
void push_data(byte* address) {
  push_entry<stack_data>(STACK_DATA)->address = address;
}

byte* pop_data() { return pop_entry<stack_data>().address; }

// The whole handler state is copied, so the program may then set another handler. Discarding the
// entry puts this one back in force.
void push_error(const error_handler_state& state) {
  push_entry<stack_error>(STACK_ERROR)->handler = state;
}

void pop_error(error_handler_state& out) {
  out = pop_entry<stack_error>().handler;
}

// ---------------------------------------------------------------------------
// Saved values
// ---------------------------------------------------------------------------
static stack_local* save_value(lvalue_ref target) {
  // The lvalue is kept with the value, so putting it back needs no new lookup. Its address must
  // therefore stay valid for as long as the entry does.
  auto* entry = push_entry<stack_local>(STACK_LOCAL);
  entry->savedetails = target;
  return entry;
}

void save_float(lvalue_ref target, double value) {
  save_value(target)->value.floatvalue = value;
}

// The descriptor is saved, not a copy of the text, so the entry now owns that text. The variable
// must be given another string, because put_back frees whatever it holds at that time.
void save_string(lvalue_ref target, string_descriptor value) {
  save_value(target)->value.stringvalue = value;
}

// Saves the descriptor alone; the elements stay where they are.
void save_array(lvalue_ref target) {
  save_value(target)->value.arrayvalue = *target.address.arrayaddr;
}

static stack_retparm* save_retparm(lvalue_ref actual, lvalue_ref formal) {
  auto* entry = push_entry<stack_retparm>(STACK_RETPARM);
  entry->formal = formal;
  entry->actual = actual;
  return entry;
}

void save_retint(lvalue_ref actual, lvalue_ref formal, int32 value) {
  save_retparm(actual, formal)->value.intvalue = value;
}

void save_retfloat(lvalue_ref actual, lvalue_ref formal, double value) {
  save_retparm(actual, formal)->value.floatvalue = value;
}

void save_retstring(lvalue_ref actual, lvalue_ref formal,
                    string_descriptor value) {
  save_retparm(actual, formal)->value.stringvalue = value;
}


// Puts a saved value back through its lvalue.  A saved $ text holds its
// own CR and its string memory is released here.
static void put_back(const lvalue_ref& target, const variable_value& saved) {
  switch (target.typeinfo & lvtype::TYPEMASK) {
    case lvtype::INTEGER:
      *target.address.intaddr = saved.intvalue;
      break;
    case lvtype::FLOAT:
      *target.address.floataddr = saved.floatvalue;
      break;
    case lvtype::STRING:
      // The text the variable holds now is freed first, as its only descriptor is about to be
      // overwritten.
      free_string(target.address.straddr->stringlen,
                  target.address.straddr->stringaddr);
      *target.address.straddr = saved.stringvalue;
      break;
    case lvtype::INTARRAY:
    case lvtype::FLOATARRAY:
    case lvtype::STRARRAY:
      *target.address.arrayaddr = saved.arrayvalue;
      break;
    case lvtype::BYTEIND:
      store_byte(target.address.offset, saved.intvalue);
      break;
    case lvtype::WORDIND:
      store_integer(target.address.offset, saved.intvalue);
      break;
    case lvtype::FLOATIND:
      store_float(target.address.offset, saved.floatvalue);
      break;
    case lvtype::DOLSTRIND:
      write_bytes(target.address.offset, saved.stringvalue.stringaddr,
                  static_cast<uint32>(saved.stringvalue.stringlen));
      // Released only after the write, which reads from it.
      free_string(saved.stringvalue.stringlen, saved.stringvalue.stringaddr);
      break;
    default:
      STACK_BROKEN();
  }
}

// Puts back up to `count` saved values from the top down. With a count of 3 and two LOCAL entries
// above a RETPARM, the loop does two and restore_retparm gets the remaining 1. At any other kind
// it stops without an error.
void restore(int32 count) {
  int32 done = 0;
  while (done < count && get_topitem() == STACK_LOCAL) {
    // The entry is popped before its value is stored, so when the store raises an address error,
    // the unwind that follows does not meet the same entry again.
    stack_local entry = pop_entry<stack_local>();
    put_back(entry.savedetails, entry.value);
    done++;
  }
  if (done < count && get_topitem() == STACK_RETPARM)
    restore_retparm(count - done);
}

namespace {
// The final value of a RETURN formal on its way to the actual parameter.
struct passed_value {
  int32 kind;  // STACK_INT, STACK_FLOAT, STACK_STRTEMP or 0 for nothing
  variable_value value;
};
}  // namespace

// Reads the formal's present value and puts its saved value back.
static passed_value take_formal(const lvalue_ref& formal,
                                const variable_value& saved) {
  passed_value result{};
  switch (formal.typeinfo & lvtype::TYPEMASK) {
    case lvtype::INTEGER:
      result = {STACK_INT, {.intvalue = *formal.address.intaddr}};
      break;
    case lvtype::BYTEIND:
      // put_back will write to this byte below, so a byte that may be read but not written raises
      // the error before anything is taken.
      check_write(formal.address.offset, 1);
      result = {STACK_INT, {.intvalue = get_byte(formal.address.offset)}};
      break;
    case lvtype::WORDIND:
      result = {STACK_INT, {.intvalue = get_integer(formal.address.offset)}};
      break;
    case lvtype::FLOAT:
      result = {STACK_FLOAT, {.floatvalue = *formal.address.floataddr}};
      break;
    case lvtype::FLOATIND:
      result = {STACK_FLOAT, {.floatvalue = get_float(formal.address.offset)}};
      break;
    case lvtype::STRING:
      result.kind = STACK_STRTEMP;
      // The text moves to the result without a copy. This case returns early because put_back
      // would free the text that the result now owns.
      result.value.stringvalue = *formal.address.straddr;
      *formal.address.straddr = saved.stringvalue;
      return result;
    case lvtype::DOLSTRIND: {
      basic_address address = formal.address.offset;
      int32 length = get_stringlen(address);
      // Read into the work area before string memory is claimed, so that an error in the read
      // leaves no string allocated.
      read_bytes(address, basicvars.stringwork, static_cast<uint32>(length));
      char* copy = alloc_string(length);
      std::memcpy(copy, basicvars.stringwork, static_cast<std::size_t>(length));
      result.kind = STACK_STRTEMP;
      result.value.stringvalue = {length, copy};
      break;
    }
    case lvtype::INTARRAY:
    case lvtype::FLOATARRAY:
    case lvtype::STRARRAY:
      // The kind stays 0 here, and give_actual does nothing for an array.
      return result;
    default:
      STACK_BROKEN();
  }
  // Comes after the read, since it overwrites the final value that `result` has just taken.
  put_back(formal, saved);
  return result;
}

// Lets a floating-point formal feed an integer actual by way of TOINT. A string in either place is
// an internal error.
static int32 passed_int(const passed_value& passed) {
  if (passed.kind == STACK_INT) return passed.value.intvalue;
  if (passed.kind == STACK_FLOAT) return TOINT(passed.value.floatvalue);
  STACK_BROKEN();
  return 0;
}

static double passed_float(const passed_value& passed) {
  if (passed.kind == STACK_FLOAT) return passed.value.floatvalue;
  if (passed.kind == STACK_INT) return passed.value.intvalue;
  STACK_BROKEN();
  return 0;
}

// The caller takes over the text and must store its descriptor or free it.
static string_descriptor passed_string(const passed_value& passed) {
  if (passed.kind != STACK_STRTEMP) STACK_BROKEN();
  return passed.value.stringvalue;
}

// Stores a RETURN parameter's final value into the actual parameter.  A
// text stored at a BASIC address gets a CR when the formal was a string
// variable; the check covers the text and that CR as one range.
static void give_actual(const lvalue_ref& actual, const passed_value& passed,
                        bool formal_was_variable) {
  switch (actual.typeinfo & lvtype::TYPEMASK) {
    case lvtype::INTEGER:
      *actual.address.intaddr = passed_int(passed);
      break;
    case lvtype::BYTEIND: {
      int32 value = passed_int(passed);
      // Only the low 8 bits are kept, so a final value of 300 arrives as 44.
      store_byte(actual.address.offset, value);
      break;
    }
    case lvtype::WORDIND:
      store_integer(actual.address.offset, passed_int(passed));
      break;
    case lvtype::FLOAT:
      *actual.address.floataddr = passed_float(passed);
      break;
    case lvtype::FLOATIND:
      store_float(actual.address.offset, passed_float(passed));
      break;
    case lvtype::STRING: {
      // When actual and formal are the same variable, take_formal has already put the old text
      // back in it. That old text is what is freed here, and the final text takes its place.
      string_descriptor text = passed_string(passed);
      free_string(actual.address.straddr->stringlen,
                  actual.address.straddr->stringaddr);
      *actual.address.straddr = text;
      break;
    }
    case lvtype::DOLSTRIND: {
      string_descriptor text = passed_string(passed);
      basic_address address = actual.address.offset;
      // Done before the first byte is written, so an error leaves the destination unchanged. A
      // text of 5 characters needs 6 writable bytes, even where no CR is added.
      check_write(address, static_cast<uint32>(text.stringlen) + 1);
      if (formal_was_variable)
        store_text(address, text.stringaddr, text.stringlen);
      else
        write_bytes(address, text.stringaddr, static_cast<uint32>(text.stringlen));
      free_string(text.stringlen, text.stringaddr);
      break;
    }
    case lvtype::INTARRAY:
    case lvtype::FLOATARRAY:
    case lvtype::STRARRAY:
      break;
    default:
      STACK_BROKEN();
  }
}

// The later parameters are passed back first, so when one variable is
// given to two RETURN parameters the first parameter's value stays.
void restore_retparm(int32 count) {
  stack_retparm entry = pop_entry<stack_retparm>();
  // The final value is held outside the stack while the entries beneath are dealt with.
  passed_value passed = take_formal(entry.formal, entry.value);
  // The entries beneath go before this actual is written, since one of them may have saved the
  // same variable. If it saved 5 and the final value is 9, the variable becomes 5 and then 9; the
  // other way round it would be left at 5.
  restore_parameters(count - 1);
  bool formal_was_variable =
      (entry.formal.typeinfo & lvtype::TYPEMASK) == lvtype::STRING;
  give_actual(entry.actual, passed, formal_was_variable);
}

// Works with restore and restore_retparm in turn until `count` entries are used up. The count must
// match what the call pushed: a different kind on top is an internal error.
void restore_parameters(int32 count) {
  if (count <= 0) return;
  switch (get_topitem()) {
    case STACK_LOCAL:
      restore(count);
      break;
    case STACK_RETPARM:
      restore_retparm(count);
      break;
    default:
      STACK_BROKEN();
  }
}

// ---------------------------------------------------------------------------
// Unwinding
// ---------------------------------------------------------------------------
void discard(int32 kind) {
  // `kind` must be the kind of the top entry. Besides removing it, each case undoes what the push
  // stood for: values go back, frames are unlinked and owned strings are freed.
  switch (kind) {
    case STACK_STRTEMP: {
      string_descriptor text = pop_string();
      free_string(text.stringlen, text.stringaddr);
      break;
    }
    case STACK_LOCSTRING: {
      auto* block = stack_top_as<stack_block>();
      // The texts go first, while the header on the stack still tells how many bytes of
      // descriptors there are.
      discard_strings(basicvars.stacktop + BLOCKHEAD, block->blocksize);
      free_stackmem();
      break;
    }
    case STACK_LOCARRAY:
      free_stackmem();
      break;
    case STACK_SATEMP: {
      // The temporary owns the texts of its elements (the block beneath
      // it goes as a plain memory block).
      array_descriptor temp;
      pop_arraytemp(temp);
      discard_strings(static_cast<byte*>(temp.arraystart),
                      temp.arrsize * static_cast<int32>(sizeof(string_descriptor)));
      break;
    }
    case STACK_GOSUB:
      pop_gosub();
      break;
    case STACK_PROC: {
      call_frame_info frame;
      pop_proc(frame);
      break;
    }
    case STACK_FN: {
      call_frame_info frame;
      pop_fn(frame);
      break;
    }
    case STACK_LOCAL:
      restore(1);
      break;
    case STACK_RETPARM:
      // A count of 1 leaves the entries beneath alone. The formal's final value still reaches the
      // actual parameter, even when this is an unwind and not a normal return.
      restore_retparm(1);
      break;
    case STACK_ERROR:
      pop_error(basicvars.error_handler);
      break;
    case STACK_DATA:
      basicvars.datacur = pop_data();
      break;
    // These own nothing, so stepping over them is enough. A STACK_STRING entry belongs here
    // because, unlike a STACK_STRTEMP, its text is not freed with it.
    case STACK_INT: case STACK_FLOAT: case STACK_STRING:
    case STACK_INTARRAY: case STACK_IATEMP: case STACK_FLOATARRAY:
    case STACK_FATEMP: case STACK_STRARRAY:
    case STACK_WHILE: case STACK_REPEAT: case STACK_INTFOR:
    case STACK_FLOATFOR: case STACK_OPSTACK: case STACK_RESTART:
      basicvars.stacktop += entrysize[kind];
      break;
    default:
      STACK_BROKEN();
  }
}

// Discards at least one entry, even when the top is already of `kind`, and stops with the next
// such entry on top. If there is none, the walk reaches the bottom entry, which discard refuses.
void empty_stack(int32 kind) {
  do {
    discard(checked_topitem());
  } while (get_topitem() != kind);
}

// Tests, without changing the stack, whether an entry starts exactly at `level`. `active` ends as
// the restart point saved by the last FN frame passed, the outermost one above `level`, and is
// left alone when there is none. It may have been changed even when the result is false.
bool cut_point(const byte* level, restart_point*& active) {
  const byte* p = basicvars.stacktop;
  while (p < level) {
    // Relies on the kind being the first field of every entry.
    int32 kind = stack_load<int32>(p);
    // Also keeps the walk moving: the kinds let through here have a size above 0 or are blocks,
    // which are measured separately.
    if (kind <= STACK_UNKNOWN || kind > STACK_HIGHEST) return false;
    if (kind == STACK_FN)
      active = stack_load<restart_point*>(p + offsetof(stack_fn, lastrestart));
    bool block = kind == STACK_LOCARRAY || kind == STACK_LOCSTRING;
    p += block ? block_span(reinterpret_cast<const stack_block*>(p)) : entrysize[kind];
  }
  // An entry that reaches across `level` takes `p` past it, which gives false.
  return p == level;
}

void reset_stack(byte* level) {
  while (basicvars.stacktop < level) discard(checked_topitem());
  // A level below the empty stack passes: the loop does not run, and a stack that has been cleared
  // since the level was noted is accepted as it is.
  if (basicvars.stacktop != level && basicvars.stacktop != basicvars.safestack) {
    // Cut back first, so that the internal error is raised on a usable stack.
    basicvars.stacktop = basicvars.safestack;
    STACK_BROKEN();
  }
}
