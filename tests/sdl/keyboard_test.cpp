// The acknowledgement of Escape in tarvik-sdl: what OS_Byte 230 lets it do
// besides clearing the condition (close the key sources and discard keys,
// switch the screen refresh back on).
#include "window_fixture.h"

#include "host/keyboard.h"
#include "host/mos.h"
#include "sdl/refresh.h"

namespace {

// A key typed ahead: a key press waiting in SDL's queue.
void type_ahead(SDLKey symbol, Uint16 character) {
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.keysym.sym = symbol;
  event.key.keysym.unicode = character;
  SDL_PushEvent(&event);
}

struct escack_case {
  int fx230;       // OS_Byte 230
  bool pending;    // Escape pending when acknowledged
  bool discards;   // the key typed ahead has gone
  bool refreshes;  // refresh is on again
};

TEST_F(Window, AcknowledgingEscapeDoesWhatOsByte230Allows) {
  const escack_case cases[] = {
      {0, true, true, true},      {0, false, true, true},
      {1, true, false, true},     {2, true, true, false},
      {3, true, false, false},    {3, false, false, false},
      // bits 4 and 5 turn the effects back on while Escape is not pending
      {0x13, false, true, false}, {0x13, true, false, false},
      {0x23, false, false, true}, {0x23, true, false, false},
      {0x33, false, true, true},  {0x33, true, false, false},
  };
  for (const escack_case& c : cases) {
    sysvar[230] = static_cast<byte>(c.fx230);
    set_refresh_mode(refresh::OFF);
    type_ahead(SDLK_q, 'q');
    basicvars.escape = c.pending ? 1 : 0;
    EXPECT_EQ(kbd_escack(), c.pending ? -1 : 0) << c.fx230;
    EXPECT_EQ(basicvars.escape, 0) << c.fx230;
    EXPECT_EQ(kbd_inkey(0) == -1, c.discards) << c.fx230 << " " << c.pending;
    EXPECT_EQ(get_refresh_mode() == refresh::ON, c.refreshes) << c.fx230 << " " << c.pending;
    while (kbd_inkey(0) >= 0) {
    }
  }
  sysvar[230] = 0;
}

}  // namespace
