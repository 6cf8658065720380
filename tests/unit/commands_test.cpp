// The immediate commands: their errors and refusals, NEW with a size, the
// address forms of LIST, LISTIF and LISTL, the name SAVE finds by itself,
// SAVEO, LOAD and INSTALL with files, AUTO and EDIT with typed input and
// at the end of input, and EDIT and EDITO with an external editor.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <regex>
#include <string>
#include <vector>

#include "core/editor.h"
#include "core/loader.h"
#include "core/tokenize.h"
#include "exec/commands.h"
#include "exec/exteditor.h"
#include "host/keyinternal.h"
#include "run_fixture.h"
#include "temp_directory.h"

namespace {

class CommandsTest : public RunTest {
 protected:
  void SetUp() override {
    RunTest::SetUp();
    basicvars.listo = 0;
    basicvars.debugflags = 0;
    basicvars.edito = 0;
    basicvars.program[0] = 0;
    basicvars.printwidth = 0;
  }

  void TearDown() override {
    end_typing();
    basicvars.listo = 0;
    basicvars.debugflags = 0;
    basicvars.stateflags = 0;
    basicvars.program[0] = 0;
    release_installed();
    RunTest::TearDown();
  }

  // Typed lines as a pipe gives them, ending with the end of input.
  void type(const std::string& text) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    ASSERT_EQ(write(fds[1], text.data(), text.size()), static_cast<ssize_t>(text.size()));
    close(fds[1]);
    reader = fds[0];
    stream_open(kbd_input, reader);
    basicvars.optflags |= optflag::STDIN_NOTTY;
  }

  void end_typing() {
    if (reader < 0) return;
    close(reader);
    reader = -1;
    stream_open(kbd_input, STDIN_FILENO);
    basicvars.optflags &= ~optflag::STDIN_NOTTY;
  }

  // The program as LIST shows it under LISTO 0, one line a string.
  static std::vector<std::string> program_lines() {
    std::vector<std::string> out;
    std::string text = immediate("LIST");
    std::size_t at = 0;
    for (std::size_t end; (end = text.find("\r\n", at)) != std::string::npos; at = end + 2)
      out.push_back(text.substr(at, end - at));
    return out;
  }

  // The editor command that records the name it is given in the file
  // "arg" of the current directory, then runs `then` on the file.
  static void use_editor(const std::string& then) {
    std::string script = "sh -c 'echo \"$0\" > arg; " + then + "'";
    setenv("TARVIK_EDITOR", script.c_str(), 1);
    choose_editor();
    unsetenv("TARVIK_EDITOR");
  }

  static std::string edited_file() {
    std::string name = temp_directory::read("arg");
    if (!name.empty() && name.back() == '\n') name.pop_back();
    return name;
  }

  int reader = -1;
};

// ---------------------------------------------------------------------------
// Errors
// ---------------------------------------------------------------------------
TEST_F(CommandsTest, ErrorsOfOperandsAndRanges) {
  struct {
    const char* command;
    const char* message;
  } cases[] = {
      {"LIST 65280", "Line number is outside the range 0..65279"},
      {"LIST 10,65280", "Line number is outside the range 0..65279"},
      {"LIST 10 20", "Syntax error"},
      {"LIST \"a\"", "Type mismatch: number wanted"},
      {"DELETE 70000", "Line number is outside the range 0..65279"},
      {"RENUMBER 100,0", "Silly!"},
      {"RENUMBER 10,65279", "Silly!"},
      {"RENUMBER 65280", "Line number is outside the range 0..65279"},
      {"RENUMBER (-10),5", "Line number is outside the range 0..65279"},
      {"AUTO 10,0", "Silly!"},
      {"AUTO 10,-5", "Silly!"},
      {"AUTO 10,70000", "Syntax error"},
      {"AUTO 65280", "Line number is outside the range 0..65279"},
      {"AUTO (-5)", "Line number is outside the range 0..65279"},
      {"AUTO 10;5", "Syntax error"},
      {"LISTL 50", "Cannot find line 50"},
      {"LISTL 70000", "Line number is outside the range 0..65279"},
      {"CRUNCH", "Syntax error"},
      {"SAVEO", "Syntax error"},
      {"INSTALL", "File name missing"},
      {"LOAD", "File name missing"},
      {"SAVE", "File name missing"},
      {"APPEND", "Unsupported Basic V/VI statement type found"},
      {"LVAR \"nolib\"", "Cannot find library 'nolib'"},
      {"EDIT 100", "Cannot find line 100"},
      {"EDIT 70000", "Line number is outside the range 0..65279"},
      {"EDITO", "Syntax error"},
      {"HELP 5", "Type mismatch: string wanted"},
      {"HELP \"LIST\" 5", "Syntax error"},
      {"LOAD \"no such file\"", "Cannot find file 'no such file'"},
  };
  for (const auto& c : cases) {
    load({"10 PRINT 1", "20 END"});
    std::string out = immediate(c.command);
    EXPECT_NE(out.find(c.message), std::string::npos) << c.command << ": " << out;
  }
}

TEST_F(CommandsTest, CrunchReadsItsNumberAndDoesNothing) {
  load({"10 PRINT 1"});
  EXPECT_EQ(immediate("CRUNCH 1:PRINT \"after\""), "after\r\n");
  EXPECT_EQ(program_lines(), std::vector<std::string>{"   10PRINT 1"});
}

TEST_F(CommandsTest, ProgramChangesAreRefusedWhileRunning) {
  for (const char* command : {"RENUMBER", "NEW", "OLD", "LOAD \"x\"", "TEXTLOAD \"x\"", "AUTO",
                              "DELETE 10", "EDIT", "EDIT 10", "EDITO 2"}) {
    std::string out = run({std::string("10 ") + command, "20 PRINT \"on\""});
    EXPECT_NE(out.find("This Basic command cannot be used in a running program at line 10"),
              std::string::npos)
        << command << ": " << out;
    EXPECT_EQ(out.find("on"), std::string::npos) << command;
  }
  // LIST and the other commands that change nothing are obeyed.
  EXPECT_EQ(run({"10 LIST 10", "20 PRINT \"on\""}), "   10LIST 10\r\non\r\n");
}

TEST_F(CommandsTest, DamagedProgramIsRefusedFirst) {
  for (const char* command : {"LIST", "DELETE", "RENUMBER 100,0", "AUTO", "EDIT", "EDIT 10",
                              "EDITO 1", "SAVE \"x\"", "SAVEO 1,\"x\""}) {
    load({"10 PRINT 1"});
    basicvars.stateflags |= stateflag::BADPROG;
    std::string out = immediate(command);
    EXPECT_NE(out.find("Bad program"), std::string::npos) << command << ": " << out;
    basicvars.stateflags &= ~stateflag::BADPROG;
  }
}

// ---------------------------------------------------------------------------
// NEW with a size
// ---------------------------------------------------------------------------
TEST_F(CommandsTest, NewWithASizeReplacesTheWorkspace) {
  load({"10 PRINT 1"});
  EXPECT_EQ(immediate("NEW 100"),
            "\r\nMemory available for Basic programs is now 16384 bytes\r\n");
  EXPECT_EQ(basicvars.worksize, 16384);
  EXPECT_EQ(basicvars.himem - basicvars.page, 16384);
  EXPECT_TRUE(program_lines().empty());
  // A new block holds nothing for OLD.
  EXPECT_NE(immediate("OLD").find("Bad program"), std::string::npos);
}

// The new block is made before the old one goes: when it cannot be had,
// the old workspace stays (emptied, as NEW empties it) and error 127 says so.
TEST_F(CommandsTest, NewWithASizeThatCannotBeHadKeepsTheOldWorkspace) {
  load({"10 PRINT 1"});
  byte* workspace = basicvars.workspace;
  int32 size = basicvars.worksize;
  std::string out = immediate("NEW &7FFFFFFF:PRINT \"not reached\"");
  EXPECT_EQ(out, "\r\nAmount of memory requested exceeds what is available\r\n");
  EXPECT_EQ(basicvars.workspace, workspace);
  EXPECT_EQ(basicvars.worksize, size);
  EXPECT_EQ(basicvars.himem, workspace + size);
  EXPECT_TRUE(program_lines().empty());
  EXPECT_EQ(immediate("PRINT \"still usable\""), "still usable\r\n");
}

// ---------------------------------------------------------------------------
// Listing with addresses, LISTL, LISTO's debug switches
// ---------------------------------------------------------------------------
std::string with_address(const byte* line, const char* text) {
  char buffer[256];
  std::snprintf(buffer, sizeof buffer, "%p  %s\r\n", static_cast<const void*>(line), text);
  return buffer;
}

TEST_F(CommandsTest, ListAndListifShowAddressesUnderTheDebugSwitch) {
  load({"10 PRINT \"a\"", "20 REM b"});
  const byte* first = basicvars.start;
  const byte* second = first + get_linelen(first);
  immediate("LISTO &201");
  EXPECT_EQ(basicvars.listo, 1u);
  EXPECT_EQ(basicvars.debugflags, debugflag::LISTADDR);
  EXPECT_EQ(immediate("LIST"), with_address(first, "   10 PRINT \"a\"") +
                                   with_address(second, "   20 REM b"));
  EXPECT_EQ(immediate("LISTIF REM"), with_address(second, "   20 REM b"));
  immediate("LISTO 0");
  EXPECT_EQ(basicvars.debugflags, 0u);
}

TEST_F(CommandsTest, ListlShowsOneLinesBytes) {
  load({"10 PRINT 1", "20 END"});
  const byte* second = basicvars.start + get_linelen(basicvars.start);
  char head[128];
  std::snprintf(head, sizeof head, "Line 20 at %p, length=%d\r\n",
                static_cast<const void*>(second), get_linelen(second));
  char row[128];
  std::snprintf(row, sizeof row, "%06X  14 00 %02X 00  ", basicoffset(second),
                get_linelen(second));
  // LISTL ,20 and LISTL 10,20: the last number given names the line.
  for (const char* command : {"LISTL 20", "LISTL ,20", "LISTL 10,20"}) {
    std::string out = immediate(command);
    EXPECT_EQ(out.substr(0, std::strlen(head)), head) << command;
    EXPECT_EQ(out.substr(std::strlen(head), std::strlen(row)), row) << command;
  }
}

// ---------------------------------------------------------------------------
// SAVE, SAVEO, LOAD, INSTALL
// ---------------------------------------------------------------------------
TEST_F(CommandsTest, SaveTakesItsNameOnlyFromAFirstLineRem) {
  temp_directory dir;
  load({"10 IF A>B THEN PRINT", "20 END"});
  EXPECT_NE(immediate("SAVE").find("File name missing"), std::string::npos);
  EXPECT_FALSE(temp_directory::exists("B"));
  EXPECT_FALSE(temp_directory::exists("B THEN PRINT"));

  load({"10 REM >  games.mine", "20 PRINT 1"});
  EXPECT_EQ(immediate("SAVE"), "");
  EXPECT_EQ(temp_directory::read("games.mine"), "   10REM >  games.mine\n   20PRINT 1\n");
  EXPECT_STREQ(basicvars.program, "games.mine");

  // Without such a line the program name is used.
  load({"10 PRINT 2"});
  EXPECT_EQ(immediate("SAVE"), "");
  EXPECT_EQ(temp_directory::read("games.mine"), "   10PRINT 2\n");
}

TEST_F(CommandsTest, SaveoWritesUnderItsOptionsAndKeepsListo) {
  temp_directory dir;
  load({"10 FOR I%=1 TO 2", "20 PRINT I%", "30 NEXT"});
  immediate("LISTO 16");
  EXPECT_EQ(immediate("SAVEO 3,\"indented\":TEXTSAVEO 8 \"bare\":TEXTSAVE \"plain\""), "");
  EXPECT_EQ(temp_directory::read("indented"),
            "   10 FOR I%=1 TO 2\n   20   PRINT I%\n   30 NEXT\n");
  EXPECT_EQ(temp_directory::read("bare"), "FOR I%=1 TO 2\nPRINT I%\nNEXT\n");
  EXPECT_EQ(temp_directory::read("plain"), "   10for I%=1 to 2\n   20print I%\n   30next\n");
  EXPECT_EQ(basicvars.listo, 16u);
  EXPECT_STREQ(basicvars.program, "plain");
}

TEST_F(CommandsTest, LoadNamesTheProgramAfterItsFile) {
  temp_directory dir;
  temp_directory::write("prog", "10 PRINT \"loaded\"\n");
  load({"10 PRINT \"old\""});
  EXPECT_EQ(immediate("X=1:LOAD \"prog\":RUN"), "loaded\r\n");
  EXPECT_STREQ(basicvars.program, "prog");
  EXPECT_EQ(immediate("TEXTLOAD \"prog\""), "");
  EXPECT_EQ(program_lines(), std::vector<std::string>{"   10PRINT \"loaded\""});
}

TEST_F(CommandsTest, InstallLoadsEachNamedLibrary) {
  temp_directory dir;
  temp_directory::write("one", "DEF FNone=1\n");
  temp_directory::write("two", "DEF FNtwo=2\n");
  EXPECT_EQ(immediate("INSTALL \"one\",\"\",\"two\":PRINT FNone+FNtwo"), "         3\r\n");
  EXPECT_STREQ(basicvars.installist->libname, "two");
  EXPECT_STREQ(basicvars.installist->libflink->libname, "one");
}

// LVAR "name" shows the LIBRARY library and the INSTALL one of that name.
TEST_F(CommandsTest, LvarOfALibraryShowsBothListsMatches) {
  temp_directory dir;
  temp_directory::write("lib", "LIBRARY LOCAL a%\nDEF FNf=1\n");
  load({"10 LIBRARY \"lib\"", "20 PRINT FNf", "30 LVAR \"lib\""});
  immediate("INSTALL \"lib\"");
  EXPECT_EQ(run_loaded(),
            "         1\r\n"
            "lib\r\nVariables local to library:\r\na% = 0\r\n\n"
            "lib\r\nLibrary has no local variables\r\n");
}

// ---------------------------------------------------------------------------
// AUTO and EDIT of one line from typed input
// ---------------------------------------------------------------------------
TEST_F(CommandsTest, AutoStoresTypedLinesAndEndsAtTheEndOfInput) {
  load({"20 PRINT \"kept\"", "30 PRINT \"deleted\""});
  type("PRINT \"ten\"\nPRINT \"twenty\"\n\n");
  EXPECT_EQ(immediate("AUTO:PRINT \"not reached\""), "   10    20    30    40 ");
  EXPECT_EQ(program_lines(),
            (std::vector<std::string>{"   10PRINT \"ten\"", "   20PRINT \"twenty\""}));
}

TEST_F(CommandsTest, EditOfOneLineStoresOrObeysWhatIsTyped) {
  load({"10 PRINT \"one\""});
  type("110 PRINT \"new\"\n");
  EXPECT_EQ(immediate("EDIT 10:PRINT \"not reached\""), "");
  EXPECT_EQ(program_lines(),
            (std::vector<std::string>{"   10PRINT \"one\"", "  110PRINT \"new\""}));
  end_typing();
  // A line without its number is obeyed at once.
  type("PRINT \"obeyed\"\n");
  EXPECT_EQ(immediate("EDIT 110"), "obeyed\r\n");
  end_typing();
  // At the end of input nothing is stored or deleted.
  type("");
  EXPECT_EQ(immediate("EDIT 10"), "");
  EXPECT_EQ(program_lines().size(), 2u);
}

// ---------------------------------------------------------------------------
// The external editor
// ---------------------------------------------------------------------------
TEST_F(CommandsTest, EditRunsTheEditorOnATemporaryCopy) {
  temp_directory dir;
  use_editor("cp \"$0\" seen; sed -i s/one/two/ \"$0\"");
  load({"10 PRINT \"one\"", "20 IF FALSE THEN", "30 PRINT \"x\"", "40 ENDIF"});
  set_program_name("myprog");
  EXPECT_EQ(immediate("EDIT:RUN"), "two\r\n");
  std::string file = edited_file();
  EXPECT_TRUE(std::regex_match(file, std::regex("/tmp/\\.tarvik\\.[A-Za-z0-9]{6}"))) << file;
  EXPECT_FALSE(temp_directory::exists(file));
  EXPECT_EQ(temp_directory::read("seen"),
            "   10PRINT \"one\"\n   20IF FALSE THEN\n   30PRINT \"x\"\n   40ENDIF\n");
  EXPECT_STREQ(basicvars.program, "myprog");

  // EDITO 2: indented, no space after the numbers, whatever LISTO says,
  // and so for every later EDIT too.
  immediate("LISTO 17");
  EXPECT_EQ(immediate("EDITO 2"), "");
  const char* indented = "   10PRINT \"two\"\n   20IF FALSE THEN\n   30  PRINT \"x\"\n   40ENDIF\n";
  EXPECT_EQ(temp_directory::read("seen"), indented);
  EXPECT_EQ(immediate("EDIT"), "");
  EXPECT_EQ(temp_directory::read("seen"), indented);
  EXPECT_EQ(basicvars.listo, 17u);
}

TEST_F(CommandsTest, AFailingEditorLeavesTheProgramAndRemovesTheFile) {
  temp_directory dir;
  use_editor("exit 1");
  load({"10 PRINT \"one\""});
  EXPECT_EQ(immediate("EDIT"), "\r\nEdit session failed (the editor ended with status 1)\r\n");
  EXPECT_FALSE(temp_directory::exists(edited_file()));
  EXPECT_EQ(program_lines(), std::vector<std::string>{"   10PRINT \"one\""});
}

// An edited file that does not load back leaves the program as it was and
// keeps the file, so that the editing is not lost.
TEST_F(CommandsTest, AnEditedFileThatCannotBeLoadedKeepsTheProgramAndTheFile) {
  temp_directory dir;
  use_editor("printf 1 > \"$0\"");
  load({"10 PRINT \"one\""});
  set_program_name("myprog");
  EXPECT_EQ(immediate("EDIT"), "\r\nUnable to read from file\r\n");
  std::string file = edited_file();
  EXPECT_TRUE(temp_directory::exists(file));
  std::remove(file.c_str());
  EXPECT_EQ(program_lines(), std::vector<std::string>{"   10PRINT \"one\""});
  EXPECT_STREQ(basicvars.program, "myprog");
  EXPECT_EQ(immediate("RUN"), "one\r\n");
}

// The editor's command is not limited by the string work buffer.
TEST_F(CommandsTest, AnEditorCommandLongerThanAStringWorks) {
  temp_directory dir;
  use_editor("true " + std::string(70000, 'x'));
  load({"10 PRINT \"one\""});
  EXPECT_EQ(immediate("EDIT:RUN"), "one\r\n");
  EXPECT_FALSE(temp_directory::exists(edited_file()));
}

}  // namespace
