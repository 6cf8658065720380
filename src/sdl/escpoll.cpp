// The Escape key's scan: the per-statement poll of tarvik-sdl and the
// keyboard layer's kbd_escpoll and checkforescape.
#include "sdl/escpoll.h"

#include "core/variant.h"
#include "host/keyboard.h"
#include "sdl/keyscan.h"
#include "sdl/timer.h"

namespace {

// The BBC internal key number of Escape (INKEY -113).
constexpr int32 ESCAPE_SCAN = -113;

// The clock's value at the latest scan (or at the latest look, while
// Escape is disabled).
uint32 escscan_time = 0;

// Once the clock has moved: the scan, while Escape is enabled (or
// `always`).
void escape_tick(bool always) {
  escscan_time = timer_now();
  if ((always || kbd_esctest()) && inkey_scan(ESCAPE_SCAN) != 0) kbd_escset();
}

}  // namespace

void reset_escape_scan() { escscan_time = 0; }

// Before every statement: a load and a compare until the clock moves.
void poll_escape_per_statement() {
  if (timer_now() != escscan_time) escape_tick(false);
}

int32 kbd_escpoll() {
  poll_escape_per_statement();
  return basicvars.escape;
}

void checkforescape() {
  if (timer_now() != escscan_time) escape_tick(true);
}
