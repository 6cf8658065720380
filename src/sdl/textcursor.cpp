// The text cursor of the window.
#include "sdl/textcursor.h"

#include <algorithm>

#include "host/screen.h"
#include "sdl/screenmodel.h"
#include "sdl/textout.h"
#include "sdl/vdustream.h"

// Draws the text cursor by inverting window pixels with an XOR mask, so a second pass over the
// same rectangle restores what was there. The rectangle is worked out afresh from the text
// position, cell size and shape on each pass, so a shown cursor must be removed before any of
// these change and restored afterwards. The state in screen.cursorstate decides whether a toggle
// draws, erases or does nothing.
bool cursor_window_rect(SDL_Rect& rect) {
  if (screen.window == nullptr) return false;
  bool teletext = vdu.screenmode == 7;
  int64 cw = teletext ? screen.mode7_cell_width : screen.cell_width;
  int64 ch = teletext ? screen.mode7_cell_height : screen.cell_height;
  int64 xs = teletext ? 1 : screen.x_scale, ys = teletext ? 1 : screen.y_scale;
  int64 column = std::min(text.xtext, text.twinright);
  int64 left = column * cw * xs, top = text.ytext * ch * ys;
  int64 width = cw * xs, height = ch * ys;
  // With ch 8 and ys 2 on text row 0, the underline covers pixel rows 14 and 15.
  if (screen.cursmode != 0) {  // underline: the cell's last picture row
    top += (ch - 1) * ys;
    height = ys > 1 ? 2 : 1;
  }
  // The far edges are taken before left and top are clamped, so a cell partly outside shrinks
  // instead of shifting.
  int64 right = std::min<int64>(left + width, screen.window_width);
  int64 bottom = std::min<int64>(top + height, screen.window_height);
  left = std::max<int64>(left, 0);
  top = std::max<int64>(top, 0);
  if (left >= right || top >= bottom) return false;
  rect = {static_cast<Sint16>(left), static_cast<Sint16>(top),
          static_cast<Uint16>(right - left), static_cast<Uint16>(bottom - top)};
  return true;
}

void redraw_cursor_pixels() {
  SDL_Rect rect;
  if (!cursor_window_rect(rect)) return;
  SDL_Surface* window = screen.window;
  if (SDL_MUSTLOCK(window) && SDL_LockSurface(window) != 0) return;
  for (int32 y = rect.y; y < rect.y + rect.h; y++) {
    uint32* row = surface_row(window, y);
    for (int32 x = rect.x; x < rect.x + rect.w; x++) row[x] ^= screen.cursor_xor_pixel;
  }
  // SDL requires the surface to be unlocked before SDL_UpdateRect.
  if (SDL_MUSTLOCK(window)) SDL_UnlockSurface(window);
  if (screen.refresh_mode == refresh::ON)
    SDL_UpdateRect(window, rect.x, rect.y, rect.w, rect.h);
}

void toggle_cursor() {
  if (screen.window == nullptr || screen.write_bank != screen.display_bank) return;
  if (screen.cursorstate == cursorstate::SHOWN) {
    screen.cursorstate = cursorstate::HIDDEN;
  } else if (screen.cursorstate == cursorstate::HIDDEN) {
    // VDU 5 blocks only showing; a cursor already shown can still be erased.
    if (vdu.vduflags & vduflag::VDU5) return;
    screen.cursorstate = cursorstate::SHOWN;
  } else {
    return;
  }
  redraw_cursor_pixels();
}

void remove_cursor() {
  if (screen.cursorstate == cursorstate::SHOWN) toggle_cursor();
}

void restore_cursor() {
  if (screen.cursorstate == cursorstate::HIDDEN) toggle_cursor();
}

void set_cursor(int32 underline) {
  bool drawn = screen.cursorstate == cursorstate::SHOWN;
  // Erasing must use the old shape, since cursmode selects the rectangle.
  if (drawn) toggle_cursor();
  screen.cursmode = underline != 0 ? 1 : 0;
  if (drawn) toggle_cursor();
}
