// The screen banks as programs choose them.
#include "sdl/banks.h"

#include "host/mos.h"
#include "sdl/refresh.h"
#include "sdl/screenmodel.h"
#include "sdl/textcursor.h"
#include "sdl/vdustream.h"

namespace {

constexpr int32 WRITEBANK_VARIABLE = 250, DISPLAYBANK_VARIABLE = 251;

// The 0-based bank that number `n` chooses; -1 for none.
int32 bank_index(int32 n) {
  if (n == 0) return 0;
  return n >= 1 && n <= BANKCOUNT ? n - 1 : -1;
}

bool teletext() { return vdu.screenmode == 7; }

}  // namespace

// The cursor is drawn only while the bank drawn into is shown, so it comes
// off before either bank changes and goes back on when they are the same.
void set_writebank(int32 n) {
  sysvar[WRITEBANK_VARIABLE] = static_cast<byte>(n);
  int32 bank = bank_index(n);
  if (teletext() || bank < 0) return;
  remove_cursor();
  screen.write_bank = bank;
  restore_cursor();
}

void set_displaybank(int32 n) {
  sysvar[DISPLAYBANK_VARIABLE] = static_cast<byte>(n);
  if (teletext()) return;
  remove_cursor();
  int32 bank = bank_index(n);
  if (bank >= 0) screen.display_bank = bank;
  show_display_bank();
  restore_cursor();
}

void copy_screenbank(int32 from, int32 to) {
  if (from < 1 || from > BANKCOUNT || to < 1 || to > BANKCOUNT || screen.window == nullptr) return;
  SDL_BlitSurface(screen.screenbank[from - 1], nullptr, screen.screenbank[to - 1], nullptr);
  if (to - 1 == screen.display_bank) show_display_bank();
}

int32 screenbank_count() { return BANKCOUNT; }
