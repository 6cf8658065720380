// OS_Byte, the BBC Micro entry points, waits and the SWI name table.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>

#include "core/errors.h"
#include "host/mos.h"
#include "host/mouse.h"
#include "core/miscprocs.h"
#include "host/mos_sys.h"
#include "workspace_setup.h"

namespace {

class MosTest : public ::testing::Test {
 protected:
  void SetUp() override {
    make_empty_workspace(DEFAULTSIZE);
    mos_init();
  }
  void TearDown() override { mos_init(); }
};

int error_of(void (*call)()) {
  try {
    call();
  } catch (const restart_command&) {
    return basicvars.error_number;
  }
  return -1;
}

TEST_F(MosTest, OsByteVariablesTakeAndEorThenReportTheNextOne) {
  sysvar[201] = 9;
  // X=1, Y=0 writes 1 and reports the old value and variable 201.
  EXPECT_EQ(mos_osbyte(200, 1, 0, 0), 200u + (0u << 8) + (9u << 16));
  EXPECT_EQ(sysvar[200], 1);
  // X=0, Y=255 reads without changing.
  EXPECT_EQ(mos_osbyte(220, 0, 255, 0), 220u + (27u << 8) + (1u << 16));
  EXPECT_EQ(sysvar[220], 27);
  // The call number is taken modulo 256; variable 256 is always 0.
  EXPECT_EQ(mos_osbyte(255 + 256, 0, 255, 0), 255u + (255u << 8));
}

TEST_F(MosTest, OsByteCallsBelowTheVariables) {
  struct {
    int32 a, x, y;
    uint32 result;
  } cases[] = {
      {0, 1, 0, 0x800},                 // the version
      {1, 5, 0, 1u},                    // variable 241, old value 0
      {20, 0, 0, 0xC003FF14u},          // unsupported, fixed result
      {25, 0, 0, 0xC000FF19u},
      {30, 0, 7, 0xC007FF1Eu},          // unsupported range keeps Y
      {40, 2, 3, 40u | 2u << 8 | 3u << 16},  // plain
      {42, 0, 0, 0xC000FF2Au},
      {130, 0, 0, 130u},
      {131, 0, 0, 131u},
      {134, 0, 0, 0xC000FFA5u},
      {135, 0, 0, 0xC000FF87u},
      {165, 0, 0, 0xC000FFA5u},
      {150, 1, 2, 150u | 1u << 8 | 2u << 16},
      {128, 5, 0x7FFFFFFF, 128u},       // X + 256 Y wraps: ADVAL(&FF05) is 0
  };
  for (const auto& c : cases)
    EXPECT_EQ(mos_osbyte(c.a, c.x, c.y, 0), c.result) << "OS_Byte " << c.a;
  EXPECT_EQ(sysvar[241], 5);
  // An address above 65534 carries bits 16-23 in the A byte.
  uint32 top = basicoffset(basicvars.memtop);
  uint32 r132 = mos_osbyte(132, 0, 0, 0);
  if (top <= 65534)
    EXPECT_EQ(r132, (top << 8) | 132u);
  else
    EXPECT_EQ(r132, ((top & 0xFFFF) << 8) | ((top >> 16) & 0xFF));
}

TEST_F(MosTest, OsByteZeroWithoutXIsTheVersionError) {
  EXPECT_EQ(error_of([] { mos_osbyte(0, 0, 0, 0); }), 247);
  EXPECT_EQ(mos_osbyte(0, 0, 0, 1), 0u);  // the X form gives the plain result
}

TEST_F(MosTest, CallAndUsrReachOnlyTheEntryPoints) {
  basicvars.staticvars['A' - '@'].varentry.intvalue = 0;
  basicvars.staticvars['X' - '@'].varentry.intvalue = 1;
  EXPECT_EQ(mos_usr(0xFFF4), 0x800);
  EXPECT_EQ(mos_usr(0xFFC0), 0);
  EXPECT_NE(error_of([] { mos_usr(0xFFBF); }), -1);
  EXPECT_NE(error_of([] { mos_call(0xFFEE, 1); }), -1);
  EXPECT_NE(error_of([] { mos_call(0xFFF8, 0); }), -1);
}

TEST_F(MosTest, WaitDelayWaitsAtLeastTheTime) {
  auto start = std::chrono::steady_clock::now();
  mos_waitdelay(0);
  mos_waitdelay(-5);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(5));
  start = std::chrono::steady_clock::now();
  mos_waitdelay(5);
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(40));
}

TEST_F(MosTest, SwiNamesMatchWholeNamesAndTheXForm) {
  struct {
    const char* name;
    int32 number;
  } cases[] = {
      {"OS_WriteC", 0},        {"XOS_WriteC", 0x20000},
      {"OS_Byte", 6},          {"OS_ReadLine32", 0x7D},
      {"Tarvik_Version", 0x140000}, {"RaspberryPi_WriteGPIOPort", 0x140105},
  };
  for (const auto& c : cases)
    EXPECT_EQ(mos_getswinum(c.name, static_cast<int32>(std::strlen(c.name))), c.number)
        << c.name;
  // Not terminated: only `length` bytes count.
  EXPECT_EQ(mos_getswinum("OS_ByteXYZ", 7), 6);
  for (const char* bad : {"OS_Bytes", "os_byte", "OS_Byt", "End_of_list", "X", ""}) {
    int number = -1;
    try {
      mos_getswinum(bad, static_cast<int32>(std::strlen(bad)));
    } catch (const restart_command&) {
      number = basicvars.error_number;
    }
    EXPECT_EQ(number, 486) << bad;
  }
}

TEST_F(MosTest, TextResultsTravelInOutstring) {
  sys_register_block regs{};
  mos_sys(0x140002, regs);
  EXPECT_STREQ(outstring, "no_sdl");
  EXPECT_EQ(regs.out[0], SWI_TEXT);
  EXPECT_EQ(regs.out[1], 6);
  // OS_Word leaves the text alone; any other call clears it.
  sys_register_block word{};
  mos_sys(7, word);
  EXPECT_STREQ(outstring, "no_sdl");
  sys_register_block time{};
  mos_sys(0x42, time);
  EXPECT_STREQ(outstring, "");
}

}  // namespace

namespace {

// Every mouse and sound entry point, with arbitrary arguments.
void (*const mouse_and_sound[])() = {
    [] { int32 v[MOUSEVALUES]; mos_mouse(v); },
    [] { mos_mouse_on(1); },
    [] { mos_mouse_off(); },
    [] { mos_mouse_to(1, 2); },
    [] { mos_mouse_step(1, 2); },
    [] { mos_mouse_colour(1, 2, 3, 4); },
    [] { mos_mouse_rectangle(1, 2, 3, 4); },
    [] { mos_sound_on(); },
    [] { mos_sound_off(); },
    [] { mos_sound(1, -15, 53, 20, 0); },
    [] { mos_wrbeat(4); },
    [] { mos_wrtempo(4096); },
    [] { mos_voice(1, "WaveSynth-Beep"); },
    [] { mos_voices(8); },
    [] { mos_stereo(1, -100); },
    [] { mos_rdbeat(); },
    [] { mos_rdbeats(); },
    [] { mos_rdtempo(); },
};

// The message of the error `call` raises, or "" when it raises none.
std::string message_of(void (*call)()) {
  try {
    call();
  } catch (const restart_command&) {
    return get_lasterror();
  }
  return "";
}

TEST_F(MosTest, MouseAndSoundAreAcceptedUnlessStrict) {
  basicvars.optflags = 0;
  for (auto call : mouse_and_sound) EXPECT_EQ(message_of(call), "");
  EXPECT_EQ(mos_rdbeat() | mos_rdbeats() | mos_rdtempo(), 0);
  int32 values[MOUSEVALUES] = {7, 7, 7, 7};
  mos_mouse(values);
  for (int32 v : values) EXPECT_EQ(v, 0);
  basicvars.optflags = optflag::STRICT;
  for (auto call : mouse_and_sound)
    EXPECT_EQ(message_of(call), "Unsupported Basic V/VI feature found");
  basicvars.optflags = 0;
}

}  // namespace

namespace {

// The start value lies more than 2^31 centiseconds away: the difference
// wraps in 32 bits instead of overflowing.
TEST_F(MosTest, MonotonicTimeWrapsRoundTheClock) {
  int64 saved = basicvars.clocktime;
  basicvars.clocktime = int64{mos_centiseconds()} + 0x7FFFFFFF + 10;
  sys_register_block regs{};
  mos_sys(0x42, regs);
  uint32 since = static_cast<uint32>(regs.out[0]) - 0x7FFFFFF7u;
  EXPECT_LT(since, 100u);
  basicvars.clocktime = saved;
}

}  // namespace
