// The drawing primitives under PLOT: pixels with GCOL actions, lines,
// spans, triangles, rectangles, flood fill, ellipses and block moves, all
// in picture pixels (x right, y down) and all clipped to the picture.
#ifndef TARVIK_SDL_PRIMITIVES_H
#define TARVIK_SDL_PRIMITIVES_H

#include "core/basicdefs.h"
#include "sdl/screenmodel.h"

// How one PLOT colours pixels.
struct plot_pen {
  uint32 pixel;   // the colour's pixel value (action 0)
  int32 number;   // the colour number that the GCOL actions combine
  int32 tint;     // its tint (256 colours)
  int32 action;   // GCOL action: 0 plot, 1 OR, 2 AND, 3 EOR, 4 invert
  bool invert;    // colour bits 2: the pixel is inverted
};

struct pixel_point {
  int64 x, y;
};

// One pixel, inside the graphics window while clipping is on.
void plot_pixel(const plot_pen& pen, int64 x, int64 y);
// The line of PLOT code `code` (bits 3 to 5: omit the last point, dotted,
// omit the first) from `from` to `to`.
void draw_line(const plot_pen& pen, int32 code, pixel_point from, pixel_point to);
// A horizontal span on row y, ends inclusive.
void plot_hline(const plot_pen& pen, int64 x1, int64 x2, int64 y);
void fill_triangle(const plot_pen& pen, pixel_point a, pixel_point b, pixel_point c);
// A rectangle, corners inclusive, not limited by the graphics window.
void fill_rect(const plot_pen& pen, pixel_rect r);
// Fills the background-coloured area 4-connected to the point.
void flood_fill(const plot_pen& pen, pixel_point start);
// Ellipses with centre c, semi-axes rx, ry, sheared by `shear` pixels at
// the top (rows v above the centre move right by shear x v / ry).
void draw_ellipse(const plot_pen& pen, pixel_point c, int64 rx, int64 ry, int64 shear);
void fill_ellipse(const plot_pen& pen, pixel_point c, int64 rx, int64 ry, int64 shear);
// Copies the rectangle `from` so that its bottom-left corner lands on
// `to`; `clear` then fills what the copy left of the source with `blank`.
void move_block(pixel_rect from, pixel_point to, bool clear, uint32 blank);

#endif
