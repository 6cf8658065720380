// The expression evaluator: operator priorities, the operator stack, the
// table of operator functions, the evaluator proper and the type errors
// that the operator cells raise.  The operands are in operands.h.
//
// Values live on the BASIC stack (stack.h).  `expression` leaves exactly
// one value entry there; operator functions replace their two operands by
// one result.
#ifndef TARVIK_EVALUATE_H
#define TARVIK_EVALUATE_H

#include <array>
#include <cstdlib>

#include "core/basicdefs.h"
#include "core/errors.h"

// ---------------------------------------------------------------------------
// Evaluation
// ---------------------------------------------------------------------------
// The token position, as the operand and function handlers step it.
inline byte*& cur() { return basicvars.current; }

// Evaluates the expression at basicvars.current; leaves its value on the
// BASIC stack and the position at the byte that ended it.
void expression();

// Evaluates one operand only (no binary operator is taken); error 80 if the
// operand disturbed the operator stack.
void factor();

// A whole expression as an integer: a float through TOINT (error 57 out of
// range), anything else error 62.
int32 eval_integer();

// The same for a single operand, so that INKEY 100+1 is (INKEY 100)+1.
int32 eval_intfactor();

// Makes a fresh operator stack on the BASIC stack.
void init_opstack();

// init_opstack, and RND starts a new sequence.
void init_expressions();

// Empties the current operator stack.
void reset_opstack();

// ---------------------------------------------------------------------------
// Tables
// ---------------------------------------------------------------------------
// Every operator function works on basicvars.current and the BASIC stack
// and takes no arguments.
using operator_function = void (*)();

// Priority * 256 + operator number for each binary-operator byte, else 0.
extern const std::array<uint32, 256> optable;
inline int32 priority_of(uint32 op) { return static_cast<int32>(op >> 8); }
inline int32 operator_number(uint32 op) { return static_cast<int32>(op & 0xFF); }

// The operator numbers, the rows of the operator tables.
enum operator_number : int32 {
  NO_OPERATOR, OP_PLUS, OP_MINUS, OP_TIMES, OP_PRODUCT, OP_DIVIDE,
  OP_INTDIV, OP_MOD, OP_POWER, OP_LSL, OP_LSR, OP_ASR, OP_EQ, OP_NE, OP_GT,
  OP_LT, OP_GE, OP_LE, OP_AND, OP_OR, OP_EOR
};
constexpr int OPERATORS = OP_EOR + 1;  // operator numbers 0 to 20
constexpr int OPERAND_KINDS = 12; // stack entry kinds 0 to 11
extern const std::array<std::array<operator_function, OPERAND_KINDS>, OPERATORS>
    opfunctions;

// ---------------------------------------------------------------------------
// Services for other modules
// ---------------------------------------------------------------------------
// The type errors, usable as table cells and from inside operator
// functions; each looks at the kind of the top entry of the BASIC stack.
[[noreturn]] void want_number();
[[noreturn]] void want_string();
[[noreturn]] void want_array();
[[noreturn]] void eval_badcall();

// For an FN call, before it pushes anything: every string entry of the
// current expression level (down to its operator stack) that only refers
// to memory it does not own (a variable's string, a constant, $ memory)
// gets a copy of its own, so that the FN cannot change a value already
// pushed (A$+FNc where FNc assigns A$).
void detach_strings();

// The size in bytes of the stack entry at `entry`, memory blocks included
// (the entry beneath it starts there).
int32 entry_span(const byte* entry);

// error() for the errors of this module, none of which is a warning.
template <typename... Args>
[[noreturn]] void raise_error(int number, Args... args) {
  error(number, args...);
  std::abort();
}

#endif
