// Statements that start and stop programs.  For now END, which the run
// control needs: an empty program and an immediate line that failed to
// tokenise both consist of END.
#include "mainstate.h"

#include "basicdefs.h"
#include "errors.h"
#include "functions.h"
#include "statement.h"

void exec_end() {
  basicvars.current++;
  if (*basicvars.current == '=') {
    // END=address would move the top of the heap, which this interpreter
    // never allows: the value is read and checked, then refused.
    basicvars.current++;
    eval_integer();
    check_ateol();
    error(err::UNSUPPORTED);
  }
  check_ateol();
  end_run();
}

// The ARM assembler of the original interpreter has no counterpart here.
void exec_assembler() { error(err::UNSUPPORTED); }
void exec_asmend() { error(err::UNSUPPORTED); }
