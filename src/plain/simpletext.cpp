// The plain-stream VDU driver of tarvik-plain: characters go to standard
// output as a plain byte stream for pipes, files and simple consoles.  The
// bell, backspace, line feed, carriage return and escape codes are passed
// on; every other control code is dropped (error 1 under -strict), and
// graphics are refused with error 3.  It keeps no cursor, window or colour
// state, and never marks standard output as not a terminal.
#include <cstdio>

#include "core/errors.h"
#include "host/screen.h"

namespace {

constexpr int32 PLAINMODE = 127;

vdu_state vdu;

// What a complete control code does here.
enum class plain_action : byte { nothing, write, screen, graphics };

constexpr plain_action plain_actions[32] = {
    plain_action::nothing,  plain_action::nothing,  plain_action::nothing,
    plain_action::nothing,  plain_action::nothing,  plain_action::graphics,
    plain_action::nothing,  plain_action::write,    plain_action::write,
    plain_action::screen,   plain_action::write,    plain_action::screen,
    plain_action::screen,   plain_action::write,    plain_action::nothing,
    plain_action::nothing,  plain_action::graphics, plain_action::screen,
    plain_action::graphics, plain_action::screen,   plain_action::screen,
    plain_action::nothing,  plain_action::screen,   plain_action::screen,
    plain_action::graphics, plain_action::graphics, plain_action::screen,
    plain_action::write,    plain_action::screen,   plain_action::graphics,
    plain_action::screen,   plain_action::screen,
};

bool strict() { return basicvars.optflags & optflag::STRICT; }

// A screen feature a plain stream cannot show.
void unshown() {
  if (strict()) error(err::UNSUPPORTED);
}

void act_on(int32 code) {
  if (code == 127) code = 8;  // delete is a backspace here
  switch (plain_actions[code]) {
    case plain_action::nothing: break;
    case plain_action::write: screen_putbyte(code); break;
    case plain_action::screen: unshown(); break;
    case plain_action::graphics: no_graphics(); break;
  }
}

}  // namespace

bool init_screen() {
  vdu.screenmode = PLAINMODE;
  vdu_reset(vdu);
  return true;
}

void end_screen() {}
void find_cursor() {}
void set_cursor(int32) {}

void set_wintitle(const char* title) {
  std::printf("\33]0;%s\a", title);
  screen_flush();
}

void echo_on() { stream_echo(vdu, true); }
void echo_off() { stream_echo(vdu, false); }

void emulate_vdu(int32 charvalue) { stream_vdu(vdu, charvalue, act_on); }

int32 emulate_modefn() { return vdu.screenmode; }
int32 emulate_vdufn(int32) { return 0; }
int32 emulate_colourfn(int32, int32, int32) { return 1; }

int32 emulate_pos() {
  unshown();
  return 0;
}

int32 emulate_vpos() {
  unshown();
  return 0;
}

void emulate_mode(int32) { unshown(); }
void emulate_newmode(int32, int32, int32, int32) { unshown(); }
void emulate_modestr(int32, int32, int32, int32, int32, int32, int32) { unshown(); }
void emulate_tab(int32, int32) { unshown(); }
void emulate_off() { unshown(); }
void emulate_on() { unshown(); }
void emulate_tint(int32, int32) { unshown(); }
void emulate_colourtint(int32, int32) { unshown(); }
void emulate_mapcolour(int32, int32) { unshown(); }
void emulate_setcolour(int32, int32, int32, int32) { unshown(); }
void emulate_setcolnum(int32, int32) { unshown(); }
void emulate_defcolour(int32, int32, int32, int32) { unshown(); }
void emulate_wait() { unshown(); }
