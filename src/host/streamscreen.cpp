// The VDU driver of tarvik-sdl (TODO: its window driver): a stream on
// standard output that shows characters and the carriage-control codes and
// drops the other codes, so that the interpreter works at its prompt.  The
// text, colour and mode functions send their VDU sequences; graphics are
// refused by nographics_host.cpp.  The program keeps only its own
// init_screen and end_screen.
#include "core/errors.h"
#include "host/screen.h"

namespace {
vdu_state vdu;
}  // namespace

void streamscreen_start() {
  vdu.screenmode = 0;
  vdu_reset(vdu);
}

void find_cursor() {}
void set_cursor(int32) {}
void set_wintitle(const char*) {}

void echo_on() { stream_echo(vdu, true); }
void echo_off() { stream_echo(vdu, false); }

void emulate_vdu(int32 charvalue) { stream_vdu(vdu, charvalue, stream_control); }

void emulate_tab(int32 x, int32 y) { send_tab(x, y); }
void emulate_off() { send_cursor(false); }
void emulate_on() { send_cursor(true); }
void emulate_tint(int32 which, int32 tint) { send_tint(which, tint); }
void emulate_colourtint(int32 colour, int32 tint) { send_colourtint(colour, tint); }
void emulate_mapcolour(int32 colour, int32 physcolour) { send_mapcolour(colour, physcolour); }
void emulate_defcolour(int32 colour, int32 red, int32 green, int32 blue) {
  send_defcolour(colour, red, green, blue);
}
void emulate_setcolnum(int32 background, int32 colnum) { send_setcolnum(background, colnum); }
void emulate_setcolour(int32, int32, int32, int32) {}
void emulate_mode(int32 mode) { vdu.screenmode = mode; }
void emulate_newmode(int32, int32, int32, int32) {}
void emulate_modestr(int32, int32, int32, int32, int32, int32, int32) {}
int32 emulate_vdufn(int32) { return 0; }
int32 emulate_colourfn(int32, int32, int32) { return 0; }
int32 emulate_pos() { return 0; }
int32 emulate_vpos() { return 0; }
int32 emulate_modefn() { return vdu.screenmode; }
void emulate_wait() {}
