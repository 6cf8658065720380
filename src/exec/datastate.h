// DIM, DATA, READ, RESTORE and SWAP: making arrays and memory blocks, the
// stream of constant items that DATA statements hold in a program's text
// (with its position in basicvars.datacur) and the exchange of two values.
#ifndef TARVIK_DATASTATE_H
#define TARVIK_DATASTATE_H

#include "core/basicdefs.h"

// Statement handlers.
void exec_dim();
void exec_data();
void exec_read();
void exec_restore();
void exec_swap();

// A number on its way into a numeric target, in the type it came as.
struct numeric_value {
  bool isint;
  int32 intvalue;
  double floatvalue;
};

// Whether a target of lvalue type `type` takes a number (an integer or
// float variable, ?, ! or |) or a string (a string variable or $).
bool is_numeric_target(int32 type);
bool is_string_target(int32 type);

// Pops the number on top of the BASIC stack; a string there is freed and
// is a type error.
numeric_value pop_number();

// Stores `value` into the numeric target `to` (an integer, float, ?, ! or
// | target), converted to the target's type.
void store_number(const lvalue_ref& to, const numeric_value& value);

// Stores `length` bytes at `text` into the string target `to`: a new
// string for a variable (its old one freed), the bytes and a CR at a $
// address (checked for `length` + 1 bytes there).
void store_string(const lvalue_ref& to, const char* text, int32 length);

// Copies `n` bytes from `source` to `destination`, writing one quotation
// mark for each pair met (the byte after the range may be looked at to see
// a pair), and returns the number of pairs collapsed.
int32 memcpydedupe(char* destination, const char* source, int32 n);

#endif
