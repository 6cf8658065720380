// PRINT: the print list, the number formats of @%, the print column COUNT
// and the print-list functions SPC and TAB( shared with INPUT.
#ifndef TARVIK_IOSTATE_H
#define TARVIK_IOSTATE_H

#include "core/basicdefs.h"

// Handler of the PRINT token.
void exec_print();

// The text of `value` by the digits and format fields of the print-format
// word `word` (never padded to its width), written into `buffer` (at least
// STRWORKSIZE bytes); returns its length.  STR$ shares it with PRINT.
int32 format_float(char* buffer, double value, int32 word);

// Output that keeps the print column COUNT: a newline (COUNT becomes 0)
// and text (COUNT grows by its length), for PRINT and INPUT's prompts.
void print_newline();
void print_text(const char* text, int32 length);

// SPC and TAB(: called with the position just after their two-byte token.
void fn_spc();
void fn_tab();

#endif
