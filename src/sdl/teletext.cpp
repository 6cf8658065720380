// The teletext mode: the frame, the row renderer, the flash poll and the
// VDU 23,18 options.
#include "sdl/teletext.h"

#include <algorithm>
#include <cstring>

#include "host/modetable.h"
#include "sdl/colours.h"
#include "sdl/mode7font.h"
#include "sdl/plot.h"
#include "sdl/screenmodel.h"
#include "sdl/textcursor.h"
#include "sdl/textout.h"
#include "sdl/timer.h"
#include "sdl/vdustream.h"

namespace {

constexpr int32 CELLROWS = MODE7CELLROWS, WIDEST = 16;
constexpr byte SPACE = ' ';
// Centiseconds: flashing text shown, then hidden; the least time between
// two draws of the changed rows by the poll.
constexpr uint32 FLASH_SHOWN = 100, FLASH_HIDDEN = 33, POLL_GAP = 2;

// The height of a row.
namespace height {
constexpr byte NORMAL = 0, TOP = 1, BOTTOM = 2;  // a double-height pair's halves
}

// The control codes that act on the cell they sit in, before it is drawn,
// and those that act after it.
namespace code {
constexpr byte ALPHA_BLACK = 128, FLASH = 136, STEADY = 137, NORMAL_HEIGHT = 140,
               DOUBLE_HEIGHT = 141, GRAPHICS_BLACK = 144, CONCEAL = 152, CONTIGUOUS = 153,
               SEPARATED = 154, BLACK_BACKGROUND = 156, NEW_BACKGROUND = 157, HOLD = 158,
               RELEASE = 159;
}

struct teletext_state {
  byte frame[MODE7FRAMESIZE];          // the character codes, row after row
  bool rowdirty[MODE7ROWS + 1];        // rows changed since they were drawn
  byte rowheight[MODE7ROWS + 1];       // height::NORMAL, TOP or BOTTOM (one spare)
  const mode7_glyph_set* glyphs;       // the glyphs drawn
  SDL_Surface* shown;                  // the picture, flashing characters shown
  SDL_Surface* hidden;                 // the same, flashing characters blank
  bool hidden_phase;                   // `hidden` is the picture on screen
  uint32 nextflash;                    // clock at the next change of phase
  uint32 lastpoll;                     // clock when changed rows were last drawn
  bool reveal;                         // VDU 23,18,2: concealed text is shown
  bool black_codes;                    // VDU 23,18,3: 128 and 144 select black
  bool live;                           // rows are drawn as they change
  bool at_once;                        // a row is drawn after each character
};
teletext_state tt;

// What the codes met so far along a row have set.
struct row_state {
  int32 fore = 7, back = 0;  // colour numbers
  bool graphics = false;     // mosaic graphics, else alphanumerics
  bool separated = false;    // separated graphics
  bool conceal = false;      // characters are concealed
  bool flash = false;        // characters flash
  bool hold = false;         // control codes show the held character
  bool tall = false;         // double height is in force
  byte held = SPACE;         // the held graphics character
  bool held_separated = false;  // it was drawn separated
};

bool teletext_shown() { return vdu.screenmode == 7 && tt.shown != nullptr; }

void free_pictures() {
  SDL_FreeSurface(tt.shown);
  SDL_FreeSurface(tt.hidden);
  tt.shown = tt.hidden = nullptr;
}

bool picture_fits(const SDL_Surface* s) {
  return s != nullptr && s->w == screen.window_width && s->h == screen.window_height;
}

// Both pictures at the window's size, black; none when SDL cannot make them.
void make_pictures() {
  if (!picture_fits(tt.shown) || !picture_fits(tt.hidden)) {
    free_pictures();
    tt.shown = make_surface(screen.window_width, screen.window_height);
    tt.hidden = make_surface(screen.window_width, screen.window_height);
    if (tt.shown == nullptr || tt.hidden == nullptr) free_pictures();
  }
  if (tt.shown == nullptr) return;
  fill_surface(tt.shown, 0);
  fill_surface(tt.hidden, 0);
}

SDL_Surface* picture_on_screen() { return tt.hidden_phase ? tt.hidden : tt.shown; }

bool is_graphic(int32 m) { return (m >= 160 && m <= 191) || m >= 224; }
bool is_control(int32 m) { return m >= 128 && m <= 159; }

// Row r (0 to 19) of mosaic character m in a cell `width` pixels across:
// three bands of two blocks (bits 0 and 1, 2 and 3, 4 and 6 of m).
std::uint16_t sixel_row(int32 m, int32 r, int32 width, bool separated) {
  int32 w = width == 12 ? 0 : width == 14 ? 1 : 2;
  constexpr std::uint16_t left[3] = {0xFC00, 0xFE00, 0xFF00};
  constexpr std::uint16_t right[3] = {0x03F0, 0x01FC, 0x00FF};
  constexpr std::uint16_t gaps[3] = {0x79E0, 0x7CF8, 0x7E7E};
  int32 lbit = r < 7 ? 0 : r < 14 ? 2 : 4;
  int32 rbit = r < 7 ? 1 : r < 14 ? 3 : 6;
  std::uint16_t pattern = static_cast<std::uint16_t>(((m >> lbit) & 1 ? left[w] : 0) |
                                                     ((m >> rbit) & 1 ? right[w] : 0));
  if (!separated) return pattern;
  if (r == 0 || r == 6 || r == 7 || r == 13 || r == 14 || r == 19) return 0;
  return pattern & gaps[w];
}

// The codes that act before their cell is drawn.
void act_before(row_state& st, byte ch) {
  switch (ch) {
    case code::STEADY: st.flash = false; break;
    case code::NORMAL_HEIGHT: st.tall = false; break;
    case code::CONCEAL: st.conceal = true; break;
    case code::CONTIGUOUS: st.separated = false; break;
    case code::SEPARATED: st.separated = true; break;
    case code::BLACK_BACKGROUND: st.back = 0; break;
    case code::NEW_BACKGROUND: st.back = st.fore; break;
    case code::HOLD: st.hold = true; break;
    default: break;
  }
}

// The codes that act after their cell is drawn.
void act_after(row_state& st, byte ch, int32 row) {
  bool alpha = (ch > code::ALPHA_BLACK && ch < code::FLASH) ||
               (ch == code::ALPHA_BLACK && tt.black_codes);
  bool mosaic = (ch > code::GRAPHICS_BLACK && ch < code::CONCEAL) ||
                (ch == code::GRAPHICS_BLACK && tt.black_codes);
  if (alpha) {
    st.graphics = false;
    st.fore = ch - code::ALPHA_BLACK;
    st.conceal = false;
    st.held = SPACE;
    return;
  }
  if (mosaic) {
    st.graphics = true;
    st.fore = ch - code::GRAPHICS_BLACK;
    st.conceal = false;
    return;
  }
  switch (ch) {
    case code::FLASH: st.flash = true; break;
    case code::DOUBLE_HEIGHT:
      if (tt.rowheight[row] != height::BOTTOM) {
        tt.rowheight[row] = height::TOP;
        tt.rowheight[row + 1] = height::BOTTOM;
      }
      st.tall = true;
      break;
    case code::BLACK_BACKGROUND:
    case code::NEW_BACKGROUND: st.held = SPACE; break;
    case code::RELEASE: st.hold = false; break;
    default: break;
  }
}

// The character a cell of code `ch` shows, and whether it is separated.
int32 shown_character(row_state& st, byte ch, bool& separated) {
  if (st.hold && is_control(ch) && ch != code::DOUBLE_HEIGHT && (ch != code::CONCEAL || tt.reveal)) {
    separated = st.held_separated;
    return st.held;
  }
  separated = false;
  if (st.graphics) {
    int32 m = ch | 128;
    if (m == 223) return 35;
    if (m >= 192 && m <= 222) return ch & 127;  // capital letters show as text
    separated = st.separated;
    if (is_graphic(m)) {
      st.held = static_cast<byte>(m);
      st.held_separated = separated;
    }
    return m;
  }
  if (ch == 163) return 96;
  if (ch == 223) return 35;
  if (ch == 224) return 95;
  int32 m = ch & 127;
  return m < 32 ? 32 : m;
}

// Pixel row i of the cell showing m.
std::uint16_t cell_pattern(const row_state& st, int32 m, bool separated, int32 i, byte half) {
  if (st.conceal && !tt.reveal) return 0;
  int32 r = i;
  if (st.tall)
    r = i / 2 + (half == height::BOTTOM ? CELLROWS / 2 : 0);
  else if (half == height::BOTTOM)
    return 0;
  if (is_graphic(m)) return sixel_row(m, r, screen.mode7_cell_width, separated);
  if (is_control(m)) return 0;
  return tt.glyphs->rows[m - MODE7FIRST][r];
}

void put_cell(SDL_Surface* s, int32 column, int32 row, const uint32 cell[CELLROWS][WIDEST]) {
  int32 width = screen.mode7_cell_width, left = column * width, top = row * CELLROWS;
  int32 across = std::min(width, s->w - left);
  for (int32 r = 0; r < CELLROWS && top + r < s->h; r++)
    if (across > 0) std::copy_n(cell[r], across, surface_row(s, top + r) + left);
}

// The picture on screen from window row `top`, `rows` high, into the
// window, and shown there when refresh is on.
void show_rows(int32 top, int32 rows) {
  SDL_Surface* from = picture_on_screen();
  SDL_Rect area = {0, static_cast<Sint16>(top), static_cast<Uint16>(from->w),
                   static_cast<Uint16>(std::min(rows, from->h - top))};
  SDL_Rect to = area;
  SDL_BlitSurface(from, &area, screen.window, &to);
  if (screen.refresh_mode == refresh::ON)
    SDL_UpdateRect(screen.window, area.x, area.y, area.w, area.h);
}

bool holds_double_height(int32 row) {
  const byte* codes = tt.frame + row * MODE7COLUMNS;
  return std::find(codes, codes + MODE7COLUMNS, code::DOUBLE_HEIGHT) != codes + MODE7COLUMNS;
}

// Draws one row into both pictures and the window.  A cursor drawn on the
// row is drawn over, so it is drawn again afterwards.
void render_row(int32 row) {
  bool cursor_here = screen.cursorstate == cursorstate::SHOWN && text.ytext == row;
  if (cursor_here) screen.cursorstate = cursorstate::HIDDEN;
  row_state st;
  byte half = tt.rowheight[row];
  uint32 cell[CELLROWS][WIDEST];
  for (int32 column = 0; column < MODE7COLUMNS; column++) {
    byte ch = tt.frame[row * MODE7COLUMNS + column];
    act_before(st, ch);
    bool separated;
    int32 m = shown_character(st, ch, separated);
    uint32 fore = colour_number_pixel(st.fore, 0), back = colour_number_pixel(st.back, 0);
    for (int32 i = 0; i < CELLROWS; i++) {
      std::uint16_t bits = cell_pattern(st, m, separated, i, half);
      for (int32 x = 0; x < WIDEST; x++) cell[i][x] = (bits & (0x8000 >> x)) ? fore : back;
    }
    put_cell(tt.shown, column, row, cell);
    if (st.flash)
      for (auto& line : cell) std::fill(line, line + WIDEST, back);
    put_cell(tt.hidden, column, row, cell);
    act_after(st, ch, row);
  }
  show_rows(row * CELLROWS, CELLROWS);
  tt.rowdirty[row] = false;
  if (cursor_here) restore_cursor();
}

// Draws a row and, down through double-height pairs, the rows its change
// reaches: a top half that lost its code becomes normal, and a row below
// a row that is no top half starts a pair of its own or becomes normal.
void render_line(int32 row) {
  if (!teletext_shown() || !tt.live) return;
  for (;;) {
    render_row(row);
    if (tt.rowheight[row] == height::TOP && !holds_double_height(row))
      tt.rowheight[row] = height::NORMAL;
    if (row + 1 >= MODE7ROWS || tt.rowheight[row + 1] == height::NORMAL) return;
    if (tt.rowheight[row] != height::TOP) tt.rowheight[row + 1] = height::TOP;
    row++;
  }
}

// Moves the rows `top` to `bottom` of columns `left` to `right` of a
// picture one cell row up (or down), the row freed filled with `back`.
void scroll_picture(SDL_Surface* s, bool up, int32 left, int32 top, int32 right, int32 bottom,
                    uint32 back) {
  int32 width = screen.mode7_cell_width;
  int32 x = left * width, across = std::min((right + 1) * width, s->w) - x;
  int32 first = top * CELLROWS, last = std::min((bottom + 1) * CELLROWS, s->h) - 1;
  if (across <= 0) return;
  size_t bytes = static_cast<size_t>(across) * sizeof(uint32);
  if (up) {
    for (int32 y = first; y + CELLROWS <= last; y++)
      std::memmove(surface_row(s, y) + x, surface_row(s, y + CELLROWS) + x, bytes);
    for (int32 y = std::max(first, last - CELLROWS + 1); y <= last; y++)
      std::fill_n(surface_row(s, y) + x, across, back);
  } else {
    for (int32 y = last; y - CELLROWS >= first; y--)
      std::memmove(surface_row(s, y) + x, surface_row(s, y - CELLROWS) + x, bytes);
    for (int32 y = first; y <= std::min(last, first + CELLROWS - 1); y++)
      std::fill_n(surface_row(s, y) + x, across, back);
  }
}

// VDU 23,18,255,f: the width of a cell.
void set_cell_width(int32 f) {
  int32 width = f & 0xFE;
  if (width != 12 && width != 14 && width != 16) return;
  screen.mode7_cell_width = width;
  modetable[7].xres = MODE7COLUMNS * width;
  modetable[7].xgraphunits = 2 * MODE7COLUMNS * width;
  if (vdu.screenmode != 7) return;
  tt.glyphs = width == 12 || (f & 1) ? &mode7font_alt() : &mode7font();
  screen.mode_xres = modetable[7].xres;
  screen.mode_xunits = modetable[7].xgraphunits;
  reset_graphics_window();
  fill_surface(screen.modescreen, colours.text_back.pixel);
  uint32 back = colours.text_back.pixel;
  fill_surface(screen.window, SDL_MapRGB(screen.window->format, (back >> 16) & 0xFF,
                                         (back >> 8) & 0xFF, back & 0xFF));
  if (tt.shown != nullptr) {
    fill_surface(tt.shown, colours.text_back.pixel);
    fill_surface(tt.hidden, colours.text_back.pixel);
  }
  if (screen.refresh_mode == refresh::ON) SDL_Flip(screen.window);
}

}  // namespace

void reset_teletext() {
  tt = teletext_state{};
  tt.glyphs = &mode7font();
  tt.live = tt.at_once = true;
}

void release_teletext() { free_pictures(); }

void mode7_select() {
  tt.glyphs = &mode7font();
  screen.mode7_cell_width = 16;
  modetable[7].xres = MODE7COLUMNS * screen.mode7_cell_width;
  modetable[7].xgraphunits = 2 * MODE7COLUMNS * screen.mode7_cell_width;
}

void mode7_reset() {
  std::memset(tt.frame, SPACE, sizeof tt.frame);
  std::fill(std::begin(tt.rowdirty), std::end(tt.rowdirty), false);
  std::fill(std::begin(tt.rowheight), std::end(tt.rowheight), height::NORMAL);
  tt.hidden_phase = false;
  tt.nextflash = tt.lastpoll = timer_now();
  if (vdu.screenmode == 7)
    make_pictures();
  else
    free_pictures();
}

void mode7_store(int32 column, int32 row, byte ch) {
  if (column < 0 || column >= MODE7COLUMNS || row < 0 || row >= MODE7ROWS) return;
  tt.frame[row * MODE7COLUMNS + column] = ch;
  tt.rowdirty[row] = true;
  if (tt.at_once) render_line(row);
}

byte mode7_frame_byte(uint32 offset) { return offset < MODE7FRAMESIZE ? tt.frame[offset] : 0; }

void mode7_set_frame_byte(uint32 offset, byte value) {
  if (offset >= MODE7FRAMESIZE) return;
  tt.frame[offset] = value;
  tt.rowdirty[offset / MODE7COLUMNS] = true;
}

void mode7_renderscreen() {
  if (!teletext_shown()) return;
  bool live = tt.live;
  tt.live = true;
  std::fill(std::begin(tt.rowheight), std::end(tt.rowheight), height::NORMAL);
  for (int32 row = 0; row < MODE7ROWS; row++) render_row(row);
  tt.live = live;
}

void mode7_flashpoll() {
  if (!teletext_shown()) return;
  uint32 now = timer_now();
  if (tt.live && now - tt.lastpoll > POLL_GAP) {
    bool drawn = false;
    for (int32 row = 0; row < MODE7ROWS; row++)
      if (tt.rowdirty[row]) {
        render_line(row);
        drawn = true;
      }
    if (drawn && screen.refresh_mode == refresh::ON) SDL_UpdateRect(screen.window, 0, 0, 0, 0);
    tt.lastpoll = now;
  }
  if (static_cast<int32>(now - tt.nextflash) < 0) return;
  remove_cursor();
  if (!tt.live) mode7_renderscreen();
  tt.hidden_phase = !tt.hidden_phase;
  tt.nextflash = now + (tt.hidden_phase ? FLASH_HIDDEN : FLASH_SHOWN);
  show_rows(0, picture_on_screen()->h);
  restore_cursor();
}

void mode7_scroll(bool up, int32 left, int32 top, int32 right, int32 bottom) {
  size_t width = static_cast<size_t>(right - left + 1);
  auto cells = [&](int32 row) { return tt.frame + row * MODE7COLUMNS + left; };
  if (up) {
    for (int32 row = top; row < bottom; row++) {
      std::memmove(cells(row), cells(row + 1), width);
      tt.rowheight[row] = tt.rowheight[row + 1];
      tt.rowdirty[row] = tt.rowdirty[row + 1];
    }
  } else {
    for (int32 row = bottom; row > top; row--) {
      std::memmove(cells(row), cells(row - 1), width);
      tt.rowheight[row] = tt.rowheight[row - 1];
      tt.rowdirty[row] = tt.rowdirty[row - 1];
    }
  }
  int32 entered = up ? bottom : top;
  std::memset(cells(entered), SPACE, width);
  tt.rowheight[entered] = height::NORMAL;
  tt.rowdirty[entered] = true;
  if (!teletext_shown() || !tt.live) return;
  uint32 back = colours.text_back.pixel;
  scroll_picture(tt.shown, up, left, top, right, bottom, back);
  scroll_picture(tt.hidden, up, left, top, right, bottom, back);
  show_rows(top * CELLROWS, (bottom - top + 1) * CELLROWS);
  render_line(entered);
}

void mode7_clear_window(int32 left, int32 top, int32 right, int32 bottom) {
  for (int32 row = top; row <= bottom; row++)
    std::memset(tt.frame + row * MODE7COLUMNS + left, SPACE, static_cast<size_t>(right - left + 1));
  mode7_renderscreen();
}

void mode7_options(const byte* q) {
  int32 f = q[2];
  switch (q[1]) {
    case 1:
      tt.at_once = (f & 2) != 0;
      tt.live = (f & 1) == 0;
      break;
    case 2: tt.reveal = (f & 1) != 0; break;
    case 3: tt.black_codes = (f & 1) != 0; break;
    case 255: set_cell_width(f); break;
    default: break;
  }
  mode7_renderscreen();
}

SDL_Surface* mode7_shown_picture() { return teletext_shown() ? tt.shown : nullptr; }
