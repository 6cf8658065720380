// The timer thread of tarvik-sdl and its start (the variant point
// start_timer_thread, called before the command line is read).
#include "sdl/timer.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>

#include "core/variant.h"
#include "host/mos.h"

// The time of day in centiseconds, zero-extended: the clock's high word
// is always 0.
static int64 time_of_day() {
  return static_cast<uint32>(mos_centiseconds());
}

// Never returns: the thread ends with the process.
static int timer_thread(void*) {
  for (;;) {
    basicvars.centiseconds.store(time_of_day(), std::memory_order_relaxed);
    SDL_Delay(5);
  }
}

void start_timer_thread() {
  basicvars.clocktime = time_of_day();
  basicvars.centiseconds = basicvars.clocktime;
  if (SDL_CreateThread(timer_thread, nullptr) == nullptr) {
    std::fputs("Timer thread failed to start\n", stderr);
    std::exit(1);
  }
}
