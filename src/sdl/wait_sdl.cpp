// WAIT in tarvik-sdl: a millisecond at a time, with the Escape key's scan
// (which also takes the window's events, a close among them) and the
// teletext screen's flash between them.
#include <SDL.h>

#include <chrono>

#include "core/errors.h"
#include "host/keyboard.h"
#include "host/mos.h"
#include "sdl/teletext.h"

void mos_waitdelay(int32 centiseconds) {
  if (centiseconds <= 0) return;
  auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(int64{centiseconds} * 10);
  while (std::chrono::steady_clock::now() < end) {
    mode7_flashpoll();
    if (kbd_escpoll()) error(err::ESCAPE);
    SDL_Delay(1);
  }
}
