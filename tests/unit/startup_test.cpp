// The services start-up sets up before the command loop: the OS_Byte
// variables, the channel table and its shutdown notes, the editor name, and
// the reset of every module's state.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

#include "core/errors.h"
#include "core/tarvik.h"
#include "exec/commands.h"
#include "exec/exteditor.h"
#include "host/fileio.h"
#include "host/keyboard.h"
#include "host/mos.h"
#include "host/screen.h"

TEST(Startup, OsByteVariablesStartAtTheirDefaults) {
  // A stray value that mos_init has to overwrite; 200 is expected to be 0 below.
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
    // The open channels go to slots 0, 7 and 14, so the shutdown has to look through the table and
    // cannot stop at the first closed slot.
    for (int n = 0; n < c.open; n++)
      fileinfo[n * 7] = file_channel{std::tmpfile(), chankind::OPENOUT, 0, 0, -1};
    testing::internal::CaptureStdout();
    fileio_shutdown();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), c.note) << c.open;
    for (const file_channel& chan : fileinfo) EXPECT_EQ(chan.kind, chankind::CLOSED);
  }
}

TEST(Startup, EditorNameFromTheFirstVariableSet) {
  // A name further left wins over those to its right, and "vi" is used when none is set.
  const struct {
    const char *tarvik, *editor, *visual, *chosen;
  } cases[] = {
      {"ted", "ed", "vis", "ted"},
      {nullptr, "ed", "vis", "ed"},
      {nullptr, nullptr, "vis", "vis"},
      {nullptr, nullptr, nullptr, "vi"},
  };
  // Null removes the variable, so a value from the user's own environment cannot decide a case.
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

// What one session leaves in the records of the modules is gone after the
// reset that start-up, the tests and in-process runs share.
TEST(Startup, FreshInterpreterForgetsTheSessionBefore) {
  // The first reset gives a known start; everything after it dirties the state on purpose.
  ASSERT_TRUE(fresh_interpreter(0));
  init_screen();
  testing::internal::CaptureStdout();
  try {
    // error reports and then throws restart_command. Catching it lets the test go on with the
    // message left behind as the last error.
    error(err::SYNTAX);
  } catch (const restart_command&) {
  }
  testing::internal::GetCapturedStdout();
  char name[] = "/tmp/tarvik-resetXXXXXX";
  // mkstemp creates the file and fills in the name. Its own handle is closed, since the channel
  // opens the file by name.
  close(mkstemp(name));
  // The channel stays open, so the next reset has to close it and print the note.
  ASSERT_NE(fileio_openout(name, static_cast<int32>(std::strlen(name))), 0);
  kbd_fnkeyset(1, "abc", 3);
  sysvar[229] = 1;
  basicvars.traces = traceflag::ON | traceflag::LINES;
  basicvars.listo = listoflag::INDENT;
  basicvars.staticvars[1].varentry.intvalue = 5;
  velmorflags.legacyintmaths = 1;

  testing::internal::CaptureStdout();
  ASSERT_TRUE(fresh_interpreter(MINSIZE));
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "\r\nNote: one open file has been closed\r\n");
  std::remove(name);
  for (const file_channel& chan : fileinfo) EXPECT_EQ(chan.kind, chankind::CLOSED);
  // Starts at -1 so that the 0 checked below can only have come from kbd_fnkeyget.
  int32 length = -1;
  kbd_fnkeyget(1, &length);
  EXPECT_EQ(length, 0);
  EXPECT_EQ(sysvar[229], 0);
  EXPECT_EQ(basicvars.traces, traceflag::CALLTRACE);  // as NEW leaves it
  EXPECT_EQ(basicvars.listo, 0u);
  EXPECT_EQ(basicvars.staticvars[1].varentry.intvalue, 0);
  EXPECT_EQ(velmorflags.legacyintmaths, 0);
  // The text of the syntax error is gone and the notice stands in its place.
  EXPECT_STREQ(get_lasterror(), licence_notice);
  EXPECT_EQ(basicvars.worksize, MINSIZE);
  EXPECT_EQ(basicvars.argcount, 0);
  EXPECT_NE(basicvars.arglist, nullptr);
}
