// The line editor with its history: every line read from the user comes
// through kbd_readline.
#ifndef TARVIK_LINEEDIT_H
#define TARVIK_LINEEDIT_H

#include "core/basicdefs.h"

// kbd_readline returns the line's length, -1 when it was ended by Escape,
// -2 at the end of input.  The buffer's contents up to its zero byte are
// the line's initial text.
int32 kbd_readline(char* buffer, int32 size, int32 flags);

// Empties the history and puts the editor back in insert mode.
void reset_line_editor();

// Ends the line being edited, if any, and puts back the key remapping it
// set: what leaving the editor does, for the jump from a memory fault,
// which leaves it without its destructors.
void abandon_line_edit();

#endif
