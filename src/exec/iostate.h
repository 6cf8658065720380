// PRINT: the print list, the number formats of @%, the print column COUNT
// and the print-list functions SPC and TAB( shared with INPUT.
#ifndef TARVIK_IOSTATE_H
#define TARVIK_IOSTATE_H

#include "basicdefs.h"

// Handler of the PRINT token.
void exec_print();

// SPC and TAB(: called with the position just after their two-byte token.
void fn_spc();
void fn_tab();

#endif
