// Refreshing the window from the picture.
#include "sdl/refresh.h"

#include <algorithm>
#include <cstring>

#include "sdl/screenmodel.h"
#include "sdl/teletext.h"
#include "sdl/textcursor.h"
#include "sdl/vdustream.h"

namespace {

bool window_follows() {
  return screen.refresh_mode == refresh::ON && screen.write_bank == screen.display_bank;
}

bool overlaps(const SDL_Rect& a, const SDL_Rect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// The black bars between the text rows of modes 3 and 6 (their cells are
// ten rows high with two blank rows), painted over the window rows of
// `area` that they cross.
void paint_row_gaps(const SDL_Rect& area) {
  uint32 black = SDL_MapRGB(screen.window->format, 0, 0, 0);
  for (int32 y = 16; y <= 496; y += 20) {
    if (y + 4 <= area.y || y >= area.y + area.h) continue;
    SDL_Rect bar = {0, static_cast<Sint16>(y),
                    static_cast<Uint16>(screen.mode_xres * screen.x_scale), 4};
    SDL_FillRect(screen.window, &bar, black);
  }
}

// Writes each picture pixel of `r` as an x_scale by y_scale block into
// `bank`: each row is widened once and its copies below are copied from it
// (the hot path of scrolling in the scaled modes).
void scale_into(SDL_Surface* bank, const pixel_rect& r) {
  int32 xs = screen.x_scale, ys = screen.y_scale;
  size_t width = static_cast<size_t>(r.right - r.left + 1);
  for (int64 y = r.top; y <= r.bottom; y++) {
    const uint32* source = picture_row(static_cast<int32>(y)) + r.left;
    uint32* first = surface_row(bank, static_cast<int32>(y * ys)) + r.left * xs;
    if (xs == 1) {
      std::memcpy(first, source, width * sizeof(uint32));
    } else {
      for (size_t x = 0; x < width; x++) std::fill_n(first + x * xs, xs, source[x]);
    }
    for (int32 dy = 1; dy < ys; dy++)
      std::memcpy(surface_row(bank, static_cast<int32>(y * ys + dy)) + r.left * xs, first,
                  width * xs * sizeof(uint32));
  }
}

// Copies `area` of `from` to the same place of `to`: row by row when the
// two share the fixed pixel layout (faster than SDL's blit), else through
// SDL, which converts.
void copy_area(SDL_Surface* from, SDL_Surface* to, const SDL_Rect& area) {
  const SDL_PixelFormat* a = from->format;
  const SDL_PixelFormat* b = to->format;
  bool same = a->BytesPerPixel == 4 && b->BytesPerPixel == 4 && a->Rmask == b->Rmask &&
              a->Gmask == b->Gmask && a->Bmask == b->Bmask && !SDL_MUSTLOCK(to);
  if (!same) {
    SDL_Rect source = area, target = area;
    SDL_BlitSurface(from, &source, to, &target);
    return;
  }
  for (int32 y = area.y; y < area.y + area.h; y++)
    std::memcpy(surface_row(to, y) + area.x, surface_row(from, y) + area.x, area.w * sizeof(uint32));
}

}  // namespace

void refresh_rect(int64 x1, int64 y1, int64 x2, int64 y2) {
  if (screen.window == nullptr) return;
  pixel_rect r{x1, y1, x2, y2};
  if (!clip_to_picture(r)) return;
  SDL_Surface* bank = screen.screenbank[screen.write_bank];
  SDL_Rect area = {static_cast<Sint16>(r.left * screen.x_scale),
                   static_cast<Sint16>(r.top * screen.y_scale),
                   static_cast<Uint16>((r.right - r.left + 1) * screen.x_scale),
                   static_cast<Uint16>((r.bottom - r.top + 1) * screen.y_scale)};
  if (screen.pixel_scaled) {
    scale_into(bank, r);
  } else {
    copy_area(screen.modescreen, bank, area);
  }
  if (!window_follows()) return;
  bool teletext_gaps = vdu.screenmode == 3 || vdu.screenmode == 6;
  if (teletext_gaps) remove_cursor();
  SDL_Rect cursor;
  bool cursor_hit = screen.cursorstate == cursorstate::SHOWN &&
                    cursor_window_rect(cursor) && overlaps(cursor, area);
  copy_area(bank, screen.window, area);
  if (teletext_gaps) paint_row_gaps(area);
  SDL_UpdateRect(screen.window, area.x, area.y, area.w, area.h);
  if (cursor_hit) redraw_cursor_pixels();
}

void refresh_picture() {
  refresh_rect(0, 0, screen.mode_xres - 1, screen.mode_yres - 1);
}

void refresh_pixel(int32 index) {
  if (index < 0 || screen.mode_xres <= 0) return;
  int32 x = index % screen.mode_xres, y = index / screen.mode_xres;
  refresh_rect(x, y, x, y);
}

void flip_window() {
  if (screen.window != nullptr && screen.refresh_mode == refresh::ON)
    SDL_Flip(screen.window);
}

void show_display_bank() {
  if (screen.window == nullptr) return;
  SDL_BlitSurface(screen.screenbank[screen.display_bank], nullptr, screen.window, nullptr);
  if (screen.cursorstate == cursorstate::SHOWN) redraw_cursor_pixels();
  SDL_Flip(screen.window);
}

void set_refresh_mode(int32 mode) {
  if (mode >= refresh::OFF && mode <= refresh::ONERROR) screen.refresh_mode = mode;
  if ((mode & 1) == 0) return;
  if (vdu.screenmode == 7)
    mode7_renderscreen();
  else
    show_display_bank();
}

int32 get_refresh_mode() { return screen.refresh_mode; }
