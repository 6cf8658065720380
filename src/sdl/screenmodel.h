// The picture that tarvik-sdl's window shows: the SDL surfaces, the size
// and scale of the mode in force, the screen banks, the refresh policy and
// the text cursor's drawing state, in one record, with the pixel access
// that every drawing module shares.
//
// Every surface but the window has one fixed pixel layout: 32 bits, the
// colour as 0xRRGGBB in the low 24 bits and, in modes of up to 256
// colours, the pixel's logical colour in the top byte.  Pixel (x, y) of
// the picture (y = 0 at the top) lies in `modescreen` at row y, column x;
// only its top-left mode_xres by mode_yres area is the picture.
#ifndef TARVIK_SDL_SCREENMODEL_H
#define TARVIK_SDL_SCREENMODEL_H

#include <SDL.h>

#include "core/basicdefs.h"

constexpr int32 BANKCOUNT = 4;

// Refresh policies: what drawing does to the window.
namespace refresh {
constexpr int32 OFF = 0, ON = 1, ONERROR = 2;
}

// The text cursor's drawing state (`cursorstate`).
namespace cursorstate {
constexpr int32 DISABLED = 1,  // VDU 23,1,0: never drawn
    HIDDEN = 2,                // enabled, not drawn at the moment
    SHOWN = 3;                 // drawn (inverted) in the window
}

struct screen_model {
  SDL_Surface* window;                 // the SDL video surface
  SDL_Surface* modescreen;             // the unscaled picture, window size
  SDL_Surface* screenbank[BANKCOUNT];  // the scaled pictures of the banks
  SDL_Surface* scratch;                // temporary copies, window size
  int32 mode_xres, mode_yres;          // picture size in pixels
  int32 mode_xunits, mode_yunits;      // graphics units across and up
  int32 x_scale, y_scale;              // window pixels per picture pixel
  bool pixel_scaled;                   // either scale is above 1
  int32 xunits_per_pixel;              // graphics units per pixel across
  int32 yunits_per_pixel;              // graphics units per pixel down
  int32 textwidth, textheight;         // text columns and rows
  int32 cell_width, cell_height;       // a character cell in pixels
  int32 mode7_cell_width;              // a teletext cell, across
  int32 mode7_cell_height;             // a teletext cell, down
  int32 window_width, window_height;   // the window in pixels
  int32 write_bank, display_bank;      // 0 to 3: drawn into, shown
  int32 refresh_mode;                  // refresh::OFF, ON or ONERROR
  uint32 cursor_xor_pixel;             // white in the window's format
  int32 cursorstate;                   // cursorstate::DISABLED, ...
  int32 cursmode;                      // 1 underline cursor, 0 block
};
extern screen_model screen;

// The start values of the record (no surfaces; the underline cursor).
void reset_screen_model();

// The colour 0xRRGGBB of the fixed pixel layout.
inline uint32 rgb_pixel(int32 red, int32 green, int32 blue) {
  return (static_cast<uint32>(red & 0xFF) << 16) |
         (static_cast<uint32>(green & 0xFF) << 8) |
         static_cast<uint32>(blue & 0xFF);
}

// A surface of the fixed layout; nullptr when SDL cannot make it.
SDL_Surface* make_surface(int32 width, int32 height);

// Row y of a surface as pixel words.
inline uint32* surface_row(SDL_Surface* surface, int32 y) {
  return reinterpret_cast<uint32*>(static_cast<byte*>(surface->pixels) +
                                   static_cast<int64>(y) * surface->pitch);
}

// Row y of the picture.
inline uint32* picture_row(int32 y) { return surface_row(screen.modescreen, y); }

inline bool in_picture(int64 x, int64 y) {
  return x >= 0 && y >= 0 && x < screen.mode_xres && y < screen.mode_yres;
}

// A rectangle of picture pixels, corners inclusive.
struct pixel_rect {
  int64 left, top, right, bottom;
};

// The part of `r` (corners in any order) that lies in the picture; false
// when none does.
bool clip_to_picture(pixel_rect& r);

// Fills a rectangle of the picture (clipped to it) with one pixel value.
void fill_picture(pixel_rect r, uint32 pixel);

// Fills a whole surface with one pixel value.
void fill_surface(SDL_Surface* surface, uint32 pixel);

// Division rounding down, so that positions just off the screen's left or
// top edge stay off it instead of landing on its first column or row.
inline int64 floor_div(int64 a, int64 b) {
  int64 q = a / b;
  return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// Graphics units to picture pixels.
inline int64 unit_to_px(int64 x) { return floor_div(x, screen.xunits_per_pixel); }
inline int64 unit_to_py(int64 y) {
  return floor_div(screen.mode_yunits - 1 - y, screen.yunits_per_pixel);
}

// A coordinate of the graphics state, which is a 32-bit register: sums
// wrap instead of overflowing.
inline int32 wrap32(int64 value) { return static_cast<int32>(value); }

#endif
