// The numbered screen modes: one row for each of modes 0 to 126, giving
// the size, colours, graphics units, text size and pixel scale that MODE n
// selects.  The text-terminal driver takes a mode's text width and colour
// count from it; the window driver builds its screen from the same rows
// (and may fill in row 126 with a mode of the program's own).
#ifndef TARVIK_MODETABLE_H
#define TARVIK_MODETABLE_H

#include <array>

#include "core/basicdefs.h"

struct mode_entry {
  int32 xres;         // x resolution in pixels
  int32 yres;         // y resolution in pixels
  int32 coldepth;     // colours: 2, 4, 16, 256 or 16777216
  int32 xgraphunits;  // width in graphics coordinates
  int32 ygraphunits;  // height in graphics coordinates
  int32 xtext;        // text columns
  int32 ytext;        // text rows
  int32 xscale;       // window pixels per mode pixel across
  int32 yscale;       // window pixels per mode pixel down
  int32 graphics;     // 1 when graphics are possible, 0 for a text-only mode
};

constexpr int32 MODETABLESIZE = 127;  // modes 0 to 126
constexpr int32 HIGHESTMODE = MODETABLESIZE - 1;
constexpr int32 USERMODE = 126;       // the row a program may define

// Indexed by mode number.  Rows 54 to 63 are placeholders (no size, two
// colours); rows 81 to 126 are all zeros until a driver defines one.
extern std::array<mode_entry, MODETABLESIZE> modetable;

// The first mode of 0 to 126 whose row has this x and y resolution and
// this colour count; -1 when there is none.  Rows without a size (the
// placeholders and empty rows) are never found.
int32 find_mode(int32 xres, int32 yres, int32 colours);

#endif
