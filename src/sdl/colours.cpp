// The colour model of the window.
#include "sdl/colours.h"

#include <utility>

#include "host/screen.h"
#include "sdl/plot.h"
#include "sdl/refresh.h"
#include "sdl/screenmodel.h"
#include "sdl/vdustream.h"

colour_state colours;

namespace {

// The sixteen colours of the 16-colour default palette; VDU 19 with a
// physical colour 0 to 15 takes them in modes of up to 16 colours.
constexpr rgb_colour palette16[16] = {
    {0, 0, 0},       {255, 0, 0},   {0, 255, 0},   {255, 255, 0},
    {0, 0, 255},     {255, 0, 255}, {0, 255, 255}, {255, 255, 255},
    {0, 0, 0},       {160, 0, 0},   {0, 160, 0},   {160, 160, 0},
    {0, 0, 160},     {160, 0, 160}, {0, 160, 160}, {160, 160, 160},
};

bool deep() { return colours.colourdepth == COLOURS_16M; }
bool colours256() { return colours.colourdepth == 256; }

uint32 rgb_number_pixel(int32 number) {
  return rgb_pixel(number & 0xFF, (number >> 8) & 0xFF, (number >> 16) & 0xFF);
}

int32 pixel_rgb_number(uint32 pixel) {
  return static_cast<int32>(((pixel >> 16) & 0xFF) | (pixel & 0xFF00) | ((pixel & 0xFF) << 16));
}

// 16M colours: the colour of a 6-bit colour number with a tint.  Each
// 2-bit component v gives v x 64 (plus the tint x 16 when v is not 0); all
// three 0 give the tint x 16 each; then b + b div 16 spreads each byte over
// the whole range (0xF0 becomes 0xFF).
int32 colour_tint_rgb(int32 colour, int32 tint) {
  int32 parts[3];
  bool black = true;
  for (int32 n = 0; n < 3; n++) {
    int32 v = (colour >> (2 * n)) & 3;
    parts[n] = v * 64 + (v > 0 ? tint * 16 : 0);
    if (v > 0) black = false;
  }
  int32 result = 0;
  for (int32 n = 0; n < 3; n++) {
    int32 b = black ? tint * 16 : parts[n];
    result |= (b + b / 16) << (8 * n);
  }
  return result;
}

// The 6-bit colour number nearest to a 16M colour: the top two bits of
// each component (exact for the colours colour_tint_rgb makes).
int32 six_bit_colour(int32 number) {
  return ((number & 0xFF) >> 6) | (((number >> 8) & 0xFF) >> 6) << 2 |
         (((number >> 16) & 0xFF) >> 6) << 4;
}

void set_physical(pen_colour& pen) {
  pen.physical = colours256() ? pen.logical * 4 + pen.tint : pen.logical;
}

void set_pen_pixel(pen_colour& pen) {
  if (deep()) {
    pen.pixel = rgb_number_pixel(pen.physical);
    return;
  }
  const rgb_colour& c = colours.palette[pen.physical & 0xFF];
  pen.pixel = rgb_pixel(c.red, c.green, c.blue) | static_cast<uint32>(pen.logical) << 24;
}

void set_pixel_colours() {
  for (pen_colour* pen : {&colours.text_fore, &colours.text_back, &colours.gfx_fore, &colours.gfx_back})
    set_pen_pixel(*pen);
}

// The colour byte of VDU 17 and 18, with the pen's tint.
void take_colour_byte(pen_colour& pen, int32 colour) {
  pen.logical = deep() ? colour_tint_rgb(colour & 63, pen.tint) : colour & colours.colourmask;
  set_physical(pen);
}

// A colour number as COLOUR(r,g,b) gives it (256 colours: a palette index,
// whose logical colour and tint follow from it).
void take_colour_number(pen_colour& pen, int32 number) {
  if (deep()) {
    pen.logical = pen.physical = number & 0xFFFFFF;
  } else if (colours256()) {
    pen.physical = number & 0xFF;
    pen.logical = pen.physical >> 2;
    pen.tint = pen.physical & 3;
  } else {
    pen.logical = pen.physical = number & (colours.colourdepth - 1);
  }
}

void reset_palette() {
  for (int32 i = 0; i < 256; i++) {
    int32 tint = i & 3;
    auto level = [&](int32 shift) { return static_cast<byte>(68 * ((i >> shift) & 3) + 17 * tint); };
    colours.palette[i] = {level(2), level(4), level(6)};
  }
  switch (colours.colourdepth) {
    case 2:
      colours.palette[0] = {0, 0, 0};
      colours.palette[1] = {255, 255, 255};
      break;
    case 4:
      colours.palette[0] = {0, 0, 0};
      colours.palette[1] = {255, 0, 0};
      colours.palette[2] = {255, 255, 0};
      colours.palette[3] = {255, 255, 255};
      break;
    case 16:
      for (int32 i = 0; i < 16; i++) colours.palette[i] = palette16[i];
      break;
    default: break;
  }
}

int64 square(int64 v) { return v * v; }

// The palette index among `first` to `first + count - 1` nearest to the
// colour (blue difference squared + 2 x red + 4 x green); the first exact
// match ends the search.
int32 nearest_entry(int32 red, int32 green, int32 blue, int32 first, int32 count) {
  int32 best = first;
  int64 best_distance = -1;
  for (int32 i = first; i < first + count; i++) {
    const rgb_colour& c = colours.palette[i];
    int64 distance = square(blue - c.blue) + 2 * square(red - c.red) + 4 * square(green - c.green);
    if (best_distance < 0 || distance < best_distance) {
      best = i;
      best_distance = distance;
      if (distance == 0) break;
    }
  }
  return best;
}

pen_colour& pen_for(bool background, bool graphics) {
  if (graphics) return background ? colours.gfx_back : colours.gfx_fore;
  return background ? colours.text_back : colours.text_fore;
}

// The picture pixel at graphics position (x, y) relative to the origin;
// false outside the picture.
bool pixel_at_point(int32 x, int32 y, uint32& pixel) {
  int64 column = unit_to_px(int64{x} + gfx.gorigin_x);
  int64 row = unit_to_py(int64{y} + gfx.gorigin_y);
  if (screen.modescreen == nullptr || !in_picture(column, row)) return false;
  pixel = picture_row(static_cast<int32>(row))[column];
  return true;
}

}  // namespace

void reset_colour_state() {
  colours = colour_state{};
  colours.colourdepth = 2;
  colours.colourmask = 1;
}

void reset_colours(int32 depth) {
  // Colour count, colour mask, default foreground.
  struct depth_defaults {
    int32 depth, mask, fore;
  };
  static constexpr depth_defaults defaults[] = {
      {2, 1, 1}, {4, 3, 3}, {16, 15, 7}, {256, 63, 63}, {COLOURS_16M, 0xFFFFFF, 0xFFFFFF}};
  const depth_defaults* row = &defaults[4];
  for (const depth_defaults& d : defaults)
    if (d.depth == depth) row = &d;
  colours.colourdepth = row->depth;
  colours.colourmask = row->mask;
  int32 fore = row->fore;
  for (bool graphics : {false, true}) {
    pen_colour& f = pen_for(false, graphics);
    pen_colour& b = pen_for(true, graphics);
    f.logical = fore;
    b.logical = 0;
    if (depth >= 256) {
      f.tint = 3;
      b.tint = 0;
    }
  }
  reset_palette();
  for (bool graphics : {false, true}) {
    set_physical(pen_for(false, graphics));
    set_physical(pen_for(true, graphics));
  }
  set_pixel_colours();
}

void load_grey_ramp(int32 greys) {
  if (greys < 2) return;
  int32 step = 255 / (greys - 1);
  for (int32 i = 0; i < greys && i < 256; i++) {
    byte level = static_cast<byte>(i * step);
    colours.palette[i] = {level, level, level};
  }
  set_pixel_colours();
}

void vdu_textcolour(int32 colour) {
  if (vdu.screenmode == 7) return;
  take_colour_byte(pen_for(colour >= 128, false), colour);
  set_pixel_colours();
}

void vdu_graphicscolour(int32 action, int32 colour) {
  bool background = colour >= 128;
  (background ? colours.gfx_backaction : colours.gfx_foreaction) = action;
  take_colour_byte(pen_for(background, true), colour);
  set_pixel_colours();
}

void vdu_palette(const byte* q) {
  if (vdu.screenmode == 7) return;
  int32 logical = q[0] & colours.colourmask, physical = q[1];
  rgb_colour old = colours.palette[logical & 0xFF];
  if (physical == 16)
    colours.palette[logical & 0xFF] = {q[2], q[3], q[4]};
  else if (physical < 16 && colours.colourdepth <= 16)
    colours.palette[logical] = palette16[physical];
  else
    return;
  set_pixel_colours();
  if (deep() || screen.modescreen == nullptr) return;
  // Every pixel of the entry changes colour at once.  In 256-colour modes
  // a pixel keeps only its logical colour, so those of the entry are the
  // pixels of logical colour entry div 4 that show the entry's old colour.
  const rgb_colour& now = colours.palette[logical & 0xFF];
  uint32 stored = colours256() ? static_cast<uint32>(logical >> 2) : static_cast<uint32>(logical);
  uint32 was = rgb_pixel(old.red, old.green, old.blue) | stored << 24;
  uint32 becomes = rgb_pixel(now.red, now.green, now.blue) | stored << 24;
  for (int32 y = 0; y < screen.mode_yres; y++) {
    uint32* row = picture_row(y);
    for (int32 x = 0; x < screen.mode_xres; x++) {
      bool of_entry = colours256() ? row[x] == was : row[x] >> 24 == stored;
      if (of_entry) row[x] = becomes;
    }
  }
  refresh_picture();
}

void vdu_tint(const byte* q) {
  int32 which = q[1], tint = q[2] >> 6;
  if (which <= 3) {
    pen_colour& pen = pen_for(which & 1, which >= 2);
    pen.tint = tint;
    if (colours256()) {
      pen.physical = pen.logical * 4 + tint;
    } else if (deep()) {
      pen.logical = pen.physical = colour_tint_rgb(six_bit_colour(pen.logical), tint);
    }
  } else if (which == 5) {
    std::swap(colours.text_fore, colours.text_back);
  }
  set_pixel_colours();
}

void set_text_colours_teletext() {
  colours.text_fore.logical = colours.text_fore.physical = 7;
  colours.text_back.logical = colours.text_back.physical = 0;
  set_pixel_colours();
}

void swap_palette16() {
  if (colours.colourdepth != 16) return;
  for (int32 i = 0; i < 8; i++) std::swap(colours.palette[i], colours.palette[i + 8]);
  set_pixel_colours();
}

int32 pixel_colour_number(uint32 pixel) {
  return deep() ? pixel_rgb_number(pixel) : static_cast<int32>(pixel >> 24);
}

uint32 colour_number_pixel(int32 number, int32 tint) {
  if (deep()) return rgb_number_pixel(number);
  int32 logical = number & colours.colourmask;
  const rgb_colour& c = colours.palette[colours256() ? logical * 4 + (tint & 3) : logical];
  return rgb_pixel(c.red, c.green, c.blue) | static_cast<uint32>(logical) << 24;
}

// The vdu_driver's colour entries.

int32 emulate_colourfn(int32 red, int32 green, int32 blue) {
  if (deep()) return (red & 0xFF) | (green & 0xFF) << 8 | (blue & 0xFF) << 16;
  return nearest_entry(red, green, blue, 0, colours.colourdepth);
}

void emulate_setcolour(int32 background, int32 red, int32 green, int32 blue) {
  take_colour_number(pen_for(background != 0, false), emulate_colourfn(red, green, blue));
  set_pixel_colours();
}

void emulate_setcolnum(int32 background, int32 colnum) {
  take_colour_number(pen_for(background != 0, false), colnum);
  set_pixel_colours();
}

void emulate_gcolrgb(int32 action, int32 background, int32 red, int32 green, int32 blue) {
  emulate_gcolnum(action, background, emulate_colourfn(red, green, blue));
}

void emulate_gcolnum(int32 action, int32 background, int32 colnum) {
  (background ? colours.gfx_backaction : colours.gfx_foreaction) = action;
  take_colour_number(pen_for(background != 0, true), colnum);
  set_pixel_colours();
}

void emulate_gcol(int32 action, int32 colour, int32 tint) {
  emulate_vdu(18);
  emulate_vdu(action);
  emulate_vdu(colour);
  emulate_tint(colour < 128 ? 2 : 3, tint);
}

void emulate_colourtint(int32 colour, int32 tint) { send_colourtint(colour, tint); }
void emulate_tint(int32 which, int32 tint) { send_tint(which, tint); }
void emulate_mapcolour(int32 colour, int32 physcolour) { send_mapcolour(colour, physcolour); }
void emulate_defcolour(int32 colour, int32 red, int32 green, int32 blue) {
  send_defcolour(colour, red, green, blue);
}

int32 emulate_pointfn(int32 x, int32 y) {
  uint32 pixel;
  if (!pixel_at_point(x, y, pixel)) return -1;
  return pixel_colour_number(pixel);
}

int32 emulate_tintfn(int32 x, int32 y) {
  if (!colours256()) return 0;
  uint32 pixel;
  if (!pixel_at_point(x, y, pixel)) return -1;
  int32 first = static_cast<int32>(pixel >> 24) * 4;
  int32 entry = nearest_entry((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF, first, 4);
  return (entry & 3) * 64;
}
