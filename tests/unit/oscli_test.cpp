// The star-command processor: host commands, response files, and the
// built-in commands whose results a program test cannot see exactly.
#include <gtest/gtest.h>

#include <cstdio>
#include <regex>
#include <string>

#include "core/errors.h"
#include "core/miscprocs.h"
#include "host/mos.h"
#include "host/oscli.h"
#include "capture.h"
#include "workspace_setup.h"

namespace {

class OscliTest : public ::testing::Test {
 protected:
  void SetUp() override {
    make_empty_workspace(DEFAULTSIZE);
    mos_init();
    basicvars.optflags = 0;
  }
};


std::string response_of(const char* command) {
  char name[FNAMESIZE];
  std::FILE* file = secure_tmpnam(name);
  EXPECT_NE(file, nullptr);
  mos_oscli(command, name, file);
  std::rewind(file);
  std::string text;
  for (int c; (c = std::fgetc(file)) != EOF;) text += static_cast<char>(c);
  std::fclose(file);
  std::remove(name);
  return text;
}

TEST_F(OscliTest, HostCommandsKeepTheirExitStatusAsRetcode) {
  struct {
    const char* command;
    int32 retcode;
  } cases[] = {
      {"exit 3", 3}, {"*  true", 0}, {"**/ false", 1}, {"/exit 7", 7},
  };
  for (const auto& c : cases) {
    basicvars.retcode = -99;
    mos_oscli(c.command, nullptr, nullptr);
    EXPECT_EQ(basicvars.retcode, c.retcode) << c.command;
  }
  // Comments and empty lines run nothing.
  for (const char* comment : {"", "  * *", "| exit 4", "*|exit 4", "\xDD exit 4"}) {
    basicvars.retcode = -99;
    mos_oscli(comment, nullptr, nullptr);
    EXPECT_EQ(basicvars.retcode, -99) << comment;
  }
}

TEST_F(OscliTest, ResponseFileTakesOutputAndErrorOutput) {
  EXPECT_EQ(response_of("printf 'one\\ntwo'"), "one\ntwo");
  EXPECT_EQ(response_of("echo out; echo err 1>&2"), "out\nerr\n");
  EXPECT_EQ(response_of("| a comment"), "");
}


// The build date and time make the last line; the rest is fixed.
TEST_F(OscliTest, HelpBasicNamesThePatchAndTheBuild) {
  std::string text = written_to(1, [] { mos_oscli("*HELP BASIC", nullptr, nullptr); });
  std::regex shape(
      "\r\nVelmor Tarvik BASIC V/VI version 1\\.22\\.1 \\(Linux\\) 20 Sep 2019\r\n"
      "  [^\r\n]+\r\n  [^\r\n]+\r\n"
      "  Patch PZT190925 compiled at [0-2][0-9]:[0-5][0-9]:[0-6][0-9] on "
      "[0-3][0-9] (Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec) [0-9]{4}\r\n");
  EXPECT_TRUE(std::regex_match(text, shape)) << text;
}

// A file that cannot be read is reported on standard error, not raised.
TEST_F(OscliTest, LoadOfAMissingFileIsReportedOnStandardError) {
  std::string out;
  std::string err = written_to(2, [&out] {
    out = written_to(1, [] { mos_oscli("LOAD /no/such/file 0", nullptr, nullptr); });
  });
  EXPECT_EQ(err, "LOAD: Could not open file \"/no/such/file\"\n");
  EXPECT_EQ(out, "");
  err = written_to(2, [] { mos_oscli("LOAD /", nullptr, nullptr); });
  EXPECT_EQ(err, "LOAD: Could not open file \"/\"\n");
}

// Built-in commands under OSCLI ... TO write nothing into the response.
TEST_F(OscliTest, BuiltInCommandsLeaveTheResponseFileEmpty) {
  EXPECT_EQ(response_of("FX 200,0"), "");
  EXPECT_EQ(response_of("KEY 1"), "");
}

}  // namespace
