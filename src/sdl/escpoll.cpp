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

// The scan, once the clock has moved since the last one.
void scan_when_moved() {
  if (timer_now() != escscan.time) escape_tick();
}

}  // namespace

void reset_escape_scan() { escscan = escape_scan_state{0}; }

void raise_statement_poll() {
  basicvars.statement_poll.store(1, std::memory_order_release);
}

// Before a statement, after the timer thread raised the flag.
void poll_escape_per_statement() {
  basicvars.statement_poll.store(0, std::memory_order_relaxed);
  scan_when_moved();
}

int32 kbd_escpoll() {
  scan_when_moved();
  return basicvars.escape;
}
