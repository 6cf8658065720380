// Screen files.
#include "sdl/screenfile.h"

#include <SDL.h>

#include <memory>
#include <string>

#include "core/errors.h"
#include "host/cmdparse.h"
#include "sdl/screenmodel.h"
#include "sdl/teletext.h"
#include "sdl/textcursor.h"

namespace {

struct surface_free {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using owned_surface = std::unique_ptr<SDL_Surface, surface_free>;

}  // namespace

void screen_save(const char* name) {
  std::string file = unquoted(name);
  // Null here means there is no teletext picture to save, so the bank being shown is taken
  // instead.
  SDL_Surface* picture = mode7_shown_picture();
  if (picture == nullptr) picture = screen.screenbank[screen.display_bank];
  if (picture == nullptr || SDL_SaveBMP(picture, file.c_str()) != 0) error(err::WRITEFAIL);
}

void screen_load(const char* name) {
  std::string file = unquoted(name);
  // Owned, so the early return for a hidden bank frees the bitmap too.
  owned_surface image(SDL_LoadBMP(file.c_str()));
  if (image == nullptr || screen.window == nullptr) error(err::READFAIL);
  SDL_BlitSurface(image.get(), nullptr, screen.screenbank[screen.write_bank], nullptr);
  if (screen.write_bank != screen.display_bank) return;
  // The cursor is drawn inverted in the window itself, so it comes off before the copy and goes
  // back after; otherwise a later removal would invert pixels of the new image.
  remove_cursor();
  SDL_BlitSurface(image.get(), nullptr, screen.window, nullptr);
  SDL_Flip(screen.window);
  restore_cursor();
}
