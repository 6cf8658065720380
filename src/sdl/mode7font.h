// The glyphs of the teletext mode: codes 32 to 127 in cells 20 pixels
// high, each pixel row a 16-bit pattern with bit 15 the leftmost pixel.
// The wide set fills 16-pixel cells; the narrow set draws the same
// characters in the left 12 pixels, for 12- and 14-pixel cells.
#ifndef TARVIK_SDL_MODE7FONT_H
#define TARVIK_SDL_MODE7FONT_H

#include <cstdint>

#include "core/basicdefs.h"

constexpr int32 MODE7FIRST = 32, MODE7GLYPHS = 96, MODE7CELLROWS = 20;

struct mode7_glyph_set {
  std::uint16_t rows[MODE7GLYPHS][MODE7CELLROWS];  // by code - 32, top row first
};

const mode7_glyph_set& mode7font();
const mode7_glyph_set& mode7font_alt();

#endif
