// The start and stop of tarvik-sdl's VDU driver.  SDL is started without
// video, so the program runs with no display at all, and the VDU stream
// goes to standard output through the stream driver of
// src/host/streamscreen.cpp; graphics are refused (nographics_host.cpp).
// TODO: the window.
#include <SDL.h>

#include "host/screen.h"

bool init_screen() {
  streamscreen_start();
  return SDL_Init(0) == 0;
}

void end_screen() {
  screen_flush();
  SDL_Quit();
}
