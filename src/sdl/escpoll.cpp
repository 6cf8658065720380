// The Escape key's scan: the per-statement poll of tarvik-sdl and the
// keyboard layer's kbd_escpoll.
#include "sdl/escpoll.h"

#include "core/variant.h"
#include "host/keyboard.h"
#include "sdl/keyscan.h"
#include "sdl/timer.h"

namespace {

// The BBC internal key number of Escape (INKEY -113).
constexpr int32 ESCAPE_SCAN = -113;

struct escape_scan_state {
  uint32 time;  // the clock at the latest scan (or look, while disabled)
};
escape_scan_state escscan{0};

// Once the clock has moved: the scan, while Escape is enabled.
void escape_tick() {
  escscan.time = timer_now();
  if (kbd_esctest() && inkey_scan(ESCAPE_SCAN) != 0) kbd_escset();
}

}  // namespace

void reset_escape_scan() { escscan = escape_scan_state{0}; }

// Before every statement: a load and a compare until the clock moves.
void poll_escape_per_statement() {
  if (timer_now() != escscan.time) escape_tick();
}

int32 kbd_escpoll() {
  poll_escape_per_statement();
  return basicvars.escape;
}
