// The mouse of the window.
#include "sdl/mouse_sdl.h"

#include <SDL.h>

#include <algorithm>

#include "sdl/keyscan.h"
#include "sdl/screenmodel.h"
#include "sdl/timer.h"

namespace {

// Graphics units from window pixels and back, across (x) and up (y).
int64 units_from(int64 pixels, int32 units, int32 window) { return floor_div(pixels * units, window); }
int64 pixels_from(int64 units, int32 units_across, int32 window) {
  return floor_div(units * window, units_across);
}

int32 clamp_units(int64 value, int32 units) {
  return static_cast<int32>(std::clamp<int64>(value, 0, std::max(units - 1, 0)));
}

}  // namespace

void sdl_mouse_read(int32 values[MOUSEVALUES]) {
  pump_keystate();
  int wx = 0, wy = 0;
  Uint8 held = SDL_GetMouseState(&wx, &wy);
  if (screen.window_width > 0 && screen.window_height > 0) {
    values[0] = clamp_units(units_from(std::max(wx, 0), screen.mode_xunits, screen.window_width),
                            screen.mode_xunits);
    values[1] = clamp_units(units_from(int64{screen.window_height} - wy, screen.mode_yunits,
                                       screen.window_height),
                            screen.mode_yunits);
  } else {
    values[0] = values[1] = 0;
  }
  values[2] = (held & SDL_BUTTON(SDL_BUTTON_LEFT) ? 4 : 0) +
              (held & SDL_BUTTON(SDL_BUTTON_MIDDLE) ? 2 : 0) +
              (held & SDL_BUTTON(SDL_BUTTON_RIGHT) ? 1 : 0);
  values[3] = static_cast<int32>(timer_now() - static_cast<uint32>(basicvars.clocktime));
}

// SDL takes the place as two 16-bit values.
void sdl_mouse_to(int32 x, int32 y) {
  if (screen.window == nullptr || screen.mode_xunits <= 0 || screen.mode_yunits <= 0) return;
  int64 wx = pixels_from(x, screen.mode_xunits, screen.window_width);
  int64 wy = screen.window_height - pixels_from(y, screen.mode_yunits, screen.window_height);
  SDL_WarpMouse(static_cast<Uint16>(wx), static_cast<Uint16>(wy));
}

void sdl_mouse_pointer(bool on) { SDL_ShowCursor(on ? SDL_ENABLE : SDL_DISABLE); }

// The entry points of the MOUSE statement and OS_Mouse.  The pointer's
// shape, its rectangle and its step are not the window's to change.
void mos_mouse(int32 values[MOUSEVALUES]) { sdl_mouse_read(values); }
void mos_mouse_on(int32) { sdl_mouse_pointer(true); }
void mos_mouse_off() { sdl_mouse_pointer(false); }
void mos_mouse_to(int32 x, int32 y) { sdl_mouse_to(x, y); }
void mos_mouse_step(int32, int32) {}
void mos_mouse_colour(int32, int32, int32, int32) {}
void mos_mouse_rectangle(int32, int32, int32, int32) {}
