// The centisecond clock of the timer thread, and the Escape key's scan
// that it limits to once a centisecond, across the clock's wrap.
#include <gtest/gtest.h>
#include <SDL.h>

#include "core/variant.h"
#include "host/keyboard.h"
#include "host/mos.h"
#include "sdl/escpoll.h"
#include "sdl/timer.h"

namespace {

// The thread keeps the time of day: two reads 5 ms apart differ by 0 or 1.
TEST(Clock, TheTimerThreadKeepsTheTimeOfDay) {
  start_timer_thread();
  SDL_Delay(20);
  uint32 first = timer_now();
  EXPECT_LE(static_cast<uint32>(mos_centiseconds()) - first, 1u);
  SDL_Delay(5);
  EXPECT_LE(timer_now() - first, 1u);
  SDL_Delay(50);
  EXPECT_GE(timer_now() - first, 4u);
}

class EscapeScan : public ::testing::Test {
 protected:
  void SetUp() override {
    int count = 0;
    keys = SDL_GetKeyState(&count);
    keys[SDLK_ESCAPE] = 1;  // held down
    sysvar[229] = 0;
    sysvar[200] = 0;
    reset_escape_scan();
    basicvars.escape = 0;
  }
  void TearDown() override {
    keys[SDLK_ESCAPE] = 0;
    basicvars.escape = 0;
  }
  // Whether the poll before a statement, at clock `clock`, finds Escape.
  static bool poll_at(uint32 clock) {
    basicvars.escape = 0;
    basicvars.centiseconds = clock;
    poll_escape_per_statement();
    return basicvars.escape != 0;
  }
  Uint8* keys = nullptr;
};

// No timer thread runs here: the test moves the clock.
TEST_F(EscapeScan, OnceEachTimeTheClockMovesAcrossItsWrap) {
  EXPECT_TRUE(poll_at(0xFFFFFFFEu));
  EXPECT_FALSE(poll_at(0xFFFFFFFEu));  // not scanned again until it moves
  EXPECT_TRUE(poll_at(0xFFFFFFFFu));
  EXPECT_TRUE(poll_at(0));
  EXPECT_FALSE(poll_at(0));
  EXPECT_TRUE(poll_at(1));
  keys[SDLK_ESCAPE] = 0;
  EXPECT_FALSE(poll_at(2));
}

TEST_F(EscapeScan, NotWhileEscapeIsDisabled) {
  sysvar[229] = 1;
  EXPECT_FALSE(poll_at(100));
  EXPECT_EQ(kbd_escpoll(), 0);
  sysvar[229] = 0;
  sysvar[200] = 1;
  EXPECT_FALSE(poll_at(101));
  sysvar[200] = 0;
  basicvars.escape = 0;
  basicvars.centiseconds = 102;
  EXPECT_NE(kbd_escpoll(), 0);
}

}  // namespace
