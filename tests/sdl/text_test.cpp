// Text in the window: characters in their cells, the cursor's movement
// under the VDU 23,16 flags, text windows, scrolling, clearing, paged mode,
// output disabled by VDU 21 and text at the graphics cursor.
#include "window_fixture.h"

#include "sdl/plot.h"
#include "sdl/sysfont.h"
#include "sdl/teletext.h"
#include "sdl/textcursor.h"
#include "sdl/textout.h"

namespace {

// The glyph of `ch` as drawn at text cell (column, row) of mode 18 (one
// window pixel a picture pixel, 8 x 8 cells), white on black.
bool cell_shows(int column, int row, char ch) {
  const byte* glyph = glyph_rows(static_cast<byte>(ch));
  for (int r = 0; r < 8; r++)
    for (int c = 0; c < 8; c++) {
      bool set = glyph[r] & (0x80 >> c);
      if ((picture_row(row * 8 + r)[column * 8 + c] & 0xFFFFFF) != (set ? 0xFFFFFFu : 0u)) return false;
    }
  return true;
}

TEST_F(Window, CharactersFillTheirCellsAndReachTheWindow) {
  mode(18);
  print("A#");
  EXPECT_TRUE(cell_shows(0, 0, 'A'));
  EXPECT_TRUE(cell_shows(1, 0, '#'));
  EXPECT_EQ(rgb(2, 0), 0xFFFFFFu);  // the top row of "A", 3C
  EXPECT_EQ(shown(2, 0), 0xFFFFFFu);
  EXPECT_EQ(emulate_pos(), 2);
  EXPECT_EQ(emulate_vpos(), 0);
}

TEST_F(Window, AFullLineWrapsOnlyWhenTheNextCharacterComes) {
  mode(18);
  print(std::string(80, 'x'));
  EXPECT_EQ(emulate_pos(), 80);
  EXPECT_EQ(emulate_vpos(), 0);
  print("A");
  EXPECT_EQ(emulate_vpos(), 1);
  EXPECT_TRUE(cell_shows(0, 1, 'A'));
  // Without deferred wrap the cursor goes on at once.
  send({23, 16, 0, 0xFE, 0, 0, 0, 0, 0, 0});
  send({31, 0, 5});
  print(std::string(80, 'y'));
  EXPECT_EQ(emulate_pos(), 0);
  EXPECT_EQ(emulate_vpos(), 6);
}

TEST_F(Window, ReversedXWritesFromTheRightEdgeLeftwards) {
  mode(18);
  send({23, 16, 2, 0, 0, 0, 0, 0, 0, 0});
  send({13});
  print("AB");
  EXPECT_TRUE(cell_shows(79, 0, 'A'));
  EXPECT_TRUE(cell_shows(78, 0, 'B'));
  EXPECT_EQ(emulate_pos(), 77);
}

TEST_F(Window, ReversedYHomesOnTheBottomRowAndLinesGoUp) {
  mode(18);
  send({23, 16, 4, 0, 0, 0, 0, 0, 0, 0});
  send({30});
  EXPECT_EQ(emulate_vpos(), 63);
  send({10});
  EXPECT_EQ(emulate_vpos(), 62);
  send({11, 11});
  // Past the bottom edge: the window scrolls down and the cursor stays.
  EXPECT_EQ(emulate_vpos(), 63);
}

TEST_F(Window, ATextWindowClearsAndScrollsOnlyItsCells) {
  mode(18);
  for (int row = 0; row < 63; row++) print(std::string(80, 'x'));
  send({28, 5, 20, 30, 10});
  EXPECT_EQ(emulate_pos(), 0);
  EXPECT_EQ(emulate_vpos(), 0);
  EXPECT_EQ(text.xtext, 5);
  EXPECT_EQ(text.ytext, 10);
  send({12});
  EXPECT_EQ(count_rgb(5 * 8, 10 * 8, 31 * 8 - 1, 21 * 8 - 1, 0), 26 * 8 * 11 * 8);
  EXPECT_TRUE(cell_shows(4, 10, 'x'));
  EXPECT_TRUE(cell_shows(31, 15, 'x'));
  EXPECT_TRUE(cell_shows(5, 9, 'x'));
  EXPECT_TRUE(cell_shows(5, 21, 'x'));
  send({31, 0, 10});  // the window's last row
  print("A");
  send({10});
  EXPECT_TRUE(cell_shows(5, 19, 'A'));
  EXPECT_TRUE(cell_shows(5, 20, ' '));
  EXPECT_TRUE(cell_shows(4, 19, 'x'));
  // A window reaching past the screen is ignored.
  send({28, 0, 20, 80, 10});
  EXPECT_EQ(text.twinright, 30);
  send({26});
  EXPECT_EQ(text.twinright, 79);
  EXPECT_EQ(text.twinbottom, 63);
}

TEST_F(Window, TheWholeScreenScrollsAtTheBottom) {
  mode(18);
  print("top");
  send({31, 0, 63});
  print("end");
  send({10});
  EXPECT_EQ(emulate_vpos(), 63);
  EXPECT_TRUE(cell_shows(0, 62, 'e'));
  EXPECT_EQ(count_rgb(0, 0, 639, 7, 0), 640 * 8);
  // With no-scroll (bit 4) the cursor goes to the top row instead.
  send({23, 16, 0x10, 0xFF, 0, 0, 0, 0, 0, 0});
  send({10});
  EXPECT_EQ(emulate_vpos(), 0);
  EXPECT_TRUE(cell_shows(0, 62, 'e'));
}

TEST_F(Window, DeleteAndTheCursorKeys) {
  mode(18);
  print("AB");
  send({127});
  EXPECT_EQ(emulate_pos(), 1);
  EXPECT_TRUE(cell_shows(1, 0, ' '));
  send({8, 8});  // back past the left edge: the end of the line above
  EXPECT_EQ(emulate_pos(), 79);
  send({9});
  EXPECT_EQ(emulate_pos(), 0);
  send({31, 10, 3});
  EXPECT_EQ(emulate_pos(), 10);
  EXPECT_EQ(emulate_vpos(), 3);
  send({31, 80, 3});  // outside the window: nothing happens
  EXPECT_EQ(emulate_pos(), 10);
}

TEST_F(Window, DisabledOutputDrawsNothingButIsSpooled) {
  mode(18);
  velmorflags.dospool = std::tmpfile();
  send({21});
  print("ABC");
  send({17, 1, 6});
  EXPECT_EQ(count_rgb(0, 0, 639, 7, 0), 640 * 8);
  EXPECT_EQ(emulate_pos(), 0);
  print("D");
  EXPECT_TRUE(cell_shows(0, 0, 'D'));
  std::rewind(velmorflags.dospool);
  std::string spooled;
  for (int c; (c = std::fgetc(velmorflags.dospool)) != EOF;) spooled += static_cast<char>(c);
  EXPECT_EQ(spooled, std::string("\x15" "ABC\x11\x01\x06" "D", 8));
}

TEST_F(Window, PagedModeWaitsForShiftAfterAWindowFull) {
  mode(18);
  send({28, 0, 24, 79, 0, 14});  // a 25-row window, paged mode
  for (int n = 0; n < 24; n++) send({10});
  EXPECT_EQ(text.vdu14lines, 24);
  int count = 0;
  Uint8* keys = SDL_GetKeyState(&count);
  keys[SDLK_LSHIFT] = 1;  // held, so the wait ends at once
  send({10});
  keys[SDLK_LSHIFT] = 0;
  EXPECT_EQ(text.vdu14lines, 0);
  // Escape pending ends the wait as well.
  for (int n = 0; n < 24; n++) send({10});
  basicvars.escape = 1;
  send({10});
  basicvars.escape = 0;
  EXPECT_EQ(text.vdu14lines, 0);
  // With Escape disabled the wait still looks at Shift.
  immediate("*FX 229,1");
  for (int n = 0; n < 24; n++) send({10});
  keys[SDLK_RSHIFT] = 1;
  send({10});
  keys[SDLK_RSHIFT] = 0;
  EXPECT_EQ(text.vdu14lines, 0);
  send({15, 10});
  EXPECT_EQ(text.vdu14lines, 0);
}

TEST_F(Window, TheCursorIsInvertedInTheWindowOnly) {
  mode(18);
  print("A");
  // An underline over the cell's last row, at column 1.
  EXPECT_EQ(screen.cursorstate, cursorstate::SHOWN);
  EXPECT_EQ(shown(8, 7), 0xFFFFFFu);
  EXPECT_EQ(rgb(8, 7), 0u);
  EXPECT_EQ(shown(8, 6), 0u);
  send({23, 1, 0, 0, 0, 0, 0, 0, 0, 0});  // OFF
  EXPECT_EQ(shown(8, 7), 0u);
  EXPECT_EQ(screen.cursorstate, cursorstate::DISABLED);
  print("B");
  EXPECT_EQ(shown(16, 7), 0u);
  send({23, 1, 1, 0, 0, 0, 0, 0, 0, 0});  // ON
  EXPECT_EQ(shown(16, 7), 0xFFFFFFu);
  set_cursor(0);  // a block
  EXPECT_EQ(shown(16, 0), 0xFFFFFFu);
  remove_cursor();
  EXPECT_EQ(shown(16, 0), 0u);
  EXPECT_EQ(shown(16, 7), 0u);
}

// Window pixels that differ from the bank shown: the drawn cursor's.
int inverted_pixels() {
  int n = 0;
  for (int y = 0; y < screen.window_height; y++)
    for (int x = 0; x < screen.window_width; x++) {
      Uint8 r, g, b;
      SDL_GetRGB(surface_row(screen.window, y)[x], screen.window->format, &r, &g, &b);
      n += rgb_pixel(r, g, b) != (surface_row(screen.screenbank[0], y)[x] & 0xFFFFFF);
    }
  return n;
}

TEST_F(Window, AnErrorReportLeavesOneCursorDrawn) {
  mode(18);
  print("A");
  EXPECT_EQ(inverted_pixels(), 8);  // the underline
  immediate("PRINT 1/0");
  EXPECT_STREQ(get_lasterror(), "Division by zero");
  EXPECT_EQ(inverted_pixels(), 8);  // one cursor, at the end of the report
  EXPECT_GT(emulate_vpos(), 0);
}

TEST_F(Window, VduFiveDrawsAtTheGraphicsCursorOverTheBackground) {
  mode(20);
  emulate_gcolnum(0, 1, 2);  // a background of colour 2 for CLG
  send({16});
  emulate_gcolnum(0, 0, 1);
  send({5});
  emulate_move(0, 1023);
  print("A");
  // "A" (3C 66 ...) in colour 1 over colour 2 at the top-left corner.
  uint32 one = 0xFF0000, two = 0x00FF00;
  EXPECT_EQ(rgb(2, 0), one);
  EXPECT_EQ(rgb(0, 0), two);
  EXPECT_EQ(gfx.gcursor_x, 16);  // one cell on
  EXPECT_EQ(gfx.gcursor_y, 1023);
  send({127});
  EXPECT_EQ(gfx.gcursor_x, 0);
  EXPECT_EQ(rgb(2, 0), two);  // the cell cleared to the graphics background
  send({4});
  EXPECT_EQ(vdu.vduflags & vduflag::VDU5, 0u);
  // VDU 5 is refused in mode 7.
  mode(7);
  send({5});
  EXPECT_EQ(vdu.vduflags & vduflag::VDU5, 0u);
}

TEST_F(Window, GlyphsAtTheGraphicsCursorStayInsideThePicture) {
  mode(18);
  uint32 next_row = pixel(0, 1);
  send({5});
  emulate_move(1276, 1023);  // picture column 638: most of the cell is off the picture
  print("W");
  EXPECT_EQ(pixel(0, 1), next_row);  // nothing wrapped into the next row
  EXPECT_EQ(rgb(639, 1), 0xFFFFFFu);  // "W" row 1 is .##...##
}

TEST_F(Window, RedefinedCharactersAndTheFontReset) {
  mode(18);
  send({23, 65, 255, 129, 129, 129, 129, 129, 129, 255});
  print("A");
  EXPECT_EQ(rgb(0, 0), 0xFFFFFFu);
  EXPECT_EQ(rgb(0, 3), 0xFFFFFFu);
  EXPECT_EQ(rgb(3, 3), 0u);
  send({23, 66, 1, 2, 3, 4, 5, 6, 7, 8});
  send({23, 100, 1, 2, 3, 4, 5, 6, 7, 8});
  reset_sysfont(2);  // codes 64 to 95 only
  EXPECT_EQ(glyph_rows('A')[0], 0x3C);
  EXPECT_EQ(glyph_rows('B')[0], 0x7C);
  EXPECT_EQ(glyph_rows('d')[0], 1);
  reset_sysfont(8);  // 32 to 127
  EXPECT_EQ(glyph_rows('d')[0], 0x06);
  const byte hash[8] = {0x36, 0x36, 0x7F, 0x36, 0x7F, 0x36, 0x36, 0x00};
  EXPECT_EQ(std::memcmp(glyph_rows('#'), hash, 8), 0);
  send({23, 200, 9, 9, 9, 9, 9, 9, 9, 9});
  reset_sysfont(8);
  EXPECT_EQ(glyph_rows(200)[0], 9);
  reset_sysfont(0);
  EXPECT_NE(glyph_rows(200)[0], 9);
}

}  // namespace
