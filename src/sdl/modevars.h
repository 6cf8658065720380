// The mode variables that VDU(n), OS_ReadModeVariable and
// OS_ReadVduVariables read: 0 to 12 describe a mode's row of the mode
// table, 128 and above the state of the screen now.
#ifndef TARVIK_SDL_MODEVARS_H
#define TARVIK_SDL_MODEVARS_H

#include "core/basicdefs.h"

// Variable `n` of `mode` (-1: the mode in force).  A mode outside -1 and
// 0 to 126 has no row: its variables 0 to 12 read 0.
int32 read_modevar(int32 mode, int32 n);

#endif
