// The screen-mode table.  The rows come in runs that share a size and
// differ only in their colour count, so the table is written as those runs
// and laid out into one row per mode when the program is built.
#include "host/modetable.h"

#include <array>

namespace {

// A run of consecutive modes: one row for each entry of `colours` (up to
// four), the first being mode `first`.
struct mode_run {
  int32 first;
  int32 xres, yres;
  std::array<int32, 4> colours;  // 0 ends a shorter list
  int32 xgraphunits, ygraphunits;
  int32 xtext, ytext;
  int32 xscale, yscale;
  int32 graphics;
};

constexpr int32 C16M = 16777216;

constexpr mode_run mode_runs[] = {
    {0, 640, 256, {2}, 1280, 1024, 80, 32, 1, 2, 1},
    {1, 320, 256, {4}, 1280, 1024, 40, 32, 2, 2, 1},
    {2, 160, 256, {16}, 1280, 1024, 20, 32, 4, 2, 1},
    {3, 640, 250, {2}, 1280, 1000, 80, 25, 1, 2, 0},
    {4, 320, 256, {2}, 1280, 1024, 40, 32, 2, 2, 1},
    {5, 160, 256, {4}, 1280, 1024, 20, 32, 4, 2, 1},
    {6, 320, 250, {2}, 1280, 1000, 40, 25, 2, 2, 0},
    {7, 640, 500, {16}, 1280, 1000, 40, 25, 1, 1, 0},
    {8, 640, 256, {4}, 1280, 1024, 80, 32, 1, 2, 1},
    {9, 320, 256, {16}, 1280, 1024, 40, 32, 2, 2, 1},
    {10, 160, 256, {256}, 1280, 1024, 20, 32, 4, 2, 1},
    {11, 640, 250, {4}, 1280, 1000, 80, 25, 1, 2, 1},
    {12, 640, 256, {16}, 1280, 1024, 80, 32, 1, 2, 1},
    {13, 320, 256, {256}, 1280, 1024, 40, 32, 2, 2, 1},
    {14, 640, 250, {16}, 1280, 1000, 80, 25, 1, 2, 1},
    {15, 640, 256, {256}, 1280, 1024, 80, 32, 1, 2, 1},
    {16, 1056, 256, {16}, 2112, 1024, 132, 32, 1, 2, 1},
    {17, 1056, 250, {16}, 2112, 1000, 132, 25, 1, 2, 1},
    {18, 640, 512, {2, 4, 16, 256}, 1280, 1024, 80, 64, 1, 1, 1},
    {22, 768, 288, {16}, 768, 576, 96, 36, 1, 2, 1},
    {23, 1152, 896, {2}, 2304, 1792, 144, 56, 1, 1, 1},
    {24, 1056, 256, {256}, 2112, 1024, 132, 32, 1, 2, 1},
    {25, 640, 480, {2, 4, 16, 256}, 1280, 960, 80, 60, 1, 1, 1},
    {29, 800, 600, {2, 4, 16, 256}, 1600, 1200, 100, 75, 1, 1, 1},
    {33, 768, 288, {2, 4, 16, 256}, 1536, 1152, 96, 36, 1, 2, 1},
    {37, 896, 352, {2, 4, 16, 256}, 1792, 1408, 112, 44, 1, 1, 1},
    {41, 640, 352, {2, 4, 16}, 1280, 1408, 80, 44, 1, 1, 1},
    {44, 640, 200, {2, 4, 16}, 1280, 800, 80, 25, 1, 2, 1},
    {47, 360, 480, {256}, 1440, 960, 45, 60, 2, 1, 1},
    {48, 320, 480, {16}, 1280, 960, 40, 60, 2, 1, 1},
    {49, 320, 480, {256}, 1280, 960, 40, 60, 2, 1, 1},
    {50, 320, 240, {2, 4, 16, 256}, 1280, 960, 40, 30, 2, 2, 1},
    // Placeholders: numbered modes with no screen behind them.
    {54, 0, 0, {2, 2, 2, 2}, 0, 0, 0, 0, 1, 1, 0},
    {58, 0, 0, {2, 2, 2, 2}, 0, 0, 0, 0, 1, 1, 0},
    {62, 0, 0, {2, 2}, 0, 0, 0, 0, 1, 1, 0},
    {64, 800, 300, {2, 4, 16, 256}, 1600, 1200, 100, 37, 1, 2, 1},
    {68, 400, 300, {2, 4, 16, 256}, 1600, 1200, 50, 37, 2, 2, 1},
    {72, 1024, 288, {2, 4, 16, 256}, 2048, 1152, 128, 36, 1, 2, 1},
    {76, 1024, 576, {2, 4, 16, 256}, 2048, 1152, 128, 72, 1, 1, 1},
    {80, 640, 256, {C16M}, 1280, 1024, 80, 32, 1, 2, 1},
    // 81 to 126 stay empty.
};

constexpr std::array<mode_entry, MODETABLESIZE> lay_out_runs() {
  std::array<mode_entry, MODETABLESIZE> rows{};
  for (const mode_run& run : mode_runs) {
    int32 mode = run.first;
    for (int32 colours : run.colours) {
      if (colours == 0) break;
      rows[mode++] = {run.xres,  run.yres,  colours,    run.xgraphunits,
                      run.ygraphunits, run.xtext, run.ytext, run.xscale,
                      run.yscale, run.graphics};
    }
  }
  return rows;
}

// Every run must start where the one before it ended, so that no row is
// written twice or skipped.
constexpr bool runs_are_contiguous() {
  int32 next = 0;
  for (const mode_run& run : mode_runs) {
    if (run.first != next) return false;
    for (int32 colours : run.colours)
      if (colours != 0) next++;
  }
  return next == 81;
}
static_assert(runs_are_contiguous(), "mode runs must cover 0 to 80 in order");

}  // namespace

// Laid out while the program is built: nothing runs before main to fill it.
constinit std::array<mode_entry, MODETABLESIZE> modetable = lay_out_runs();

int32 find_mode(int32 xres, int32 yres, int32 colours) {
  for (int32 m = 0; m < MODETABLESIZE; m++) {
    const mode_entry& row = modetable[m];
    if (row.xres != 0 && row.xres == xres && row.yres == yres && row.coldepth == colours)
      return m;
  }
  return -1;
}
