// The mode variables of VDU(n): a mode's row, and the windows, origin and
// colours in force.
#include "window_fixture.h"

#include "sdl/modevars.h"

namespace {

TEST_F(Window, ModeVariablesOfTheModeInForce) {
  mode(15);
  struct variable {
    int n, value;
  };
  // Variables 4 and 5 are shifts: 640 << 1 = 1280 units across and 256 << 2 = 1024 up. Variable 9
  // is a shift too: 1 << 3 = 8 bits a pixel, hence 640 * 256 bytes in variable 7.
  for (variable v : {variable{0, 0}, variable{1, 79}, variable{2, 31}, variable{3, 63}, variable{4, 1},
                     variable{5, 2}, variable{6, 640}, variable{7, 640 * 256}, variable{8, 0},
                     variable{9, 3}, variable{10, 3}, variable{11, 639}, variable{12, 255},
                     variable{161, 126}}) {
    SCOPED_TRACE(v.n);
    EXPECT_EQ(value("VDU(" + std::to_string(v.n) + ")"), v.value);
  }
}

TEST_F(Window, ModeVariablesOfOtherModes) {
  EXPECT_EQ(read_modevar(3, 0), 13);
  EXPECT_EQ(read_modevar(7, 0), 7);
  EXPECT_EQ(read_modevar(0, 3), 1);
  EXPECT_EQ(read_modevar(0, 6), 80);
  // The highest colour number is -1 here, not 0xFFFFFF; the 5 below means 1 << 5 = 32 bits a
  // pixel.
  EXPECT_EQ(read_modevar(80, 3), -1);
  EXPECT_EQ(read_modevar(80, 9), 5);
  // Four bits a pixel, so two pixels share a byte.
  EXPECT_EQ(read_modevar(12, 7), 640 * 256 / 2);
  // A mode with no row reads 0.
  EXPECT_EQ(read_modevar(127, 1), 0);
  EXPECT_EQ(read_modevar(-2, 11), 0);
}

TEST_F(Window, ModeVariablesOfTheWindowsAndColours) {
  mode(12);
  send({28, 2, 20, 40, 5});
  send({24});
  send16(100);
  send16(200);
  send16(600);
  send16(800);
  send({29});
  send16(10);
  send16(20);
  send({17, 3, 17, 130, 18, 0, 5, 18, 0, 134, 23, 17, 2, 128, 0, 0, 0, 0, 0, 0});
  struct variable {
    int n, value;
  };
  // The graphics window is sent in units but read in pixels: 100 / 2 = 50 and 800 / 4 = 200. The
  // origin stays in units, and tint 128 reads as 128 / 64 = 2.
  for (variable v : {variable{128, 50}, variable{129, 50}, variable{130, 300}, variable{131, 200},
                     variable{132, 2}, variable{133, 20}, variable{134, 40}, variable{135, 5},
                     variable{136, 10}, variable{137, 20}, variable{153, 5}, variable{154, 6},
                     variable{155, 3}, variable{156, 2}, variable{157, 2}, variable{158, 0}}) {
    SCOPED_TRACE(v.n);
    EXPECT_EQ(emulate_vdufn(v.n), v.value);
  }
}

TEST_F(Window, PositionAndModeFunctions) {
  mode(12);
  // The cursor is placed within the text window, and POS and VPOS count from its corner: 3, not
  // 13.
  send({28, 10, 20, 40, 5, 31, 3, 4});
  EXPECT_EQ(value("POS"), 3);
  EXPECT_EQ(value("VPOS"), 4);
  EXPECT_EQ(value("MODE"), 12);
}

}  // namespace
