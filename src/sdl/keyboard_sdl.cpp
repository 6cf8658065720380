// The keyboard reader of tarvik-sdl: keys come from the window's events,
// not from a terminal.  Raw keys with the codes of special keys, INKEY
// with its time limit, and the acknowledgement of Escape (the Escape key's
// scan is in escpoll.cpp).  The rest of the keyboard layer (function
// keys, the fetch order, the line editor) is shared with the text programs.
#include <SDL.h>

#include <chrono>

#include "core/tarvik.h"
#include "host/keyinternal.h"
#include "host/mos.h"
#include "sdl/escpoll.h"
#include "sdl/keyscan.h"
#include "sdl/refresh.h"
#include "sdl/teletext.h"

// After the interpreter's headers: the terminal headers' macros (XCASE and
// the rest) would otherwise clash with token names.
#include <termios.h>
#include <unistd.h>

namespace {

// A key press that gives no key: Shift, Ctrl or Alt alone.
constexpr int32 NO_KEY = -1;
// Milliseconds to sleep while no event waits: GET, INKEY with a limit.
constexpr Uint32 GET_IDLE = 10, INKEY_IDLE = 1;

// The code of each special key, by SDL key symbol, before modifiers.
constexpr struct {
  int16_t symbol;
  byte code;
} special_keys[] = {
    {SDLK_PRINT, 0x80},  {SDLK_F1, 0x81},     {SDLK_F2, 0x82},       {SDLK_F3, 0x83},
    {SDLK_F4, 0x84},     {SDLK_F5, 0x85},     {SDLK_F6, 0x86},       {SDLK_F7, 0x87},
    {SDLK_F8, 0x88},     {SDLK_F9, 0x89},     {SDLK_F10, 0x8A},      {SDLK_F11, 0x8B},
    {SDLK_F12, 0x8C},    {SDLK_PAUSE, 0xC4},  {SDLK_INSERT, 0xC6},   {SDLK_DELETE, 0xC7},
    {SDLK_HOME, 0xC8},   {SDLK_END, 0xC9},    {SDLK_PAGEDOWN, 0xCA}, {SDLK_PAGEUP, 0xCB},
    {SDLK_LEFT, 0xCC},   {SDLK_RIGHT, 0xCD},  {SDLK_DOWN, 0xCE},     {SDLK_UP, 0xCF},
};

// What a key press gives: KEY_SPECIAL plus the code of a special key (Alt
// changes it by 0x30, else Ctrl by 0x20, then Shift by 0x10), NO_KEY for a
// modifier key alone, else the low byte of its character (0 for keys that
// have none, such as Caps Lock).
int32 decode_press(const SDL_keysym& key) {
  if (key.sym >= SDLK_RSHIFT && key.sym <= SDLK_LALT) return NO_KEY;
  for (const auto& special : special_keys) {
    if (special.symbol != key.sym) continue;
    int32 code = special.code;
    if (key.mod & KMOD_ALT)
      code ^= 0x30;
    else if (key.mod & KMOD_CTRL)
      code ^= 0x20;
    if (key.mod & KMOD_SHIFT) code ^= 0x10;
    return KEY_SPECIAL + code;
  }
  return key.unicode & 0xFF;
}

// Puts a key where kbd_get0 reads first: a special key as 0 on top of its
// code.  The hold stack is empty whenever an event is read, so both fit.
void hold_press(int32 key) {
  if (key & KEY_SPECIAL) {
    push_key(key & 0xFF);
    push_key(0);
  } else {
    push_key(key);
  }
}

// The next event, or false when none waits; a close ends the program.
bool next_event(SDL_Event& event) {
  if (!SDL_PollEvent(&event)) return false;
  if (event.type == SDL_QUIT) exit_interpreter(0);
  return true;
}

// What waits do while nothing arrives: the teletext screen flashes on.
void idle(Uint32 millis) {
  mode7_flashpoll();
  SDL_Delay(millis);
}

void drop_events() {
  SDL_Event event;
  while (next_event(event)) {
  }
}

// INKEY with a limit of `limit` centiseconds (0: only what already waits).
// The limit is kept on a monotonic clock, so nothing that arrives in the
// meantime (a key that gives no character, a stale event) stretches or
// cuts it; a key is read where it stands in the queue.
int32 timed_inkey(int32 limit) {
  using clock = std::chrono::steady_clock;
  clock::time_point end = clock::now() + std::chrono::milliseconds(limit * 10);
  for (;;) {
    SDL_Event event;
    if (!next_event(event)) {
      if (limit == 0 || clock::now() >= end) return -1;
      idle(INKEY_IDLE);
      continue;
    }
    if (event.type != SDL_KEYDOWN) continue;
    int32 key = decode_press(event.key.keysym);
    if (key == NO_KEY || key == 0) continue;
    hold_press(key);
    return kbd_get() & 0xFF;
  }
}

// Keys typed at the terminal that started the program are not ours to
// read; an acknowledgement drops them as it drops the window's.
void flush_console() {
  if (!stdin_piped()) tcflush(STDIN_FILENO, TCIFLUSH);
}

// What acknowledging Escape does besides clearing it, as OS_Byte 230
// selects (with 0, everything): bit 0 closes the key sources and discards
// keys, bit 1 switches the screen refresh back on.  Each bit of the
// variable's low four turns its effect off; while Escape is not pending,
// the bit four places higher turns it back on.
int32 escack_effects() {
  int32 v = sysvar[230] ^ 15;
  if (basicvars.escape == 0) v |= v >> 4;
  return v;
}

}  // namespace

bool kbd_init() {
  reset_keyboard();
  reset_escape_scan();
  if (!isatty(STDIN_FILENO)) basicvars.optflags |= optflag::STDIN_NOTTY;
  return true;
}

void kbd_quit() {}

int32 kbd_buffered() { return 0; }

key_code kbd_get0() {
  int32 held;
  if (hold_pop(held)) return held;
  for (;;) {
    SDL_Event event;
    if (!next_event(event)) {
      idle(GET_IDLE);
      continue;
    }
    if (event.type != SDL_KEYDOWN) continue;
    int32 key = decode_press(event.key.keysym);
    if (key == NO_KEY) continue;
    if ((key & KEY_SPECIAL) == 0) return key;
    push_key(key & 0xFF);
    return 0;
  }
}

key_code kbd_getcode() {
  key_code c = kbd_get0();
  if (c != 0) return c;
  c = kbd_get0();
  return (c & 0x80) != 0 ? KEY_SPECIAL + c : c;
}

int32 kbd_inkey(int32 number) {
  int32 n = static_cast<int16_t>(number & 0xFFFF);
  if (n < 0) return inkey_scan(n);
  int32 key;
  if (inkey_without_wait(key)) return key;
  mode7_flashpoll();
  return timed_inkey(n);
}

int32 kbd_escack() {
  bool pending = basicvars.escape != 0;
  int32 effects = escack_effects();
  bool discards = (effects & 1) != 0;
  if (discards) {
    end_key_sources();
    flush_console();
    if (!stdin_piped()) purge_keys();
  }
  // Piped input is discarded only once the error proves untrapped.
  kbd.pipe_discard_due = discards;
  if ((effects & 2) && get_refresh_mode() != 1) set_refresh_mode(1);
  kbd_escclr();
  return pending ? -1 : 0;
}

void purge_keys() {
  kbd.holdcount = 0;
  if (stdin_piped()) {
    stream_drop(kbd_input);
    return;
  }
  drop_events();
  while (kbd_inkey(0) >= 0) {
  }
}
