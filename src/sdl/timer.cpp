// The timer thread of tarvik-sdl and its start (the variant point
// start_timer_thread, called before the command line is read).  The thread
// also turns the terminate and interrupt signals into the window's close
// event: SDL's own handlers post that event from inside the signal handler,
// which deadlocks when the signal lands while the interpreter thread holds
// SDL's event-queue lock, as it often does while it scans keys.
#include "sdl/timer.h"

#include <SDL.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>

#include "core/variant.h"
#include "host/mos.h"
#include "sdl/escpoll.h"

namespace {

// The signal waiting to become a close event, or 0.
std::atomic<int> close_signal{0};

void request_close(int signo) { close_signal.store(signo); }

// Posts the close event of a signal that has arrived.  Before the window
// exists (or after it has gone) there is no queue to post to, and the
// signal does what it would have done without us: it is sent again to the
// process, since SDL's threads (this one too) block it.
void deliver_close() {
  int signo = close_signal.exchange(0);
  if (signo == 0) return;
  SDL_Event event{};
  event.type = SDL_QUIT;
  if (SDL_PushEvent(&event) == 0) return;
  std::signal(signo, SIG_DFL);
  kill(getpid(), signo);
}

// The time of day in centiseconds, zero-extended: the clock's high word
// is always 0.
int64 time_of_day() { return static_cast<uint32>(mos_centiseconds()); }

// Never returns: the thread ends with the process.
int timer_thread(void*) {
  for (;;) {
    basicvars.centiseconds.store(time_of_day(), std::memory_order_relaxed);
    raise_statement_poll();
    deliver_close();
    SDL_Delay(5);
  }
}

}  // namespace

void start_timer_thread() {
  basicvars.clocktime = time_of_day();
  basicvars.centiseconds = basicvars.clocktime;
  if (SDL_CreateThread(timer_thread, nullptr) == nullptr) {
    std::fputs("Timer thread failed to start\n", stderr);
    std::exit(1);
  }
  // SDL keeps a handler that it finds in place.
  std::signal(SIGTERM, request_close);
  std::signal(SIGINT, request_close);
}
