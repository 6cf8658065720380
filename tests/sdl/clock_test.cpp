// The centisecond clock of the timer thread, and the Escape key's scan
// that it limits to once a centisecond, across the clock's wrap.
#include <gtest/gtest.h>
#include <SDL.h>

#include <chrono>

#include "core/variant.h"
#include "host/keyboard.h"
#include "host/mos.h"
#include "sdl/escpoll.h"
#include "sdl/timer.h"

namespace {

// Whether clock value `a` is at or past `b`, across the wrap.
bool at_or_past(uint32 a, uint32 b) { return static_cast<int32>(a - b) >= 0; }

// The thread keeps the time of day: its clock reaches a time of day that
// the first store alone cannot give, and is never ahead of the time of day
// on the way.  How far behind it is at any moment depends on when the
// machine lets the thread run, so the test waits for it (however loaded
// the machine is) instead of assuming how long a delay lasts.
TEST(Clock, TheTimerThreadKeepsTheTimeOfDay) {
  start_timer_thread();
  const uint32 target = static_cast<uint32>(mos_centiseconds()) + 5;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  for (;;) {
    uint32 clock = timer_now();
    ASSERT_TRUE(at_or_past(static_cast<uint32>(mos_centiseconds()), clock)) << clock;
    if (at_or_past(clock, target)) break;
    ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the clock stays at " << clock;
    SDL_Delay(1);
  }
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
