// Built-in functions and pseudo-variables.  For now: the two integer
// readers that nearly every statement uses.
#include "functions.h"

#include "evaluate.h"
#include "operands.h"

int32 eval_integer() {
  expression();
  return pop_anyint();
}

int32 eval_intfactor() {
  eval_operand();
  return pop_anyint();
}
