// What reaches tarvik-sdl's window: drawing goes into the picture, and a
// refresh copies the changed rectangle, scaled, into the bank drawn into
// and, while refresh is on and that bank is the one shown, into the
// window.
#ifndef TARVIK_SDL_REFRESH_H
#define TARVIK_SDL_REFRESH_H

#include "core/basicdefs.h"

// Copies the rectangle with corners (x1, y1) and (x2, y2), picture pixels
// in any order, inclusive, clipped to the picture.
void refresh_rect(int64 x1, int64 y1, int64 x2, int64 y2);
// The whole picture.
void refresh_picture();
// The pixel at word `index` of the screen memory (mode_xres words a row).
void refresh_pixel(int32 index);
// Shows the whole window when refresh is on (after scrolling, clearing).
void flip_window();
// Copies the bank shown into the window and shows it, whatever the
// refresh policy (forced redraws, bank changes).
void show_display_bank();
// *Refresh, OSBYTE 42 and 163: 0 to 2 select the policy; 1 and 3 also
// redraw the picture at once.
void set_refresh_mode(int32 mode);
int32 get_refresh_mode();

#endif
