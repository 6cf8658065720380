// Colours in the window: palettes by colour count, tints, VDU 19, colour
// matching, and POINT and TINT reading the colour stored with a pixel.
#include "window_fixture.h"

#include "sdl/plot.h"

namespace {

// Plots one pixel at graphics position (x, y) in the graphics foreground.
void dot(int x, int y) { emulate_plot(69, x, y); }

TEST_F(Window, TintsInTwoHundredAndFiftySixColours) {
  mode(15);
  emulate_colourtint(3, 192);  // COLOUR 3 TINT 192
  EXPECT_EQ(colours.text_fore.physical, 15);
  EXPECT_EQ(colours.text_fore.pixel & 0xFFFFFF, rgb_pixel(255, 51, 51));
  EXPECT_EQ(colours.text_fore.pixel >> 24, 3u);
  emulate_gcol(0, 12, 1);  // GCOL 12 TINT 1
  dot(0, 1023);
  EXPECT_EQ(value("POINT(0,1023)"), 12);
  EXPECT_EQ(value("TINT(0,1023)"), 64);
}

TEST_F(Window, ColourMatchingByMode) {
  struct match {
    int mode, expected;
  };
  for (match m : {match{12, 7}, match{0, 1}, match{15, 255}, match{80, 0xFFFFFF}}) {
    SCOPED_TRACE(m.mode);
    mode(m.mode);
    EXPECT_EQ(value("COLOUR(255,255,255)"), m.expected);
  }
  mode(12);
  EXPECT_EQ(emulate_colourfn(150, 0, 0), 9);  // nearest: (160,0,0)
}

TEST_F(Window, PaletteChangesRecolourThePixelsOfTheEntry) {
  mode(12);
  emulate_gcolnum(0, 0, 1);
  dot(100, 100);
  send({19, 1, 16, 0, 0, 128});
  uint32 p = pixel(50, 255 - 25);
  EXPECT_EQ(p & 0xFFFFFF, 0x000080u);
  EXPECT_EQ(p >> 24, 1u);
  EXPECT_EQ(shown(50, 2 * (255 - 25)), 0x000080u);
  // Physical colours 0 to 7 are the eight colours, 8 to 15 the rest of the
  // sixteen-colour palette.
  mode(1);
  send({19, 0, 4, 0, 0, 0});
  EXPECT_EQ(colours.palette[0].blue, 255);
  send({19, 1, 9, 0, 0, 0});
  EXPECT_EQ(colours.palette[1].red, 160);
  EXPECT_EQ(colours.palette[1].green, 0);
  send({19, 2, 17, 0, 0, 0});  // no such physical colour: nothing stored
  EXPECT_EQ(colours.palette[2].green, 255);
}

TEST_F(Window, PaletteChangesInTwoHundredAndFiftySixColoursTouchOneEntry) {
  mode(15);
  emulate_gcol(0, 3, 0);  // entry 12
  dot(0, 1023);
  emulate_gcol(0, 3, 3);  // entry 15
  dot(2, 1023);
  send({19, 12, 16, 1, 2, 3});
  EXPECT_EQ(rgb(0, 0), rgb_pixel(1, 2, 3));
  EXPECT_EQ(rgb(1, 0), rgb_pixel(255, 51, 51));
  EXPECT_EQ(value("POINT(0,1023)"), 3);
}

TEST_F(Window, SixteenMillionColours) {
  mode(80);
  send({17, 48});  // COLOUR 48: blue 3 with the default tint 3
  EXPECT_EQ(colours.text_fore.pixel, rgb_pixel(0, 0, 255));
  send({23, 17, 0, 0, 0, 0, 0, 0, 0, 0});
  EXPECT_EQ(colours.text_fore.pixel, rgb_pixel(0, 0, 204));
  emulate_gcolrgb(0, 0, 1, 2, 3);
  dot(0, 1023);
  EXPECT_EQ(value("POINT(0,1023)"), 1 + 2 * 256 + 3 * 65536);
  EXPECT_EQ(value("TINT(0,1023)"), 0);
}

TEST_F(Window, PointReadsTheStoredColourNotTheNearestRgb) {
  mode(12);  // colours 0 and 8 are both black
  emulate_gcolnum(0, 0, 8);
  dot(0, 1023);
  EXPECT_EQ(value("POINT(0,1023)"), 8);
  EXPECT_EQ(value("POINT(2,1023)"), 0);
  emulate_gcolnum(3, 0, 1);  // EOR 1 turns 8 into 9, not 1
  dot(0, 1023);
  EXPECT_EQ(value("POINT(0,1023)"), 9);
  emulate_gcolnum(0, 0, 7);
  dot(4, 1023);
  EXPECT_EQ(value("POINT(4,1023)"), 7);
  EXPECT_EQ(value("TINT(4,1023)"), 0);
  // Outside the picture there is no pixel.
  EXPECT_EQ(value("POINT(-2,0)"), -1);
  EXPECT_EQ(value("POINT(0,1024)"), -1);
  EXPECT_EQ(value("POINT(1280,0)"), -1);
  // The origin moves POINT's position too.
  emulate_origin(4, 0);
  EXPECT_EQ(value("POINT(0,1023)"), 7);
}

TEST_F(Window, TheGcolActionsCombineColourNumbers) {
  mode(12);
  emulate_gcolnum(0, 0, 5);
  dot(0, 1023);
  struct action_case {
    int action, colour, result;
  };
  for (action_case c : {action_case{1, 2, 7}, action_case{2, 6, 6}, action_case{3, 3, 5},
                        action_case{4, 0, 10}, action_case{0, 9, 9}}) {
    SCOPED_TRACE(c.action);
    emulate_gcolnum(c.action, 0, c.colour);
    dot(0, 1023);
    EXPECT_EQ(value("POINT(0,1023)"), c.result);
  }
  // Colour bits 2 invert whatever the action.
  emulate_gcolnum(0, 0, 1);
  emulate_plot(70, 0, 1023);
  EXPECT_EQ(value("POINT(0,1023)"), 9 ^ 15);
}

TEST_F(Window, DefaultColoursAndVduTwenty) {
  mode(12);
  send({17, 2, 17, 129, 19, 7, 16, 1, 2, 3});
  send({20});
  EXPECT_EQ(colours.text_fore.logical, 7);
  EXPECT_EQ(colours.text_back.logical, 0);
  EXPECT_EQ(colours.palette[7].red, 255);
  mode(15);
  EXPECT_EQ(colours.text_fore.logical, 63);
  EXPECT_EQ(colours.text_fore.tint, 3);
  EXPECT_EQ(colours.palette[255].red, 255);
  EXPECT_EQ(colours.palette[4].red, 68);
  EXPECT_EQ(colours.palette[17].green, 85);
  // VDU 23,17,5 swaps the text colours.
  send({23, 17, 5, 0, 0, 0, 0, 0, 0, 0});
  EXPECT_EQ(colours.text_fore.logical, 0);
  EXPECT_EQ(colours.text_back.logical, 63);
}

TEST_F(Window, ColourStatementsByNumberAndByRgb) {
  mode(15);
  emulate_setcolour(0, 255, 0, 0);
  EXPECT_EQ(colours.text_fore.physical, 13);  // (221, 17, 17) is the nearest
  EXPECT_EQ(colours.text_fore.logical, 3);
  EXPECT_EQ(colours.text_fore.tint, 1);
  emulate_setcolnum(1, 255);
  EXPECT_EQ(colours.text_back.logical, 63);
  EXPECT_EQ(colours.text_back.tint, 3);
  mode(12);
  emulate_setcolnum(0, 17);
  EXPECT_EQ(colours.text_fore.logical, 1);
  send({17, 130});
  EXPECT_EQ(colours.text_back.logical, 2);
  // VDU 17 and 19 do nothing in mode 7.
  mode(7);
  send({17, 1});
  EXPECT_EQ(colours.text_fore.logical, 7);
}

}  // namespace
