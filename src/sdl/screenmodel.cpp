// The picture's record and the pixel access shared by the drawing modules.
#include "sdl/screenmodel.h"

#include <algorithm>

screen_model screen;

void reset_screen_model() {
  screen = screen_model{};
  // This drops the surface pointers without freeing them, so surfaces still held must be released
  // first. The units per pixel become 1 because unit_to_px and unit_to_py divide by them.
  screen.xunits_per_pixel = screen.yunits_per_pixel = 1;
  screen.x_scale = screen.y_scale = 1;
  screen.cell_width = screen.cell_height = 8;
  screen.mode7_cell_width = 16;
  screen.mode7_cell_height = 20;
  screen.refresh_mode = refresh::ON;
  screen.cursorstate = cursorstate::HIDDEN;
  screen.cursmode = 1;
}

SDL_Surface* make_surface(int32 width, int32 height) {
  // The alpha mask is 0, so SDL does not take the logical colour in the top byte for transparency.
  return SDL_CreateRGBSurface(SDL_SWSURFACE, width, height, 32, 0xFF0000,
                              0xFF00, 0xFF, 0);
}

bool clip_to_picture(pixel_rect& r) {
  if (r.left > r.right) std::swap(r.left, r.right);
  if (r.top > r.bottom) std::swap(r.top, r.bottom);
  // Tested before clamping, which would turn columns -5 to -2 into 0 to -2. With mode_xres 640,
  // corners 700 and 630 become 630 to 639.
  if (r.right < 0 || r.bottom < 0 || r.left >= screen.mode_xres ||
      r.top >= screen.mode_yres)
    return false;
  r.left = std::max<int64>(r.left, 0);
  r.top = std::max<int64>(r.top, 0);
  r.right = std::min<int64>(r.right, screen.mode_xres - 1);
  r.bottom = std::min<int64>(r.bottom, screen.mode_yres - 1);
  return true;
}

void fill_picture(pixel_rect r, uint32 pixel) {
  if (!clip_to_picture(r)) return;
  for (int64 y = r.top; y <= r.bottom; y++) {
    uint32* row = picture_row(static_cast<int32>(y));
    std::fill(row + r.left, row + r.right + 1, pixel);
  }
}

void fill_surface(SDL_Surface* surface, uint32 pixel) {
  SDL_FillRect(surface, nullptr, pixel);
}
