// The part of the VDU drivers that every driver shares: the parameter
// counts of the control codes, the parameter collector with the *SPOOL
// copy, the string and formatted-print entries, the byte sequences that the
// text-showing drivers send for TAB, TINT and colours, and the writer of
// standard output.
#include "host/screen.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "core/errors.h"
#include "core/tarvik.h"

const int32 vdubytes[32] = {
    0, 1, 0, 0, 0, 0, 0, 0,  //  0 -  7
    0, 0, 0, 0, 0, 0, 0, 0,  //  8 - 15
    0, 1, 2, 5, 0, 0, 1, 9,  // 16 - 23
    8, 5, 0, 0, 4, 4, 0, 2,  // 24 - 31
};

namespace {

constexpr int PRINTFBUFSIZE = 65536;

// Standard output, which lasts for the process.  Once a write has failed
// nothing more is written, so that the shutdown's own messages cannot fail
// again.
struct output_state {
  bool output_lost = false;  // a write to standard output has failed
};
output_state output;

[[noreturn]] void lose_output() {
  output.output_lost = true;
  exit_interpreter(1);
}

}  // namespace

vdu_take vdu_accept(vdu_state& state, int32 charvalue, void (*flush)()) {
  byte b = static_cast<byte>(charvalue);
  if (velmorflags.dospool != nullptr) std::fputc(b, velmorflags.dospool);
  if (state.vduneeded != 0) {
    state.vduqueue[state.vdunext++] = b;
    if (state.vdunext < state.vduneeded) return vdu_take::waiting;
    state.vduneeded = 0;
    return vdu_take::command;
  }
  if (b >= ' ' && b != 127) return vdu_take::character;
  if (!(state.vduflags & VDU_FLAG_ECHO)) flush();
  state.vducmd = b;
  state.vduneeded = b == 127 ? 0 : vdubytes[b];
  state.vdunext = 0;
  return state.vduneeded == 0 ? vdu_take::command : vdu_take::waiting;
}

void vdu_reset(vdu_state& state) {
  state.vduneeded = 0;
  state.vdunext = 0;
}

void emulate_vdustr(const char* text, int32 length) {
  if (length == 0) length = static_cast<int32>(std::strlen(text));
  echo_off();
  for (int32 n = 0; n < length; n++) emulate_vdu(static_cast<byte>(text[n]));
  echo_on();
}

void emulate_printf(const char* format, ...) {
  char buffer[PRINTFBUFSIZE];
  va_list args;
  va_start(args, format);
  int length = std::vsnprintf(buffer, PRINTFBUFSIZE, format, args);
  va_end(args);
  if (length < 0) length = 0;
  if (length > PRINTFBUFSIZE - 1) length = PRINTFBUFSIZE - 1;
  echo_off();
  for (int n = 0; n < length; n++) emulate_vdu(static_cast<byte>(buffer[n]));
  echo_on();
}

void emulate_newline() {
  emulate_vdu('\r');
  emulate_vdu('\n');
}

// VDU sequences.
void send_tab(int32 x, int32 y) {
  emulate_vdu(31);
  emulate_vdu(x);
  emulate_vdu(y);
}

static void send_zeros(int count) {
  for (int n = 0; n < count; n++) emulate_vdu(0);
}

void send_cursor(bool on) {
  emulate_vdu(23);
  emulate_vdu(1);
  emulate_vdu(on ? 1 : 0);
  send_zeros(7);
}

void send_tint(int32 which, int32 tint) {
  emulate_vdu(23);
  emulate_vdu(17);
  emulate_vdu(which);
  emulate_vdu(tint >= 0 && tint <= 3 ? tint * 64 : tint);
  send_zeros(6);
}

void send_colourtint(int32 colour, int32 tint) {
  emulate_vdu(17);
  emulate_vdu(colour);
  emulate_tint(colour > 127 ? 1 : 0, tint);
}

void send_mapcolour(int32 colour, int32 physcolour) {
  emulate_vdu(19);
  emulate_vdu(colour);
  emulate_vdu(physcolour);
  send_zeros(3);
}

void send_defcolour(int32 colour, int32 red, int32 green, int32 blue) {
  emulate_vdu(19);
  emulate_vdu(colour);
  emulate_vdu(16);
  emulate_vdu(red);
  emulate_vdu(green);
  emulate_vdu(blue);
}

void send_setcolnum(int32 background, int32 colnum) {
  emulate_vdu(17);
  emulate_vdu(background ? colnum + 128 : colnum);
}

void stream_vdu(vdu_state& state, int32 charvalue, void (*act)(int32 code)) {
  switch (vdu_accept(state, charvalue, screen_flush)) {
    case vdu_take::character:
      screen_putbyte(charvalue);
      if (state.vduflags & VDU_FLAG_ECHO) screen_flush();
      break;
    case vdu_take::command: act(state.vducmd); break;
    case vdu_take::waiting: break;
  }
}

void stream_echo(vdu_state& state, bool on) {
  if (!on) {
    state.vduflags &= ~VDU_FLAG_ECHO;
    return;
  }
  state.vduflags |= VDU_FLAG_ECHO;
  screen_flush();
}

void screen_putbyte(int32 charvalue) {
  if (output.output_lost) return;
  if (std::putchar(static_cast<byte>(charvalue)) == EOF) lose_output();
}

void screen_flush() {
  if (output.output_lost) return;
  if (std::fflush(stdout) == EOF) lose_output();
}

void no_graphics() { error(err::NOGRAPHICS); }
