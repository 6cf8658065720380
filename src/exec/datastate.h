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

// Pops the number on top of the BASIC stack; a string there is freed and
// is a type error.
numeric_value pop_number();

// Stores `value` into the numeric target `to` (an integer, float, ?, ! or
// | target), converted to the target's type.
void store_number(const lvalue_ref& to, const numeric_value& value);

// Copies `n` bytes from `source` to `destination`, writing one quotation
// mark for each pair met (the byte after the range may be looked at to see
// a pair), and returns the number of pairs collapsed.
int32 memcpydedupe(char* destination, const char* source, int32 n);

#endif
