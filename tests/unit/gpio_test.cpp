// The GPIO calls on a page of memory in place of the register device, and
// the board look-up on board files of the test's own.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/errors.h"
#include "core/miscprocs.h"
#include "host/gpio_port.h"
#include "host/mos_sys.h"
#include "workspace_setup.h"

namespace {

// The registers at each pause of the pull-up/down sequence.
struct pud_snapshot {
  uint32 pud, clk0, clk1;
  int32 us;
  bool operator==(const pud_snapshot&) const = default;
};
std::vector<pud_snapshot> pauses;

void record_pause(int32 us) {
  pauses.push_back({gpio_read_word(37), gpio_read_word(38), gpio_read_word(39), us});
}

class GpioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    make_empty_workspace(DEFAULTSIZE);
    saved = gpio_host;
    gpio_host.wait_us = record_pause;
    pauses.clear();
    std::memset(page, 0, sizeof page);
    gpio_attach(page);
  }
  void TearDown() override {
    gpio_detach();
    gpio_host = saved;
  }

  // Calls SWI `number` with `r0` and `r1`; the out registers come back.
  static sys_register_block call(int32 number, int32 r0 = 0, int32 r1 = 0) {
    sys_register_block regs{};
    regs.in[0] = r0;
    regs.in[1] = r1;
    mos_sys(number, regs);
    return regs;
  }

  // The message of the error the call raises, or "" when it raises none.
  static std::string error_of(int32 number, int32 r0 = 0, int32 r1 = 0) {
    try {
      call(number, r0, r1);
    } catch (const restart_command&) {
      return get_lasterror();
    }
    return "";
  }

  alignas(GPIOPAGESIZE) static inline uint32 page[GPIOWORDS];
  gpio_platform saved;
};

constexpr int32 READDATA = 0x58F80, WRITEDATA = 0x58F81, READMODE = 0x58F8F,
                WRITEMODE = 0x58F90, GETBOARD = 0x58FBE, INFO = 0x140100,
                PI_GETMODE = 0x140101, PI_SETMODE = 0x140102, PI_PULL = 0x140103,
                PI_READ = 0x140104, PI_WRITE = 0x140105, XBIT = 0x20000;

TEST_F(GpioTest, WriteDataSetsOrClearsOnePinsBit) {
  call(WRITEDATA, 17, 1);
  EXPECT_EQ(page[7], 0x20000u);  // GPSET0
  call(WRITEDATA, 40, 0);
  EXPECT_EQ(page[11], 0x100u);   // GPCLR1
  call(PI_WRITE, 53, -5);
  EXPECT_EQ(page[8], 1u << 21);  // GPSET1
  call(PI_WRITE, 0, 0);
  EXPECT_EQ(page[10], 1u);       // GPCLR0
  page[7] = page[8] = page[10] = page[11] = 0;
  for (uint32 word : page) EXPECT_EQ(word, 0u);
}

TEST_F(GpioTest, ReadDataGivesTheLevelBit) {
  page[13] = 1u << 4;   // GPLEV0: pin 4 high
  page[14] = 1u << 21;  // GPLEV1: pin 53 high
  EXPECT_EQ(call(READDATA, 4).out[0], 1);
  EXPECT_EQ(call(READDATA, 5).out[0], 0);
  EXPECT_EQ(call(PI_READ, 53).out[0], 1);
  EXPECT_EQ(call(PI_READ, 36).out[0], 0);
}

// Every pin of GPFSEL1 starts with function 7; only pin 17's bits change,
// also when the function given has more than three bits.
TEST_F(GpioTest, WriteModeChangesOnlyThatPinsThreeBits) {
  page[1] = 0x3FFFFFFF;
  call(WRITEMODE, 17, 1);
  EXPECT_EQ(page[1], 0x3FFFFFFFu & ~(6u << 21));
  EXPECT_EQ(call(READMODE, 17).out[0], 1);
  EXPECT_EQ(call(PI_GETMODE, 16).out[0], 7);
  EXPECT_EQ(call(READMODE, 18).out[0], 7);
  call(PI_SETMODE, 18, 0x0A);  // masked to 2
  EXPECT_EQ(page[1], 0x3FFFFFFFu & ~(6u << 21) & ~(5u << 24));
  EXPECT_EQ(call(READMODE, 19).out[0], 7);
  call(WRITEMODE, 9, 4);
  EXPECT_EQ(page[0], 4u << 27);
  EXPECT_EQ(call(READMODE, 53).out[0], 0);
}

TEST_F(GpioTest, PullUpDownClocksTheSettingIntoOnePin) {
  call(PI_PULL, 40, 2);
  std::vector<pud_snapshot> expected = {
      {2, 0, 0, 50}, {2, 0, 1u << 8, 50}, {0, 0, 1u << 8, 50}};
  EXPECT_EQ(pauses, expected);
  EXPECT_EQ(page[37], 0u);
  EXPECT_EQ(page[39], 0u);
  pauses.clear();
  call(PI_PULL, 3, 1);
  expected = {{1, 0, 0, 50}, {1, 1u << 3, 0, 50}, {0, 1u << 3, 0, 50}};
  EXPECT_EQ(pauses, expected);
}

TEST_F(GpioTest, PinsOutsideTheChipAreRefusedAndTouchNothing) {
  for (uint32& word : page) word = 0x5A5A5A5A;
  for (int32 number : {READDATA, WRITEDATA, READMODE, WRITEMODE, PI_GETMODE,
                       PI_SETMODE, PI_PULL, PI_READ, PI_WRITE})
    for (int32 pin : {-1, 54, 1023, -0x7FFFFFFF})
      EXPECT_EQ(error_of(number, pin, 1), "Number is out of range") << number << " " << pin;
  for (uint32 word : page) EXPECT_EQ(word, 0x5A5A5A5Au);
  EXPECT_TRUE(pauses.empty());
}

TEST_F(GpioTest, WithoutAPageThePinCallsFailOrDoNothing) {
  gpio_detach();
  for (int32 number : {READDATA, WRITEDATA, READMODE, WRITEMODE, 0x58F82, 0x58F84,
                       0x58FBF, PI_GETMODE, PI_SETMODE, PI_PULL, PI_READ, PI_WRITE}) {
    EXPECT_EQ(error_of(number, 4, 1), "Raspberry Pi GPIO not available") << number;
    sys_register_block regs{};
    regs.in[0] = 4;
    regs.out[0] = 77;
    mos_sys(number | XBIT, regs);
    EXPECT_EQ(regs.out[0], 77) << number;
  }
  sys_register_block info = call(INFO);
  EXPECT_EQ(info.out[0], 0);
  EXPECT_EQ(info.out[1], -1);
}

TEST_F(GpioTest, GpioNamesWithoutACallAreUnknownWithAPage) {
  EXPECT_EQ(error_of(0x58F82), "SWI &58F82 not known");
  EXPECT_EQ(error_of(0x58FBF | XBIT), "SWI &58FBF not known");
}

// A page inside the reach of BASIC addresses is reported at its address
// and reached by indirection there.
TEST_F(GpioTest, InfoGivesThePagesBasicAddress) {
  gpio_detach();
  byte* near = basicvars.offbase + 0x10000;
  uint32* aligned = reinterpret_cast<uint32*>((reinterpret_cast<std::uintptr_t>(near) + 4095) & ~std::uintptr_t{4095});
  gpio_attach(aligned);
  sys_register_block info = call(INFO);
  EXPECT_EQ(info.out[0], 1);
  EXPECT_EQ(info.out[1], static_cast<int32>(reinterpret_cast<byte*>(aligned) - basicvars.offbase));
  call(WRITEDATA, 17, 1);
  EXPECT_EQ(get_integer(static_cast<basic_address>(info.out[1]) + 28), 0x20000);
}

TEST(GpioPortTest, PageOffsetOnlyWithinThirtyTwoBits) {
  constexpr std::uintptr_t base = 0x100000000000;
  constexpr std::uintptr_t top = (std::uintptr_t{1} << 32) - GPIOPAGESIZE;
  EXPECT_EQ(gpio_page_offset(base, base), 0);
  EXPECT_EQ(gpio_page_offset(base, base + 0x8000), 0x8000);
  EXPECT_EQ(gpio_page_offset(base, base + top), static_cast<int64>(top));
  EXPECT_EQ(gpio_page_offset(base, base + top + 4), -1);
  EXPECT_EQ(gpio_page_offset(base, base + (std::uintptr_t{1} << 33)), -1);
  EXPECT_EQ(gpio_page_offset(base, base - GPIOPAGESIZE), -1);
}

// Board files written by the test.
class GpioBoardTest : public GpioTest {
 protected:
  void SetUp() override {
    GpioTest::SetUp();
    char dirname[] = "/tmp/tarvik-boardXXXXXX";
    ASSERT_NE(mkdtemp(dirname), nullptr);
    dir = dirname;
    model = dir + "/model";
    revision = dir + "/revision";
    gpio_host.model = model.c_str();
    gpio_host.revision = revision.c_str();
  }
  void TearDown() override {
    std::remove(model.c_str());
    std::remove(revision.c_str());
    rmdir(dir.c_str());
    GpioTest::TearDown();
  }
  static void write(const std::string& name, const std::string& bytes) {
    std::FILE* f = std::fopen(name.c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
  }
  // The board of a revision code, as its four bytes.
  sys_register_block board(uint32 code) {
    std::string bytes = {static_cast<char>(code >> 24), static_cast<char>(code >> 16),
                         static_cast<char>(code >> 8), static_cast<char>(code)};
    write(revision, bytes);
    return call(GETBOARD);
  }
  std::string dir, model, revision;
};

TEST_F(GpioBoardTest, RevisionCodesGiveTheBoard) {
  write(model, std::string("Raspberry Pi 4 Model B Rev 1.1\0", 31));
  struct {
    uint32 code;
    int32 board, type;
  } cases[] = {
      {0xA02082, 22, 8},     // new style: bit 23 set, type in bits 4-11
      {0x800FF0, 255, 255},  // new style, a type no board has
      {15, 12, 1},           // old style
      {2, 11, 1},
      {10, 0, 255},          // old style, not in the table
      {0x1000002, 0, 255},   // old style with a high bit but not bit 23
  };
  for (const auto& c : cases) {
    sys_register_block r = board(c.code);
    EXPECT_EQ(r.out[0], c.board) << std::hex << c.code;
    EXPECT_EQ(r.out[1], SWI_TEXT);
    EXPECT_EQ(static_cast<uint32>(r.out[2]), c.code);
    EXPECT_EQ(r.out[3], c.type) << std::hex << c.code;
    EXPECT_STREQ(outstring, "Raspberry Pi 4 Model B Rev 1.1");
  }
}

TEST_F(GpioBoardTest, MissingOrShortFilesLeaveTheRegistersAtZero) {
  write(model, "Model X\nsecond line");
  write(revision, std::string("\0\xA0\x20", 3));
  sys_register_block r = call(GETBOARD);
  EXPECT_STREQ(outstring, "Model X\n");
  EXPECT_EQ(r.out[0] | r.out[2] | r.out[3], 0);
  std::remove(revision.c_str());
  r = call(GETBOARD);
  EXPECT_EQ(r.out[0] | r.out[2] | r.out[3], 0);
  std::remove(model.c_str());
  gpio_detach();  // the call works without a page
  r = call(GETBOARD | XBIT);
  EXPECT_STREQ(outstring, "No machine type detected");
  EXPECT_EQ(r.out[1], SWI_TEXT);
  EXPECT_EQ(r.out[0] | r.out[2] | r.out[3], 0);
}

}  // namespace
