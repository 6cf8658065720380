// Built-in functions: the dispatch of the two-byte function tokens
// (`function_table`), the pseudo-variables that read the interpreter's
// state, and the functions that read channels, the keyboard, the screen
// and the emulated operating system.
//
// Functions of `function_table` are entered just after their two-byte
// token; the keyword functions (TRUE, END, TOP, ...) that `factor_table`
// sends here are entered on their own token.  Each leaves one value on
// the BASIC stack and the position after its last argument.
#ifndef TARVIK_FUNCTIONS_H
#define TARVIK_FUNCTIONS_H

#include <array>

#include "core/basicdefs.h"

// The functions of the tokens 0xFF nn, indexed by nn.
using function_handler = void (*)();
extern const std::array<function_handler, tok::HIGHESTFN + 1> function_table;

// The operand handler of the byte 0xFF: one bounds test, one call.
void exec_function();

// Pseudo-variables (read side).
void fn_himem();
void fn_lomem();
void fn_page();
void fn_time();
void fn_count();
void fn_erl();
void fn_err();
void fn_retcode();
void fn_argc();
void fn_listofn();

// Channels, the keyboard, the screen and the operating system.
void fn_ext();
void fn_ptr();
void fn_eof();
void fn_bget();
void fn_openin();
void fn_openout();
void fn_openup();
void fn_get();
void fn_inkey();
void fn_adval();
void fn_usr();
void fn_pos();
void fn_vpos();
void fn_pointfn();
void fn_beat();
void fn_tempofn();

// Keyword functions, entered on their keyword.
void fn_true();
void fn_false();
void fn_end();
void fn_top();
void fn_width();
void fn_trace();
void fn_quit();
void fn_mode();
void fn_beats();
void fn_vdu();
void fn_colour();
void fn_tint();

#endif
