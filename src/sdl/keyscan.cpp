// Key scans: negative INKEY numbers read SDL's key-state array and mouse
// buttons.  BBC internal key numbers go through `inkeylookup`; the numbers
// that name Windows virtual keys (INKEY -257 to -512 and the keys SDL does
// not report) are answered from SDL's state too, through `vkey_rows`, since
// this host has no system-wide key state of its own.
#include "sdl/keyscan.h"

#include <SDL.h>

#include <algorithm>

#include "core/tarvik.h"

namespace {

// SDL 1.2's event queue holds 127 events and drops new ones when full, a
// close of the window included.  A program that scans keys and never reads
// them must not fill it: key presses beyond this many are dropped.
constexpr int KEYQUEUE_LIMIT = 100;
constexpr int SDL_QUEUESIZE = 128;

// The SDL key symbol of each BBC internal key number k (INKEY(-k-1));
// -1 is no key.
constexpr int16_t inkeylookup[128] = {
    304,  306,  308,  304,  306,  308,  303,  305,  307,   -1,   -1,   -1,   -1,   -1,   -1,   -1,  //   0- 15
    113,   51,   52,   53,  285,   56,  288,   45,   61,  276,  262,  263,  292,  293,  291,  302,  //  16- 31
    316,  119,  101,  116,   55,  105,   57,   48,   45,  274,  264,  265,  318,   96,   92,    8,  //  32- 47
     49,   50,  100,  114,   54,  117,  111,  112,   91,  273,  270,  269,  271,  277,  278,  280,  //  48- 63
    301,   97,  120,  102,  121,  106,  107,   91,   39,   13,  267,  266,  266,  300,  281,   39,  //  64- 79
     -1,  115,   99,  103,  104,  110,  108,   59,   93,  127,   92,  268,   -1,   61,   60,   -1,  //  80- 95
      9,  122,   32,  118,   98,  109,   44,   46,   47,  279,  256,  257,  259,   -1,   -1,   -1,  //  96-111
     27,  282,  283,  284,  286,  287,  289,  290,   60,  275,  260,  261,  258,  311,  312,  319,  // 112-127
};

// Windows virtual keys as SDL key symbols: keys `first` to `last` are the
// symbols from `symbol` on; the generic Shift, Ctrl and Alt keys are either
// of a pair (`other`).  Virtual keys not listed here are never down.
struct vkey_row {
  byte first, last;
  int16_t symbol, other;
};
constexpr vkey_row vkey_rows[] = {
    {0x08, 0x09, SDLK_BACKSPACE, -1},   {0x0C, 0x0D, SDLK_CLEAR, -1},
    {0x10, 0x10, SDLK_LSHIFT, SDLK_RSHIFT}, {0x11, 0x11, SDLK_LCTRL, SDLK_RCTRL},
    {0x12, 0x12, SDLK_LALT, SDLK_RALT}, {0x13, 0x13, SDLK_PAUSE, -1},
    {0x14, 0x14, SDLK_CAPSLOCK, -1},    {0x1B, 0x1B, SDLK_ESCAPE, -1},
    {0x20, 0x20, SDLK_SPACE, -1},       {0x21, 0x21, SDLK_PAGEUP, -1},
    {0x22, 0x22, SDLK_PAGEDOWN, -1},    {0x23, 0x23, SDLK_END, -1},
    {0x24, 0x24, SDLK_HOME, -1},        {0x25, 0x25, SDLK_LEFT, -1},
    {0x26, 0x26, SDLK_UP, -1},          {0x27, 0x27, SDLK_RIGHT, -1},
    {0x28, 0x28, SDLK_DOWN, -1},        {0x2C, 0x2C, SDLK_PRINT, -1},
    {0x2D, 0x2D, SDLK_INSERT, -1},      {0x2E, 0x2E, SDLK_DELETE, -1},
    {0x2F, 0x2F, SDLK_HELP, -1},        {0x30, 0x39, SDLK_0, -1},
    {0x41, 0x5A, SDLK_a, -1},           {0x5B, 0x5B, SDLK_LSUPER, -1},
    {0x5C, 0x5C, SDLK_RSUPER, -1},      {0x5D, 0x5D, SDLK_MENU, -1},
    {0x60, 0x69, SDLK_KP0, -1},         {0x6A, 0x6A, SDLK_KP_MULTIPLY, -1},
    {0x6B, 0x6B, SDLK_KP_PLUS, -1},     {0x6D, 0x6D, SDLK_KP_MINUS, -1},
    {0x6E, 0x6E, SDLK_KP_PERIOD, -1},   {0x6F, 0x6F, SDLK_KP_DIVIDE, -1},
    {0x70, 0x7E, SDLK_F1, -1},          {0x90, 0x90, SDLK_NUMLOCK, -1},
    {0x91, 0x91, SDLK_SCROLLOCK, -1},   {0xA0, 0xA0, SDLK_LSHIFT, -1},
    {0xA1, 0xA1, SDLK_RSHIFT, -1},      {0xA2, 0xA2, SDLK_LCTRL, -1},
    {0xA3, 0xA3, SDLK_RCTRL, -1},       {0xA4, 0xA4, SDLK_LALT, -1},
    {0xA5, 0xA5, SDLK_RALT, -1},        {0xBA, 0xBA, SDLK_SEMICOLON, -1},
    {0xBB, 0xBB, SDLK_EQUALS, -1},      {0xBC, 0xBC, SDLK_COMMA, -1},
    {0xBD, 0xBD, SDLK_MINUS, -1},       {0xBE, 0xBE, SDLK_PERIOD, -1},
    {0xBF, 0xBF, SDLK_SLASH, -1},       {0xC0, 0xC0, SDLK_BACKQUOTE, -1},
    {0xDB, 0xDB, SDLK_LEFTBRACKET, -1}, {0xDC, 0xDC, SDLK_BACKSLASH, -1},
    {0xDD, 0xDD, SDLK_RIGHTBRACKET, -1}, {0xDE, 0xDE, SDLK_QUOTE, -1},
};

// The mouse buttons among the virtual keys, as bits of SDL's button state.
constexpr struct {
  int32 vkey;
  byte button;
} vkey_buttons[] = {{0x01, 1}, {0x02, 4}, {0x04, 2}};

// What the latest scan saw.
struct keyscan_state {
  const Uint8* keys;  // SDL's key-state array; empty before the first scan
  int keycount;       // its length
  byte buttons;       // mouse buttons: bit 0 left, 1 middle, 2 right
};
keyscan_state scan{nullptr, 0, 0};

bool symbol_down(int32 symbol) {
  return symbol >= 0 && symbol < scan.keycount && scan.keys[symbol] != 0;
}

bool vkey_down(int32 vkey) {
  for (const auto& b : vkey_buttons)
    if (b.vkey == vkey) return (scan.buttons & b.button) != 0;
  for (const vkey_row& row : vkey_rows) {
    if (vkey < row.first || vkey > row.last) continue;
    return symbol_down(row.symbol + (vkey - row.first)) || symbol_down(row.other);
  }
  return false;
}

// Every event but key presses; a close of the window ends the program.
void drop_other_events() {
  SDL_Event events[16];
  int n;
  while ((n = SDL_PeepEvents(events, 16, SDL_GETEVENT,
                             SDL_ALLEVENTS & ~SDL_KEYDOWNMASK)) > 0)
    for (int i = 0; i < n; i++)
      if (events[i].type == SDL_QUIT) exit_interpreter(0);
}

// Keeps the first KEYQUEUE_LIMIT key presses waiting, in their order.
void bound_key_queue() {
  SDL_Event keys[SDL_QUEUESIZE];
  if (SDL_PeepEvents(keys, SDL_QUEUESIZE, SDL_PEEKEVENT, SDL_KEYDOWNMASK) <= KEYQUEUE_LIMIT)
    return;
  int n = SDL_PeepEvents(keys, SDL_QUEUESIZE, SDL_GETEVENT, SDL_KEYDOWNMASK);
  SDL_PeepEvents(keys, std::min(n, KEYQUEUE_LIMIT), SDL_ADDEVENT, 0);
}

// The answer for BBC internal key number k (0 to 32767) of INKEY(number).
bool key_down(int32 k, int32 number) {
  switch (k) {
    case 0: case 1: case 2:  // either Shift, Ctrl or Alt key
      return symbol_down(inkeylookup[k + 3]) || symbol_down(inkeylookup[k + 6]);
    case 9: case 10: case 11: return (scan.buttons >> (k - 9) & 1) != 0;
    case 32: return vkey_down(0x2C);
    case 46: return symbol_down(SDLK_BACKSLASH) && vkey_down(0xDC);
    case 90: return symbol_down(SDLK_BACKSLASH) && !vkey_down(0xDC);
    case 95: return vkey_down(0xE2) || vkey_down(0xC1);
    case 109: return vkey_down(0x1D) || vkey_down(0xEB);
    case 110: return vkey_down(0x1C);
    case 111: return vkey_down(0x15);
  }
  if (k < 128) return symbol_down(inkeylookup[k]);
  if (k < 255) return true;
  if (k >= 256 && k < 512) return vkey_down(number + 512);
  if (k >= 512 && k < 1024) return symbol_down(number + 1024);
  return false;
}

}  // namespace

void pump_keystate() {
  SDL_PumpEvents();
  drop_other_events();
  bound_key_queue();
  scan.keys = SDL_GetKeyState(&scan.keycount);
  scan.buttons = static_cast<byte>(SDL_GetMouseState(nullptr, nullptr));
}

int32 inkey_scan(int32 number) {
  if (number == -256) return 252;
  pump_keystate();
  return key_down(-number - 1, number) ? BASTRUE : BASFALSE;
}

int32 kbd_shiftdown() {
  pump_keystate();
  return symbol_down(SDLK_LSHIFT) || symbol_down(SDLK_RSHIFT) ? 1 : 0;
}
