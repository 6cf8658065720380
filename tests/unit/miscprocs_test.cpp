// Memory access at BASIC addresses, TOINT, saved positions, line lookup
// and the names shown in messages.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <string>

#include "core/errors.h"
#include "core/miscprocs.h"
#include "workspace_setup.h"

namespace {

// Clears the error number first, so that a 242 left by an earlier case cannot pass for a new one.
// False means that error 242 was not raised, even if some other error was.
bool raises_address_error(void (*check)(basic_address, uint32), basic_address a,
                          uint32 size) {
  basicvars.error_number = 0;
  try {
    check(a, size);
  } catch (const restart_command&) {
    return basicvars.error_number == 242;
  }
  return false;
}

}  // namespace

// The last byte is out of bounds, so an access passes when address + size is at most last. At last
// - 4 a size of 4 covers last - 4 to last - 1; one byte further up it touches last and fails.
// MINSIZE is refused even for 0 bytes.
TEST(MemoryAccess, ReadableRange) {
  make_empty_workspace(MINSIZE);
  const basic_address last = MINSIZE - 1;
  struct {
    basic_address address;
    uint32 size;
    bool allowed;
  } cases[] = {
      {0, 4, true},                 // the start mark can be read
      {last - 4, 4, true},          // ends just before the last byte
      {last, 1, false},             // the last byte itself
      {last - 3, 4, false},
      {0xFFFFFFFE, 4, false},       // would wrap round to 2 in 32 bits
      {0xFFFFFFFF, 1, false},
      {MINSIZE, 0, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(!raises_address_error(check_read, c.address, c.size), c.allowed)
        << std::hex << c.address << " size " << c.size;
}

// With PAGE at the start of the workspace, LOMEM is the lower bound for writing. The last two rows
// wrap in 32 bits: 0xFFFFFFFC + 8 comes to 4, which a plain comparison with the limit would
// accept.
TEST(MemoryAccess, WritableRange) {
  make_empty_workspace(MINSIZE);
  basic_address lomem = basicoffset(basicvars.lomem);
  const basic_address last = MINSIZE - 1;
  struct {
    basic_address address;
    uint32 size;
    bool allowed;
  } cases[] = {
      {0, 1, false},                // PAGE: the program cannot be written
      {4, 4, false},                // the end line
      {lomem - 1, 1, false},
      {lomem, 1, true},             // ?LOMEM=1
      {lomem, 4, true},
      {last - 1, 1, true},
      {last, 1, false},             // ?(HIMEM-1) with HIMEM at the end
      {0xFFFFFFFE, 4, false},
      {0xFFFFFFFC, 8, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(!raises_address_error(check_write, c.address, c.size), c.allowed)
        << std::hex << c.address << " size " << c.size;
}

// Raising PAGE by 256 opens a gap below the program. Writing 256 bytes from 0 ends right before
// PAGE; 8 bytes from 252 would run on to 259, inside the program.
TEST(MemoryAccess, BelowPageIsWritableWhenPageIsRaised) {
  make_empty_workspace(MINSIZE);
  basicvars.page = basicvars.workspace + 256;
  basicvars.start = basicvars.top = basicvars.page + 4;
  std::memcpy(basicvars.top, ENDLINE, ENDLINESIZE);
  adjust_heaplimits();
  EXPECT_FALSE(raises_address_error(check_write, 0, 256));
  EXPECT_TRUE(raises_address_error(check_write, 252, 8));  // reaches PAGE
}

TEST(MemoryAccess, ValuesAreLittleEndian) {
  make_empty_workspace(MINSIZE);
  basic_address a = basicoffset(basicvars.lomem);
  store_integer(a, 0x12345678);
  const byte* p = basicaddr(a);
  EXPECT_EQ(p[0], 0x78);
  EXPECT_EQ(p[3], 0x12);
  EXPECT_EQ(get_integer(a), 0x12345678);
  store_integer(a, -2);
  EXPECT_EQ(get_integer(a), -2);
  store_float(a + 1, -1.5);  // unaligned addresses are allowed
  EXPECT_EQ(get_float(a + 1), -1.5);
}

// Every read and write checks its whole access; in the text programs
// nothing lies past the workspace, where tarvik-sdl has its screen memory
// and teletext window.
TEST(MemoryAccess, TheAccessorsCheckWholeAccesses) {
  make_empty_workspace(MINSIZE);
  basic_address lomem = basicoffset(basicvars.lomem), last = MINSIZE - 1;
  auto raises = [](const std::function<void()>& access) {
    basicvars.error_number = 0;
    try {
      access();
    } catch (const restart_command&) {
      return basicvars.error_number == 242;
    }
    return false;
  };
  byte bytes[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  // Leaves 1 to 8 in last - 8 to last - 1, which later checks rely on: last - 2 holds 7, where the
  // refused write from last - 7 would have put 6.
  EXPECT_FALSE(raises([&] { write_bytes(last - 8, bytes, 8); }));
  EXPECT_TRUE(raises([&] { write_bytes(last - 7, bytes, 8); }));
  EXPECT_TRUE(raises([&] { read_bytes(last - 3, bytes, 4); }));
  EXPECT_TRUE(raises([&] { store_byte(last, 1); }));
  EXPECT_EQ(get_byte(last - 2), 7);
  // A $ store's CR is checked with its text.
  EXPECT_FALSE(raises([&] { store_text(last - 3, "ab", 2); }));
  EXPECT_EQ(get_byte(last - 1), '\r');
  // The letters alone would fit at last - 2 and last - 1, but the CR would land on last. A partial
  // store would show as an 'a' in place of the 'b'.
  EXPECT_TRUE(raises([&] { store_text(last - 2, "ab", 2); }));
  EXPECT_EQ(get_byte(last - 2), 'b');  // left as it was
  EXPECT_TRUE(raises([&] { store_text(lomem - 1, "", 0); }));
  for (basic_address a : {0xC0000000u, 0xFFFF7C00u, 0x7C00u})
    EXPECT_TRUE(raises([&] { get_byte(a); })) << std::hex << a;
  // The CR search of $+= stops at the workspace's end.
  EXPECT_EQ(find_cr(last - 4, 100), last - 1);
  // Overwrites the CR that store_text() left here. With none before the end of the workspace,
  // find_cr() gives back the address it started from.
  store_byte(last - 1, 0);
  EXPECT_EQ(find_cr(last - 4, 100), last - 4);
  EXPECT_TRUE(raises([] { find_cr(MINSIZE, 1); }));
}

// Rounding goes towards minus infinity, so even -1e-300 becomes -1. The range applies to the value
// before rounding: 2147483647.5 would round down to a number that fits, yet it is refused.
TEST(Toint, RoundsDownAndRefusesWhatDoesNotFit) {
  struct {
    double value;
    int32 result;
  } fits[] = {
      {-0.5, -1},          {0.999, 0},          {2147483647.0, 2147483647},
      {-2147483648.0, -2147483647 - 1},         {-1e-300, -1},
  };
  for (const auto& c : fits) EXPECT_EQ(TOINT(c.value), c.result) << c.value;
  double outside[] = {2147483647.5, -2147483649.0, -2147483648.5,
                      std::numeric_limits<double>::infinity(),
                      std::numeric_limits<double>::quiet_NaN()};
  for (double v : outside) {
    basicvars.error_number = 0;
    EXPECT_THROW(TOINT(v), restart_command) << v;
    EXPECT_EQ(basicvars.error_number, 20) << v;  // error 57
  }
}

TEST(SavedPositions, TenAreAllowedAndTheEleventhFails) {
  make_empty_workspace(MINSIZE);
  byte here[4] = {};
  basicvars.current = here;
  for (int n = 0; n < MAXSAVED; n++) save_current();
  EXPECT_THROW(save_current(), restart_command);
  EXPECT_STREQ(get_lasterror(), "Expression is too complex to evaluate");
  // The loop has used up all the places, so the count is reset by hand before another save can
  // succeed.
  basicvars.curcount = 0;
  basicvars.current = here + 1;
  save_current();
  basicvars.current = nullptr;
  restore_current();
  EXPECT_EQ(basicvars.current, here + 1);
  EXPECT_EQ(basicvars.curcount, 0);
}

TEST(LineLookup, ByNumberAndByAddress) {
  three_line_program();
  byte* first = basicvars.start;
  struct {
    int32 number;
    int32 found;
  } by_number[] = {{0, 10}, {10, 10}, {11, 20}, {30, 30}, {31, 0xFF00}, {65279, 0xFF00}};
  for (const auto& c : by_number)
    EXPECT_EQ(get_lineno(find_line(c.number)), c.found) << c.number;
  EXPECT_EQ(find_linestart(first + 9), first + 8);
  EXPECT_EQ(find_linestart(first + 27), first + 20);
  EXPECT_EQ(find_linestart(first), first);
  byte elsewhere[8];
  EXPECT_EQ(find_linestart(elsewhere), nullptr);
}

TEST(LineLookup, LibraryLines) {
  three_line_program();
  byte text[32];
  byte* p = put_line(text, 100, 8);
  p = put_line(p, 110, 8);
  std::memcpy(p, ENDLINE, ENDLINESIZE);
  library_record lib{};
  lib.libname = const_cast<char*>("mylib");
  lib.libstart = text;
  lib.libsize = sizeof text;
  basicvars.installist = &lib;
  EXPECT_EQ(find_library(text + 9), &lib);
  EXPECT_EQ(find_linestart(text + 9), text + 8);
  EXPECT_STREQ(find_libname(text + 3), "mylib");
  EXPECT_EQ(find_libname(basicvars.start), nullptr);
  // With a program running and the current position inside the library, the library's own lines
  // are searched: 105 finds 110 there, while the main program stops at 30 and would give its end
  // line.
  basicvars.runflags = runflag::RUNNING;
  basicvars.current = text + 2;
  EXPECT_EQ(get_lineno(find_line(105)), 110);
  // The record and its text are locals, so the list must let go of them before the test returns.
  basicvars.installist = nullptr;
  basicvars.runflags = 0;
  basicvars.current = nullptr;
}

// The length limits the characters shown, with the keyword spelled out: PROCfoo cut to 4 is PROC,
// and FNbar( cut to 5 loses its bracket. A zero byte, a CR or a non-ASCII byte ends the name
// sooner.
TEST(Tocstring, NamesForMessages) {
  const char staticvar[] = {tok::STATICVAR, 1, 0};
  const char atpercent[] = {tok::STATINDVAR, 0, 0};
  const char proc[] = {static_cast<char>(tok::PROC), 'f', 'o', 'o', 0};
  const char fn[] = {static_cast<char>(tok::FN), 'b', 'a', 'r', '(', 0};
  struct {
    const char* text;
    int32 length;
    const char* shown;
  } cases[] = {
      {staticvar, 2, "A%"},    {atpercent, 2, "@%"},   {proc, 255, "PROCfoo"},
      {proc, 4, "PROC"},       {fn, 5, "FNbar"},       {fn, 9, "FNbar("},      {"abc\rdef", 7, "abc"},
      {"name", 0, ""},         {"name", 2, "na"},      {"caf\xc3\xa9", 5, "caf"},
  };
  for (const auto& c : cases) EXPECT_STREQ(tocstring(c.text, c.length), c.shown);
  std::string longer(400, 'x');
  EXPECT_EQ(std::strlen(tocstring(longer.c_str(), 400)), 255u);
}

// The third argument keeps bytes above 0x7F, but a newline still ends the name. The literal is
// split because the e after \xa9 would be read as another hex digit.
TEST(Tocstring, FileNamesKeepTheirUtf8Bytes) {
  EXPECT_STREQ(tocstring("donn\xc3\xa9" "es.bas", 12, true), "donn\xc3\xa9" "es.bas");
  EXPECT_STREQ(tocstring("a.bas\nrest", 10, true), "a.bas");
}

TEST(Dumps, ListbRowsPadShortEnds) {
  make_empty_workspace(MINSIZE);
  basic_address a = basicoffset(basicvars.lomem);
  std::memcpy(basicaddr(a), "AB\x01" "CD", 5);
  testing::internal::CaptureStdout();
  show_byte(a, a + 5);
  std::string row = testing::internal::GetCapturedStdout();
  char address[8];
  std::snprintf(address, sizeof address, "%06X", a);
  // A byte takes three columns and a group of four one more. The 5 bytes leave three blanks to
  // fill in the second group and two whole groups after it; the text column is filled to 16 with
  // dots, which also stand for the unprintable 01.
  std::string expected = std::string(address) + "  41 42 01 43  44 " +
                         std::string(3 * 3, ' ') + " " + std::string(3 * 4 + 1, ' ') +
                         std::string(3 * 4 + 1, ' ') + "AB.CD..........." + "\r\n";
  EXPECT_EQ(row, expected);
}

TEST(Dumps, ListwShowsWordsAndOffsets) {
  make_empty_workspace(MINSIZE);
  basic_address a = basicoffset(basicvars.lomem);
  for (int n = 0; n < 8; n++) store_integer(a + 4 * n, n + 1);
  testing::internal::CaptureStdout();
  // The unaligned start moves up to a + 4, so the first word shown is 2. Four words make 16 bytes,
  // which is why the second row is at +0010.
  show_word(a + 1, a + 32);
  std::string out = testing::internal::GetCapturedStdout();
  char expected[200];
  std::snprintf(expected, sizeof expected,
                "%06X  +0000  00000002  00000003  00000004  00000005  ", a + 4);
  EXPECT_EQ(out.substr(0, std::strlen(expected)), expected);
  EXPECT_NE(out.find("+0010"), std::string::npos);
}

TEST(Text, StripAndCharacterClasses) {
  char text[] = "line \t\r\n\v\f";
  EXPECT_STREQ(strip(text), "line");
  EXPECT_TRUE(isidstart('_') && isidstart('`') && isidstart('z'));
  EXPECT_FALSE(isidstart('1') || isidstart('$'));
  EXPECT_TRUE(isidchar('7') && isident(static_cast<byte>('Q')));
  EXPECT_FALSE(isident(0xE9));
}

TEST(TempFiles, AreCreatedFromTheTemplate) {
  char name[32];
  std::FILE* f = secure_tmpnam(name);
  ASSERT_NE(f, nullptr);
  // Searching from position 0 tests for a prefix. Its 13 characters leave 6 of the 19 for the part
  // that varies.
  EXPECT_EQ(std::string(name).rfind("/tmp/.tarvik.", 0), 0u);
  EXPECT_EQ(std::strlen(name), 19u);
  std::fclose(f);
  std::remove(name);
}
