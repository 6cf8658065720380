// The immediate commands: the statements tokenised as FC and a command
// byte (LIST, AUTO, RENUMBER, SAVE, NEW, LVAR, HELP, EDIT and the rest),
// their operand readers and the checks they share.
#ifndef TARVIK_COMMANDS_H
#define TARVIK_COMMANDS_H

#include <string>

#include "core/basicdefs.h"

// Start-up: the commands' state and the choice of the external editor.
void init_commands();

// Handler of token FC: reads the command byte and obeys the command.
// Leaves the position after the command's operands.
void exec_command();

// Operand readers; each reads at the current position and moves past
// what it read.
// One factor (no operators outside brackets): an integer, or a float
// through TOINT; error 62 for a string.
int32 get_number();
// A string expression (error 63 otherwise), as text of at most 255
// characters that ends at the first control character.
std::string get_name();

// The program's line numbered `number`; error 12 when there is none.
byte* program_line(int32 number);

// Error 129 while a program runs; error 7 while the program is damaged.
void check_running();
void check_damaged();

// LISTO bits 0 to 6 from `value`; bit 7 keeps its value.
void set_listoption(int32 value);

// Puts LISTO back from its saved copy when a listo_keeper is active: what
// the keeper's end does, for the jump from a memory fault, which skips it.
void abandon_listo_keeping();

// Keeps LISTO in its saved copy and puts it back when it goes, however the
// command that changed it meanwhile ends.
class listo_keeper {
 public:
  listo_keeper();
  ~listo_keeper() { abandon_listo_keeping(); }
  listo_keeper(const listo_keeper&) = delete;
  listo_keeper& operator=(const listo_keeper&) = delete;
};

#endif
