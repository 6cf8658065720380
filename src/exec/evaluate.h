// The expression evaluator: operator priorities, the operator stack, the
// operand handlers of `factor_table` (with the first-use resolution of
// variable names), the table of operator functions and the helpers that
// build and compare array shapes.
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
// Evaluates the expression at basicvars.current; leaves its value on the
// BASIC stack and the position at the byte that ended it.
void expression();

// Evaluates one operand only (no binary operator is taken); error 80 if the
// operand disturbed the operator stack.
void factor();

// Makes a fresh operator stack on the BASIC stack.
void init_expressions();

// Empties the current operator stack.
void reset_opstack();

// ---------------------------------------------------------------------------
// Tables
// ---------------------------------------------------------------------------
// Every operand handler and operator function works on basicvars.current
// and the BASIC stack and takes no arguments.
using factor_handler = void (*)();
using operator_function = void (*)();

// Priority * 256 + operator number for each binary-operator byte, else 0.
extern const std::array<uint32, 256> optable;
inline int32 priority_of(uint32 op) { return static_cast<int32>(op >> 8); }
inline int32 operator_number(uint32 op) { return static_cast<int32>(op & 0xFF); }

constexpr int OPERATORS = 21;     // operator numbers 0 to 20
constexpr int OPERAND_KINDS = 12; // stack entry kinds 0 to 11
extern const std::array<std::array<operator_function, OPERAND_KINDS>, OPERATORS>
    opfunctions;

extern const std::array<factor_handler, 256> factor_table;

// One operand through factor_table, as the operators and indirections
// take it (factor() is the checked form for other modules).
inline void eval_operand() { factor_table[*basicvars.current](); }

// ---------------------------------------------------------------------------
// Services for other modules
// ---------------------------------------------------------------------------
// Reads the index list of an element of the array `vp` at the current
// position (just after the array's token; the first index is next) and
// returns the element's address (int32*, double* or string_descriptor* by
// the array's type).  Leaves the position after the closing ")".  Errors
// 28, 29, 31, 41, 62 as for an element read in an expression.
void* get_element(const variable_record* vp);

// Makes an array temporary of element `type` (2, 3 or 4) shaped like
// `shape` and returns its uninitialised element storage.  Error 88 when
// the stack has no room.
void* make_array(int32 type, const array_descriptor* shape);

// The shape of the array product left . right, written into `result`
// (dimension count, sizes, element count); error 76 if they do not fit.
void check_arraytype(array_descriptor* result, const array_descriptor* left,
                     const array_descriptor* right);

// True when both arrays have the same dimension count and sizes.
bool check_arrays(const array_descriptor* a, const array_descriptor* b);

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
