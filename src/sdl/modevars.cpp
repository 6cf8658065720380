// The mode variables.
#include "sdl/modevars.h"

#include "host/modetable.h"
#include "host/screen.h"
#include "sdl/colours.h"
#include "sdl/plot.h"
#include "sdl/screenmodel.h"
#include "sdl/textout.h"
#include "sdl/vdustream.h"

namespace {

// The pixels a word holds, by colour count: 32 of 2 colours ... 1 of
// more than 32768.
int32 pixels_per_word(int32 colours) {
  switch (colours) {
    case 2: return 32;
    case 4: return 16;
    case 16: return 8;
    case 256: return 4;
    case 32768: return 2;
    default: return 1;
  }
}

// For each colour count 32 >> log2_bpp equals pixels_per_word: 256 colours give 3, so 8 bits a
// pixel and 4 pixels in a word. A case added to one switch needs its match in the other.
int32 log2_bpp(int32 colours) {
  switch (colours) {
    case 2: return 0;
    case 4: return 1;
    case 16: return 2;
    case 256: return 3;
    case 32768: return 4;
    default: return 5;
  }
}

int32 row_variable(int32 mode, int32 n) {
  // Must come before the table lookup, because the mode number indexes modetable directly;
  // HIGHESTMODE itself is accepted.
  if (mode < 0 || mode > HIGHESTMODE) return 0;
  const mode_entry& row = modetable[mode];
  int32 k = pixels_per_word(row.coldepth);
  switch (n) {
    case 0: return mode == 3 || mode == 6 ? 13 : mode == 7 ? 7 : 0;
    case 1: return row.xtext - 1;
    case 2: return row.ytext - 1;
    case 3:
      // The highest colour is normally the count less one, 15 for 16 colours; 256 colours read 63
      // instead, and COLOURS_16M reads -1, all 32 bits set.
      if (row.coldepth == 256) return 63;
      if (row.coldepth == COLOURS_16M) return -1;
      return row.coldepth == 32768 ? 0xFFFF : row.coldepth - 1;
    case 4: return row.xscale;
    case 5: return row.yscale;
    // Bytes in a pixel row, then in the whole screen: 640 x 256 in 16 colours has k = 8, giving
    // 320 and 81920. The products are formed in int64 before the division.
    case 6: return static_cast<int32>(int64{row.xres} * 4 / k);
    case 7: return static_cast<int32>(int64{row.xres} * row.yres * 4 / k);
    case 9:
    case 10: return log2_bpp(row.coldepth);
    case 11: return row.xres - 1;
    case 12: return row.yres - 1;
    default: return 0;
  }
}

}  // namespace

int32 read_modevar(int32 mode, int32 n) {
  // Only variables 0 to 12 depend on `mode`; the cases below read the live state whatever mode was
  // passed. Variable 8 has no case in row_variable and reads 0.
  if (n >= 0 && n <= 12) return row_variable(mode == -1 ? vdu.screenmode : mode, n);
  switch (n) {
    case 128: return gfx.gwin_left / screen.xunits_per_pixel;
    case 129: return gfx.gwin_bottom / screen.yunits_per_pixel;
    case 130: return gfx.gwin_right / screen.xunits_per_pixel;
    case 131: return gfx.gwin_top / screen.yunits_per_pixel;
    case 132: return text.twinleft;
    case 133: return text.twinbottom;
    case 134: return text.twinright;
    case 135: return text.twintop;
    case 136: return gfx.gorigin_x;
    case 137: return gfx.gorigin_y;
    case 153: return colours.gfx_fore.logical;
    case 154: return colours.gfx_back.logical;
    case 155: return colours.text_fore.logical;
    case 156: return colours.text_back.logical;
    case 157: return colours.gfx_fore.tint;
    case 158: return colours.gfx_back.tint;
    case 159: return colours.text_fore.tint;
    case 160: return colours.text_back.tint;
    case 161: return HIGHESTMODE;
    default: return 0;
  }
}

int32 emulate_vdufn(int32 variable) { return read_modevar(-1, variable); }
