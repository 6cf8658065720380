// Mode 7: control codes along a row (colours, mosaics, hold, double
// height, conceal, flashing), the VDU 23,18 options, the frame as memory,
// scrolling and OSBYTE 135.
#include "window_fixture.h"

#include <functional>

#include "sdl/mode7font.h"
#include "sdl/teletext.h"
#include "sdl/textout.h"

namespace {

constexpr uint32 BLACK = 0, RED = 0xFF0000, WHITE = 0xFFFFFF, YELLOW = 0xFFFF00;
constexpr int CELLW = 16, CELLH = 20;

uint32 colour_at(SDL_Surface* s, int x, int y) { return surface_row(s, y)[x] & 0xFFFFFF; }

// A cell's pixels in a picture: row r of the 16-bit pattern `rows(r)` in
// `fore`, the rest in `back`.
bool cell_is(SDL_Surface* s, int column, int row, const std::function<uint16_t(int)>& rows,
             uint32 fore, uint32 back = BLACK) {
  for (int r = 0; r < CELLH; r++)
    for (int c = 0; c < CELLW; c++) {
      bool set = rows(r) & (0x8000 >> c);
      if (colour_at(s, column * CELLW + c, row * CELLH + r) != (set ? fore : back)) return false;
    }
  return true;
}

std::function<uint16_t(int)> glyph(char ch) {
  return [ch](int r) { return mode7font().rows[ch - 32][r]; };
}
std::function<uint16_t(int)> blank() {
  return [](int) { return uint16_t{0}; };
}
std::function<uint16_t(int)> solid() {
  return [](int) { return uint16_t{0xFFFF}; };
}

class Teletext : public Window {
 protected:
  void SetUp() override {
    Window::SetUp();
    at_time(100000);
    mode(7);
  }
  static SDL_Surface* picture() { return mode7_shown_picture(); }
  static SDL_Surface* window() { return screen.window; }
  static std::string chr(int code) { return std::string(1, static_cast<char>(code)); }
  // The clock, which the timer thread would move.
  static void at_time(int64 cs) { basicvars.centiseconds = cs; }
};

TEST_F(Teletext, AColourCodeColoursTheTextAfterItAndItsOwnCellIsBlank) {
  print(chr(129) + "RED");
  EXPECT_TRUE(cell_is(picture(), 0, 0, blank(), WHITE));
  EXPECT_TRUE(cell_is(picture(), 1, 0, glyph('R'), RED));
  EXPECT_TRUE(cell_is(picture(), 3, 0, glyph('D'), RED));
  EXPECT_TRUE(cell_is(window(), 1, 0, glyph('R'), RED));
  // A new row starts white again; "A" has rows 1 to 14 set.
  send({13, 10});
  print("A");
  EXPECT_TRUE(cell_is(picture(), 0, 1, glyph('A'), WHITE));
  EXPECT_EQ(mode7font().rows['A' - 32][0], 0);
  EXPECT_NE(mode7font().rows['A' - 32][1], 0);
  EXPECT_NE(mode7font().rows['A' - 32][14], 0);
  EXPECT_EQ(mode7font().rows['A' - 32][15], 0);
  // The pound sign of the Latin-1 set shows the teletext pound at 96.
  print(chr(163) + "`");
  EXPECT_TRUE(cell_is(picture(), 1, 1, glyph('`'), WHITE));
  EXPECT_TRUE(cell_is(picture(), 2, 1, glyph('`'), WHITE));
}

TEST_F(Teletext, MosaicsContiguousAndSeparated) {
  // 255: all six blocks; 161: the top left one only; capital letters show
  // as text even in graphics.
  print(chr(151) + chr(255) + chr(161) + "A" + chr(154) + chr(255));
  EXPECT_TRUE(cell_is(picture(), 1, 0, solid(), WHITE));
  EXPECT_TRUE(cell_is(picture(), 2, 0, [](int r) { return uint16_t(r < 7 ? 0xFF00 : 0); }, WHITE));
  EXPECT_TRUE(cell_is(picture(), 3, 0, glyph('A'), WHITE));
  auto separated = [](int r) {
    bool gap = r == 0 || r == 6 || r == 7 || r == 13 || r == 14 || r == 19;
    return uint16_t(gap ? 0 : 0x7E7E);
  };
  EXPECT_TRUE(cell_is(picture(), 5, 0, separated, WHITE));
}

TEST_F(Teletext, HoldShowsTheLastMosaicInTheCellsOfControlCodes) {
  print(chr(151) + chr(158) + chr(255) + chr(135));
  EXPECT_TRUE(cell_is(picture(), 3, 0, solid(), WHITE));
  // Without hold the code's cell is blank; release ends the hold.
  send({13, 10});
  print(chr(151) + chr(255) + chr(135));
  EXPECT_TRUE(cell_is(picture(), 2, 1, blank(), WHITE));
  send({13, 10});
  print(chr(145) + chr(158) + chr(255) + chr(159) + chr(146));
  EXPECT_TRUE(cell_is(picture(), 3, 2, solid(), RED));  // 159 acts after its cell
  EXPECT_TRUE(cell_is(picture(), 4, 2, blank(), WHITE));
}

TEST_F(Teletext, DoubleHeightPairsARowWithTheRowBelowIt) {
  send({31, 0, 5});
  print(chr(141) + "A");
  send({31, 0, 6});
  print("B");
  auto top = [](int r) { return mode7font().rows['A' - 32][r / 2]; };
  EXPECT_TRUE(cell_is(picture(), 1, 5, top, WHITE));
  // Row 6 is the bottom half: without its own code nothing shows there.
  EXPECT_TRUE(cell_is(picture(), 0, 6, blank(), WHITE));
  send({31, 0, 6});
  print(chr(141) + "A");
  auto bottom = [](int r) { return mode7font().rows['A' - 32][r / 2 + 10]; };
  EXPECT_TRUE(cell_is(picture(), 1, 6, bottom, WHITE));
  // Taking the code off row 5 makes it normal, and row 6 the top of a
  // pair of its own, its code now starting one.
  send({31, 0, 5});
  print("X");
  EXPECT_TRUE(cell_is(picture(), 1, 5, glyph('A'), WHITE));
  EXPECT_TRUE(cell_is(picture(), 1, 6, top, WHITE));
  EXPECT_TRUE(cell_is(picture(), 1, 7, bottom, BLACK));  // nothing of row 7's own
}

TEST_F(Teletext, ConcealedTextShowsOnlyWithReveal) {
  print(chr(152) + "X" + chr(131) + "Y");
  EXPECT_TRUE(cell_is(picture(), 1, 0, blank(), WHITE));
  EXPECT_TRUE(cell_is(picture(), 3, 0, glyph('Y'), YELLOW));  // a colour code ends conceal
  send({23, 18, 2, 1, 0, 0, 0, 0, 0, 0});
  EXPECT_TRUE(cell_is(picture(), 1, 0, glyph('X'), WHITE));
  send({23, 18, 2, 0, 0, 0, 0, 0, 0, 0});
  EXPECT_TRUE(cell_is(picture(), 1, 0, blank(), WHITE));
}

TEST_F(Teletext, BackgroundAndBlackCodes) {
  print(chr(129) + chr(157) + "A" + chr(156) + "B" + chr(128) + "C");
  EXPECT_TRUE(cell_is(picture(), 1, 0, blank(), WHITE, RED));  // 157 acts on its own cell
  EXPECT_TRUE(cell_is(picture(), 2, 0, glyph('A'), RED, RED));
  EXPECT_TRUE(cell_is(picture(), 4, 0, glyph('B'), RED));
  EXPECT_TRUE(cell_is(picture(), 6, 0, glyph('C'), RED));  // 128 means nothing by default
  send({23, 18, 3, 1, 0, 0, 0, 0, 0, 0});
  EXPECT_TRUE(cell_is(picture(), 6, 0, glyph('C'), BLACK));
}

TEST_F(Teletext, FlashingTextIsShownForASecondAndHiddenForAThird) {
  print(chr(136) + "F");
  EXPECT_TRUE(cell_is(picture(), 1, 0, glyph('F'), WHITE));
  at_time(100000);
  mode7_flashpoll();  // the first phase change is due at once
  EXPECT_TRUE(cell_is(window(), 1, 0, blank(), WHITE));
  at_time(100032);
  mode7_flashpoll();
  EXPECT_TRUE(cell_is(window(), 1, 0, blank(), WHITE));
  at_time(100033);
  mode7_flashpoll();
  EXPECT_TRUE(cell_is(window(), 1, 0, glyph('F'), WHITE));
  at_time(100132);
  mode7_flashpoll();
  EXPECT_TRUE(cell_is(window(), 1, 0, glyph('F'), WHITE));
  at_time(100133);
  mode7_flashpoll();
  EXPECT_TRUE(cell_is(window(), 1, 0, blank(), WHITE));
  // Steady text never flashes.
  EXPECT_TRUE(cell_is(window(), 0, 0, blank(), WHITE));
}

TEST_F(Teletext, TheFrameAsMemory) {
  ASSERT_EQ(velmorflags.mode7fb, 0xFFFF7C00u);
  immediate("?&FFFF7C00=65");
  EXPECT_EQ(mode7_frame_byte(0), 65);
  EXPECT_EQ(value("?&FFFF7C00"), 65);
  // Past the frame: reads 0, takes nothing, raises nothing.
  EXPECT_EQ(value("?(&FFFF7C00+1000)"), 0);
  EXPECT_EQ(error_of("?(&FFFF7C00+1000)=66"), "");
  EXPECT_EQ(error_of("!(&FFFF7C00+1022)=5"), "");
  EXPECT_EQ(value("!(&FFFF7C00+1020)"), 0);
  immediate("!(&FFFF7C00+998)=&44434241");
  EXPECT_EQ(mode7_frame_byte(998), 0x41);
  EXPECT_EQ(mode7_frame_byte(999), 0x42);
  EXPECT_EQ(value("!(&FFFF7C00+998)"), 0x4241);
  // A $ store there takes no CR.
  immediate("$(&FFFF7C00+40)=\"HELLO\"");
  EXPECT_EQ(mode7_frame_byte(40), 'H');
  EXPECT_EQ(mode7_frame_byte(44), 'O');
  EXPECT_EQ(mode7_frame_byte(45), ' ');
  immediate("?(&FFFF7C00+5)+=1");
  EXPECT_EQ(mode7_frame_byte(5), ' ' + 1);
  immediate("?(&FFFF7C00+45)=13");
  immediate("A$=$(&FFFF7C00+40)");
  EXPECT_EQ(string_of("A$"), "HELLO");
  // Nothing past the window's 1024 addresses.
  EXPECT_EQ(error_of("?(&FFFF7C00+1024)=1"), "Address is out of range");
}

TEST_F(Teletext, AFrameWriteIsDrawnAtTheNextPoll) {
  immediate("!(&FFFF7C00+38)=&41414141");
  EXPECT_TRUE(cell_is(picture(), 38, 0, blank(), WHITE));
  at_time(basicvars.centiseconds + 3);
  mode7_flashpoll();
  EXPECT_TRUE(cell_is(picture(), 38, 0, glyph('A'), WHITE));
  EXPECT_TRUE(cell_is(picture(), 1, 1, glyph('A'), WHITE));  // both rows drawn
  // VDU 23,18 draws the whole screen at once.
  immediate("?(&FFFF7C00+80)=66");
  send({23, 18, 2, 0, 0, 0, 0, 0, 0, 0});
  EXPECT_TRUE(cell_is(picture(), 0, 2, glyph('B'), WHITE));
}

TEST_F(Teletext, AModeChangeClearsTheFrame) {
  print("ABC");
  mode(1);
  EXPECT_EQ(mode7_frame_byte(0), ' ');
  immediate("?&FFFF7C00=65");  // outside mode 7 the frame is still memory
  EXPECT_EQ(value("?&FFFF7C00"), 65);
  mode(7);
  EXPECT_EQ(mode7_frame_byte(0), ' ');
}

TEST_F(Teletext, OsByte135GivesTheCharacterAtTheCursor) {
  print("AB");
  send({8});
  immediate("A%=135:B%=USR(&FFF4)");
  EXPECT_EQ(value("(B% AND &FF00) DIV 256"), 'B');
  EXPECT_EQ(value("(B% AND &FF0000) DIV 65536"), 7);
  // A full last row leaves the cursor past the frame, which reads nothing.
  send({31, 0, 24});
  print(std::string(40, 'x'));
  EXPECT_EQ(text.xtext, 40);
  immediate("A%=135:B%=USR(&FFF4)");
  EXPECT_EQ(value("(B% AND &FF00) DIV 256"), 0);
  mode(1);
  immediate("A%=135:B%=USR(&FFF4)");
  EXPECT_EQ(value("B%"), 135 + 65536 * 1);
}

TEST_F(Teletext, NarrowCells) {
  send({23, 18, 255, 12, 0, 0, 0, 0, 0, 0});
  EXPECT_EQ(screen.mode_xres, 480);
  EXPECT_EQ(screen.mode_xunits, 960);
  print("MM");
  for (int r = 0; r < CELLH; r++)
    for (int c = 0; c < 24; c++) {
      bool set = mode7font_alt().rows['M' - 32][r] & (0x8000 >> (c % 12));
      ASSERT_EQ(colour_at(picture(), c, r), set ? WHITE : BLACK) << c << "," << r;
    }
  // Selecting mode 7 again gives wide cells.
  mode(7);
  EXPECT_EQ(screen.mode_xres, 640);
}

TEST_F(Teletext, ScrollingMovesTheFrameAndThePicture) {
  print(chr(129) + "TOP");
  send({31, 0, 24});
  print("END");
  send({10});
  EXPECT_EQ(mode7_frame_byte(23 * 40), 'E');
  EXPECT_EQ(mode7_frame_byte(24 * 40), ' ');
  EXPECT_EQ(mode7_frame_byte(0), ' ');
  EXPECT_TRUE(cell_is(picture(), 0, 23, glyph('E'), WHITE));
  EXPECT_TRUE(cell_is(picture(), 0, 24, blank(), WHITE));
  EXPECT_TRUE(cell_is(window(), 0, 23, glyph('E'), WHITE));
}

}  // namespace
