// Screen modes of the window: sizes, scales and units by number, by size
// and by mode string, modes of the program's own, the failover mode, and
// sizes the window cannot have.
#include "window_fixture.h"

#include <sys/resource.h>

#include <fstream>

#include "host/modetable.h"
#include "sdl/refresh.h"
#include "sdl/screen_sdl.h"
#include "sdl/screenmem_sdl.h"
#include "sdl/textout.h"

namespace {

// One MODE statement and what it must leave in force. The last two rows of the table ask for one
// mode and get another: 127 ends in mode 0, and 135 in mode 7, which is 135 - 128.
struct mode_case {
  int number;        // MODE n
  int selected;      // MODE then reports
  // In window pixels, which can be finer than the mode's own: mode 2 shows 160 x 256 pixels in 640
  // x 512, so each one fills 4 x 2.
  int window_w, window_h;
  // xupp and yupp are graphics units a pixel: mode 0 is 640 * 2 = 1280 units wide. The rows need
  // not be yres / cell_height: modes 7 and 23 have a cell height of 8, yet 25 rows in 500 lines
  // and 56 rows in 896.
  int xres, yres, xupp, yupp, columns, rows, cell_height, colours;
};

constexpr mode_case mode_cases[] = {
    {0, 0, 640, 512, 640, 256, 2, 4, 80, 32, 8, 2},
    {1, 1, 640, 512, 320, 256, 4, 4, 40, 32, 8, 4},
    {2, 2, 640, 512, 160, 256, 8, 4, 20, 32, 8, 16},
    {3, 3, 640, 500, 640, 250, 2, 4, 80, 25, 10, 2},
    {7, 7, 640, 500, 640, 500, 2, 2, 40, 25, 8, 16},
    {12, 12, 640, 512, 640, 256, 2, 4, 80, 32, 8, 16},
    {14, 14, 640, 500, 640, 250, 2, 4, 80, 25, 10, 16},
    {15, 15, 640, 512, 640, 256, 2, 4, 80, 32, 8, 256},
    {21, 21, 640, 512, 640, 512, 2, 2, 80, 64, 8, 256},
    {22, 22, 768, 576, 768, 288, 1, 2, 96, 36, 8, 16},
    {23, 23, 1152, 896, 1152, 896, 2, 2, 144, 56, 8, 2},
    {47, 47, 720, 480, 360, 480, 4, 2, 45, 60, 8, 256},
    {80, 80, 640, 512, 640, 256, 2, 4, 80, 32, 8, COLOURS_16M},
    {127, 0, 640, 512, 640, 256, 2, 4, 80, 32, 8, 2},
    {135, 7, 640, 500, 640, 500, 2, 2, 40, 25, 8, 16},
};

TEST_F(Window, StartsInModeZeroInA640By512Window) {
  EXPECT_EQ(emulate_modefn(), 0);
  EXPECT_EQ(screen.window->w, 640);
  EXPECT_EQ(screen.window->h, 512);
  EXPECT_EQ(screen.refresh_mode, refresh::ON);
}

TEST_F(Window, TitleAndFullScreen) {
  char* title = nullptr;
  char* icon = nullptr;
  SDL_WM_GetCaption(&title, &icon);
  EXPECT_STREQ(title, "Velmor Tarvik Basic VI Interpreter");
  EXPECT_STREQ(icon, "Velmor Tarvik");
  immediate("*WINTITLE hello");
  // SDL hands out pointers to its own strings, so they are fetched again once the title has
  // changed.
  SDL_WM_GetCaption(&title, &icon);
  EXPECT_STREQ(title, "hello");
  EXPECT_STREQ(icon, "hello");
  emulate_mode(18);
  print("A");
  set_fullscreen(2);
  EXPECT_TRUE(screen.window->flags & SDL_FULLSCREEN);
  EXPECT_EQ(screen.window->w, 640);
  // The top row of the A is 0x3C, whose first set bit is pixel 2, so (2, 0) is lit only if the
  // text survived the switch.
  EXPECT_EQ(shown(2, 0), 0xFFFFFFu);  // the picture is shown again
  set_fullscreen(0);
  EXPECT_FALSE(screen.window->flags & SDL_FULLSCREEN);
  EXPECT_EQ(shown(2, 0), 0xFFFFFFu);
}

TEST_F(Window, ModeNumbersGiveTheirRowsSizesAndScales) {
  for (const mode_case& c : mode_cases) {
    SCOPED_TRACE(c.number);
    emulate_mode(c.number);
    EXPECT_EQ(emulate_modefn(), c.selected);
    EXPECT_EQ(screen.window->w, c.window_w);
    EXPECT_EQ(screen.window->h, c.window_h);
    EXPECT_EQ(screen.modescreen->w, c.window_w);  // every surface has the window's size
    EXPECT_EQ(screen.screenbank[3]->h, c.window_h);
    EXPECT_EQ(screen.mode_xres, c.xres);
    EXPECT_EQ(screen.mode_yres, c.yres);
    EXPECT_EQ(screen.xunits_per_pixel, c.xupp);
    EXPECT_EQ(screen.yunits_per_pixel, c.yupp);
    EXPECT_EQ(screen.textwidth, c.columns);
    EXPECT_EQ(screen.textheight, c.rows);
    EXPECT_EQ(screen.cell_height, c.cell_height);
    EXPECT_EQ(colours.colourdepth, c.colours);
    // Four bytes a pixel whatever the number of colours: two-colour mode 0 takes 640 * 256 * 4 =
    // 655360.
    EXPECT_EQ(screen_memory_size(), static_cast<uint32>(c.xres * c.yres * 4));
  }
}

TEST_F(Window, AnEmptyRowNeedsTheFailoverMode) {
  emulate_mode(1);
  EXPECT_EQ(raised([] { emulate_mode(60); }), "Screen mode is not available");
  EXPECT_EQ(emulate_modefn(), 1);
  // With a failover mode set, the request that has just raised the error selects that mode
  // instead.
  velmorflags.failovermode = 12;
  emulate_mode(60);
  EXPECT_EQ(emulate_modefn(), 12);
}

TEST_F(Window, ModeBySizeFindsARowOrDefinesModeOneTwentySix) {
  emulate_newmode(640, 256, 8, 60);
  EXPECT_EQ(emulate_modefn(), 15);
  emulate_newmode(640, 256, 3, 60);  // any other depth means 16M colours
  EXPECT_EQ(emulate_modefn(), 80);
  // Depth 4 means 16 colours. No row has this size, so row 126 is filled in: two units a pixel
  // each way (1600 x 400) and cells of 8 x 8 (100 x 25 characters).
  emulate_newmode(800, 200, 4, 60);
  EXPECT_EQ(emulate_modefn(), 126);
  const mode_entry& row = modetable[126];
  EXPECT_EQ(row.xres, 800);
  EXPECT_EQ(row.yres, 200);
  EXPECT_EQ(row.coldepth, 16);
  EXPECT_EQ(row.xgraphunits, 1600);
  EXPECT_EQ(row.ygraphunits, 400);
  EXPECT_EQ(row.xtext, 100);
  EXPECT_EQ(row.ytext, 25);
  EXPECT_EQ(screen.window->w, 800);
  EXPECT_EQ(screen.window->h, 200);
  using action = void (*)();
  // In turn: no width, no frame rate, no height, and neither colours nor greys.
  for (action zero : std::initializer_list<action>{[] { emulate_newmode(0, 256, 8, 60); }, [] { emulate_newmode(640, 256, 8, 0); },
                    [] { emulate_modestr(640, 0, 16, 0, 1, 1, 60); },
                    [] { emulate_modestr(640, 480, 0, 0, 1, 1, 60); }})
    EXPECT_EQ(raised(zero), "Screen mode is not available");
}

TEST_F(Window, ModeStringsWithGreysLoadARamp) {
  emulate_modestr(640, 480, 16, 0, 1, 1, 60);
  EXPECT_EQ(emulate_modefn(), 27);
  // The same size with 16 greys finds the same row, and only the palette differs: entry i is 17 *
  // i, so entry 15 reaches 255.
  emulate_modestr(640, 480, 0, 16, 1, 1, 60);
  EXPECT_EQ(emulate_modefn(), 27);
  for (int i = 0; i < 16; i++) {
    EXPECT_EQ(colours.palette[i].red, 17 * i);
    EXPECT_EQ(colours.palette[i].blue, 17 * i);
  }
  // Eigen factors other than 1 always make a mode of their own.
  emulate_modestr(640, 480, 16, 0, 2, 1, 60);
  EXPECT_EQ(emulate_modefn(), 126);
  // An eigen factor is a power of two: 2 gives 4 units a pixel, and 640 * 4 = 2560.
  EXPECT_EQ(modetable[126].xgraphunits, 2560);
}

TEST_F(Window, DefiningAModeOutsideItsRangeOnlyWarns) {
  // What is printed is also written to the spool file, so the warnings can be read back from it as
  // text.
  velmorflags.dospool = std::tmpfile();
  mode_entry before = modetable[10];
  // Each call breaks a single rule (mode number, colour count, scale, size), in the order of the
  // warnings expected below.
  setup_newmode(10, 100, 100, 2, 1, 1, 1, 1);
  setup_newmode(126, 100, 100, 3, 1, 1, 1, 1);
  setup_newmode(126, 100, 100, 2, 0, 1, 1, 1);
  setup_newmode(126, 7, 100, 2, 1, 1, 1, 1);
  EXPECT_EQ(modetable[10].xres, before.xres);
  // The stream has been written to, and C requires a reposition before it may be read.
  std::rewind(velmorflags.dospool);
  std::string written;
  for (int c; (c = std::fgetc(velmorflags.dospool)) != EOF;) written += static_cast<char>(c);
  EXPECT_EQ(written,
            "Warning: Can only define modes in the range 64 to 126.\r\n"
            "Warning: Can only define modes with 2, 4, 16, 256 or 16777216 colours.\r\n"
            "Warning: pixel scaling can't be zero.\r\n"
            "Warning: Display size can't be smaller than 8x8 pixels.\r\n");
}

TEST_F(Window, VduTwentyThreeTwentyTwoDefinesAScaledMode) {
  send({23, 22});
  send16(640);
  send16(480);
  // Cell width, cell height, colours and flags. A count of 0 stands for 256, and a cell 16 high
  // means lines of double height, so 480 window lines hold 240 pixels.
  send({8, 16, 0, 0});
  EXPECT_EQ(emulate_modefn(), 126);
  EXPECT_EQ(screen.mode_xres, 640);
  EXPECT_EQ(screen.mode_yres, 240);
  EXPECT_EQ(screen.x_scale, 1);
  EXPECT_EQ(screen.y_scale, 2);
  EXPECT_EQ(colours.colourdepth, 256);
  EXPECT_EQ(screen.window->h, 480);
  // Flag bit 7: text in colour 0 on colour 63 (15 here).
  send({23, 22});
  send16(320);
  send16(256);
  send({8, 8, 16, 0x80});
  EXPECT_EQ(colours.text_fore.logical, 0);
  EXPECT_EQ(colours.text_back.logical, 15);
  // Nothing is printed at this place, so it shows that the screen was cleared to the new
  // background.
  EXPECT_EQ(rgb(100, 100), 0xA0A0A0u);  // colour 15 of the 16-colour palette
  // A colour count other than 2, 4, 16 or 256 leaves the mode alone.
  send({23, 22});
  send16(320);
  send16(256);
  send({8, 8, 3, 0});
  EXPECT_EQ(screen.mode_xres, 320);
  EXPECT_EQ(colours.colourdepth, 16);
}

TEST_F(Window, ASizeTheWindowCannotHaveKeepsTheModeOrTakesTheFailover) {
  emulate_mode(1);
  print("x");
  auto huge = [] {
    send({23, 22});
    send16(20000);
    send16(512);
    send({8, 8, 16, 0});
  };
  // The window, the surfaces and the mode's own size are all checked, since a refused size must
  // not leave some of them changed.
  EXPECT_EQ(raised(huge), "Screen mode is not available");
  EXPECT_EQ(emulate_modefn(), 1);
  EXPECT_EQ(screen.window->w, 640);
  EXPECT_EQ(screen.modescreen->w, 640);
  EXPECT_EQ(screen.mode_xres, 320);
  velmorflags.failovermode = 23;
  huge();
  EXPECT_EQ(emulate_modefn(), 23);  // at its own size
  EXPECT_EQ(screen.window->w, 1152);
  EXPECT_EQ(screen.modescreen->h, 896);
}

#if !defined(__SANITIZE_ADDRESS__)
// Address space in use now, in bytes.
long address_space() {
  // The first field of statm is the total size of the process in pages.
  std::ifstream statm("/proc/self/statm");
  long pages = 0;
  statm >> pages;
  return pages * sysconf(_SC_PAGESIZE);
}
#endif

TEST_F(Window, SurfacesThatCannotBeMadeKeepTheModeWithoutFailover) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the sanitizers' allocator cannot run short of address space";
#else
  emulate_mode(1);
  velmorflags.failovermode = 0;  // not taken when memory runs out
  rlimit saved;
  getrlimit(RLIMIT_AS, &saved);
  rlimit tight = saved;
  // One 32-bit surface of mode 23 takes 1152 * 896 * 4 bytes, nearly 4 MB, and there are four
  // banks besides modescreen. Only the soft limit is lowered, so that it can be raised again.
  tight.rlim_cur = address_space() + 8 * 1024 * 1024;  // less than mode 23's surfaces
  setrlimit(RLIMIT_AS, &tight);
  std::string message = raised([] { emulate_mode(23); });
  // Put back before anything is checked, as reporting a failure and selecting mode 23 again both
  // need memory.
  setrlimit(RLIMIT_AS, &saved);
  EXPECT_EQ(message, "Screen mode is not available");
  EXPECT_EQ(emulate_modefn(), 1);
  EXPECT_EQ(screen.window->w, 640);
  EXPECT_EQ(screen.modescreen->w, 640);
  emulate_mode(23);
  EXPECT_EQ(screen.modescreen->w, 1152);
#endif
}

TEST_F(Window, RefreshOffDrawsIntoTheBankOnly) {
  emulate_mode(18);
  uint32 before = shown(0, 0);
  set_refresh_mode(refresh::OFF);
  emulate_gcolnum(0, 0, 1);
  emulate_plot(69, 0, 1023);
  EXPECT_EQ(rgb(0, 0), 0xFFFFFFu);
  EXPECT_EQ(surface_row(screen.screenbank[0], 0)[0] & 0xFFFFFF, 0xFFFFFFu);
  EXPECT_EQ(shown(0, 0), before);
  // Nothing is drawn after this, so switching refresh on must itself bring the window up to date.
  set_refresh_mode(refresh::ON);
  EXPECT_EQ(shown(0, 0), 0xFFFFFFu);
  set_refresh_mode(refresh::OFF);
  // Selecting a mode turns refresh on again, even when it is the mode already in force.
  emulate_mode(18);
  EXPECT_EQ(get_refresh_mode(), refresh::ON);
}

TEST_F(Window, ScaledModesFillWholeBlocksOfTheWindow) {
  emulate_mode(2);  // 4 x 2 window pixels a pixel
  emulate_gcolnum(0, 0, 9);
  // Units to pixels: 8 / 8 = 1 across, and 1023 is in the top line, as pixels are 4 units high.
  emulate_plot(69, 8, 1023);  // picture pixel (1, 0)
  for (int y = 0; y < 2; y++)
    for (int x = 4; x < 8; x++) EXPECT_EQ(shown(x, y), 0xA00000u) << x << "," << y;
  // The pixels just right of the block and just below it stay black, so the block is no larger
  // than 4 x 2.
  EXPECT_EQ(shown(8, 0), 0u);
  EXPECT_EQ(shown(4, 2), 0u);
}

TEST_F(Window, ModeThreeLeavesBarsBetweenTextRows) {
  emulate_mode(3);
  // The bars stay black whatever colour 0 is, so white rows make them visible.
  send({19, 0, 16, 255, 255, 255});  // a white background
  send({12});
  EXPECT_EQ(shown(10, 15), 0xFFFFFFu);
  // A row is 10 lines, doubled to 20 in the window: 16 for the characters and 4 for the bar. The
  // last row starts at 24 * 20 = 480, so its bar starts at 496.
  for (int y = 16; y < 20; y++) EXPECT_EQ(shown(10, y), 0u) << y;
  EXPECT_EQ(shown(10, 20), 0xFFFFFFu);
  EXPECT_EQ(shown(10, 496), 0u);
}

}  // namespace
