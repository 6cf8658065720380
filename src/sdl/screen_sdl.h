// The window of tarvik-sdl and its screen modes: start and stop, mode
// selection by number, by size and by mode string, modes of the program's
// own, and switching between a window and the full screen.
#ifndef TARVIK_SDL_SCREEN_SDL_H
#define TARVIK_SDL_SCREEN_SDL_H

#include "core/basicdefs.h"

// Selects mode n (taken modulo 128; 127 is 0) with every surface at its
// size; error 103 when neither it nor the failover mode can be had, the
// mode in force then staying as it was.
void setup_mode(int32 mode);

// Writes the mode-table row of a mode of the program's own; prints a
// warning and changes nothing when an argument is out of range.
void setup_newmode(int32 mode, int32 xres, int32 yres, int32 colours, int32 xscale, int32 yscale,
                   int32 xeig, int32 yeig);

// 0 window, 1 full screen, 2 the other of the two.
void set_fullscreen(int32 how);
bool is_fullscreen();

#endif
