// The four screen banks of tarvik-sdl as programs choose them: the bank
// drawn into and the bank shown, numbered 1 to 4 (0 also means bank 1),
// and copies between banks.  OS_Byte 112 and 113 and OS_ScreenMode reach
// them; each choice is kept as OS_Byte variable 250 or 251, and in mode 7
// that is all a choice does.
#ifndef TARVIK_SDL_BANKS_H
#define TARVIK_SDL_BANKS_H

#include "core/basicdefs.h"

// Banks above 4 change nothing but the variable.
void set_writebank(int32 n);
// The bank shown is then copied to the window and the window flipped.
void set_displaybank(int32 n);
// Copies bank `from` over bank `to` (1 to 4; others are ignored), showing
// it when `to` is the bank shown.
void copy_screenbank(int32 from, int32 to);
int32 screenbank_count();

#endif
