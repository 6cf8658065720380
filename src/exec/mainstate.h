// Statements that start, stop and restart programs (END, STOP, QUIT, RUN,
// CHAIN, CLEAR, LIBRARY), that set up and raise errors (ON ERROR, ERROR,
// REPORT), that switch tracing (TRACE) and that reach the emulated
// operating system (SYS, OSCLI, star-command lines, CALL, WAIT).
#ifndef TARVIK_MAINSTATE_H
#define TARVIK_MAINSTATE_H

void exec_end();
void exec_stop();
void exec_quit();
void exec_run();
void exec_chain();
void exec_clear();
void exec_library();
void exec_overlay();
void exec_assembler();
void exec_asmend();
void exec_error();
void exec_report();
void exec_trace();
void exec_sys();
void exec_oscli();
void exec_oscmd();
void exec_call();
void exec_wait();

// The ON ERROR forms.  ON itself is dispatched by exec_on (procs), which
// hands over here with basicvars.current on the ERROR token.
void exec_onerror();

#endif
