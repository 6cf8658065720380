// The services start-up sets up before the command loop: the OS_Byte
// variables, the channel table and its shutdown notes, and the editor name.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "exec/commands.h"
#include "exec/exteditor.h"
#include "host/fileio.h"
#include "host/mos.h"
#include "host/screen.h"

TEST(Startup, OsByteVariablesStartAtTheirDefaults) {
  sysvar[200] = 1;
  ASSERT_TRUE(mos_init());
  const struct {
    int number;
    int value;
  } cases[] = {{166, 0}, {200, 0}, {219, 9},   {220, 27}, {221, 1}, {225, 1},
               {226, 128}, {227, 144}, {229, 0}, {230, 0}, {254, 0}, {255, 255}, {256, 0}};
  for (const auto& c : cases) EXPECT_EQ(sysvar[c.number], c.value) << c.number;
}

TEST(Startup, ShutdownClosesChannelsWithANote) {
  const struct {
    int open;
    const char* note;
  } cases[] = {
      {0, ""},
      {1, "\r\nNote: one open file has been closed\r\n"},
      {3, "\r\nNote: 3 open files have been closed.\r\n"},
  };
  init_screen();
  for (const auto& c : cases) {
    init_fileio();
    for (int n = 0; n < c.open; n++)
      fileinfo[n * 7] = file_channel{std::tmpfile(), chankind::OPENOUT, 0, 0, -1};
    testing::internal::CaptureStdout();
    fileio_shutdown();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), c.note) << c.open;
    for (const file_channel& chan : fileinfo) EXPECT_EQ(chan.kind, chankind::CLOSED);
  }
}

TEST(Startup, EditorNameFromTheFirstVariableSet) {
  const struct {
    const char *tarvik, *editor, *visual, *chosen;
  } cases[] = {
      {"ted", "ed", "vis", "ted"},
      {nullptr, "ed", "vis", "ed"},
      {nullptr, nullptr, "vis", "vis"},
      {nullptr, nullptr, nullptr, "vi"},
  };
  auto set = [](const char* var, const char* value) {
    if (value != nullptr)
      setenv(var, value, 1);
    else
      unsetenv(var);
  };
  for (const auto& c : cases) {
    set("TARVIK_EDITOR", c.tarvik);
    set("EDITOR", c.editor);
    set("VISUAL", c.visual);
    init_commands();
    EXPECT_EQ(editname, c.chosen);
  }
}
