// tarvik-sdl's VDU stream: emulate_vdu collects each control code with its
// parameter bytes and obeys it; characters go to the text cursor, the
// graphics cursor (VDU 5) or the teletext frame (mode 7).
#ifndef TARVIK_SDL_VDUSTREAM_H
#define TARVIK_SDL_VDUSTREAM_H

#include "host/screen.h"

// The bits of vdu.vduflags.
namespace vduflag {
constexpr uint32 PRINTER = 0x01,  // VDU 2 (only stored: there is no printer)
    VDU5 = 0x02,                  // text is written at the graphics cursor
    PAGED = 0x04,                 // VDU 14: paged mode
    DISABLED = 0x08,              // VDU 21: output disabled until VDU 6
    ECHO = VDU_FLAG_ECHO,         // per-character update of the window
    TEXTWIN = 0x20;               // a text window smaller than the screen
}

// The parameter collector, the output flags and the mode number.
extern vdu_state vdu;

// The start of the stream: no code pending, start flags.
void reset_vdustream();

// VDU 23,22: a mode of the program's own from the nine parameter bytes.
void define_user_mode(const byte* q);

#endif
