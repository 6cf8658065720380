// The program store and program files: typed lines in and out of the
// program, DELETE, RENUMBER, NEW and OLD, the room checks against the
// BASIC stack, and loading, saving and libraries through files in a
// temporary directory.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "core/editor.h"
#include "core/heap.h"
#include "core/lister.h"
#include "core/loader.h"
#include "memory_fixture.h"
#include "core/miscprocs.h"
#include "core/references.h"
#include "core/tokenize.h"
#include "core/tokens.h"
#include "temp_directory.h"

namespace {

// Drives the program store through its global state, basicvars, and the shared line buffer
// thisline. Tests type or load lines, act on them, then compare a listing made from the stored
// bytes and the pointers around the program: top, lomem, vartop and stacklimit. Where an operation
// must be refused, they also compare raw memory before and after, since a listing would not show
// stray writes. Each test starts from an empty program, and those that need files ask for a
// temporary directory first.
class EditorTest : public MemoryTest {
 protected:
  void SetUp() override {
    MemoryTest::SetUp();
    // The expected listings have a blank between line number and text, which depends on this
    // option. A test that changes listo must set it back before it calls listing().
    basicvars.listo = listoflag::SPACE;
    basicvars.stateflags = 0;
    clear_program();
  }

  void TearDown() override {
    tempdir.reset();
    MemoryTest::TearDown();
  }

  // Tokenises `text` as the command loop does and stores it.
  static void type(const std::string& text) {
    // The line travels through the global thisline, from which edit_line() takes its input. Tests
    // that expect an error do the two steps separately, so that only the edit runs inside
    // error_text().
    tokenize(text.c_str(), thisline, true);
    edit_line();
  }

  static void type_all(const std::vector<std::string>& lines) {
    for (const auto& line : lines) type(line);
  }

  // The program as LISTO 1 lists it, without the leading blanks.
  static std::vector<std::string> listing() {
    std::vector<std::string> out;
    // The end line is recognised by 0xFF in its second byte. The highest line number, 65279, is
    // 0xFEFF, so a numbered line cannot be mistaken for it.
    for (const byte* line = basicvars.start; line[1] != 0xFF; line += get_linelen(line)) {
      expand(line, basicvars.stringwork);
      const char* text = basicvars.stringwork;
      while (*text == ' ') text++;
      // The text must be copied here, because the next expand() overwrites the same work buffer.
      out.emplace_back(text);
    }
    return out;
  }

  static bool program_is_empty() {
    // Both halves matter: top could be right while the end line it points to was never written,
    // and walks over the program stop only at that end line.
    return basicvars.top == basicvars.start &&
           std::memcmp(basicvars.start, ENDLINE, ENDLINESIZE) == 0;
  }

  // A fresh directory for the test's files, made the current directory.
  void use_tempdir() { tempdir.emplace(); }

  static void write_file(const std::string& name, const std::string& bytes) {
    temp_directory::write(name, bytes);
  }

  static std::string read_file(const std::string& name) { return temp_directory::read(name); }

  // The bytes from the end line's heap gap up to HIMEM, to see that a
  // refused edit or load wrote nothing there.
  static std::vector<byte> memory_above(byte* from) {
    return std::vector<byte>(from, basicvars.himem);
  }

  // Stays empty until use_tempdir(), so tests without files create no directory.
  std::optional<temp_directory> tempdir;
};

// ---------------------------------------------------------------------------
// Typed lines
// ---------------------------------------------------------------------------
TEST_F(EditorTest, TypedLinesAreStoredInOrderReplacedAndDeleted) {
  struct script {
    std::vector<std::string> typed;
    std::vector<std::string> program;
  };
  // A number alone deletes its line, and does nothing if there is no such line, as 35 shows. A
  // repeated number replaces the line whatever the two lengths are. 0 and 65279 are both usable
  // line numbers.
  const std::vector<script> cases = {
      {{"20 X=1", "10 Y=1", "20 Z=1"}, {"10 Y=1", "20 Z=1"}},
      {{"30 C", "10 A", "20 B", "5 Z", "40 D"}, {"5 Z", "10 A", "20 B", "30 C", "40 D"}},
      {{"10 A", "20 B", "30 C", "30"}, {"10 A", "20 B"}},
      {{"10 A", "20 B", "35"}, {"10 A", "20 B"}},
      {{"10 A", "20 B", "10"}, {"20 B"}},
      {{"10 A", "10 PRINT \"much longer than before\"", "10 B"}, {"10 B"}},
      // After a deletion the next line must not be looked for from a line
      // that has gone.
      {{"10 A", "20 B", "30 C", "20", "25 D", "15 E"}, {"10 A", "15 E", "25 D", "30 C"}},
      {{"0 A", "65279 B", "100 C"}, {"0 A", "100 C", "65279 B"}},
  };
  for (const auto& c : cases) {
    clear_program();
    type_all(c.typed);
    EXPECT_EQ(listing(), c.program) << c.typed.back();
    // After every edit top addresses the end line, the heap begins at the next aligned address
    // behind it, and the stack limit keeps STACKGAP bytes above that.
    EXPECT_EQ(std::memcmp(basicvars.top, ENDLINE, ENDLINESIZE), 0);
    EXPECT_EQ(basicvars.lomem, alignaddr(basicvars.top + ENDLINESIZE));
    EXPECT_EQ(basicvars.stacklimit, basicvars.lomem + STACKGAP);
  }
}

TEST_F(EditorTest, AnEditClearsVariablesAndUndoesResolvedReferences) {
  type_all({"10 GOTO 30", "20 END", "30 PRINT"});
  byte* line10 = basicvars.start;
  // Stands in for a run: the reference now holds an address instead of a number, and the flag set
  // next records that the program contains such references.
  resolve_linenums(line10);
  basicvars.runflags |= runflag::HAS_OFFSETS;
  // The reference follows the one-byte GOTO token, hence the 1.
  byte* ref = line10 + get_exec(line10) + 1;
  ASSERT_EQ(*ref, tok::LINENUM);
  // Lifts vartop above lomem, so that finding them equal after the edit proves the heap was
  // emptied.
  allocmem(64);
  basicvars.runflags |= runflag::HAS_VARIABLES;
  type("25 REM");
  EXPECT_EQ(*ref, tok::XLINENUM);
  EXPECT_EQ(get_linenum(ref), 30);
  EXPECT_EQ(basicvars.vartop, basicvars.lomem);
  EXPECT_EQ(basicvars.runflags & (runflag::HAS_OFFSETS | runflag::HAS_VARIABLES), 0u);
}

TEST_F(EditorTest, AnInsertionThatWouldReachTheStackIsRefused) {
  type("10 A");
  tokenize("20 PRINT \"twenty\"", thisline, true);
  int32 length = get_linelen(thisline);
  // Room for the line, the end line and the heap gap, and not a byte more.
  byte* endlomem = alignaddr(basicvars.top + length + ENDLINESIZE);
  // Puts the stack exactly STACKGAP above where the heap would begin after the insertion, so the
  // edit fits with nothing to spare.
  basicvars.stacktop = endlomem + STACKGAP;
  edit_line();
  EXPECT_EQ(listing(), (std::vector<std::string>{"10 A", "20 PRINT \"twenty\""}));

  // One more byte in line 20 no longer fits; nothing moves.
  std::vector<byte> before(basicvars.start, basicvars.himem);
  std::vector<std::string> was = listing();
  // Three ways to need more room: a longer replacement, an insertion in the middle and an
  // insertion before the first line. The last two would have to move existing lines up, so the
  // check for room must come before any move.
  for (const char* longer : {"20 PRINT \"twenty-one\"", "15 B", "5 PRINT \"a longer line\""}) {
    tokenize(longer, thisline, true);
    EXPECT_EQ(error_text([] { edit_line(); }), "The interpreter has run out of memory")
        << longer;
    EXPECT_EQ(listing(), was);
    // Covers everything from the program up to HIMEM, including the gap and the stack, which the
    // listing cannot show.
    EXPECT_EQ(std::vector<byte>(basicvars.start, basicvars.himem), before);
  }
  // A shorter replacement and a deletion still work.
  type("20 C");
  type("10");
  EXPECT_EQ(listing(), (std::vector<std::string>{"20 C"}));
}

TEST_F(EditorTest, ADamagedProgramRefusesEdits) {
  // While this flag is set edit_line() refuses every line, even on an empty program;
  // clear_program() is what lifts it.
  basicvars.stateflags |= stateflag::BADPROG;
  tokenize("10 A", thisline, true);
  EXPECT_EQ(error_text([] { edit_line(); }), "Bad program");
  EXPECT_TRUE(program_is_empty());
  clear_program();
  type("10 A");
  EXPECT_EQ(listing(), (std::vector<std::string>{"10 A"}));
}

// ---------------------------------------------------------------------------
// DELETE and RENUMBER
// ---------------------------------------------------------------------------
TEST_F(EditorTest, DeleteRemovesTheLinesInTheRange) {
  struct range {
    int32 first, last;
    std::vector<std::string> left;
  };
  const std::vector<range> cases = {
      {20, 10, {"10 A", "20 B", "30 C"}},
      {15, 25, {"10 A", "30 C"}},
      {10, 10, {"20 B", "30 C"}},
      {30, 65279, {"10 A", "20 B"}},
      {31, 65279, {"10 A", "20 B", "30 C"}},
      {0, 65279, {}},
      {0, 5, {"10 A", "20 B", "30 C"}},
  };
  for (const auto& c : cases) {
    clear_program();
    type_all({"10 A", "20 B", "30 C"});
    delete_range(c.first, c.last);
    EXPECT_EQ(listing(), c.left) << c.first << "," << c.last;
    EXPECT_EQ(basicvars.lomem, alignaddr(basicvars.top + ENDLINESIZE));
    type("25 D");  // the store still works after the range went
  }
}

TEST_F(EditorTest, RenumberMovesTheReferencesWithTheirLines) {
  type_all({"10 GOTO 30", "20 END", "30 GOTO 10:GOSUB 20"});
  renumber_program(basicvars.start, 100, 10);
  EXPECT_EQ(listing(), (std::vector<std::string>{"100 GOTO 120", "110 END",
                                                 "120 GOTO 100:GOSUB 110"}));
  // The references still lead to their lines.
  const byte* line = basicvars.start;
  const byte* ref = line + get_exec(line) + 1;
  ASSERT_EQ(*ref, tok::LINENUM);
  // The resolved reference holds an address within the target line, so the line's start has to be
  // found before its number can be read.
  EXPECT_EQ(get_lineno(find_linestart(get_address(ref))), 120);
}

TEST_F(EditorTest, RenumberKeepsTheNumberOfAMissingTarget) {
  type_all({"10 GOTO 50", "20 END"});
  renumber_program(basicvars.start, 1, 1);
  EXPECT_EQ(listing(), (std::vector<std::string>{"1 GOTO 50", "2 END"}));
  // A missing target is only a warning: the renumbering completes and the message is left as the
  // last error, which is why no error_text() is needed here.
  EXPECT_STREQ(get_lasterror(), "Warning: could not find line 50 when renumbering program");
}

TEST_F(EditorTest, RenumberThatWouldPassTheLastNumberChangesNothing) {
  type_all({"10 GOTO 40", "20 B", "30 C", "40 GOTO 10"});
  std::vector<std::string> was = listing();
  // The bytes are compared as well as the listing, because a reference left resolved would list
  // the same while its token and contents had changed.
  std::vector<byte> before(basicvars.start, basicvars.top + ENDLINESIZE);
  struct attempt {
    int32 start, step;
  };
  // With four lines the last number is start + 3 * step. 65277 by 1 would end at 65280, one too
  // many, and 65000 by 100 goes wrong only at the fourth line, 65300. A start of 65280 is already
  // out of range.
  for (attempt a : {attempt{65279, 100}, attempt{65279, 1}, attempt{65280, 1},
                    attempt{65000, 100}, attempt{65277, 1}}) {
    EXPECT_EQ(error_text([&] { renumber_program(basicvars.start, a.start, a.step); }),
              "Line number went outside the range 0..65279 when renumbering program")
        << a.start << "," << a.step;
    EXPECT_EQ(listing(), was);
    EXPECT_EQ(std::vector<byte>(basicvars.start, basicvars.top + ENDLINESIZE), before);
  }
  // Exactly reaching the last number is allowed.
  renumber_program(basicvars.start, 65276, 1);
  EXPECT_EQ(listing(), (std::vector<std::string>{"65276 GOTO 65279", "65277 B", "65278 C",
                                                 "65279 GOTO 65276"}));
}

TEST_F(EditorTest, RenumberFromALaterLineNeverPutsLinesOutOfOrder) {
  type_all({"10 A", "20 B", "30 C"});
  byte* line30 = basicvars.start + get_linelen(basicvars.start);
  line30 += get_linelen(line30);
  EXPECT_EQ(error_text([&] { renumber_program(line30, 15, 1); }),
            "Line number went outside the range 0..65279 when renumbering program");
  EXPECT_EQ(listing(), (std::vector<std::string>{"10 A", "20 B", "30 C"}));
  renumber_program(line30, 21, 1);
  EXPECT_EQ(listing(), (std::vector<std::string>{"10 A", "20 B", "21 C"}));
}

// ---------------------------------------------------------------------------
// NEW and OLD
// ---------------------------------------------------------------------------
TEST_F(EditorTest, NewGivesAFreshState) {
  type("10 A");
  // From here each field gets a value that differs from the fresh one, so that a field
  // clear_program() forgets shows up below.
  basicvars.staticvars[0].varentry.intvalue = 5;
  basicvars.error_number = 9;
  basicvars.error_line = 10;
  basicvars.printcount = 3;
  basicvars.traces = traceflag::ON | traceflag::LINES | traceflag::BRANCH;
  basicvars.runflags = runflag::RUNNING | runflag::RUNAFTERLOAD | runflag::HAS_VARIABLES;
  std::strcpy(basicvars.program, "prog");
  clear_program();
  EXPECT_TRUE(program_is_empty());
  EXPECT_EQ(std::memcmp(basicvars.page, STARTMARK, 4), 0);
  EXPECT_EQ(basicvars.staticvars[0].varentry.intvalue, 0x90A);
  EXPECT_EQ(basicvars.error_number, 0);
  EXPECT_EQ(basicvars.error_line, 0);
  EXPECT_EQ(basicvars.printcount, 0);
  // LINES and BRANCH go, while CALLTRACE comes on although it was not set before.
  EXPECT_EQ(basicvars.traces, traceflag::ON | traceflag::CALLTRACE);
  // A request to run after loading must survive, since the program is cleared between the request
  // and the run. RUNNING and HAS_VARIABLES do not survive.
  EXPECT_EQ(basicvars.runflags, runflag::RUNAFTERLOAD | runflag::CLOSEFILES);
  EXPECT_STREQ(basicvars.program, "");
  // The start mark takes 4 bytes, and the end line rounded up to an aligned address takes the
  // other 8.
  EXPECT_EQ(basicvars.lomem, basicvars.page + 12);
  EXPECT_TRUE(basicvars.stateflags & stateflag::OLDPOSSIBLE);
}

TEST_F(EditorTest, OldBringsBackTheProgramUntilTheFirstEdit) {
  type_all({"10 PRINT 1", "20 GOTO 10", "30 END"});
  std::vector<std::string> program = listing();
  byte* top = basicvars.top;
  // Clearing leaves most of the old text in memory, and recover_program() rebuilds the program and
  // its pointers from those bytes.
  clear_program();
  recover_program();
  EXPECT_EQ(listing(), program);
  EXPECT_EQ(basicvars.top, top);
  EXPECT_EQ(basicvars.lomem, alignaddr(top + ENDLINESIZE));

  clear_program();
  type("10 PRINT");
  // A single typed line is enough to make the old program unrecoverable. The refusal leaves an
  // empty program marked as bad, so even a good line is rejected afterwards until the next
  // clear_program().
  EXPECT_EQ(error_text([] { recover_program(); }), "Bad program");
  EXPECT_TRUE(basicvars.stateflags & stateflag::BADPROG);
  EXPECT_TRUE(program_is_empty());
  tokenize("10 A", thisline, true);
  EXPECT_EQ(error_text([] { edit_line(); }), "Bad program");
  clear_program();
  EXPECT_FALSE(basicvars.stateflags & stateflag::BADPROG);
}

TEST_F(EditorTest, OldUndoesWhatAnEarlierRunResolved) {
  type_all({"10 GOTO 30", "20 END", "30 PRINT"});
  byte* ref = basicvars.start + get_exec(basicvars.start) + 1;
  resolve_linenums(basicvars.start);
  basicvars.runflags |= runflag::HAS_OFFSETS;
  ASSERT_EQ(*ref, tok::LINENUM);
  clear_program();
  recover_program();
  EXPECT_EQ(*ref, tok::XLINENUM);
  EXPECT_EQ(get_linenum(ref), 30);
  // Lines move under the reference without harm.
  type("5 REM");
  EXPECT_EQ(listing(), (std::vector<std::string>{"5 REM", "10 GOTO 30", "20 END", "30 PRINT"}));
}

TEST_F(EditorTest, OldRefusesBrokenLines) {
  type_all({"10 A", "20 B"});
  // The damage functions capture this pointer by reference and use it in every round. It stays
  // valid because each round types the same two lines at the same address.
  byte* line20 = basicvars.start + get_linelen(basicvars.start);
  // Lines that fail the check, lines out of order, and a line whose length
  // runs on past the room below the BASIC stack.
  const std::vector<std::function<void()>> damage = {
      [&] { line20[2] = 3; },
      [&] { save_lineno(line20, 5); },
      [&] { line20[get_exec(line20)] = 'A'; },
      [&] {
        // A chain of valid-looking lines walking up towards the stack.
        std::vector<byte> filler = make_line(30, {text("X")});
        byte* at = line20;
        // The margin of 1024 is larger than one of these lines of some 900 characters, so the
        // copying itself stops below HIMEM, while the chain has no end line to stop a walk.
        for (int32 n = 30; at + 1024 < basicvars.himem; n++) {
          filler = make_line(n, {src(std::string(900, 'x')), code(":")});
          std::memcpy(at, filler.data(), filler.size());
          at += filler.size();
        }
      },
  };
  for (const auto& hurt : damage) {
    // The previous round ended with the program marked bad, so it must be cleared before lines can
    // be typed. The second clear comes after typing and before the damage, to leave the broken
    // text where recovery will look for it.
    clear_program();
    type_all({"10 A", "20 B"});
    clear_program();
    hurt();
    EXPECT_EQ(error_text([] { recover_program(); }), "Bad program");
    EXPECT_TRUE(program_is_empty());
  }
}

// ---------------------------------------------------------------------------
// Files
// ---------------------------------------------------------------------------
TEST_F(EditorTest, TextFilesLoadAsIfTyped) {
  use_tempdir();
  struct file_case {
    const char* contents;
    std::vector<std::string> program;
  };
  // A line starting with #! is dropped only at the very top of the file. It does not count as
  // unnumbered, so the 10 below it is kept; in second place it is ordinary text without a number,
  // and makes the whole file count from 1.
  const std::vector<file_case> cases = {
      {"10 PRINT 1\n20 PRINT 2\n", {"10 PRINT 1", "20 PRINT 2"}},
      {"20 PRINT 2\n10 PRINT 1\n", {"10 PRINT 1", "20 PRINT 2"}},
      {"20 X=1\n10 Y=1\n20 Z=1\n", {"10 Y=1", "20 Z=1"}},
      {"10 A\r\n20 B  \t\r\n", {"10 A", "20 B"}},
      {"PRINT 1\nPRINT 2\nPRINT 3", {"1 PRINT 1", "2 PRINT 2", "3 PRINT 3"}},
      // A blank or unnumbered line numbers the whole file from 1, in file
      // order, and the references follow their lines.
      {"10 GOTO 30\n\n20 A\n30 GOTO 10\n", {"1 GOTO 4", "2 ", "3 A", "4 GOTO 1"}},
      {"30 GOTO 10\n10 A\nB\n", {"1 GOTO 2", "2 A", "3 B"}},
      {"#!/usr/bin/tarvik\nPRINT \"x\"\n", {"1 PRINT \"x\""}},
      {"#!/usr/bin/tarvik\n10 A\n", {"10 A"}},
      {"10 REM #!\n#!x\n", {"1 REM #!", "2 #!x"}},
  };
  // Nothing is cleared between cases, so each load must also replace the program of the case
  // before it.
  for (const auto& c : cases) {
    write_file("p.bas", c.contents);
    read_basic("p.bas");
    EXPECT_EQ(listing(), c.program) << c.contents;
    EXPECT_EQ(basicvars.linecount, 0);
    std::string lines;
    for (const byte* l = basicvars.start; l[1] != 0xFF; l += get_linelen(l))
      lines.append(reinterpret_cast<const char*>(l), get_linelen(l));
    // A load leaves top behind the end line, rounded up to a multiple of 4, unlike an edit, which
    // leaves it at the end line. That is why the end line is looked for at the summed length of
    // the lines and not at top.
    EXPECT_EQ(basicvars.top - basicvars.page,
              4 + ((static_cast<int>(lines.size()) + ENDLINESIZE + 3) & ~3));
    EXPECT_EQ(std::memcmp(basicvars.start + lines.size(), ENDLINE, ENDLINESIZE), 0);
    EXPECT_FALSE(basicvars.stateflags & stateflag::OLDPOSSIBLE);
  }
}

TEST_F(EditorTest, AScriptLineDecidesWhetherTheRunEndsTheInterpreter) {
  use_tempdir();
  write_file("s.bas", "#!/usr/bin/tarvik\nPRINT\n");
  basicvars.runflags = runflag::RUNAFTERLOAD;
  read_basic("s.bas");
  EXPECT_TRUE(basicvars.runflags & runflag::QUITATEND);
  // The flag is set beforehand without RUNAFTERLOAD, to show that loading a script also clears it
  // when the program is not going to be run at once.
  basicvars.runflags = runflag::QUITATEND;
  read_basic("s.bas");
  EXPECT_FALSE(basicvars.runflags & runflag::QUITATEND);
}

TEST_F(EditorTest, ALongLineIsReadInParts) {
  use_tempdir();
  std::string line;
  while (line.size() < 1500) line += "PRINT:";
  write_file("p.bas", line + "\n");
  read_basic("p.bas");
  // The line has 1500 characters: 250 times the six of PRINT: and its colon. The first part takes
  // 1023 of them and the other 477 become a line of their own, even though the cut falls inside a
  // word.
  EXPECT_EQ(listing(), (std::vector<std::string>{"1 " + line.substr(0, 1023),
                                                 "2 " + line.substr(1023)}));
}

TEST_F(EditorTest, FilesThatCannotBeLoaded) {
  use_tempdir();
  write_file("short.bas", "10");
  // A gzip file starts with the bytes 1F 8B. The length is given explicitly because the header
  // contains zero bytes, which would otherwise end the string.
  write_file("gz.bas", std::string("\x1f\x8b\x08\x00\x00\x00\x00\x00\x00\x03", 10) +
                           std::string(40, '\x0d'));
  struct bad {
    const char* name;
    const char* message;
  };
  for (bad b : {bad{"missing.bas", "Cannot find file 'missing.bas'"},
                bad{"short.bas", "Unable to read from file"},
                bad{"gz.bas", "This build of the interpreter does not support gzipped programs"}}) {
    EXPECT_EQ(error_text([&] { read_basic(b.name); }), b.message);
  }
}

TEST_F(EditorTest, AProgramTooLargeLeavesNoHalfLoadedProgram) {
  use_tempdir();
  std::string big;
  for (int n = 1; n <= 200; n++)
    big += std::to_string(n * 10) + " REM " + std::string(100, 'y') + "\n";
  write_file("big.bas", big);
  type("10 PRINT");
  // Room for about half the file; the stack's contents must survive.
  basicvars.himem = basicvars.page + 12000;
  // The stack has to be set up again after HIMEM has moved down, or it would still lie above the
  // new limit. Only then is its content worth recording.
  init_stack();
  std::vector<byte> stack = memory_above(basicvars.stacktop);
  EXPECT_EQ(error_text([] { read_basic("big.bas"); }), "The interpreter has run out of memory");
  EXPECT_TRUE(program_is_empty());
  EXPECT_EQ(basicvars.linecount, 0);
  EXPECT_EQ(memory_above(basicvars.stacktop), stack);
  EXPECT_EQ(basicvars.lomem, alignaddr(basicvars.top + ENDLINESIZE));
}

TEST_F(EditorTest, IdentifyLooksOnlyAtTheBytesOfTheFile) {
  use_tempdir();
  struct format_case {
    std::string bytes;
    file_format format;
  };
  // An Acorn line is 0D, two number bytes and a length, and the next 0D must lie that many bytes
  // on: with length 6 it is found at offset 6. A length of 3 is shorter than the four-byte header
  // and is rejected. A Windows line begins with its length and ends in 0D, so length 7 needs that
  // byte at offset 6.
  const std::vector<format_case> cases = {
      {"", TEXT_FILE},
      {"\x0d", TEXT_FILE},
      {std::string("\x0d\x00\x0a\x0d\xf1\x22\x48\x22\x0d\xff", 10), TEXT_FILE},
      {std::string("\x0d\x00\x0a\x06\xf1\x20\x0d\xff", 8), ACORN_FILE},
      {std::string("\x0d\x00\x0a\x03\x0d\xff", 6), TEXT_FILE},
      {std::string("\x07\x0a\x00\xf1\x20\x31\x0d\x00", 8), WINDOWS_FILE},
      // Short files whose length bytes point past their end: the stale
      // contents of the buffer must not count.
      {std::string("\x0d\x00\x0a\x09", 4), TEXT_FILE},
      {std::string("\x0c\x0a\x00", 3), TEXT_FILE},
      {"10 PRINT\n", TEXT_FILE},
      {std::string("\x03\x0d", 2), TEXT_FILE},
  };
  for (const auto& c : cases) {
    // 0D is the very byte both tokenised formats are checked for. Were old buffer contents
    // counted, the four-byte file with length 9 would find one at offset 9 and pass for an Acorn
    // program.
    std::memset(basicvars.stringwork, 0x0D, 300);
    write_file("f", c.bytes);
    std::FILE* file = std::fopen("f", "rb");
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(identify(file), c.format) << c.bytes.size();
    // The file must be back at its start, so that whoever loads it next does not miss the bytes
    // already examined.
    EXPECT_EQ(std::ftell(file), 0);
    std::fclose(file);
  }
}

TEST_F(EditorTest, TheSearchPathIsTriedInTurn) {
  use_tempdir();
  ASSERT_EQ(system("mkdir -p lib1 lib2 sub"), 0);
  write_file("lib1/a", "");
  write_file("lib2/a", "");
  write_file("lib2/b", "");
  write_file("c", "");
  write_file("lib1/c", "");
  write_file("sub/d", "");
  write_file("lib1/sub", "");
  write_file("pr\xc3\xb6g", "");
  struct lookup {
    const char* path;
    const char* name;
    const char* found;  // the name opened, or none
  };
  // The name is first tried as given, so c wins over lib1/c. A name with a directory in it is
  // tried only that way: ./a is not found although lib1/a exists. An empty entry in the path is
  // passed over, and a directory may be written with or without its final slash.
  const std::vector<lookup> cases = {
      {"lib1,lib2/", "a", "lib1/a"},
      {"lib1,lib2/", "b", "lib2/b"},
      {"lib1,lib2/", "c", "c"},
      {"lib1,lib2/", "e", nullptr},
      {"lib1,lib2/", "./a", nullptr},
      {"lib1,lib2/", "sub/d", "sub/d"},
      {"lib2", "lib1/a", "lib1/a"},
      {",lib2", "b", "lib2/b"},
      {"", "a", nullptr},
      {"lib1", "pr\xc3\xb6g", "pr\xc3\xb6g"},
  };
  for (const auto& c : cases) {
    std::string path = c.path;
    // loadpath points into the local string, which must therefore live until open_file() returns.
    basicvars.loadpath = path.data();
    std::FILE* file = open_file(c.name);
    if (c.found == nullptr) {
      EXPECT_EQ(file, nullptr) << c.path << " " << c.name;
    } else {
      ASSERT_NE(file, nullptr) << c.path << " " << c.name;
      EXPECT_STREQ(basicvars.filename, c.found);
      std::fclose(file);
    }
  }
  // The last string it pointed to has been destroyed, so the pointer must not be left for later
  // code to follow.
  basicvars.loadpath = nullptr;
}

TEST_F(EditorTest, SaveWritesTheListing) {
  use_tempdir();
  type_all({"10 PRINT \"a\"", "20 FOR I=1 TO 2", "30 NEXT"});
  basicvars.listo = 0;
  write_text("out.bas");
  // With no options the number is padded to five columns and the text follows without a blank.
  EXPECT_EQ(read_file("out.bas"), "   10PRINT \"a\"\n   20FOR I=1 TO 2\n   30NEXT\n");
  basicvars.listo = listoflag::NOLINENO;
  write_text("out.bas");
  EXPECT_EQ(read_file("out.bas"), "PRINT \"a\"\nFOR I=1 TO 2\nNEXT\n");
  EXPECT_EQ(error_text([] { write_text("nodir/out.bas"); }),
            "Could not create file 'nodir/out.bas'");
  // What is saved loads back as the same program.
  basicvars.listo = listoflag::SPACE;
  write_text("out.bas");
  std::vector<std::string> program = listing();
  // The numbers in the saved file have blanks before them, so this also shows that loading accepts
  // leading blanks.
  read_basic("out.bas");
  EXPECT_EQ(listing(), program);
}

// ---------------------------------------------------------------------------
// Libraries
// ---------------------------------------------------------------------------
TEST_F(EditorTest, LibrariesJoinTheirOwnLists) {
  use_tempdir();
  write_file("lib.bas", "DEF PROChello\nPRINT \"hello\"\nENDPROC\n");
  // The library's text is to start exactly here, at the old top of the heap.
  byte* heaptop = basicvars.vartop;
  read_library("lib.bas", HEAP_LIBRARY);
  library_record* lib = basicvars.liblist;
  ASSERT_NE(lib, nullptr);
  EXPECT_STREQ(lib->libname, "lib.bas");
  EXPECT_EQ(lib->libstart, heaptop);
  EXPECT_GT(basicvars.vartop, heaptop + lib->libsize);
  EXPECT_EQ(basicvars.stacklimit, basicvars.vartop + STACKGAP);
  EXPECT_EQ(get_lineno(lib->libstart), 1);
  // Loading does not look for definitions; the list stays empty until the first search.
  EXPECT_EQ(lib->deflist, nullptr);

  byte* after = basicvars.vartop;
  read_library("lib.bas", HEAP_LIBRARY);
  // Loading the same library twice is only a warning, and neither the list nor the heap changes.
  // The check looks at the list being loaded into, as the same file can still be installed below.
  EXPECT_STREQ(get_lasterror(), "Library 'lib.bas' has already been loaded. Command ignored");
  EXPECT_EQ(basicvars.liblist, lib);
  EXPECT_EQ(basicvars.vartop, after);

  // INSTALL keeps its own list and its text outside the workspace.
  read_library("lib.bas", INSTALL_LIBRARY);
  library_record* installed = basicvars.installist;
  ASSERT_NE(installed, nullptr);
  EXPECT_EQ(basicvars.vartop, after);
  EXPECT_TRUE(installed->libstart < basicvars.workspace ||
              installed->libstart >= basicvars.end);
  EXPECT_EQ(installed->libsize, lib->libsize);
  // Both copies are made from the same file and must hold identical text. They are compared before
  // the first search touches the installed one.
  EXPECT_EQ(std::memcmp(installed->libstart, lib->libstart, lib->libsize), 0);

  // The DEF lists are built from the text on the first search.
  variable_record* hello = search_library(installed, "\xCDhello");
  ASSERT_NE(hello, nullptr);
  EXPECT_EQ(search_library(installed, "\xCDnone"), nullptr);

  EXPECT_EQ(error_text([] { read_library("absent.bas", INSTALL_LIBRARY); }),
            "Cannot find library 'absent.bas'");
}

TEST_F(EditorTest, ALibraryTooLargeForTheHeapIsRefused) {
  use_tempdir();
  std::string big;
  for (int n = 0; n < 100; n++) big += "REM " + std::string(100, 'z') + "\n";
  write_file("big.bas", big);
  // The file has over 10000 characters, so it cannot fit in a heap of 4000 bytes.
  limit_heap(4000);
  std::vector<byte> stack = memory_above(basicvars.stacktop);
  byte* heaptop = basicvars.vartop;
  EXPECT_EQ(error_text([] { read_library("big.bas", HEAP_LIBRARY); }),
            "The interpreter has run out of memory");
  EXPECT_EQ(basicvars.liblist, nullptr);
  // The heap taken for the failed load is given back, and no record of the library stays in the
  // list.
  EXPECT_EQ(basicvars.vartop, heaptop);
  EXPECT_EQ(basicvars.linecount, 0);
  EXPECT_EQ(memory_above(basicvars.stacktop), stack);
}

}  // namespace
