// The VDU stream of the window: collecting control codes and obeying them.
#include "sdl/vdustream.h"

#include <cstdio>

#include "core/basicdefs.h"
#include "host/modetable.h"
#include "sdl/colours.h"
#include "sdl/plot.h"
#include "sdl/screen_sdl.h"
#include "sdl/screenmodel.h"
#include "sdl/sysfont.h"
#include "sdl/teletext.h"
#include "sdl/textcursor.h"
#include "sdl/textout.h"

// Turns a stream of bytes into actions on the window. emulate_vdu feeds each byte to the
// collector, which keeps its state in vdu; a printable character goes on to write_char, and a
// complete control code is looked up in the actions table, whose entries read their parameters
// from vdu.vduqueue. The flags in vdu.vduflags are shared with the text code, which reads them to
// choose the cursor, paging and per-character update.
vdu_state vdu;

namespace {

const byte* params() { return vdu.vduqueue; }

// VDU 23,0,10,q2 and VDU 23,1,q1: the cursor shown or hidden.
void enable_cursor(bool on) {
  if (on) {
    // Only a DISABLED cursor becomes HIDDEN; one already drawn keeps its state, so restore_cursor
    // does not invert it a second time.
    if (screen.cursorstate == cursorstate::DISABLED) screen.cursorstate = cursorstate::HIDDEN;
    restore_cursor();
  } else {
    // The cursor comes off while its state still says it is drawn; with DISABLED set first, its
    // inverted pixels would stay in the window.
    remove_cursor();
    screen.cursorstate = cursorstate::DISABLED;
  }
}

void vdu23() {
  const byte* q = params();
  int32 sub = q[0];
  // A code from FIRSTCHAR up redefines that character from the bytes after it; 127 is left out
  // because write_char treats it as a delete.
  if (sub >= FIRSTCHAR && sub != 127) {
    define_char(static_cast<byte>(sub), q + 1);
    return;
  }
  switch (sub) {
    case 0:
      if (q[1] != 10) break;
      if (q[2] == 32) enable_cursor(false);
      if (q[2] == 114) enable_cursor(true);
      break;
    case 1: enable_cursor(q[1] == 1); break;
    // q2 masks the bits to keep and q1 flips bits in the result: from flags 1, q1 = 2 and q2 = 253
    // give (1 & 253) ^ 2 = 3, adding XREV to DEFERWRAP.
    case 16: text.cursor_flags = (text.cursor_flags & q[2]) ^ q[1]; break;
    case 17: vdu_tint(q); break;
    case 18: mode7_options(q); break;
    case 22: define_user_mode(q); break;
    default: break;  // 8 and the other sub-codes mean nothing here
  }
}

void vdu4() {
  vdu.vduflags &= ~vduflag::VDU5;
  // DISABLED does not say who set it, so VDU 4 also brings back a cursor that VDU 23,1,0 had
  // hidden.
  if (screen.cursorstate == cursorstate::DISABLED) {
    screen.cursorstate = cursorstate::HIDDEN;
    restore_cursor();
  }
}

void vdu5() {
  int32 mode = vdu.screenmode;
  // In these modes VDU 5 is ignored and text stays at the text cursor.
  if (mode == 3 || mode == 6 || mode == 7) return;
  vdu.vduflags |= vduflag::VDU5;
  remove_cursor();
  screen.cursorstate = cursorstate::DISABLED;
}

void bell() {
  std::putchar(7);
  // With ECHO off the bell stays in stdout's buffer until a later flush.
  if (vdu.vduflags & vduflag::ECHO) std::fflush(stdout);
}

// The control codes, indexed by code: each acts on the parameters in
// vdu.vduqueue.
using vdu_action = void (*)();
// The position in the table is the control code, so an entry that does nothing must still keep its
// place.
constexpr vdu_action actions[32] = {
    [] {},                                                    // 0
    [] {},                                                    // 1: no printer
    [] { vdu.vduflags |= vduflag::PRINTER; },                 // 2
    [] { vdu.vduflags &= ~vduflag::PRINTER; },                // 3
    vdu4,                                                     // 4
    vdu5,                                                     // 5
    [] { vdu.vduflags &= ~vduflag::DISABLED; },               // 6
    bell,                                                     // 7
    cursor_back,                                              // 8
    cursor_forward,                                           // 9
    cursor_down,                                              // 10
    cursor_up,                                                // 11
    clear_text,                                               // 12
    carriage_return,                                          // 13
    [] { vdu.vduflags |= vduflag::PAGED; },                   // 14
    [] { vdu.vduflags &= ~vduflag::PAGED; },                  // 15
    clear_gwindow,                                            // 16
    [] { vdu_textcolour(params()[0]); },                      // 17
    [] { vdu_graphicscolour(params()[0], params()[1]); },     // 18
    [] { vdu_palette(params()); },                            // 19
    [] { reset_colours(colours.colourdepth); },               // 20
    [] { vdu.vduflags |= vduflag::DISABLED; },                // 21
    [] { emulate_mode(params()[0]); },                        // 22
    vdu23,                                                    // 23
    [] { set_graphics_window(params()); },                    // 24
    [] {                                                      // 25
      const byte* q = params();
      // Each coordinate arrives low byte first and is signed through int16_t: bytes 128, 2 give
      // 640, and 255, 255 give -1.
      emulate_plot(q[0], static_cast<int16_t>(q[1] | q[2] << 8),
                   static_cast<int16_t>(q[3] | q[4] << 8));
    },
    reset_windows,                                            // 26
    [] {},                                                    // 27
    [] {                                                      // 28
      const byte* q = params();
      set_text_window(q[0], q[1], q[2], q[3]);
    },
    [] { set_graphics_origin(params()); },                    // 29
    home_cursor,                                              // 30
    [] { tab_cursor(params()[0], params()[1]); },             // 31
};

}  // namespace

void reset_vdustream() {
  vdu = vdu_state{};
  vdu_reset(vdu);
}

void emulate_vdu(int32 charvalue) {
  byte b = static_cast<byte>(charvalue);
  // Byte 6 has to get through, since its action is what clears DISABLED.
  if (vdu.vduneeded == 0 && (vdu.vduflags & vduflag::DISABLED) && b != 6) {
    // Output is disabled: the byte still reaches the *SPOOL file.
    if (velmorflags.dospool != nullptr) std::fputc(b, velmorflags.dospool);
    return;
  }
  // The collector runs even without a window, so it stays in step with the stream when one opens.
  vdu_take take = vdu_accept(vdu, charvalue, refresh_text_line);
  // Before the window opens and after it closes, output only reaches the
  // *SPOOL file.
  if (screen.modescreen == nullptr) return;
  switch (take) {
    case vdu_take::character: write_char(b); break;
    case vdu_take::command:
      // DEL is reported as a command but lies beyond the 32 entries of the table.
      if (vdu.vducmd == 127)
        write_char(127);
      else
        actions[vdu.vducmd]();
      break;
    case vdu_take::waiting: break;
  }
}

void echo_off() {
  // With the flag clear, write_char no longer puts the cursor back after each character.
  vdu.vduflags &= ~vduflag::ECHO;
  remove_cursor();
}

void echo_on() {
  vdu.vduflags |= vduflag::ECHO;
  // Shows the part of the cursor's row that was drawn in the picture but held back from the
  // window.
  refresh_text_line();
  restore_cursor();
}

// VDU 23,22: width q1 + 256 q2 and height q3 + 256 q4 window pixels, a
// character cell of q5 by q6 pixels giving the pixel scale, colours q7
// (0 for 256), flags q8.
void define_user_mode(const byte* q) {
  int32 width = q[1] | q[2] << 8, height = q[3] | q[4] << 8;
  int32 colours_wanted = q[7] == 0 ? 256 : q[7];
  // Any other colour count returns before setup_newmode, leaving the current mode as it was.
  if (colours_wanted != 2 && colours_wanted != 4 && colours_wanted != 16 && colours_wanted != 256)
    return;
  // A cell size below 8 would give scale 0 and a division by zero below, so it counts as 1. A 1280
  // by 1024 window with a 16 by 16 cell gets scale 2 and a mode of 640 by 512.
  int32 xscale = q[5] / 8 == 0 ? 1 : q[5] / 8, yscale = q[6] / 8 == 0 ? 1 : q[6] / 8;
  byte flags = q[8];
  setup_newmode(USERMODE, width / xscale, height / yscale, colours_wanted, xscale, yscale, 1, 1);
  emulate_mode(USERMODE);
  if (!(flags & 0x80)) return;
  // Black on white: colour 0 on colour 63 (with its tint, in 256-colour
  // modes the palette index 255).
  emulate_setcolnum(0, 0);
  emulate_setcolnum(1, colours.colourdepth == 256 ? 255 : colours.colourmask & 63);
  // Setting the colours repaints nothing; the clear fills the screen with the new background.
  clear_text();
}

// The text entries of the vdu_driver.
void emulate_tab(int32 x, int32 y) { send_tab(x, y); }
void emulate_off() { send_cursor(false); }
void emulate_on() { send_cursor(true); }
// Counted from the text window's left edge: column 12 in a window starting at 10 gives 2. With
// DEFERWRAP a full line leaves the cursor one past the edge, so an 80-column screen can give 80.
int32 emulate_pos() { return text.xtext - text.twinleft; }
int32 emulate_vpos() { return text.ytext - text.twintop; }
