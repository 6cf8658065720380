// Import of tokenised program files: Acorn and Windows files built byte by
// byte, loaded as program lines, listed and run; the conversions of the
// keyword bytes; and damaged files (bad lengths, truncations, random bytes),
// which must be refused with an error and never read beyond their end.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "core/import.h"
#include "core/lister.h"
#include "run_fixture.h"
#include "temp_directory.h"

namespace {

using bytes = std::vector<byte>;

struct line_spec {
  int32 number;
  std::string body;
};

// An Acorn file: 0D, then number high, low, length and body for each line
// (each ended by the next line's 0D), then FF.
bytes acorn_file(const std::vector<line_spec>& lines) {
  bytes out;
  for (const line_spec& l : lines) {
    out.push_back(0x0D);
    out.push_back(static_cast<byte>(l.number >> 8));
    out.push_back(static_cast<byte>(l.number));
    out.push_back(static_cast<byte>(l.body.size() + 4));
    out.insert(out.end(), l.body.begin(), l.body.end());
  }
  out.push_back(0x0D);
  out.push_back(0xFF);
  return out;
}

// A Windows file: length, number low, high, body and 0D for each line,
// then a length of 0.
bytes windows_file(const std::vector<line_spec>& lines) {
  bytes out;
  for (const line_spec& l : lines) {
    out.push_back(static_cast<byte>(l.body.size() + 4));
    out.push_back(static_cast<byte>(l.number));
    out.push_back(static_cast<byte>(l.number >> 8));
    out.insert(out.end(), l.body.begin(), l.body.end());
    out.push_back(0x0D);
  }
  out.push_back(0);
  return out;
}

// 8D and a line number in the BBC BASIC encoding.
std::string encoded_line(int32 number) {
  int32 low = number & 0xFF, high = number >> 8;
  char b1 = static_cast<char>((((low & 0xC0) >> 2) | ((high & 0xC0) >> 4)) ^ 0x54);
  return std::string{'\x8D', b1, static_cast<char>((low & 0x3F) | 0x40),
                     static_cast<char>((high & 0x3F) | 0x40)};
}

class ImportTest : public RunTest {
 protected:
  void SetUp() override {
    RunTest::SetUp();
    basicvars.listo = 0;
    std::snprintf(basicvars.filename, FNAMESIZE, "%s", "prog.bbc");
  }
  void TearDown() override {
    basicvars.linecount = 0;
    RunTest::TearDown();
  }

  // Imports the file as the program; gives what was printed meanwhile.
  static std::string import(const bytes& file, file_format format) {
    return output_of([&] {
      byte* start = basicvars.start;
      const byte* limit = basicvars.stacktop - STACKGAP - 16;
      int32 size = import_program(file.data(), file.size(), format, start, limit);
      basicvars.top = start + size;
      adjust_heaplimits();
    });
  }

  static std::vector<std::string> listing() {
    std::vector<std::string> out;
    for (const byte* line = basicvars.start; line[1] != 0xFF; line += get_linelen(line)) {
      expand(line, basicvars.stringwork);
      out.emplace_back(basicvars.stringwork);
    }
    return out;
  }

  static std::vector<byte> first_source() {
    const byte* line = basicvars.start;
    return std::vector<byte>(line + OFFSOURCE, line + get_exec(line) - 1);
  }
};

TEST_F(ImportTest, AcornHelloLoadsAsTypedText) {
  bytes file = {0x0D, 0x00, 0x0A, 0x0D, 0xF1, 0x20, 0x22, 0x48, 0x65,
                0x6C, 0x6C, 0x6F, 0x22, 0x0D, 0xFF};
  EXPECT_EQ(import(file, ACORN_FILE), "");
  EXPECT_EQ(listing(), std::vector<std::string>{"   10PRINT \"Hello\""});
  EXPECT_EQ(first_source(), (bytes{tok::PRINT, ' ', '"', 'H', 'e', 'l', 'l', 'o', '"'}));
  EXPECT_EQ(run_loaded(), "Hello\r\n");
}

TEST_F(ImportTest, AcornProgramListsAndRuns) {
  EXPECT_EQ(import(acorn_file({{10, "X=0"},
                               {20, "\xC8\x95 X<2"},
                               {30, "\xF1X"},
                               {40, "X=X+1"},
                               {50, "\xCE"},
                               {60, "\xE5 " + encoded_line(100)},
                               {70, "\xF1\"skipped\""},
                               {100, "\xF1\xA4" "double(21):\xE0"},
                               {110, "\xDD\xA4" "double(n)=n*2"}}),
                   ACORN_FILE),
            "");
  EXPECT_EQ(listing(), (std::vector<std::string>{
                           "   10X=0", "   20WHILE X<2", "   30PRINT X", "   40X=X+1",
                           "   50ENDWHILE", "   60GOTO 100", "   70PRINT\"skipped\"",
                           "  100PRINT FNdouble(21):END", "  110DEF FNdouble(n)=n*2"}));
  // GOTO's target is a line reference, as a typed GOTO 100 holds it.
  const byte* goto_line = basicvars.start;
  while (get_lineno(goto_line) != 60) goto_line += get_linelen(goto_line);
  EXPECT_EQ(std::vector<byte>(goto_line + OFFSOURCE, goto_line + OFFSOURCE + 5),
            (bytes{tok::GOTO, ' ', tok::XLINENUM, 100, 0}));
  EXPECT_EQ(run_loaded(), "         0\r\n         1\r\n        42\r\n");
}

TEST_F(ImportTest, WindowsProgramListsAndRuns) {
  EXPECT_EQ(import(windows_file({{10, "X=0"},
                                 {20, "\xC7 X<2"},
                                 {30, "\xF1X"},
                                 {40, "X=X+1"},
                                 {50, "\xCE"},
                                 {60, "\x08 X,Y:\xF1Y"}}),
                   WINDOWS_FILE),
            "");
  EXPECT_EQ(listing(), (std::vector<std::string>{"   10X=0", "   20WHILE X<2", "   30PRINT X",
                                                 "   40X=X+1", "   50ENDWHILE",
                                                 "   60SWAP X,Y:PRINT Y"}));
  std::string out = run_loaded();
  EXPECT_EQ(out.substr(0, 24), "         0\r\n         1\r\n");
}

// The keyword bytes and their neighbours: blanks between a keyword and a
// name but none after PROC, FN or TO; REM and DATA text as it stands; the
// pairs and their readings; CD by what follows it.
// LOAD tells the formats apart by their first bytes and reads them whole.
TEST_F(ImportTest, LoadReadsBothFormatsFromFiles) {
  temp_directory dir;
  bytes acorn = acorn_file({{10, "\xF1\"acorn\""}, {20, "\xE5 " + encoded_line(40)},
                            {30, "\xF1\"skipped\""}, {40, "\xE0"}});
  bytes windows = windows_file({{10, "X=1"}, {20, "\xC7 X<3:\xF1X:X=X+1:\xCE"}});
  temp_directory::write("acorn", std::string(acorn.begin(), acorn.end()));
  temp_directory::write("windows", std::string(windows.begin(), windows.end()));
  EXPECT_EQ(immediate("LOAD \"acorn\":LIST:RUN"),
            "   10PRINT\"acorn\"\r\n   20GOTO 40\r\n   30PRINT\"skipped\"\r\n   40END\r\n"
            "acorn\r\n");
  EXPECT_EQ(immediate("LOAD \"windows\":RUN"), "         1\r\n         2\r\n");
}

TEST_F(ImportTest, KeywordBytesBecomeTheirNames) {
  struct {
    std::string body;
    file_format format;
    const char* listed;
  } cases[] = {
      {"\xF1X", ACORN_FILE, "PRINT X"},
      {"\xF2name", ACORN_FILE, "PROCname"},
      {"\xE3I=1\xB8N", ACORN_FILE, "FOR I=1 TON"},
      {"A=B\x80" "C", ACORN_FILE, "A=B AND C"},
      {"\xF4 text \xF1 kept", ACORN_FILE, "REM text \xF1 kept"},
      {"\xDC" "1,\xF1,3", ACORN_FILE, "DATA1,\xF1,3"},
      {"\xC8\x8E X \xCA", ACORN_FILE, "CASE X OF"},
      {"\xC8\xA6", ACORN_FILE, "EXIT"},
      {"\xC8\xA4 1", ACORN_FILE, "MANDEL 1"},
      {"\xC7\xC9", ACORN_FILE, "LIST"},
      {"\xC6" "1", ACORN_FILE, "AUTO 1"},
      {"\xCD", ACORN_FILE, "ENDIF"},
      {"\xCD :\xF1", ACORN_FILE, "ENDIF :PRINT"},
      {"\xCD \"x\"", ACORN_FILE, "SAVE \"x\""},
      {"\xC6 1", WINDOWS_FILE, "SUM 1"},
      {"\xC8 X \xCA", WINDOWS_FILE, "CASE X OF"},
      {"\xDF\x0F" "1,2", WINDOWS_FILE, "DRAW BY 1,2"},
      {"\x06", WINDOWS_FILE, "QUIT"},
      {"\x7F", WINDOWS_FILE, "OTHERWISE"},
      {"\xF1\"a\r\"", WINDOWS_FILE, "PRINT\"a\""},
  };
  for (const auto& c : cases) {
    bytes file = c.format == ACORN_FILE ? acorn_file({{10, c.body}}) : windows_file({{10, c.body}});
    import(file, c.format);
    std::vector<std::string> out = listing();
    ASSERT_EQ(out.size(), 1u) << c.listed;
    EXPECT_EQ(out[0], std::string("   10") + c.listed);
  }
}

TEST_F(ImportTest, IllegalBytesAreDroppedWithOneWarningEach) {
  std::string zero("\xF1\x00" "3", 3);
  std::string out =
      import(acorn_file({{10, "\xF1" "1\xC6\x8E:\xF1" "2"}, {20, zero}}), ACORN_FILE);
  const std::string warning = "Value entered is not a legal token value";
  EXPECT_EQ(out, "[Line 1] " + warning + "\r\n[Line 2] " + warning + "\r\n");
  EXPECT_EQ(listing(), (std::vector<std::string>{"   10PRINT 1:PRINT 2", "   20PRINT3"}));
}

TEST_F(ImportTest, LinesAreStoredInLineNumberOrder) {
  import(windows_file({{20, "\xF1" "2"}, {10, "\xF1" "1"}, {20, "\xF1" "3"}}), WINDOWS_FILE);
  EXPECT_EQ(listing(), (std::vector<std::string>{"   10PRINT 1", "   20PRINT 3"}));
}

// Line 0 is how these files hold a line without a number: such programs
// are numbered 1, 2, 3 ... as unnumbered text files are.
TEST_F(ImportTest, LinesNumberedZeroAreNumberedInOrder) {
  import(windows_file({{0, "\xF1" "1"}, {0, "\xF1" "2"}}), WINDOWS_FILE);
  EXPECT_EQ(listing(), (std::vector<std::string>{"    1PRINT 1", "    2PRINT 2"}));
}

TEST_F(ImportTest, BadLengthsAreRefused) {
  const std::string refused = "Could not read file 'prog.bbc'";
  struct {
    bytes file;
    file_format format;
  } cases[] = {
      {{0x0D, 0x00, 0x0A, 0x03, 0x0D, 0xFF}, ACORN_FILE},   // length below 4
      {{0x0D, 0x00, 0x0A, 0x20, 0xF1, 0x0D, 0xFF}, ACORN_FILE},  // past the end
      {{0x0D, 0x00}, ACORN_FILE},                           // header cut short
      {{0x02, 0x0A, 0x00, 0x00}, WINDOWS_FILE},
      {{0x40, 0x0A, 0x00, 0xF1, 0x0D, 0x00}, WINDOWS_FILE},
      {{0x05, 0x0A}, WINDOWS_FILE},
  };
  for (const auto& c : cases) EXPECT_NE(import(c.file, c.format).find(refused), std::string::npos);
}

// A file cut anywhere either loads the lines before the cut (at a line
// boundary, where the missing end marker ends it too) or is refused.
TEST_F(ImportTest, EveryTruncationLoadsOrIsRefused) {
  for (file_format format : {ACORN_FILE, WINDOWS_FILE}) {
    std::vector<line_spec> lines = {{10, "\xF1\"one\""}, {20, "\xE5 " + encoded_line(10)},
                                    {30, "\xC8\x95 1:\xCE"}};
    bytes whole = format == ACORN_FILE ? acorn_file(lines) : windows_file(lines);
    for (std::size_t size = 0; size < whole.size(); size++) {
      bytes cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(size));
      std::string out = import(cut, format);
      bool refused = out.find("Could not read file") != std::string::npos;
      EXPECT_TRUE(refused || out.empty()) << size << ": " << out;
    }
  }
}

// Random bytes under the sanitizers: whatever the file holds, the import
// ends with a program or an error, never reading outside the file.
TEST_F(ImportTest, RandomFilesNeverReadOutsideThemselves) {
  std::mt19937 random(1234);
  for (int n = 0; n < 4000; n++) {
    file_format format = n % 2 == 0 ? ACORN_FILE : WINDOWS_FILE;
    bytes file;
    if (n % 4 < 2) {
      // Plain noise.
      file.resize(static_cast<std::size_t>(random() % 300));
      for (byte& b : file) b = static_cast<byte>(random());
      if (format == ACORN_FILE && !file.empty()) file[0] = 0x0D;
    } else {
      // Well-formed lines of random bytes, with one byte changed now and then.
      std::vector<line_spec> lines;
      for (int count = static_cast<int>(random() % 4) + 1; count > 0; count--) {
        std::string body(static_cast<std::size_t>(random() % 200), ' ');
        for (char& c : body) c = static_cast<char>(random());
        lines.push_back({static_cast<int32>(random() % 70000), body});
      }
      file = format == ACORN_FILE ? acorn_file(lines) : windows_file(lines);
      if (random() % 2 == 0) file[random() % file.size()] = static_cast<byte>(random());
    }
    // A heap copy of exactly the file's size, so that a read past its end
    // is seen.
    std::unique_ptr<byte[]> exact(new byte[file.size() + 1]);
    std::copy(file.begin(), file.end(), exact.get());
    output_of([&] {
      byte* start = basicvars.start;
      import_program(exact.get(), file.size(), format, start, basicvars.stacktop - 1024);
    });
  }
}

TEST_F(ImportTest, ALineWhoseTextIsTooLongIsRefused) {
  std::string body(250, '\xC4');  // STRING$( 250 times
  std::string out = import(acorn_file({{10, body}}), ACORN_FILE);
  EXPECT_NE(out.find("Line is longer than 1024 characters"), std::string::npos) << out;
}

TEST_F(ImportTest, AFileThatDoesNotFitRunsOutOfMemory) {
  std::vector<line_spec> lines;
  for (int32 n = 1; n <= 200; n++) lines.push_back({n, "\xF4" + std::string(200, 'x')});
  bytes file = acorn_file(lines);
  std::string out = output_of([&] {
    import_program(file.data(), file.size(), ACORN_FILE, basicvars.start, basicvars.start + 4096);
  });
  EXPECT_NE(out.find("The interpreter has run out of memory"), std::string::npos);
}

}  // namespace
