// Function dispatch, the pseudo-variables, the keyword functions that
// begin an operand, and the functions that read channels, the screen and
// the operating system.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "host/fileio.h"
#include "function_fixture.h"
#include "exec/functions.h"
#include "host/screen.h"

namespace {

class FunctionsTest : public FunctionTest {
 protected:
  void TearDown() override {
    for (file_channel& chan : fileinfo)
      if (chan.kind != chankind::CLOSED) std::fclose(chan.stream);
    init_fileio();
    basicvars.listo = 0;
    basicvars.runflags = 0;
    basicvars.printcount = basicvars.printwidth = 0;
    basicvars.retcode = basicvars.argcount = basicvars.tracehandle = 0;
    FunctionTest::TearDown();
  }

  static int32 offset(const byte* address) {
    return static_cast<int32>(basicoffset(address));
  }

  // A file holding `bytes`, removed again by the test.
  static std::string make_file(const std::string& name, const std::string& bytes) {
    std::string path = ::testing::TempDir() + name;
    std::FILE* f = std::fopen(path.c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
    return path;
  }
};

TEST_F(FunctionsTest, KeywordConstants) {
  const int_case cases[] = {
      {"TRUE", -1},    {"FALSE", 0},     {"NOT TRUE", 0},
      {"TRUE+1", 0},   {"NOT FALSE", -1}, {"QUIT", 0},
  };
  for (const auto& c : cases) expect_int(eval(c.text), c.value, c.text);
  basicvars.runflags |= runflag::QUITATEND;
  expect_int(eval("QUIT"), 1, "QUIT when the run quits");
}

TEST_F(FunctionsTest, MemoryPseudoVariables) {
  expect_int(eval("PAGE"), offset(basicvars.page), "PAGE");
  expect_int(eval("LOMEM"), offset(basicvars.lomem), "LOMEM");
  expect_int(eval("HIMEM"), offset(basicvars.himem), "HIMEM");
  expect_int(eval("END"), offset(basicvars.vartop), "END");
  expect_int(eval("TOP"), offset(basicvars.top), "TOP");
  expect_int(eval("TOP-PAGE"), offset(basicvars.top) - offset(basicvars.page),
             "TOP-PAGE");
  expect_int(eval("END>=LOMEM"), -1, "END>=LOMEM");
}

// TOP is the keyword TO and a name beginning with "P": the rest of the
// name is skipped, never looked up.
TEST_F(FunctionsTest, TopIsToAndAName) {
  expect_int(eval("TOPX"), offset(basicvars.top), "TOPX");
  expect_int(eval("TOP+1"), offset(basicvars.top) + 1, "TOP+1");
  EXPECT_EQ(fails("TOQ"), "Syntax error");
  EXPECT_EQ(fails("TO 1"), "Syntax error");
}

TEST_F(FunctionsTest, StatePseudoVariables) {
  basicvars.printcount = 7;
  basicvars.printwidth = 40;
  basicvars.retcode = 3;
  basicvars.argcount = 2;
  basicvars.tracehandle = 253;
  basicvars.error_number = 18;
  basicvars.error_line = 120;
  basicvars.listo = 0xFF;
  const int_case cases[] = {
      {"COUNT", 7}, {"WIDTH", 40}, {"ARGC", 2},  {"TRACE", 253},
      {"ERR", 18},  {"ERL", 120},  {"0+LISTO", 63}, {"ERR+ERL", 138},
  };
  for (const auto& c : cases) expect_int(eval(c.text), c.value, c.text);
}

// RETCODE has no keyword that typed text turns into its token; a line
// that holds the token still reads it.
TEST_F(FunctionsTest, RetcodeFromItsToken) {
  basicvars.retcode = 42;
  start("PI");
  basicvars.current[1] = tok::RETCODE;
  expression();
  expect_int(take(), 42, "RETCODE");
}

// TIME counts centiseconds from the moment it was last set.
TEST_F(FunctionsTest, TimeCounts) {
  function_result t = eval("TIME");
  EXPECT_EQ(t.kind, STACK_INT);
  EXPECT_LE(eval("TIME").i - t.i, 100);
  EXPECT_GE(eval("TIME").i - t.i, 0);
}

// A function byte with no function, or beyond the table, is an internal
// fault of the evaluator.
TEST_F(FunctionsTest, BadFunctionBytes) {
  for (byte b : {0x00, 0x0C, 0x0F, 0x44, 0xFF}) {
    start("PI");
    basicvars.current[1] = b;
    std::string message = error_text([] { expression(); });
    EXPECT_NE(message.find("has gone wrong"), std::string::npos) << int(b);
    EXPECT_NE(message.find("in expressions"), std::string::npos) << int(b);
  }
}

TEST_F(FunctionsTest, ArgumentErrors) {
  const error_case cases[] = {
      {"EOF 1", "Missing '#'"},
      {"BGET 1", "Missing '#'"},
      {"PTR 1", "Missing '#'"},
      {"EXT 1", "Missing '#'"},
      {"BGET#0", "Handle is invalid or file associated with it has been closed"},
      {"PTR#253", "Handle is invalid or file associated with it has been closed"},
      {"EXT#1000", "Handle is invalid or file associated with it has been closed"},
      {"EOF#\"A\"", "Type mismatch: number wanted"},
      {"OPENIN 5", "Type mismatch: string wanted"},
      {"OPENOUT 5", "Type mismatch: string wanted"},
      {"OPENUP 5.5", "Type mismatch: string wanted"},
      {"INKEY \"A\"", "Type mismatch: number wanted"},
      {"POINT(1)", "Missing ','"},
      {"POINT(1,2,3)", "Missing ')'"},
      {"TINT 1", "Missing '('"},
      {"TINT(1)", "Missing ','"},
      {"TINT(1,2,3)", "Missing ')'"},
      {"COLOUR 1", "Syntax error"},
      {"COLOUR(1,2)", "Syntax error"},
      {"COLOUR(1,2,3,4)", "Missing ')'"},
      {"VDU \"A\"", "Type mismatch: number wanted"},
      {"USR &FFBF", "Unsupported Basic V/VI feature found"},
  };
  for (const auto& c : cases) EXPECT_EQ(fails(c.text), c.message) << c.text;
}

// The plain stream refuses graphics, but only after both coordinates have
// been read.
TEST_F(FunctionsTest, ScreenFunctions) {
  expect_int(eval("COLOUR(255,0,0)"), 1, "COLOUR(255,0,0)");
  expect_int(eval("VDU 0+1"), 1, "VDU 0+1");  // one operand: (VDU 0)+1
  expect_int(eval("MODE"), emulate_modefn(), "MODE");
  EXPECT_EQ(fails("POINT(1,2)"), fails("TINT(1,2)"));
}

// A 3-byte file: its bytes, then 0 with EOF# TRUE, then error 114.
TEST_F(FunctionsTest, ReadingAFile) {
  std::string path = make_file("tarvik_fn_read", "a\xC8z");
  int32 handle = eval("OPENIN \"" + path + "\"").i;
  EXPECT_EQ(handle, 254);
  std::string h = std::to_string(handle);
  expect_int(eval("EXT#" + h), 3, "EXT#");
  const int32 bytes[] = {'a', 0xC8, 'z'};
  for (int32 b : bytes) {
    expect_int(eval("EOF#" + h), 0, "EOF# before the end");
    expect_int(eval("BGET#" + h), b, "BGET#");
  }
  expect_int(eval("PTR#" + h), 3, "PTR# at the end");
  expect_int(eval("EOF#" + h), -1, "EOF# at the end");
  expect_int(eval("BGET#" + h), 0, "first read past the end");
  EXPECT_EQ(fails("BGET#" + h), "Have reached end of file");
  expect_int(eval("EOF#" + h + " AND 1"), 1, "EOF# takes one operand");
  std::remove(path.c_str());
}

// Names keep their bytes 128 to 255; a missing file gives handle 0 for
// OPENIN and OPENUP and error 110 for an OPENOUT that cannot create it.
TEST_F(FunctionsTest, OpeningByName) {
  std::string path = make_file("tarvik_fn_\xE9t\xE9", "x");
  expect_int(eval("OPENIN \"" + path + "\""), 254, "OPENIN of a name with byte 233");
  expect_int(eval("OPENUP \"" + path + "\""), 253, "OPENUP of the same file");
  std::string missing = ::testing::TempDir() + "tarvik_fn_no/such";
  expect_int(eval("OPENIN \"" + missing + "\""), 0, "OPENIN of a missing file");
  expect_int(eval("OPENUP \"" + missing + "\""), 0, "OPENUP of a missing file");
  EXPECT_EQ(fails("OPENOUT \"" + missing + "\""),
            "Cannot open file '" + missing + "' for output");
  std::string made = ::testing::TempDir() + "tarvik_fn_made";
  expect_int(eval("OPENOUT \"" + made + "\""), 252, "OPENOUT makes a file");
  expect_int(eval("EXT#252"), 0, "an empty file");
  std::remove(path.c_str());
  std::remove(made.c_str());
}

TEST_F(FunctionsTest, TwentySixthOpenFails) {
  std::string path = make_file("tarvik_fn_many", "");
  for (int n = 0; n < MAXFILES; n++)
    expect_int(eval("OPENIN \"" + path + "\""), 254 - n, "OPENIN");
  EXPECT_EQ(fails("OPENIN \"" + path + "\""),
            "The maximum allowed number of files is already open");
  std::remove(path.c_str());
}

}  // namespace
