// The VDU driver of tarvik-text: the VDU stream becomes the control
// sequences of an ANSI (VT100-style) terminal on standard output.  The
// terminal is only written to, so the driver keeps its own idea of the
// cursor, the text window and the colours, and asks the terminal where the
// cursor is only at start and after host commands.  It shows text only:
// graphics are refused (nographics_host.cpp).  When standard output is not
// a terminal it writes the characters and the simple control characters
// and nothing else.
#include <cstdarg>
#include <cstdio>
#include <utility>

#include "core/errors.h"
#include "host/keyboard.h"
#include "host/modetable.h"
#include "host/screen.h"

// After the interpreter's headers: the terminal headers' macros (XCASE and
// the rest) would otherwise clash with token names.
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace {

constexpr uint32 VDU_FLAG_TEXTWIN = 0x20;  // a text window smaller than the screen
constexpr int32 TERMINALMODE = 127;       // the terminal's own size
constexpr int32 PIPEMODE = 46;            // the start mode without a terminal size
constexpr int32 MAXTEXTWIDTH = 80;        // the widest table mode shown
constexpr int32 REPORTWAIT = 200;         // ms to wait for the cursor report

// The terminal colour (black, red, green, yellow, blue, magenta, cyan,
// white) of each physical colour, or of each red-green-blue combination.
constexpr byte colourmap[16] = {0, 1, 2, 3, 4, 5, 6, 7, 0, 1, 2, 3, 4, 5, 6, 7};

// The palette of each colour count a terminal can show.
struct colour_setup {
  int32 colours;          // colours of the mode
  int32 logical[16];      // the physical colour of each logical colour
  int32 used;             // entries of `logical` set; 0 leaves the palette
  int32 foreground;       // the foreground colour after a reset
  int32 mask;             // the highest logical colour number
};

constexpr colour_setup colour_setups[] = {
    {2, {0, 7}, 2, 1, 1},
    {4, {0, 1, 3, 7}, 4, 3, 3},
    {16, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}, 16, 7, 15},
    {256, {}, 0, 63, 63},
};

// What a complete control code does when output is not a terminal.
enum class pipe_action : byte { nothing, write, screen, graphics };

constexpr pipe_action pipe_actions[32] = {
    pipe_action::nothing,  pipe_action::nothing,  pipe_action::nothing,
    pipe_action::nothing,  pipe_action::nothing,  pipe_action::graphics,
    pipe_action::nothing,  pipe_action::write,    pipe_action::write,
    pipe_action::write,    pipe_action::write,    pipe_action::screen,
    pipe_action::screen,   pipe_action::write,    pipe_action::nothing,
    pipe_action::nothing,  pipe_action::graphics, pipe_action::screen,
    pipe_action::graphics, pipe_action::screen,   pipe_action::screen,
    pipe_action::nothing,  pipe_action::screen,   pipe_action::screen,
    pipe_action::graphics, pipe_action::graphics, pipe_action::screen,
    pipe_action::write,    pipe_action::screen,   pipe_action::graphics,
    pipe_action::screen,   pipe_action::screen,
};

struct text_screen {
  vdu_state vdu;                       // parameter collector, flags, mode number
  int32 xtext, ytext;                  // text cursor on the screen, 0,0 top left
  int32 twinleft, twinright;           // text window columns, inclusive
  int32 twintop, twinbottom;           // text window rows, inclusive
  int32 textwidth, textheight;         // text columns and rows of the mode
  int32 realwidth, realheight;         // the terminal's size found at start
  int32 colourdepth;                   // colours of the mode
  int32 colourmask;                    // the highest logical colour number
  int32 text_forecol, text_backcol;    // logical text colours
  int32 text_physforecol;              // terminal colour of the foreground
  int32 text_physbackcol;              // terminal colour of the background
  int32 text_foretint, text_backtint;  // tints, 0 to 3
  int32 logtophys[16];                 // physical colour of each logical one
};

text_screen ts;

bool on_terminal() { return !(basicvars.optflags & optflag::STDOUT_NOTTY); }
bool strict() { return basicvars.optflags & optflag::STRICT; }
bool in_window() { return ts.vdu.vduflags & VDU_FLAG_TEXTWIN; }

// ---------------------------------------------------------------------------
// Writing
// ---------------------------------------------------------------------------
void put_sequence(const char* format, ...) __attribute__((format(printf, 1, 2)));

// A control sequence; it is short, so the buffer always holds it.
void put_sequence(const char* format, ...) {
  char buffer[64];
  va_list args;
  va_start(args, format);
  int length = std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  for (int n = 0; n < length && n < static_cast<int>(sizeof buffer) - 1; n++)
    screen_putbyte(buffer[n]);
}

void put_flush_if_immediate() {
  if (ts.vdu.vduflags & VDU_FLAG_ECHO) screen_flush();
}

void put_foreground() {
  int32 phys = ts.text_physforecol;
  put_sequence("\33[%s%dm", (phys & 8) ? "1;" : "11;", 30 + (phys & 7));
}

void put_background() { put_sequence("\33[%dm", 40 + (ts.text_physbackcol & 7)); }

void put_scroll_region(int32 top, int32 bottom) { put_sequence("\33[%d;%dr", top, bottom); }

// The cursor to where the driver has it.
void put_cursor() {
  put_sequence("\33[%d;%dH", ts.ytext + 1, ts.xtext + 1);
  screen_flush();
}

void move_cursor(int32 x, int32 y) {
  ts.xtext = x;
  ts.ytext = y;
  put_cursor();
}

// ---------------------------------------------------------------------------
// Colours
// ---------------------------------------------------------------------------
const colour_setup* setup_for(int32 colours) {
  for (const colour_setup& setup : colour_setups)
    if (setup.colours == colours) return &setup;
  return nullptr;
}

// The terminal colour of logical colour `colour`.
int32 map_colour(int32 colour) {
  if (ts.colourdepth == 256)
    return colourmap[((colour >> 1) & 1) + 2 * ((colour >> 3) & 1) + 4 * ((colour >> 5) & 1)];
  int32 t = colourmap[ts.logtophys[colour & 15] & 15];
  if (t == 0 || ts.colourdepth == 16) return t;
  return t + 8;  // 2- and 4-colour modes show every colour but black bright
}

// Only reached with a colour count a terminal shows (setup_mode checks).
void reset_colours() {
  const colour_setup* setup = setup_for(ts.colourdepth);
  for (int32 n = 0; n < setup->used; n++) ts.logtophys[n] = setup->logical[n];
  ts.text_forecol = setup->foreground;
  ts.colourmask = setup->mask;
  if (ts.colourdepth == 256) {
    ts.text_foretint = 3;
    ts.text_backtint = 0;
  }
  ts.text_backcol = 0;
  ts.text_physforecol = map_colour(ts.text_forecol);
  ts.text_physbackcol = map_colour(ts.text_backcol);
}

void set_text_colour(int32 c) {
  if (c < 128) {
    ts.text_forecol = c & ts.colourmask;
    ts.text_physforecol = map_colour(ts.text_forecol);
    put_foreground();
  } else {
    ts.text_backcol = (c - 128) & ts.colourmask;
    ts.text_physbackcol = map_colour(ts.text_backcol);
    put_background();
  }
}

void set_logical_colour(int32 logical, int32 physical) {
  if (physical > 15) {
    if (strict()) error(err::UNSUPPORTED);
    return;
  }
  if (ts.colourdepth <= 16) ts.logtophys[logical & ts.colourmask] = physical;
}

// VDU 23,17: tints, and the swap of the text colours.
void set_tint(int32 which, int32 value) {
  int32 tint = value >> 6;
  if (which == 0) {
    ts.text_foretint = tint;
    if (ts.colourdepth == 256) ts.text_physforecol = ts.text_forecol * 4 + tint;
  } else if (which == 1) {
    ts.text_backtint = tint;
    if (ts.colourdepth == 256) ts.text_physbackcol = ts.text_backcol * 4 + tint;
  } else if (which == 5) {
    std::swap(ts.text_forecol, ts.text_backcol);
    std::swap(ts.text_physforecol, ts.text_physbackcol);
    std::swap(ts.text_foretint, ts.text_backtint);
  }
}

// ---------------------------------------------------------------------------
// Modes and windows
// ---------------------------------------------------------------------------
void whole_screen_window() {
  ts.twinleft = 0;
  ts.twinright = ts.textwidth - 1;
  ts.twintop = 0;
  ts.twinbottom = ts.textheight - 1;
}

// Takes over mode n's sizes and colours; writes nothing.  Every refusal
// comes before anything changes.
void setup_mode(int32 n) {
  int32 m = n & 127;
  int32 width = ts.realwidth, colours = 16;
  if (m != TERMINALMODE) {
    const mode_entry& row = modetable[m];
    if (row.xtext > MAXTEXTWIDTH) error(err::BADMODE);
    // A terminal can show neither a row without text nor the colour counts
    // it has no palette for: refused here, so that nothing half changes.
    if (on_terminal()) {
      if (setup_for(row.coldepth) == nullptr) error(err::UNSUPPORTED);
      if (row.xtext == 0) error(err::BADMODE);
    }
    width = row.xtext;
    colours = row.coldepth;
  }
  ts.textwidth = width;
  ts.textheight = ts.realheight;
  ts.colourdepth = colours;
  ts.vdu.screenmode = n;
  whole_screen_window();
  ts.xtext = ts.ytext = 0;
  ts.vdu.vduflags &= ~VDU_FLAG_TEXTWIN;
  ts.vdu.vduflags |= VDU_FLAG_ECHO;
  if (on_terminal()) reset_colours();
}

// VDU 28: left, bottom, right, top.
void set_text_window(const byte* edges) {
  int32 left = edges[0], bottom = edges[1], right = edges[2], top = edges[3];
  if (left > right) std::swap(left, right);
  if (top > bottom) std::swap(top, bottom);
  if (left >= ts.textwidth) return;
  ts.twinleft = left;
  ts.twinright = right;
  ts.twintop = top;
  ts.twinbottom = bottom;
  bool full_width = left == 0 && right >= ts.textwidth - 1;
  if (!full_width) {
    ts.vdu.vduflags |= VDU_FLAG_TEXTWIN;  // the terminal keeps scrolling it all
  } else if (top != 0 || bottom < ts.textheight - 1) {
    ts.vdu.vduflags |= VDU_FLAG_TEXTWIN;
    if (right == ts.textwidth - 1) put_scroll_region(top + 1, bottom + 1);
  } else if (in_window()) {
    // The whole screen again: the terminal scrolls all of it, as after
    // VDU 26, rather than keep the region of the window before.
    ts.vdu.vduflags &= ~VDU_FLAG_TEXTWIN;
    put_scroll_region(1, ts.textheight);
  }
  move_cursor(ts.twinleft, ts.twintop);
}

// VDU 26.
void reset_windows() {
  whole_screen_window();
  if (in_window()) {
    put_scroll_region(1, ts.textheight);
    ts.vdu.vduflags &= ~VDU_FLAG_TEXTWIN;
  }
  move_cursor(0, 0);
}

void clear_text_window() {
  if (!in_window()) {
    put_sequence("\33[2J\33[H");
    screen_flush();
    ts.xtext = ts.twinleft;
    ts.ytext = ts.twintop;
    return;
  }
  int32 width = ts.twinright - ts.twinleft + 1;
  for (int32 row = ts.twintop; row <= ts.twinbottom; row++)
    put_sequence("\33[%d;%dH\33[%dX", row + 1, ts.twinleft + 1, width);
  move_cursor(ts.twinleft, ts.twintop);
}

// VDU 31: column and row within the window.
void tab_cursor(int32 column, int32 row) {
  int32 x = column + ts.twinleft;
  if (x > ts.twinright) return;
  move_cursor(x, row + ts.twintop);
}

// ---------------------------------------------------------------------------
// Cursor movement
// ---------------------------------------------------------------------------
void cursor_left() {
  ts.xtext--;
  if (ts.xtext >= ts.twinleft) {
    put_sequence("\33[D");
  } else {
    ts.xtext = ts.twinright;
    ts.ytext--;
    if (ts.ytext >= ts.twintop) {
      put_sequence("\33[A\33[%dG", ts.twinright + 1);
    } else {
      ts.ytext++;
      if (!in_window()) {
        put_sequence("\33[L");
        screen_flush();
      }
      put_sequence("\33[%dG", ts.twinright + 1);
    }
  }
  screen_flush();
}

void cursor_right() {
  ts.xtext++;
  if (ts.xtext <= ts.twinright) {
    put_sequence("\33[C");
  } else {
    ts.xtext = ts.twinleft;
    ts.ytext++;
    put_sequence("\n\33[%dG", ts.twinleft + 1);
  }
  screen_flush();
}

void cursor_down() {
  ts.ytext++;
  put_sequence("\n\33[%dG", ts.xtext + 1);
  screen_flush();
}

void cursor_up() {
  ts.ytext--;
  if (ts.ytext >= ts.twintop) {
    put_sequence("\33[A");
  } else {
    ts.ytext = ts.twintop;
    if (!in_window()) put_sequence("\33[L");
  }
  screen_flush();
}

void carriage_return() {
  put_sequence("\33[%dG", ts.twinleft + 1);
  ts.xtext = ts.twinleft;
  screen_flush();
}

// ---------------------------------------------------------------------------
// The VDU stream
// ---------------------------------------------------------------------------
void show_character(int32 c) {
  screen_putbyte(c);
  if (on_terminal()) {
    ts.xtext++;
    if (ts.xtext > ts.twinright) {
      ts.ytext++;
      ts.xtext = ts.twinleft;
      put_sequence("\n\33[%dG", ts.twinleft + 1);
    }
  }
  put_flush_if_immediate();
}

void act_on_terminal(int32 code) {
  const byte* p = ts.vdu.vduqueue;
  switch (code) {
    case 1: screen_putbyte(p[0]); break;
    case 5: case 16: case 18: case 24: case 25: case 29: no_graphics(); break;
    case 7: case 27: screen_putbyte(code); break;
    case 8: case 127: cursor_left(); break;
    case 9: cursor_right(); break;
    case 10: cursor_down(); break;
    case 11: cursor_up(); break;
    case 12: clear_text_window(); break;
    case 13: carriage_return(); break;
    case 17: set_text_colour(p[0]); break;
    case 19: set_logical_colour(p[0], p[1]); break;
    case 20:
      reset_colours();
      put_foreground();
      put_background();
      break;
    case 22: emulate_mode(p[0]); break;
    case 23:
      if (p[0] == 17) set_tint(p[1], p[2]);
      break;
    case 26: reset_windows(); break;
    case 28: set_text_window(p); break;
    case 30: move_cursor(ts.twinleft, ts.twintop); break;
    case 31: tab_cursor(p[0], p[1]); break;
    default: break;  // 0, 2, 3, 4, 6, 14, 15, 21: nothing to show
  }
}

void act_in_pipe(int32 code) {
  if (code == 127) return;
  switch (pipe_actions[code]) {
    case pipe_action::nothing: break;
    case pipe_action::write: screen_putbyte(code); break;
    case pipe_action::screen:
      if (strict()) error(err::NOVDU);
      break;
    case pipe_action::graphics: no_graphics(); break;
  }
}

void start_mode() {
  ts.realwidth = MAXTEXTWIDTH;
  ts.realheight = 0;
  int32 mode = PIPEMODE;
  winsize size{};
  if (on_terminal() && ioctl(STDIN_FILENO, TIOCGWINSZ, &size) == 0) {
    ts.realwidth = size.ws_col;
    ts.realheight = size.ws_row;
    mode = ts.realwidth > MAXTEXTWIDTH || ts.realheight != 0 ? TERMINALMODE : PIPEMODE;
  }
  setup_mode(mode);
}

}  // namespace

// ---------------------------------------------------------------------------
// Life cycle and output
// ---------------------------------------------------------------------------
bool init_screen() {
  ts = text_screen{};
  termios attributes;
  if (tcgetattr(STDOUT_FILENO, &attributes) != 0)
    basicvars.optflags |= optflag::STDOUT_NOTTY;
  else
    basicvars.optflags &= ~optflag::STDOUT_NOTTY;
  vdu_reset(ts.vdu);
  start_mode();
  find_cursor();
  return true;
}

// The terminal is left as the shell expects it: the whole screen scrolls
// and text has its plain colours and attributes again.
void end_screen() {
  if (on_terminal()) {
    if (in_window()) put_scroll_region(1, ts.textheight);
    put_sequence("\33[0m");
  }
  screen_flush();
}

void set_cursor(int32) {}

void find_cursor() {
  if (!on_terminal() || (basicvars.optflags & optflag::STDIN_NOTTY)) return;
  put_sequence("\33[6n");
  screen_flush();
  int32 row, column;
  if (!kbd_cursor_report(REPORTWAIT, row, column)) return;
  ts.xtext = column - 1;
  ts.ytext = row - 1;
  if (ts.xtext < ts.twinleft) {
    ts.xtext = ts.twinleft;
  } else if (ts.xtext > ts.twinright) {
    ts.xtext = ts.twinright;
  } else if (ts.ytext < ts.twintop) {
    ts.ytext = ts.twintop;
  }
}

void set_wintitle(const char* title) {
  put_sequence("\33]0;");
  for (const char* c = title; *c != 0; c++) screen_putbyte(*c);
  screen_putbyte('\a');
  screen_flush();
}

void echo_on() { stream_echo(ts.vdu, true); }
void echo_off() { stream_echo(ts.vdu, false); }

void emulate_vdu(int32 charvalue) {
  switch (vdu_accept(ts.vdu, charvalue, screen_flush)) {
    case vdu_take::character: show_character(static_cast<byte>(charvalue)); break;
    case vdu_take::command:
      if (on_terminal())
        act_on_terminal(ts.vdu.vducmd);
      else
        act_in_pipe(ts.vdu.vducmd);
      break;
    case vdu_take::waiting: break;
  }
}

// ---------------------------------------------------------------------------
// Text, colour and mode
// ---------------------------------------------------------------------------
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

void emulate_setcolour(int32, int32, int32, int32) {
  if (strict()) error(err::UNSUPPORTED);
}

void emulate_wait() {
  if (strict()) error(err::UNSUPPORTED);
}

void emulate_mode(int32 mode) {
  if (!on_terminal()) {
    if (strict()) error(err::NOVDU);
    setup_mode(mode);
    return;
  }
  bool had_window = in_window();
  setup_mode(mode);
  put_foreground();
  put_background();
  if (had_window) put_scroll_region(1, ts.textheight);
  put_sequence("\33[2J\33[H");
  screen_flush();
}

void emulate_newmode(int32 xres, int32 yres, int32 bpp, int32 rate) {
  if (xres == 0 || yres == 0 || bpp == 0 || rate == 0) error(err::BADMODE);
  int32 colours = bpp == 1 ? 2 : bpp == 2 ? 4 : bpp == 4 ? 16 : 256;
  int32 mode = find_mode(xres, yres, colours);
  if (mode < 0) error(err::BADMODE);
  emulate_mode(mode);
}

void emulate_modestr(int32 xres, int32 yres, int32 colours, int32 greys, int32, int32,
                     int32 rate) {
  if (xres == 0 || yres == 0 || rate == 0 || (colours == 0 && greys == 0))
    error(err::BADMODE);
  int32 mode = find_mode(xres, yres, colours != 0 ? colours : greys);
  if (mode < 0) error(err::BADMODE);
  emulate_mode(mode);
}

int32 emulate_vdufn(int32 variable) {
  switch (variable) {
    case 0: return 1;  // the mode has no graphics
    case 1: return ts.textwidth - 1;
    case 2: return ts.textheight - 1;
    case 3: return ts.colourdepth - 1;
    case 132: return ts.twinleft;
    case 133: return ts.twinbottom;
    case 134: return ts.twinright;
    case 135: return ts.twintop;
    case 155: return ts.text_forecol;
    case 156: return ts.text_backcol;
    case 159: return ts.text_foretint;
    case 160: return ts.text_backtint;
    case 161: return HIGHESTMODE;
    default: return 0;
  }
}

int32 emulate_colourfn(int32, int32, int32) { return ts.colourdepth - 1; }
int32 emulate_pos() { return ts.xtext - ts.twinleft; }
int32 emulate_vpos() { return ts.ytext - ts.twintop; }
int32 emulate_modefn() { return ts.vdu.screenmode; }
