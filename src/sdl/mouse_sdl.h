// The mouse of tarvik-sdl: the pointer's place in graphics units (the
// window's pixels scaled by the mode's graphics units across and up the
// window, 2 in most modes, 1 in mode 22), its buttons, moving it and
// showing it.  This unit also defines the mouse entry points of
// host/mouse.h, which forward to these.
#ifndef TARVIK_SDL_MOUSE_SDL_H
#define TARVIK_SDL_MOUSE_SDL_H

#include "core/basicdefs.h"
#include "host/mouse.h"

// x and y in graphics units (clamped to the screen), the buttons (4 left,
// 2 middle, 1 right) and the time in centiseconds since the program
// started.  The window's events are brought up to date first; key presses
// stay queued for GET and INKEY, every other event is dropped, and a close
// of the window ends the program.
void sdl_mouse_read(int32 values[MOUSEVALUES]);
// Moves the pointer to the window pixel of graphics position (x, y).
void sdl_mouse_to(int32 x, int32 y);
// Shows the pointer when `on`, else hides it.
void sdl_mouse_pointer(bool on);

#endif
