// The centisecond clock of tarvik-sdl.  A thread of its own stores the time
// of day in centiseconds into the interpreter state every 5 ms, so that
// the keyboard reader, the screen driver and the sound system read the
// time with a memory load instead of a system call.  The value is 32 bits
// wide and wraps about every 497 days: readers compare and subtract it in
// 32-bit arithmetic, never with a 64-bit "greater than".
#ifndef TARVIK_SDL_TIMER_H
#define TARVIK_SDL_TIMER_H

#include "core/basicdefs.h"

// The clock now.  The timer thread is its only writer; every other thread
// reads it whole, without a lock.
inline uint32 timer_now() {
  return static_cast<uint32>(basicvars.centiseconds.load(std::memory_order_relaxed));
}

// Centiseconds from `since` to now, across the clock's wrap.
inline uint32 timer_since(uint32 since) { return timer_now() - since; }

#endif
