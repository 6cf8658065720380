// Mode 7, first form: the frame, drawn from the live font at double size.
#include "sdl/teletext.h"

#include <cstring>

#include "host/modetable.h"
#include "sdl/colours.h"
#include "sdl/refresh.h"
#include "sdl/screenmodel.h"
#include "sdl/sysfont.h"
#include "sdl/vdustream.h"

byte mode7frame[MODE7COLUMNS * MODE7ROWS];

namespace {

bool in_frame(int32 column, int32 row) {
  return column >= 0 && column < MODE7COLUMNS && row >= 0 && row < MODE7ROWS;
}

// One cell: the glyph's pixels doubled, two blank rows above and below;
// control codes draw as blank cells.
void render_cell(int32 column, int32 row) {
  byte code = mode7frame[row * MODE7COLUMNS + column];
  byte shown = code >= 128 && code < 160 ? ' ' : static_cast<byte>(code & 127);
  const byte* glyph = glyph_rows(shown < 32 ? ' ' : shown);
  int64 width = screen.mode7_cell_width, height = screen.mode7_cell_height;
  int64 left = column * width, top = row * height;
  for (int64 y = 0; y < height; y++) {
    if (top + y >= screen.mode_yres) break;
    uint32* line = picture_row(static_cast<int32>(top + y));
    int64 glyph_row = (y - 2) / 2;
    byte bits = y >= 2 && glyph_row < 8 ? glyph[glyph_row] : 0;
    for (int64 x = 0; x < width && left + x < screen.mode_xres; x++)
      line[left + x] = (bits & (0x80 >> (x / 2))) ? colours.text_fore.pixel : colours.text_back.pixel;
  }
  refresh_rect(left, top, left + width - 1, top + height - 1);
}

}  // namespace

void mode7_select() {
  screen.mode7_cell_width = 16;
  modetable[7].xres = screen.mode7_cell_width * MODE7COLUMNS;
  modetable[7].xgraphunits = screen.mode7_cell_width * 80;
}

void mode7_reset() { std::memset(mode7frame, ' ', sizeof mode7frame); }

void mode7_store(int32 column, int32 row, byte ch) {
  if (!in_frame(column, row)) return;
  mode7frame[row * MODE7COLUMNS + column] = ch;
  render_cell(column, row);
}

void mode7_renderscreen() {
  if (vdu.screenmode != 7) return;
  for (int32 row = 0; row < MODE7ROWS; row++)
    for (int32 column = 0; column < MODE7COLUMNS; column++) render_cell(column, row);
  flip_window();
}

void mode7_flashpoll() {}

void mode7_scroll(bool up, int32 left, int32 top, int32 right, int32 bottom) {
  int32 width = right - left + 1;
  if (up) {
    for (int32 row = top; row < bottom; row++)
      std::memmove(&mode7frame[row * MODE7COLUMNS + left], &mode7frame[(row + 1) * MODE7COLUMNS + left], width);
    std::memset(&mode7frame[bottom * MODE7COLUMNS + left], ' ', width);
  } else {
    for (int32 row = bottom; row > top; row--)
      std::memmove(&mode7frame[row * MODE7COLUMNS + left], &mode7frame[(row - 1) * MODE7COLUMNS + left], width);
    std::memset(&mode7frame[top * MODE7COLUMNS + left], ' ', width);
  }
  for (int32 row = top; row <= bottom; row++)
    for (int32 column = left; column <= right; column++) render_cell(column, row);
}

void mode7_clear_window(int32 left, int32 top, int32 right, int32 bottom) {
  for (int32 row = top; row <= bottom; row++)
    std::memset(&mode7frame[row * MODE7COLUMNS + left], ' ', right - left + 1);
  mode7_renderscreen();
}

void mode7_options(const byte*) { mode7_renderscreen(); }
