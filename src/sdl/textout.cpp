// Text in the window: characters, the cursor's movement, the text window,
// scrolling, clearing and paged mode.
#include "sdl/textout.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

#include "host/keyboard.h"
#include "sdl/colours.h"
#include "sdl/keyscan.h"
#include "sdl/plot.h"
#include "sdl/refresh.h"
#include "sdl/screenmodel.h"
#include "sdl/sysfont.h"
#include "sdl/teletext.h"
#include "sdl/textcursor.h"
#include "sdl/vdustream.h"

text_state text;

namespace {

bool teletext() { return vdu.screenmode == 7; }
bool vdu5() { return (vdu.vduflags & vduflag::VDU5) != 0; }
bool has_flag(int32 flag) { return (text.cursor_flags & flag) != 0; }

// The edge a line starts at and the edge it ends at.
int32 start_edge() { return has_flag(cursorflag::XREV) ? text.twinright : text.twinleft; }
int32 end_edge() { return has_flag(cursorflag::XREV) ? text.twinleft : text.twinright; }
int32 top_edge() { return has_flag(cursorflag::YREV) ? text.twinbottom : text.twintop; }

bool outside_line() { return text.xtext < text.twinleft || text.xtext > text.twinright; }

// The text window's cells in picture pixels.
pixel_rect window_cells() {
  int64 cw = screen.cell_width, ch = screen.cell_height;
  return {text.twinleft * cw, text.twintop * ch, (text.twinright + 1) * cw - 1,
          (text.twinbottom + 1) * ch - 1};
}

// The graphics cursor's steps for VDU 5 text: one cell across, one line.
int64 gfx_cell_step() { return int64{screen.xunits_per_pixel} * screen.cell_width; }
int64 gfx_line_step() { return int64{screen.yunits_per_pixel} * screen.cell_height; }

// Paged mode: waits, polling every 5 ms, until a Shift key is held or
// Escape is pending (the caller's Escape poll then reports it).  The key
// scan pumps the window's events whether or not Escape is enabled, and a
// close of the window ends the program, as in every other wait.
void wait_for_shift() {
  while (!kbd_shiftdown() && !kbd_escpoll()) SDL_Delay(5);
}

void count_paged_line() {
  if (!(vdu.vduflags & vduflag::PAGED)) return;
  if (++text.vdu14lines <= text.twinbottom - text.twintop) return;
  wait_for_shift();
  text.vdu14lines = 0;
}

// Moves the text window's contents one line up (or down) and clears the
// line freed.
void scroll_window(bool up) {
  if (teletext()) {
    mode7_scroll(up, text.twinleft, text.twintop, text.twinright, text.twinbottom);
    flip_window();
    return;
  }
  pixel_rect cells = window_cells();
  if (!clip_to_picture(cells)) return;
  int64 line = screen.cell_height;
  size_t bytes = static_cast<size_t>(cells.right - cells.left + 1) * sizeof(uint32);
  if (up) {
    for (int64 y = cells.top; y + line <= cells.bottom; y++)
      std::memmove(picture_row(static_cast<int32>(y)) + cells.left,
                   picture_row(static_cast<int32>(y + line)) + cells.left, bytes);
    fill_picture({cells.left, std::max(cells.top, cells.bottom - line + 1), cells.right, cells.bottom},
                 colours.text_back.pixel);
  } else {
    for (int64 y = cells.bottom; y - line >= cells.top; y--)
      std::memmove(picture_row(static_cast<int32>(y)) + cells.left,
                   picture_row(static_cast<int32>(y - line)) + cells.left, bytes);
    fill_picture({cells.left, cells.top, cells.right, std::min(cells.bottom, cells.top + line - 1)},
                 colours.text_back.pixel);
  }
  refresh_rect(cells.left, cells.top, cells.right, cells.bottom);
  flip_window();
}

// One line on (direction 1, a line feed) or back (-1, a line up), in the
// writing direction, scrolling or wrapping at the window's edges.
void text_new_line(int32 direction) {
  count_paged_line();
  text.ytext += has_flag(cursorflag::YREV) ? -direction : direction;
  bool noscroll = has_flag(cursorflag::NOSCROLL), yrev = has_flag(cursorflag::YREV);
  if (text.ytext > text.twinbottom) {
    if (noscroll) {
      text.ytext = yrev ? text.twinbottom : text.twintop;
    } else {
      scroll_window(true);
      text.ytext = text.twinbottom;
    }
  } else if (text.ytext < text.twintop) {
    if (noscroll) {
      text.ytext = yrev ? text.twintop : text.twinbottom;
    } else {
      scroll_window(false);
      text.ytext = text.twintop;
    }
  }
}

// The end of a full line: what is held back of it is shown, and the
// cursor goes to the start of the next.
void wrap_line() {
  if (!(vdu.vduflags & vduflag::ECHO)) refresh_text_line();
  text.xtext = start_edge();
  text_new_line(1);
}

// The eight rows of a glyph into the cell at the text cursor, set bits in
// the text foreground, the others in the background; the rows below them
// in ten-row cells keep what they hold.
void draw_text_glyph(byte ch) {
  const byte* glyph = glyph_rows(ch);
  int64 left = static_cast<int64>(text.xtext) * screen.cell_width;
  int64 top = static_cast<int64>(text.ytext) * screen.cell_height;
  for (int32 r = 0; r < 8; r++) {
    int64 y = top + r;
    if (y < 0 || y >= screen.mode_yres) continue;
    uint32* row = picture_row(static_cast<int32>(y));
    for (int32 c = 0; c < 8; c++) {
      int64 x = left + c;
      if (x < 0 || x >= screen.mode_xres) continue;
      row[x] = (glyph[r] & (0x80 >> c)) ? colours.text_fore.pixel : colours.text_back.pixel;
    }
  }
}

void refresh_text_cell() {
  int64 left = static_cast<int64>(text.xtext) * screen.cell_width;
  int64 top = static_cast<int64>(text.ytext) * screen.cell_height;
  refresh_rect(left, top, left + screen.cell_width - 1, top + screen.cell_height - 1);
}

void put_text_char(byte ch) {
  if (has_flag(cursorflag::DEFERWRAP) && outside_line()) wrap_line();
  if (teletext()) {
    mode7_store(text.xtext, text.ytext, ch);
  } else {
    draw_text_glyph(ch);
    if ((vdu.vduflags & vduflag::ECHO) || text.cursor_flags > 1) refresh_text_cell();
  }
  if (!has_flag(cursorflag::NOMOVE)) text.xtext += has_flag(cursorflag::XREV) ? -1 : 1;
  if (!has_flag(cursorflag::DEFERWRAP) && outside_line()) wrap_line();
}

// The text cursor one place back, against the writing direction.
void text_back() {
  if (!has_flag(cursorflag::NOMOVE)) text.xtext += has_flag(cursorflag::XREV) ? 1 : -1;
  if (!outside_line()) return;
  text.xtext = end_edge();
  text_new_line(-1);
}

void text_forward() {
  if (!has_flag(cursorflag::NOMOVE)) text.xtext += has_flag(cursorflag::XREV) ? -1 : 1;
  if (!outside_line()) return;
  text.xtext = start_edge();
  text_new_line(1);
}

// The graphics cursor's moves for VDU 5 text.
void gfx_line_down() {
  gfx.gcursor_y = wrap32(gfx.gcursor_y - gfx_line_step());
  if (gfx.gcursor_y < gfx.gwin_bottom) gfx.gcursor_y = gfx.gwin_top;
}

void gfx_line_up() {
  gfx.gcursor_y = wrap32(gfx.gcursor_y + gfx_line_step());
  if (gfx.gcursor_y > gfx.gwin_top)
    gfx.gcursor_y = wrap32(gfx.gwin_bottom + gfx_line_step() - 1);
}

void gfx_forward(bool wrap) {
  gfx.gcursor_x = wrap32(gfx.gcursor_x + gfx_cell_step());
  if (!wrap || gfx.gcursor_x <= gfx.gwin_right) return;
  gfx.gcursor_x = gfx.gwin_left;
  gfx_line_down();
}

void gfx_back() {
  gfx.gcursor_x = wrap32(gfx.gcursor_x - gfx_cell_step());
  if (gfx.gcursor_x >= gfx.gwin_left) return;
  gfx.gcursor_x = wrap32(gfx.gwin_right + 1 - gfx_cell_step());
  gfx_line_up();
}

// The cell at the graphics cursor, picture pixels.
pixel_rect gfx_cell() {
  int64 left = unit_to_px(gfx.gcursor_x), top = unit_to_py(gfx.gcursor_y);
  return {left, top, left + screen.cell_width - 1, top + screen.cell_height - 1};
}

// A glyph at the graphics cursor: its set bits in the graphics foreground,
// the rest of the cell left as it is; drawn only inside the picture and,
// while clipping is on, the graphics window.
void put_vdu5_char(byte ch) {
  pixel_rect limit = graphics_limit();
  pixel_rect cell = gfx_cell();
  const byte* glyph = glyph_rows(ch);
  for (int32 r = 0; r < 8; r++) {
    int64 y = cell.top + r;  // the glyph's eight rows only
    if (y < limit.top || y > limit.bottom) continue;
    uint32* row = picture_row(static_cast<int32>(y));
    for (int32 c = 0; c < 8; c++) {
      int64 x = cell.left + c;
      if (x < limit.left || x > limit.right) continue;
      if (glyph[r] & (0x80 >> c)) row[x] = colours.gfx_fore.pixel;
    }
  }
  refresh_rect(cell.left, cell.top, cell.right, cell.bottom);
  screen.cursorstate = cursorstate::HIDDEN;
  gfx_forward(!has_flag(cursorflag::VDU5NOWRAP));
}

// DEL at the graphics cursor: back one cell, which is cleared.
void erase_vdu5_char() {
  gfx_back();
  pixel_rect cell = gfx_cell();
  fill_picture(cell, colours.gfx_back.pixel);
  refresh_rect(cell.left, cell.top, cell.right, cell.bottom);
}

}  // namespace

void reset_text() {
  text = text_state{};
  text.cursor_flags = cursorflag::DEFERWRAP;
}

void reset_text_for_mode() {
  text.twinleft = text.twintop = 0;
  text.twinright = screen.textwidth - 1;
  text.twinbottom = screen.textheight - 1;
  text.xtext = has_flag(cursorflag::XREV) ? text.twinright : 0;
  text.ytext = has_flag(cursorflag::YREV) ? text.twinbottom : 0;
  text.vdu14lines = 0;
}

void write_char(byte ch) {
  if (vdu5() && !teletext()) {
    if (ch == 127)
      erase_vdu5_char();
    else
      put_vdu5_char(ch);
    return;
  }
  remove_cursor();
  if (ch == 127) {
    text_back();
    put_text_char(' ');
    text_back();
  } else {
    put_text_char(ch);
  }
  if (vdu.vduflags & vduflag::ECHO) restore_cursor();
}

void cursor_back() {
  remove_cursor();
  if (vdu5()) {
    gfx_back();
  } else {
    text_back();
  }
  restore_cursor();
}

void cursor_forward() {
  remove_cursor();
  if (vdu5()) gfx_forward(true);
  text_forward();
  restore_cursor();
}

// VDU 10 (direction 1) and VDU 11 (-1).
static void line_move(int32 direction) {
  remove_cursor();
  if (!vdu5())
    text_new_line(direction);
  else if (direction > 0)
    gfx_line_down();
  else
    gfx_line_up();
  restore_cursor();
}

void cursor_down() { line_move(1); }
void cursor_up() { line_move(-1); }

void clear_text() {
  if (vdu5()) {
    clear_gwindow();
    home_cursor();
    return;
  }
  remove_cursor();
  if (vdu.vduflags & vduflag::TEXTWIN) {
    if (teletext()) {
      mode7_clear_window(text.twinleft, text.twintop, text.twinright, text.twinbottom);
    } else {
      fill_picture(window_cells(), colours.text_back.pixel);
      refresh_picture();
    }
  } else {
    if (teletext()) mode7_reset();
    fill_surface(screen.modescreen, colours.text_back.pixel);
    refresh_picture();
  }
  home_cursor();
  flip_window();
  restore_cursor();
}

void carriage_return() {
  remove_cursor();
  if (vdu5()) {
    gfx.gcursor_x = gfx.gwin_left;
  } else {
    text.xtext = start_edge();
  }
  if (teletext()) {
    set_text_colours_teletext();
    mode7_flashpoll();
  }
  restore_cursor();
}

void home_cursor() {
  remove_cursor();
  if (vdu5()) {
    gfx.gcursor_x = gfx.gwin_left;
    gfx.gcursor_y = gfx.gwin_top;
  } else {
    text.xtext = start_edge();
    text.ytext = top_edge();
  }
  restore_cursor();
}

void tab_cursor(int32 column, int32 row) {
  remove_cursor();
  if (vdu5()) {
    gfx.gcursor_x = wrap32(gfx.gwin_left + column * gfx_cell_step());
    gfx.gcursor_y = wrap32(gfx.gwin_top + 1 - row * gfx_line_step());
  } else if (text.twinleft + column <= text.twinright && text.twintop + row <= text.twinbottom) {
    text.xtext = text.twinleft + column;
    text.ytext = text.twintop + row;
  }
  if (teletext()) set_text_colours_teletext();
  restore_cursor();
}

void set_text_window(int32 left, int32 bottom, int32 right, int32 top) {
  if (left >= screen.textwidth || right >= screen.textwidth || bottom >= screen.textheight ||
      top >= screen.textheight)
    return;
  remove_cursor();
  text.twinleft = std::min(left, right);
  text.twinright = std::max(left, right);
  text.twintop = std::min(top, bottom);
  text.twinbottom = std::max(top, bottom);
  bool whole = text.twinleft == 0 && text.twintop == 0 && text.twinright == screen.textwidth - 1 &&
               text.twinbottom == screen.textheight - 1;
  if (whole)
    vdu.vduflags &= ~vduflag::TEXTWIN;
  else
    vdu.vduflags |= vduflag::TEXTWIN;
  text.xtext = text.twinleft;
  text.ytext = text.twintop;
  restore_cursor();
}

void reset_windows() {
  remove_cursor();
  reset_graphics_window();
  text.twinleft = text.twintop = 0;
  text.twinright = screen.textwidth - 1;
  text.twinbottom = screen.textheight - 1;
  vdu.vduflags &= ~vduflag::TEXTWIN;
  text.xtext = text.ytext = 0;
  restore_cursor();
}

void refresh_text_line() {
  if (teletext()) {
    flip_window();
    return;
  }
  if (text.xtext <= 0) return;
  int64 top = static_cast<int64>(text.ytext) * screen.cell_height;
  refresh_rect(0, top, static_cast<int64>(text.xtext) * screen.cell_width - 1,
               top + screen.cell_height - 1);
}

void reset_vdu14lines() { text.vdu14lines = 0; }
