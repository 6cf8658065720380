// The screen-mode table: rows at the edges of each run of modes, and the
// search by size and colour count that MODE x,y and mode strings use.
#include <gtest/gtest.h>

#include "host/modetable.h"

namespace {

// A mode number, used as the index into modetable, and the whole row expected there.
struct row_case {
  int32 mode;
  mode_entry row;
};

// The colour field is a count, not a number of bits: 16777216 is 2 to the power 24. Graphics units
// cannot simply be computed from the pixels: mode 47 has 360 * 2 * 2 = 1440 across, but mode 22
// has 768 for 768 pixels. Text rows round down, as in mode 64, where 300 / 8 gives 37.
const row_case rows[] = {
    {0, {640, 256, 2, 1280, 1024, 80, 32, 1, 2, 1}},
    {3, {640, 250, 2, 1280, 1000, 80, 25, 1, 2, 0}},
    {7, {640, 500, 16, 1280, 1000, 40, 25, 1, 1, 0}},
    {15, {640, 256, 256, 1280, 1024, 80, 32, 1, 2, 1}},
    {16, {1056, 256, 16, 2112, 1024, 132, 32, 1, 2, 1}},
    {18, {640, 512, 2, 1280, 1024, 80, 64, 1, 1, 1}},
    {21, {640, 512, 256, 1280, 1024, 80, 64, 1, 1, 1}},
    {22, {768, 288, 16, 768, 576, 96, 36, 1, 2, 1}},
    {28, {640, 480, 256, 1280, 960, 80, 60, 1, 1, 1}},
    {43, {640, 352, 16, 1280, 1408, 80, 44, 1, 1, 1}},
    {44, {640, 200, 2, 1280, 800, 80, 25, 1, 2, 1}},
    {46, {640, 200, 16, 1280, 800, 80, 25, 1, 2, 1}},
    {47, {360, 480, 256, 1440, 960, 45, 60, 2, 1, 1}},
    {53, {320, 240, 256, 1280, 960, 40, 30, 2, 2, 1}},
    {54, {0, 0, 2, 0, 0, 0, 0, 1, 1, 0}},
    {63, {0, 0, 2, 0, 0, 0, 0, 1, 1, 0}},
    {64, {800, 300, 2, 1600, 1200, 100, 37, 1, 2, 1}},
    {79, {1024, 576, 256, 2048, 1152, 128, 72, 1, 1, 1}},
    {80, {640, 256, 16777216, 1280, 1024, 80, 32, 1, 2, 1}},
    {81, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {126, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
};

// A field added to mode_entry must be compared here too, or a wrong value in it would go
// unnoticed.
bool same(const mode_entry& a, const mode_entry& b) {
  return a.xres == b.xres && a.yres == b.yres && a.coldepth == b.coldepth &&
         a.xgraphunits == b.xgraphunits && a.ygraphunits == b.ygraphunits &&
         a.xtext == b.xtext && a.ytext == b.ytext && a.xscale == b.xscale &&
         a.yscale == b.yscale && a.graphics == b.graphics;
}

}  // namespace

TEST(ModeTable, RowsAtTheEdgesOfEachRun) {
  EXPECT_EQ(modetable.size(), 127u);
  for (const row_case& c : rows)
    EXPECT_TRUE(same(modetable[c.mode], c.row)) << "mode " << c.mode;
}

// The search gives the lowest matching mode, or -1 when there is none. Modes 54 to 63 hold size 0
// by 0 with 2 colours, so a plain comparison would answer the last case with 54.
TEST(ModeTable, FindsTheFirstRowOfASizeAndColourCount) {
  struct { int32 x, y, colours, mode; } cases[] = {
      {640, 256, 2, 0},    {640, 256, 4, 8},    {640, 256, 16, 12},
      {640, 256, 256, 15}, {640, 480, 16, 27},  {800, 600, 256, 32},
      {640, 256, 16777216, 80},
      {1024, 768, 256, -1},  // no such size
      {0, 0, 2, -1},         // the placeholder rows are never found
  };
  for (const auto& c : cases)
    EXPECT_EQ(find_mode(c.x, c.y, c.colours), c.mode)
        << c.x << "," << c.y << " with " << c.colours << " colours";
}
