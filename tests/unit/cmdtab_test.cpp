// The star-command name table: hashing, probing and the command word.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "capture.h"
#include "host/cmdtab.h"

namespace {

TEST(CmdtabTest, HashStopsAtTheFirstByteNotAboveBlank) {
  EXPECT_EQ(hash_name(""), 255);
  EXPECT_EQ(hash_name("a"), 4);
  EXPECT_EQ(hash_name("key"), 317);  // h = 79: 4 x 79 + (79 >> 6)
  for (const char* longer : {"key x", "key\x01", "key\x80x", "key"})
    EXPECT_EQ(hash_name(longer), 317) << longer;
  // A long name wraps the 32-bit arithmetic; the shifts stay arithmetic.
  std::string name(40, 'z');
  EXPECT_EQ(hash_name(name.c_str()), hash_name((name + " tail").c_str()));
}

TEST(CmdtabTest, CommandWordIsItsLeadingLettersInAnyCase) {
  make_cmdtab();
  struct {
    const char* text;
    int32 value;
  } cases[] = {
      {"KEY1 hello", cmd::KEY}, {"Key", cmd::KEY}, {"keys", cmd::NONE},
      {"cd/tmp", cmd::CD},      {"CHDIR x", cmd::CD}, {"ChannelVoice", cmd::CHANNELVOICE},
      {"os", cmd::TOPIC_MOS},   {"MOS", cmd::TOPIC_MOS}, {"Velmor", cmd::TOPIC_VELMOR},
      {"ver", cmd::VER},        {"spoolon", cmd::SPOOLON}, {"pointer", cmd::POINTER},
      {"", cmd::NONE},          {"1fx", cmd::NONE},   {"/fx", cmd::NONE},
  };
  for (const auto& c : cases) EXPECT_EQ(check_command(c.text), c.value) << c.text;
  // Letters past the sixteenth are not read.
  EXPECT_EQ(check_command("abcdefghijklmnopq"), check_command("abcdefghijklmnop"));
}

// Filling the table: names keep their slots across the wrap from 255 to
// 0, the one that does not fit is reported and left out, and a look-up in
// a full table ends.
TEST(CmdtabTest, FullTableReportsTheNameThatDoesNotFit) {
  make_cmdtab();
  static std::vector<std::string> names;
  names.clear();
  for (int n = 0; n < CMDTABSIZE; n++) names.push_back("extra" + std::to_string(n));
  std::string report = written_to(2, [] {
    for (int n = 0; n < CMDTABSIZE - 29 + 1; n++) add_cmd(names[n].c_str(), 100 + n);
  });
  EXPECT_EQ(report, "add_cmd: command table is full\n");
  for (int n = 0; n < CMDTABSIZE - 29; n++)
    EXPECT_EQ(get_cmdvalue(names[n].c_str()), 100 + n) << names[n];
  EXPECT_EQ(get_cmdvalue(names[CMDTABSIZE - 29].c_str()), 0);
  EXPECT_EQ(get_cmdvalue("help"), cmd::HELP);
  EXPECT_EQ(get_cmdvalue("nothere"), 0);
  make_cmdtab();
  EXPECT_EQ(get_cmdvalue("extra0"), 0);
}

}  // namespace
