// Graphics in tarvik-sdl's window: the graphics cursor, origin and window,
// PLOT (VDU 25) with its families, CLG, and the graphics statements, which
// are all expressed as PLOT codes.  Positions are graphics units (y up,
// origin bottom left); drawing is in picture pixels (primitives.h).
#ifndef TARVIK_SDL_PLOT_H
#define TARVIK_SDL_PLOT_H

#include "core/basicdefs.h"
#include "sdl/screenmodel.h"

struct graphics_state {
  int32 gorigin_x, gorigin_y;  // the graphics origin (VDU 29)
  int32 gcursor_x, gcursor_y;  // the graphics cursor, origin included
  int32 gprev_x, gprev_y;      // the point visited before the cursor
  int32 gprev2_x, gprev2_y;    // the point before that
  int32 gwin_left;             // the graphics window, units, inclusive,
  int32 gwin_bottom;           //   origin included (VDU 24)
  int32 gwin_right;
  int32 gwin_top;
  bool gwin_clip;              // a VDU 24 is in force
};
extern graphics_state gfx;

// Every value 0 (before the first mode).
void reset_graphics_state();
// VDU 26 and every mode change: the window is the whole screen and does
// not clip; origin, cursor and the previous points are 0.
void reset_graphics_window();
// VDU 24 and VDU 29 from their parameter bytes.
void set_graphics_window(const byte* q);
void set_graphics_origin(const byte* q);
// VDU 16, CLG.
void clear_gwindow();
// The graphics window in picture pixels (corners inclusive, not clipped).
pixel_rect graphics_window_pixels();
// Where drawing may go: the picture, and while clipping is on the part of
// it inside the graphics window.  Empty (left > right) when nothing may.
pixel_rect graphics_limit();

#endif
