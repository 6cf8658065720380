// The teletext glyphs, drawn from 8 x 8 shapes: the system font's, except
// where the teletext character set has characters of its own (the pound
// sign at 96, arrows, fractions, the bars and the division sign, and the
// solid block at 127).  Each shape is doubled both ways, its diagonals
// smoothed by filling the corners between pixels that touch only at a
// corner (as teletext character generators round their characters), and
// placed one pixel row below the cell's top; the narrow set keeps one of
// the two doubled columns of each even source column.
#include "sdl/mode7font.h"

#include "sdl/sysfont.h"

namespace {

struct teletext_shape {
  byte code;
  byte rows[8];
};

constexpr teletext_shape own_shapes[] = {
    {91, {0x00, 0x10, 0x30, 0x7F, 0x30, 0x10, 0x00, 0x00}},   // left arrow
    {92, {0x40, 0xC0, 0x44, 0x48, 0x16, 0x21, 0x42, 0x07}},   // one half
    {93, {0x00, 0x08, 0x0C, 0xFE, 0x0C, 0x08, 0x00, 0x00}},   // right arrow
    {94, {0x10, 0x38, 0x54, 0x10, 0x10, 0x10, 0x10, 0x00}},   // up arrow
    {95, {0x00, 0x00, 0x00, 0xFF, 0x00, 0x00, 0x00, 0x00}},   // long dash
    {96, {0x1C, 0x36, 0x30, 0x7C, 0x30, 0x30, 0x7E, 0x00}},   // pound sign
    {123, {0x40, 0xC0, 0x44, 0x48, 0x12, 0x26, 0x4F, 0x02}},  // one quarter
    {124, {0x36, 0x36, 0x36, 0x36, 0x36, 0x36, 0x36, 0x00}},  // double bar
    {125, {0xE0, 0x20, 0xE4, 0x28, 0xF2, 0x26, 0x4F, 0x02}},  // three quarters
    {126, {0x00, 0x18, 0x00, 0x7E, 0x00, 0x18, 0x00, 0x00}},  // division sign
};

constexpr byte SOLID_BLOCK = 127;

const byte* shape_of(int32 code) {
  for (const teletext_shape& s : own_shapes)
    if (s.code == code) return s.rows;
  return sysfont_rows(static_cast<byte>(code));
}

bool source_pixel(const byte* rows, int32 r, int32 c) {
  return r >= 0 && r < 8 && c >= 0 && c < 8 && (rows[r] & (0x80 >> c)) != 0;
}

// The 16 x 16 doubled and smoothed shape, rows 0 to 15.
void smooth(const byte* rows, std::uint16_t out[16]) {
  auto set = [&](int32 r, int32 c) { out[r] |= static_cast<std::uint16_t>(0x8000 >> c); };
  for (int32 r = 0; r < 16; r++) out[r] = 0;
  for (int32 r = 0; r < 8; r++)
    for (int32 c = 0; c < 8; c++)
      if (source_pixel(rows, r, c))
        for (int32 dr = 0; dr < 2; dr++)
          for (int32 dc = 0; dc < 2; dc++) set(2 * r + dr, 2 * c + dc);
  for (int32 r = 0; r < 7; r++)
    for (int32 c = 0; c < 7; c++) {
      bool a = source_pixel(rows, r, c), b = source_pixel(rows, r, c + 1);
      bool d = source_pixel(rows, r + 1, c), e = source_pixel(rows, r + 1, c + 1);
      if (a && e && !b && !d) {
        set(2 * r + 1, 2 * c + 2);
        set(2 * r + 2, 2 * c + 1);
      }
      if (b && d && !a && !e) {
        set(2 * r + 1, 2 * c + 1);
        set(2 * r + 2, 2 * c + 2);
      }
    }
}

// Twelve of the sixteen columns: both of each odd source column and the
// first of each even one, so that every source column keeps a pixel.
constexpr int32 narrow_columns[12] = {0, 2, 3, 4, 6, 7, 8, 10, 11, 12, 14, 15};

std::uint16_t narrow(std::uint16_t row) {
  std::uint16_t out = 0;
  for (int32 n = 0; n < 12; n++)
    if (row & (0x8000 >> narrow_columns[n])) out |= static_cast<std::uint16_t>(0x8000 >> n);
  return out;
}

mode7_glyph_set make_set(bool narrowed) {
  mode7_glyph_set set{};
  for (int32 code = MODE7FIRST; code < MODE7FIRST + MODE7GLYPHS; code++) {
    std::uint16_t* rows = set.rows[code - MODE7FIRST];
    if (code == SOLID_BLOCK) {
      for (int32 r = 0; r < MODE7CELLROWS; r++) rows[r] = narrowed ? 0xFFF0 : 0xFFFF;
      continue;
    }
    std::uint16_t shape[16];
    smooth(shape_of(code), shape);
    for (int32 r = 0; r < 16; r++) rows[r + 1] = narrowed ? narrow(shape[r]) : shape[r];
  }
  return set;
}

}  // namespace

const mode7_glyph_set& mode7font() {
  static const mode7_glyph_set set = make_set(false);
  return set;
}

const mode7_glyph_set& mode7font_alt() {
  static const mode7_glyph_set set = make_set(true);
  return set;
}
