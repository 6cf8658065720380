// The start and stop of tarvik-text's VDU driver; the rest of it, in its
// first form, is the stream driver of streamscreen.cpp.
#include <unistd.h>

#include "host/screen.h"

// Without a terminal on standard output there is no banner.
bool init_screen() {
  if (!isatty(STDOUT_FILENO)) basicvars.optflags |= optflag::STDOUT_NOTTY;
  streamscreen_start();
  return true;
}

void end_screen() { screen_flush(); }
