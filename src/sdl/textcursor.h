// The text cursor of tarvik-sdl's window: a cell (or its bottom row)
// inverted straight in the window, never in the picture or a bank, so
// that taking it off again restores exactly what was shown.
#ifndef TARVIK_SDL_TEXTCURSOR_H
#define TARVIK_SDL_TEXTCURSOR_H

#include <SDL.h>

#include "core/basicdefs.h"

// Draws the cursor when it is enabled and not drawn (unless text goes to
// the graphics cursor), takes it off when drawn; nothing unless the bank
// drawn into is the bank shown.
void toggle_cursor();
// Takes the cursor off when it is drawn (every error does this first).
void remove_cursor();
// Draws the cursor again when it is enabled and not drawn.
void restore_cursor();
// The window rectangle that the cursor inverts, clipped to the window;
// false when none of it lies in the window.
bool cursor_window_rect(SDL_Rect& rect);
// Inverts the cursor's rectangle in the window again without changing its
// state: a refresh that has copied the picture over a drawn cursor puts
// it back with this.
void redraw_cursor_pixels();

#endif
