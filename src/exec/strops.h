// The string operator functions: concatenation (also with string arrays)
// and the six comparisons, the cells of `opfunctions` for a string or
// string-array right operand.
#ifndef TARVIK_STROPS_H
#define TARVIK_STROPS_H

void eval_svplus();
void eval_saplus();
void eval_sveq();
void eval_svne();
void eval_svgt();
void eval_svlt();
void eval_svge();
void eval_svle();

#endif
