// The key scans of tarvik-sdl: which keys and mouse buttons are held down,
// from SDL's key-state array.  A scan brings the state up to date without
// taking key presses from SDL's queue, so keys typed ahead stay there in
// order for GET and INKEY; the window's other events are dropped (a close
// ends the program).
#ifndef TARVIK_SDL_KEYSCAN_H
#define TARVIK_SDL_KEYSCAN_H

#include "core/basicdefs.h"

// Brings the key and mouse-button state up to date (see above).
void pump_keystate();

// INKEY of a negative number, -32768 to -1: TRUE or FALSE for a key or
// button scan, 252 for -256 (this operating system's number).
int32 inkey_scan(int32 number);

// 1 while either Shift key is down, else 0.  It pumps the window's events
// itself, so a wait that polls it (the paged-mode wait of the screen
// driver) keeps the window alive and sees Shift whether Escape is enabled
// or not.
int32 kbd_shiftdown();

#endif
