// The numeric operator functions: the cells of `opfunctions` for an
// integer (iv) or float (fv) right operand.  Each pops the right operand,
// works on the left one beneath it and leaves one result in their place.
#ifndef TARVIK_NUMOPS_H
#define TARVIK_NUMOPS_H

void eval_ivplus();
void eval_fvplus();
void eval_ivminus();
void eval_fvminus();
void eval_ivmul();
void eval_fvmul();
void eval_ivdiv();
void eval_fvdiv();
void eval_ivintdiv();
void eval_fvintdiv();
void eval_ivmod();
void eval_fvmod();
void eval_ivpow();
void eval_fvpow();
void eval_ivlsl();
void eval_fvlsl();
void eval_ivlsr();
void eval_fvlsr();
void eval_ivasr();
void eval_fvasr();
void eval_iveq();
void eval_fveq();
void eval_ivne();
void eval_fvne();
void eval_ivgt();
void eval_fvgt();
void eval_ivlt();
void eval_fvlt();
void eval_ivge();
void eval_fvge();
void eval_ivle();
void eval_fvle();
void eval_ivand();
void eval_fvand();
void eval_ivor();
void eval_fvor();
void eval_iveor();
void eval_fveor();

#endif
