// Text in tarvik-sdl's window: characters drawn into the cells of the
// picture at the text cursor, or at the graphics cursor in VDU 5 mode;
// the cursor's movement under the VDU 23,16 direction flags, the text
// window, scrolling, clearing and paged mode.
#ifndef TARVIK_SDL_TEXTOUT_H
#define TARVIK_SDL_TEXTOUT_H

#include "core/basicdefs.h"

// The bits of text.cursor_flags (VDU 23,16).
namespace cursorflag {
constexpr int32 DEFERWRAP = 0x01,  // a full line waits for the next character to wrap
    XREV = 0x02,                   // characters advance leftwards
    YREV = 0x04,                   // new lines go upwards, home is the bottom row
    NOSCROLL = 0x10,               // leaving the window wraps to its other edge
    NOMOVE = 0x20,                 // the cursor stays put after a character
    VDU5NOWRAP = 0x40;             // VDU 5 text does not wrap at the right edge
}

struct text_state {
  int32 cursor_flags;  // cursorflag bits; 1 at start, never reset by MODE
  int32 twinleft;      // text window, screen columns and rows inclusive
  int32 twinright;
  int32 twintop;
  int32 twinbottom;
  int32 xtext;         // text cursor column on the screen
  int32 ytext;         // text cursor row on the screen
  int32 vdu14lines;    // lines since paged mode last waited
};
extern text_state text;

// The start values (cursor flags 1, no window yet).
void reset_text();
// What a mode change resets: the text window is the whole screen, paged
// and VDU 5 mode end, the cursor goes to its home corner.
void reset_text_for_mode();

// A character (32 to 255, 127 included) at the text cursor, the graphics
// cursor or into the teletext frame, as the mode and VDU 5 say.
void write_char(byte ch);

// The control codes that move the cursor or change the text window.
void cursor_back();        // VDU 8
void cursor_forward();     // VDU 9
void cursor_down();        // VDU 10
void cursor_up();          // VDU 11
void clear_text();         // VDU 12
void carriage_return();    // VDU 13
void home_cursor();        // VDU 30
void tab_cursor(int32 column, int32 row);  // VDU 31
void set_text_window(int32 left, int32 bottom, int32 right, int32 top);  // VDU 28
void reset_windows();      // VDU 26

// Refreshes the cursor's row from column 0 to the cursor (per-character
// update is off while a string is written).
void refresh_text_line();

// The line editor's count of lines for paged mode.
void reset_vdu14lines();

#endif
