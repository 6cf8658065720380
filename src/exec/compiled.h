// Compiled numeric expressions: an expression whose operands are only
// resolved numeric variables and numeric constants (with unary signs and
// brackets around them) is turned once into a short list of typed steps,
// kept in a small cache keyed by the expression's first byte, and later
// visits run the steps instead of decoding the tokens again.
//
// Reading such an expression runs no code and changes nothing, so the
// steps can simply give up wherever the operator cells would do anything
// but return a number of the type the steps expect (an error, an integer
// result too big for 32 bits, a legacy wrap, a stack too full): the
// caller then evaluates the expression from its start as if nothing had
// been tried.
#ifndef TARVIK_COMPILED_H
#define TARVIK_COMPILED_H

#include <array>
#include <cstdint>

#include "core/basicdefs.h"
#include "core/miscprocs.h"
#include "core/stack.h"

// A number held instead of pushed.
struct held {
  int32 kind;  // STACK_INT or STACK_FLOAT
  int32 i;     // the value of an integer
  double f;    // the value of a float
};

// The slots of the cache (compiled.cpp), direct-mapped by the low bits of
// the address of an expression's first byte (expressions near each other
// differ there); each is 1 << COMPILED_SLOTSHIFT bytes and starts with the
// address it holds.
struct compiled_table {
  byte* slots;          // the slots; one free slot before the first compile
  std::uintptr_t mask;  // the slot's offset mask: 0 before the first compile
};
extern compiled_table compiled_slots;
constexpr int COMPILED_SLOTSHIFT = 9;

// The slot that holds the expression at `start`, or none: the callers'
// test before the steps' runner, so that a miss costs no call.
inline const void* compiled_slot(const byte* start) {
  auto a = reinterpret_cast<std::uintptr_t>(start);
  const byte* slot = compiled_slots.slots + ((a << COMPILED_SLOTSHIFT) & compiled_slots.mask);
  return *reinterpret_cast<const byte* const*>(slot) == start ? slot : nullptr;
}

// Runs the steps of the expression in `slot` (compiled_slot's): its value,
// with basicvars.current at the byte that ends it; a kind of 0, nothing
// changed, where it is not compiled or a step gives up.  Returned by
// value, so that the number comes back in registers.
held run_slot(const void* slot);

// The expression at `start` when its compiled form is cached and runs to
// the end: true with its value in `v`, as run_slot; nothing is compiled.
inline bool run_compiled(const byte* start, held& v) {
  const void* slot = compiled_slot(start);
  if (slot == nullptr) return false;
  v = run_slot(slot);
  return v.kind != 0;
}

// Runs the steps of the expression in `slot` for a caller that wants an
// integer: its value (a float through TOINT, error 57 out of range, as
// popping the pushed value would give it) with the position after it;
// where a step gives up, what `otherwise` returns, called with nothing
// changed.  The value comes back in a register and the caller's own way is
// reached by a jump.
int32 run_slot_integer(const void* slot, int32 (*otherwise)());

// The expression at the position as an integer: its compiled form where
// it is cached and runs, else `otherwise`'s value.  Where the caller wants
// an integer this saves the push and the pop; a miss costs no call of the
// steps.
inline int32 integer_compiled(int32 (*otherwise)()) {
  const void* slot = compiled_slot(basicvars.current);
  return slot != nullptr ? run_slot_integer(slot, otherwise) : otherwise();
}

// As run_slot for the expression at `start`, but a miss is noted, and the
// expression is compiled on the next visit that finds it noted (by then
// its names are resolved).
held compiled_value(byte* start);

// The same as run_compiled does it: true with the value in `v`.
inline bool compiled_expression(byte* start, held& v) {
  v = compiled_value(start);
  return v.kind != 0;
}

// compiled_expression out of line, for assigned_compiled: its callers
// (the stores to a float and through ? and !) keep fewer registers saved
// when the value comes back through memory.
bool compiled_into(byte* start, held& v);

// What the byte that starts an expression says of the cache: 0 for a
// byte that no compiled expression starts with, START_PLAIN for a plain
// operand (the evaluator notes such an expression itself), START_OTHER
// for a bracket or a sign (which it does not).
constexpr byte START_PLAIN = 1, START_OTHER = 2;
extern const std::array<byte, 256> compiled_starts;

// The expression at the position, the value of an assignment, when it is
// compiled and runs: true with its value in `v` and the position after
// it; false, nothing changed, otherwise.  A miss costs no call.
inline bool assigned_compiled(held& v) {
  byte* p = basicvars.current;
  switch (compiled_starts[*p]) {
    case START_PLAIN: return run_compiled(p, v);
    case START_OTHER: return compiled_into(p, v);
    default: return false;
  }
}

// Forgets every compiled expression: called wherever the bytes at an
// address of executable code can change meaning (a line tokenised, the
// program edited, loaded or cleared, references undone, the workspace
// moved).  Cheap when nothing is cached.
void drop_compiled();

#endif
