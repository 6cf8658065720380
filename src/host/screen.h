// The screen-driver interface: the 47 functions every VDU driver defines
// (exactly one driver is linked into each program), and the part that all
// drivers share, defined once in screen.cpp: the string and formatted-print
// entries (the 3 more functions of the interface), the VDU parameter table,
// the parameter collector with the *SPOOL copy, the byte sequences of the
// text-showing drivers and the writer of standard output.
#ifndef TARVIK_SCREEN_H
#define TARVIK_SCREEN_H

#include "core/basicdefs.h"

// ---------------------------------------------------------------------------
// The driver's own functions
// ---------------------------------------------------------------------------
// Life cycle and output.
bool init_screen();
void end_screen();
void set_cursor(int32 underline);
void find_cursor();
void set_wintitle(const char* title);
void echo_off();
void echo_on();
void emulate_vdu(int32 charvalue);

// Text, colour and mode.
void emulate_tab(int32 x, int32 y);
void emulate_off();
void emulate_on();
void emulate_tint(int32 which, int32 tint);
void emulate_colourtint(int32 colour, int32 tint);
void emulate_mapcolour(int32 colour, int32 physcolour);
void emulate_defcolour(int32 colour, int32 red, int32 green, int32 blue);
void emulate_setcolnum(int32 background, int32 colnum);
void emulate_setcolour(int32 background, int32 red, int32 green, int32 blue);
void emulate_mode(int32 mode);
void emulate_newmode(int32 xres, int32 yres, int32 bpp, int32 rate);
void emulate_modestr(int32 xres, int32 yres, int32 colours, int32 greys,
                     int32 xeig, int32 yeig, int32 rate);
int32 emulate_vdufn(int32 variable);
int32 emulate_colourfn(int32 red, int32 green, int32 blue);
int32 emulate_pos();
int32 emulate_vpos();
int32 emulate_modefn();
void emulate_wait();

// Graphics.
void emulate_plot(int32 code, int32 x, int32 y);
void emulate_move(int32 x, int32 y);
void emulate_moveby(int32 x, int32 y);
void emulate_draw(int32 x, int32 y);
void emulate_drawby(int32 x, int32 y);
void emulate_point(int32 x, int32 y);
void emulate_pointby(int32 x, int32 y);
void emulate_fill(int32 x, int32 y);
void emulate_fillby(int32 x, int32 y);
void emulate_origin(int32 x, int32 y);
void emulate_line(int32 x1, int32 y1, int32 x2, int32 y2);
void emulate_circle(int32 x, int32 y, int32 radius, bool isfilled);
void emulate_ellipse(int32 x, int32 y, int32 majorlen, int32 minorlen,
                     double angle, bool isfilled);
void emulate_drawrect(int32 x1, int32 y1, int32 width, int32 height,
                      bool isfilled);
void emulate_moverect(int32 x1, int32 y1, int32 width, int32 height,
                      int32 x2, int32 y2, bool ismove);
void emulate_gcol(int32 action, int32 colour, int32 tint);
void emulate_gcolrgb(int32 action, int32 background, int32 red, int32 green,
                     int32 blue);
void emulate_gcolnum(int32 action, int32 background, int32 colnum);
int32 emulate_pointfn(int32 x, int32 y);
int32 emulate_tintfn(int32 x, int32 y);
void emulate_pointto(int32 x, int32 y);

// ---------------------------------------------------------------------------
// Shared by every driver (screen.cpp)
// ---------------------------------------------------------------------------
// Sends `length` bytes of `text` through emulate_vdu (0: up to the zero).
void emulate_vdustr(const char* text, int32 length);
// Formats into a bounded 65536-byte buffer and sends the text.
void emulate_printf(const char* format, ...)
    __attribute__((format(printf, 1, 2)));
void emulate_newline();

// Parameter bytes that follow each control code 0 to 31.
extern const int32 vdubytes[32];

constexpr uint32 VDU_FLAG_ECHO = 0x10;  // the immediate-output flag
constexpr int VDUQUEUESIZE = 9;

// The state of the VDU stream that every driver keeps.
struct vdu_state {
  int32 vducmd;      // control code being collected
  int32 vduneeded;   // parameter bytes it takes; 0 when none is pending
  int32 vdunext;     // parameter bytes that have arrived
  byte vduqueue[VDUQUEUESIZE];
  uint32 vduflags;
  int32 screenmode;
};

// What the shared front of emulate_vdu makes of one byte.
enum class vdu_take { character, command, waiting };

// The shared front of emulate_vdu: copies the byte to the *SPOOL file,
// feeds a pending code's parameters and starts new codes.  `character`:
// show the byte; `command`: act on state.vducmd with its parameters in
// state.vduqueue; `waiting`: nothing more to do.  `flush` shows output
// held back; it runs before a new code starts while the immediate-output
// flag is clear.
vdu_take vdu_accept(vdu_state& state, int32 charvalue, void (*flush)());

// Empties the parameter collector (only init_screen does this).
void vdu_reset(vdu_state& state);

// The VDU byte sequences of the text, colour and mode functions, for the
// drivers that show text.
void send_tab(int32 x, int32 y);
void send_cursor(bool on);
void send_tint(int32 which, int32 tint);
void send_colourtint(int32 colour, int32 tint);
void send_mapcolour(int32 colour, int32 physcolour);
void send_defcolour(int32 colour, int32 red, int32 green, int32 blue);
void send_setcolnum(int32 background, int32 colnum);

// The drivers that write a plain stream of characters.  stream_vdu is
// their emulate_vdu: a character is written (and flushed while output is
// immediate), a complete control code goes to `act`.  stream_echo is their
// echo_on (true) and echo_off (false).
void stream_vdu(vdu_state& state, int32 charvalue, void (*act)(int32 code));
void stream_echo(vdu_state& state, bool on);

// Writing to standard output.  A failed write (the reader has gone) ends
// the interpreter with status 1 instead of writing again.
void screen_putbyte(int32 charvalue);
void screen_flush();

// Graphics refused by the drivers that have none: error 3.
void no_graphics();

#endif
