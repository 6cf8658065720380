// Character definitions: the built-in system font and the live copy that
// every character drawn in the window uses, changed by VDU 23 and reset
// by OSBYTE 20 and 25.
#ifndef TARVIK_SDL_SYSFONT_H
#define TARVIK_SDL_SYSFONT_H

#include "core/basicdefs.h"

constexpr int32 FIRSTCHAR = 32;
constexpr int32 FONTSIZE = 256 - FIRSTCHAR;  // codes 32 to 255

// The live definitions of codes 32 to 255, eight rows each, top first,
// bit 7 the leftmost pixel.
extern byte userfont[FONTSIZE][8];

// The eight rows that draw `ch` (codes below 32 draw as a space).
const byte* glyph_rows(byte ch);
// The built-in font's rows of `ch` (32 to 255), whatever VDU 23 has done.
const byte* sysfont_rows(byte ch);

// Copies system-font definitions into the live ones: 0 all of 32 to 255,
// 1 to 7 the 32 codes from 32 x n, 8 codes 32 to 127; other values
// nothing.
void reset_sysfont(int32 block);

// VDU 23,ch,rows: defines `ch` (32 to 255 except 127; others nothing).
void define_char(byte ch, const byte* rows);

#endif
