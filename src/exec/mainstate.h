// Statements that start and stop programs.  For now END and the
// assembler brackets, which are refused.
#ifndef TARVIK_MAINSTATE_H
#define TARVIK_MAINSTATE_H

void exec_end();
void exec_assembler();
void exec_asmend();

#endif
