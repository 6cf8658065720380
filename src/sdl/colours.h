// Colours in tarvik-sdl's window: the palette of the mode, the text and
// graphics colours with their tints and GCOL actions, the pixel values
// that drawing writes, VDU 17 to 20 and 23,17, and colour matching.
//
// A colour number means, by the mode's colour count:
//   2, 4, 16 colours  - the logical colour, which is also the palette index;
//   256 colours       - the logical colour 0 to 63 (two bits each of red,
//                       green and blue); with a tint 0 to 3 it gives the
//                       palette index logical x 4 + tint;
//   16777216 colours  - the colour itself, red + 256 green + 65536 blue.
// Below 16777216 colours every pixel keeps its logical colour in its top
// byte, so POINT, the GCOL actions and palette changes read it from there.
#ifndef TARVIK_SDL_COLOURS_H
#define TARVIK_SDL_COLOURS_H

#include "core/basicdefs.h"

constexpr int32 COLOURS_16M = 16777216;

struct rgb_colour {
  byte red, green, blue;
};

// One of the four colours: text or graphics, foreground or background.
struct pen_colour {
  int32 logical;   // the colour number, as the table above
  int32 tint;      // 0 to 3
  int32 physical;  // the palette index (the colour itself in 16M modes)
  uint32 pixel;    // the value written into the picture
};

struct colour_state {
  rgb_colour palette[256];  // the RGB of each palette index
  int32 colourdepth;        // 2, 4, 16, 256 or 16777216
  int32 colourmask;         // 1, 3, 15, 63 or 0xFFFFFF
  pen_colour text_fore;     // COLOUR n
  pen_colour text_back;     // COLOUR 128 + n
  pen_colour gfx_fore;      // GCOL a, n
  pen_colour gfx_back;      // GCOL a, 128 + n
  int32 gfx_foreaction;     // GCOL action of the foreground
  int32 gfx_backaction;     // GCOL action of the background
};
extern colour_state colours;

// The start values: two colours, nothing set.
void reset_colour_state();
// VDU 20 and every mode change: the default colours and palette of a
// mode of `depth` colours.
void reset_colours(int32 depth);
// A grey ramp in the first `greys` palette entries (mode strings with G).
void load_grey_ramp(int32 greys);
// VDU 17, 18, 19 and 23,17 from their parameter bytes.
void vdu_textcolour(int32 colour);
void vdu_graphicscolour(int32 action, int32 colour);
void vdu_palette(const byte* q);
void vdu_tint(const byte* q);
// The teletext renderer's text colours: white on black.
void set_text_colours_teletext();
// SYS Tarvik_Swap16Palette: entries 0-7 and 8-15 change places.
void swap_palette16();

// The colour number stored with a picture pixel.
int32 pixel_colour_number(uint32 pixel);
// The pixel value of colour number `number` (256 colours: with `tint`).
uint32 colour_number_pixel(int32 number, int32 tint);

#endif
