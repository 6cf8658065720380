// The operating-system calls that the window answers: character
// definitions read back and reset, screen banks, refresh and the cursor's
// place through OS_Byte, the mouse pointer and the mouse under SDL's dummy
// driver (which follows SDL_WarpMouse).
#include "window_fixture.h"

#include "sdl/screenmodel.h"
#include "sdl/sysfont.h"

namespace {

class WindowCalls : public Window {
 protected:
  // X and Y of OS_Byte with the arguments `args` ("a,x,y").
  static std::pair<int32, int32> osbyte(const std::string& args) {
    immediate("SYS \"OS_Byte\"," + args + " TO ,X%,Y%");
    return {value("X%"), value("Y%")};
  }
};

TEST_F(WindowCalls, Osword10ReadsADefinitionBack) {
  send({23, 200, 1, 2, 3, 4, 5, 6, 7, 8});
  immediate("DIM B% 8:?B%=200:A%=10:X%=B%:CALL &FFF1");
  for (int n = 1; n <= 8; n++) EXPECT_EQ(value("B%?" + std::to_string(n)), n);
  // Through SYS, and for a code below 32 the block is left alone.
  immediate("?B%=65:SYS \"OS_Word\",10,B% TO R%");
  EXPECT_EQ(value("R%"), 10);
  EXPECT_EQ(value("B%?1"), 0x3C);
  immediate("?B%=10:B%!1=-1:B%!5=-1:SYS \"OS_Word\",10,B%");
  EXPECT_EQ(value("B%!1"), -1);
  EXPECT_EQ(value("B%!5"), -1);
  // The nine bytes must be writable memory.
  EXPECT_EQ(error_of("A%=10:X%=PAGE:CALL &FFF1"), "Address is out of range");
  // Other OSWORD calls do nothing.
  EXPECT_EQ(value("USR(&FFF1) AND 255"), 10);
}

TEST_F(WindowCalls, Osbyte20And25ResetDefinitions) {
  send({23, 65, 255, 129, 129, 129, 129, 129, 129, 255});
  send({23, 97, 255, 0, 0, 0, 0, 0, 0, 0});
  send({23, 200, 255, 0, 0, 0, 0, 0, 0, 0});
  immediate("*FX 25,2");  // 64 to 95 only
  EXPECT_EQ(glyph_rows('A')[0], 0x3C);
  EXPECT_EQ(glyph_rows('a')[0], 0xFF);
  immediate("*FX 20");  // 32 to 127
  EXPECT_EQ(glyph_rows('a')[0], 0x00);
  EXPECT_EQ(glyph_rows(200)[0], 0xFF);
  immediate("A%=20:R%=USR(&FFF4)");
  EXPECT_EQ(value("R% AND &FFFFFF"), 0x30114);
  immediate("*FX 25,6");
  EXPECT_NE(glyph_rows(200)[0], 0xFF);
  // X above 7 resets nothing and says so in X.
  send({23, 65, 255, 0, 0, 0, 0, 0, 0, 0});
  EXPECT_EQ(osbyte("25,8").first, 8);
  EXPECT_EQ(glyph_rows('A')[0], 0xFF);
  immediate("*FX 25");
  EXPECT_EQ(glyph_rows('A')[0], 0x3C);
}

TEST_F(WindowCalls, DrawingIntoAnotherBankAndShowingIt) {
  mode(18);
  immediate("*FX 112,2");
  immediate("GCOL 1:RECTANGLE FILL 0,0,100,100");
  EXPECT_EQ(surface_row(screen.screenbank[1], 1023 / 2)[10] & 0xFFFFFF, 0xFFFFFFu);
  EXPECT_EQ(surface_row(screen.screenbank[0], 1023 / 2)[10] & 0xFFFFFF, 0u);
  EXPECT_EQ(shown(10, 1023 / 2), 0u);
  EXPECT_EQ(osbyte("250,0,255"), std::make_pair(2, 1));
  immediate("*FX 113,2");
  EXPECT_EQ(shown(10, 1023 / 2), 0xFFFFFFu);
  EXPECT_EQ(osbyte("250,0,255"), std::make_pair(2, 2));
  EXPECT_EQ(osbyte("251,0,255").first, 2);
  // The choices are OS_Byte variables 250 and 251 too; a bank above 4
  // changes only the variable.
  immediate("*FX 112,7");
  EXPECT_EQ(osbyte("250,0,255"), std::make_pair(2, 2));
  EXPECT_EQ(osbyte("250,0,0").first, 7);
  // OSBYTE 42,255 goes back to bank 1 for both; a mode change too.
  immediate("*FX 42,255");
  EXPECT_EQ(osbyte("250,0,255"), std::make_pair(1, 1));
  EXPECT_EQ(shown(10, 1023 / 2), 0u);
  immediate("*FX 113,3");
  mode(18);
  EXPECT_EQ(osbyte("250,0,255"), std::make_pair(1, 1));
  // In mode 7 the calls only store the variables.
  mode(7);
  immediate("*FX 112,2:*FX 113,2");
  EXPECT_EQ(osbyte("250,0,255"), std::make_pair(1, 1));
}

TEST_F(WindowCalls, ScreenModeCallsChooseModesAndBanks) {
  immediate("SYS \"OS_ScreenMode\",0,18");
  EXPECT_EQ(emulate_modefn(), 18);
  immediate("SYS \"OS_ScreenMode\",1 TO A%,M%:SYS \"OS_ScreenMode\",7 TO ,N%");
  EXPECT_EQ(value("A%"), 1);
  EXPECT_EQ(value("M%"), 18);
  EXPECT_EQ(value("N%"), 4);
  immediate("SYS \"OS_ScreenMode\",9,3:GCOL 1:RECTANGLE FILL 0,0,100,100");
  EXPECT_EQ(shown(10, 1023 / 2), 0u);
  immediate("SYS \"OS_ScreenMode\",10,3,1");  // copied onto the bank shown
  EXPECT_EQ(shown(10, 1023 / 2), 0xFFFFFFu);
  immediate("SYS \"OS_ScreenMode\",10,1,5:SYS \"OS_ScreenMode\",8,2");
  EXPECT_EQ(shown(10, 1023 / 2), 0u);
  EXPECT_EQ(osbyte("250,0,255"), std::make_pair(3, 2));
}

TEST_F(WindowCalls, Osbyte42ReadsAndSetsTheRefreshMode) {
  EXPECT_EQ(osbyte("42,0").first, 2);  // refresh on, in a window
  immediate("*FX 42,1");                    // off
  EXPECT_EQ(screen.refresh_mode, 0);
  EXPECT_EQ(osbyte("42,0").first, 1);
  immediate("*FX 42,3");  // on error
  EXPECT_EQ(screen.refresh_mode, 2);
  immediate("*FX 42,2");
  EXPECT_EQ(screen.refresh_mode, 1);
}

TEST_F(WindowCalls, Osbyte134And165GiveTheCursorOnTheScreen) {
  mode(1);
  send({28, 5, 20, 30, 10, 31, 3, 2});
  EXPECT_EQ(osbyte("134"), std::make_pair(8, 12));
  EXPECT_EQ(osbyte("165"), std::make_pair(8, 12));
}

TEST_F(WindowCalls, ThePointerShownAndHidden) {
  struct {
    const char* line;
    int shown;
  } cases[] = {
      {"*FX 106,0", SDL_DISABLE}, {"*FX 106,9", SDL_ENABLE}, {"*FX 106,8", SDL_DISABLE},
      {"*Pointer", SDL_ENABLE},   {"*Pointer 0", SDL_DISABLE}, {"*Pointer 1", SDL_ENABLE},
      {"MOUSE OFF", SDL_DISABLE}, {"MOUSE ON", SDL_ENABLE},
  };
  for (const auto& c : cases) {
    immediate(c.line);
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), c.shown) << c.line;
  }
}

TEST_F(WindowCalls, TheMouseInGraphicsUnits) {
  mode(0);
  // The pointer starts at the window's top left.
  immediate("MOUSE X%,Y%,B%");
  EXPECT_EQ(value("X%"), 0);
  EXPECT_EQ(value("Y%"), 1023);
  EXPECT_EQ(value("B%"), 0);
  immediate("MOUSE TO 20,984:MOUSE X%,Y%,B%,T%");
  EXPECT_EQ(value("X%"), 20);
  EXPECT_EQ(value("Y%"), 984);
  EXPECT_EQ(value("ADVAL(7)"), 20);
  EXPECT_EQ(value("ADVAL(8)"), 984);
  EXPECT_EQ(value("ADVAL(9)"), 0);
  immediate("SYS \"OS_Mouse\" TO X%,Y%,B%");
  EXPECT_EQ(value("X%"), 20);
  EXPECT_EQ(value("Y%"), 984);
  // Mode 22 has one graphics unit a window pixel.
  mode(22);
  immediate("MOUSE TO 101,203:MOUSE X%,Y%,B%");
  EXPECT_EQ(value("X%"), 101);
  EXPECT_EQ(value("Y%"), 203);
  // Positions off the screen are clamped to it.
  immediate("MOUSE TO -50,5000:MOUSE X%,Y%,B%");
  EXPECT_EQ(value("X%"), 0);
  EXPECT_EQ(value("Y%"), 575);
}

TEST_F(WindowCalls, ReadingTheMouseLeavesKeysQueued) {
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.state = SDL_PRESSED;
  key.key.keysym.sym = SDLK_k;
  key.key.keysym.unicode = 'k';
  ASSERT_EQ(SDL_PushEvent(&key), 0);
  immediate("MOUSE TO 100,100:MOUSE X%,Y%,B%");
  SDL_Event waiting[4];
  SDL_PumpEvents();
  ASSERT_EQ(SDL_PeepEvents(waiting, 4, SDL_PEEKEVENT, SDL_ALLEVENTS), 1);
  EXPECT_EQ(waiting[0].type, SDL_KEYDOWN);
  EXPECT_EQ(waiting[0].key.keysym.unicode, 'k');
}

// OSBYTE 163,1 reads and chooses the refresh mode; 163,127 puts refresh,
// both banks and output back as OSBYTE 42,255 does.
TEST_F(WindowCalls, Osbyte163ReadsChoosesAndResetsTheRefresh) {
  mode(18);
  EXPECT_EQ(osbyte("163,1,255"), std::make_pair(1, 1));
  immediate("*FX 163,1,0");
  EXPECT_EQ(screen.refresh_mode, 0);
  EXPECT_EQ(osbyte("163,1,255"), std::make_pair(1, 0));
  // Any other Y is not a call of ours; the error turns refresh on.
  EXPECT_EQ(error_of("*FX 163,1,3"), "Bad command");
  EXPECT_EQ(screen.refresh_mode, 1);
  immediate("*FX 163,1,0");
  immediate("*FX 112,2");
  immediate("*FX 113,3");
  immediate("VDU 21:SYS \"OS_Byte\",163,127");
  EXPECT_EQ(screen.refresh_mode, 1);
  EXPECT_EQ(osbyte("250,0,255"), std::make_pair(1, 1));
  EXPECT_FALSE(vdu.vduflags & vduflag::DISABLED);
  // Other values of X change nothing.
  immediate("*FX 163,2,0");
  EXPECT_EQ(screen.refresh_mode, 1);
}

TEST_F(WindowCalls, Swap16PaletteExchangesItsHalves) {
  mode(12);
  rgb_colour first = colours.palette[0], ninth = colours.palette[8];
  immediate("SYS \"Tarvik_Swap16Palette\"");
  EXPECT_EQ(colours.palette[0].red, ninth.red);
  EXPECT_EQ(colours.palette[8].green, first.green);
}

}  // namespace
