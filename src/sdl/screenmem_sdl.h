// tarvik-sdl's memory outside the workspace (host/screenmem.h declares the
// accessor): the screen memory, the picture's pixels as a fixed range of
// BASIC addresses, mode_xres words a row, each word a pixel as the picture
// holds it (the colour 0xRRGGBB plus, below 16777216 colours, the logical
// colour x 2^24), bytes low first; and the teletext window, 1024 addresses
// from the teletext address of which the first 1000 are the frame.  No
// host address lies behind either, so both are reached only through the
// accessor, which checks each access whole.
#ifndef TARVIK_SDL_SCREENMEM_SDL_H
#define TARVIK_SDL_SCREENMEM_SDL_H

#include "core/basicdefs.h"

// The BASIC address of the screen memory, the same in every mode.
basic_address screen_memory_address();
// Its size in bytes, 4 x xres x yres of the mode in force.
uint32 screen_memory_size();

#endif
