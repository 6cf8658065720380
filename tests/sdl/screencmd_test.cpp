// The window's star commands over its screen: the mode rows that *NewMode
// writes (eigen values, numbers past the integer range), *FullScreen's
// choices, and what *Refresh keeps from the window.
#include "window_fixture.h"

#include <cstdint>

#include "host/modetable.h"
#include "sdl/screen_sdl.h"

namespace {

class ScreenCommands : public Window {
 protected:
  // The rows that the tests define are put back, since the mode table
  // outlives each test.
  void SetUp() override {
    Window::SetUp();
    for (int n = 0; n < SAVED; n++) saved[n] = modetable[FIRST + n];
  }
  void TearDown() override {
    for (int n = 0; n < SAVED; n++) modetable[FIRST + n] = saved[n];
    Window::TearDown();
  }
  static constexpr int FIRST = 100, SAVED = 3;
  mode_entry saved[SAVED];
};

TEST_F(ScreenCommands, NewModeWritesTheRowThatModeSelects) {
  struct {
    const char* args;
    int mode;
    int32 xres, yres, colours, xunits, yunits, xtext, ytext, xscale, yscale;
  } cases[] = {
      // As mode 0; the eigen values default to 1.
      {"100 640 256 2 1 2", 100, 640, 256, 2, 1280, 1024, 80, 32, 1, 2},
      // An x eigen value alone is the y value too; commas may part numbers.
      {"101,320, 200 ,16,2,1,2", 101, 320, 200, 16, 2560, 800, 40, 25, 2, 1},
      {"102 320 200 256 1 1 0 3", 102, 320, 200, 256, 320, 1600, 40, 25, 1, 1},
      // Eigen values above 3 print the syntax and are taken all the same.
      {"102 64 32 16777216 1 1 5", 102, 64, 32, 16777216, 2048, 1024, 8, 4, 1, 1},
  };
  for (const auto& c : cases) {
    immediate(std::string("*NewMode ") + c.args);
    const mode_entry& row = modetable[c.mode];
    EXPECT_EQ(row.xres, c.xres) << c.args;
    EXPECT_EQ(row.yres, c.yres) << c.args;
    EXPECT_EQ(row.coldepth, c.colours) << c.args;
    EXPECT_EQ(row.xgraphunits, c.xunits) << c.args;
    EXPECT_EQ(row.ygraphunits, c.yunits) << c.args;
    EXPECT_EQ(row.xtext, c.xtext) << c.args;
    EXPECT_EQ(row.ytext, c.ytext) << c.args;
    EXPECT_EQ(row.xscale, c.xscale) << c.args;
    EXPECT_EQ(row.yscale, c.yscale) << c.args;
  }
  immediate("MODE 100");
  EXPECT_EQ(emulate_modefn(), 100);
  EXPECT_EQ(screen.mode_xres, 640);
  EXPECT_EQ(screen.window->h, 512);
  // Too few numbers define nothing.
  mode_entry before = modetable[101];
  immediate("*NewMode 101 640 480 2 1");
  EXPECT_EQ(modetable[101].xres, before.xres);
}

// The resolutions and the colour count read as the largest integer when
// they pass it: a size no window can have, which MODE then refuses.
TEST_F(ScreenCommands, NewModeNumbersStopAtTheLargestInteger) {
  immediate("*NewMode 100 99999999999999999999 4294967304 2 1 1");
  EXPECT_EQ(modetable[100].xres, INT32_MAX);
  EXPECT_EQ(modetable[100].yres, INT32_MAX);
  EXPECT_EQ(modetable[100].xgraphunits, INT32_MAX);
  EXPECT_EQ(error_of("MODE 100"), "Screen mode is not available");
  EXPECT_EQ(emulate_modefn(), 0);
  // A colour count past the range is refused as any other count is.
  mode_entry before = modetable[101];
  immediate("*NewMode 101 640 256 99999999999 1 1");
  EXPECT_EQ(modetable[101].coldepth, before.coldepth);
  EXPECT_EQ(error_of("*NewMode 101 640 256 2 256 1"), "Bad number");
  EXPECT_EQ(error_of("*NewMode 101 640 x"), "Bad number");
}

TEST_F(ScreenCommands, FullScreenChoosesOrToggles) {
  struct {
    const char* args;
    bool fullscreen;
  } steps[] = {
      {" On", true}, {"OFF", false}, {"1", true}, {"0", false}, {"", true},
      {"  ", false}, {"maybe", false}, {"oN", true}, {"2", true}, {"off", false},
  };
  for (const auto& s : steps) {
    immediate(std::string("*FullScreen") + (*s.args == 0 || *s.args == ' ' ? "" : " ") + s.args);
    EXPECT_EQ((screen.window->flags & SDL_FULLSCREEN) != 0, s.fullscreen) << s.args;
  }
}

// Drawing while refresh is off reaches the picture and the bank, not the
// window, until *Refresh without an argument redraws it; refresh stays off.
TEST_F(ScreenCommands, RefreshOffKeepsDrawingFromTheWindowUntilARedraw) {
  mode(18);
  immediate("*Refresh Off");
  EXPECT_EQ(screen.refresh_mode, 0);
  immediate("GCOL 1:RECTANGLE FILL 0,0,100,100");
  EXPECT_EQ(rgb(10, 1023 / 2), 0xFFFFFFu);
  EXPECT_EQ(shown(10, 1023 / 2), 0u);
  immediate("*Refresh");
  EXPECT_EQ(shown(10, 1023 / 2), 0xFFFFFFu);
  EXPECT_EQ(screen.refresh_mode, 0);
  immediate("GCOL 0:RECTANGLE FILL 0,0,100,100");
  EXPECT_EQ(shown(10, 1023 / 2), 0xFFFFFFu);
  immediate("*Refresh OnError");
  EXPECT_EQ(screen.refresh_mode, 2);
  EXPECT_EQ(shown(10, 1023 / 2), 0xFFFFFFu);
  immediate("*Refresh on");
  EXPECT_EQ(screen.refresh_mode, 1);
  EXPECT_EQ(shown(10, 1023 / 2), 0u);
  // A word it does not know changes nothing.
  immediate("*Refresh offf");
  EXPECT_EQ(screen.refresh_mode, 1);
}

}  // namespace
