// The window driver of tarvik-sdl under test: SDL's dummy video driver
// (no display, no visible window), a fresh screen for every test, bytes
// sent through the VDU stream, BASIC lines run through the interpreter,
// and the pixels of the picture and the window read back.
#ifndef TARVIK_TESTS_WINDOW_FIXTURE_H
#define TARVIK_TESTS_WINDOW_FIXTURE_H

#include <gtest/gtest.h>

#include <cstdlib>
#include <initializer_list>
#include <string>

#include "core/errors.h"
#include "core/tarvik.h"
#include "host/screen.h"
#include "run_fixture.h"
#include "sdl/colours.h"
#include "sdl/screenmodel.h"
#include "sdl/vdustream.h"

class Window : public RunTest {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "disk", 1);
    RunTest::SetUp();
    place_teletext_frame();
    velmorflags.failovermode = 255;
    ASSERT_TRUE(init_screen());
  }
  void TearDown() override {
    if (velmorflags.dospool != nullptr) std::fclose(velmorflags.dospool);
    velmorflags.dospool = nullptr;
    end_screen();
    RunTest::TearDown();
  }

  static void send(std::initializer_list<int> bytes) {
    for (int b : bytes) emulate_vdu(b);
  }
  static void print(const std::string& text) {
    emulate_vdustr(text.c_str(), static_cast<int32>(text.size()));
  }
  // A 16-bit parameter of a VDU sequence, low byte first.
  static void send16(int value) { send({value & 0xFF, (value >> 8) & 0xFF}); }
  static void mode(int n) { send({22, n}); }

  // The picture's pixel (x, y), top-left origin, and its colour alone.
  static uint32 pixel(int x, int y) { return picture_row(y)[x]; }
  static uint32 rgb(int x, int y) { return pixel(x, y) & 0xFFFFFF; }
  // The window's pixel (x, y) as 0xRRGGBB.
  static uint32 shown(int x, int y) {
    Uint8 r, g, b;
    SDL_GetRGB(surface_row(screen.window, y)[x], screen.window->format, &r, &g, &b);
    return rgb_pixel(r, g, b);
  }
  // How many pixels of the picture's rectangle (inclusive) have `value`
  // as their colour.
  static int count_rgb(int x1, int y1, int x2, int y2, uint32 value) {
    int n = 0;
    for (int y = y1; y <= y2; y++)
      for (int x = x1; x <= x2; x++) n += rgb(x, y) == value;
    return n;
  }

  // The message of the error an action raises, empty when none.
  template <typename F>
  static std::string raised(F action) {
    try {
      action();
    } catch (const restart_command&) {
      return get_lasterror();
    }
    return "";
  }
  // The message of the error that the BASIC statements of `line` raise,
  // empty when they run to their end.
  static std::string error_of(const std::string& line) {
    immediate("Z%=0");
    immediate(line + ":Z%=1");
    return basicvars.staticvars['Z' - '@'].varentry.intvalue == 1 ? "" : get_lasterror();
  }
  // The integer value of a BASIC expression.
  static int32 value(const std::string& expression) {
    immediate("A%=" + expression);
    return basicvars.staticvars[1].varentry.intvalue;
  }
};

#endif
