// The keyboard layer, fed through a pipe that stands in for standard input:
// the terminal key-sequence decoder, the fetch order of kbd_get with the
// line editor's remapping, function keys, the Escape condition and its
// acknowledgement, INKEY, piped lines and what errors do to piped input,
// and the line editor itself (keys in, line and screen bytes out).
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "core/errors.h"
#include "host/keyinternal.h"
#include "host/lineedit.h"
#include "host/mos.h"
#include "core/tarvik.h"

namespace {

class KeyboardTest : public ::testing::Test {
 protected:
  int fds[2] = {-1, -1};

  void SetUp() override {
    reset_interpreter();
    ASSERT_EQ(pipe(fds), 0);
    stream_open(kbd_input, fds[0]);
  }

  void TearDown() override {
    reset_interpreter();
    close(fds[0]);
    if (fds[1] >= 0) close(fds[1]);
    stream_open(kbd_input, STDIN_FILENO);
  }

  void type(const std::string& bytes) {
    if (bytes.empty()) return;
    ASSERT_EQ(write(fds[1], bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }

  void end_input() {
    close(fds[1]);
    fds[1] = -1;
  }

  void pipe_stdin() { basicvars.optflags |= optflag::STDIN_NOTTY; }

  void open_exec(const std::string& text) {
    std::FILE* f = std::tmpfile();
    ASSERT_NE(f, nullptr);
    std::fputs(text.c_str(), f);
    std::rewind(f);
    velmorflags.doexec = f;
  }

  // Runs the line editor on the typed keys; gives its result, the line and
  // the bytes it wrote to the screen.
  struct edited {
    int32 result;
    std::string line;
    std::string screen;
  };
  edited edit(const std::string& keys, int32 size = 1024, const std::string& initial = "") {
    type(keys);
    std::vector<char> buffer(size + 1, 0);
    initial.copy(buffer.data(), initial.size());
    testing::internal::CaptureStdout();
    int32 result = kbd_readline(buffer.data(), size, 0);
    std::fflush(stdout);
    std::string screen = testing::internal::GetCapturedStdout();
    return {result, std::string(buffer.data()), screen};
  }
};

const std::string ESC = "\x1b";
const std::string LEFT = ESC + "[D", RIGHT = ESC + "[C", UP = ESC + "[A",
                  DOWN = ESC + "[B", INSERT = ESC + "[2~", HOME = ESC + "[H",
                  END = ESC + "[F", DELETE = ESC + "[3~";

// ---------------------------------------------------------------------------
// Key-sequence decoder
// ---------------------------------------------------------------------------
TEST_F(KeyboardTest, DecoderTable) {
  struct row {
    std::string bytes;
    key_code expected;
  };
  const row table[] = {
      {"a", 'a'},
      {"\xe9", 0xE9},
      {ESC, 27},                       // the Escape key on its own
      {ESC + "x", 0x178},              // Escape with any other byte
      {ESC + "[A", 0x1CF},             // Up
      {ESC + "[B", 0x1CE},             // Down
      {ESC + "[C", 0x1CD},             // Right
      {ESC + "[D", 0x1CC},             // Left
      {ESC + "OA", 0x1CF},             // Up in application mode
      {ESC + "[H", 0x1C8},             // Home
      {ESC + "[F", 0x1C9},             // End
      {ESC + "[1~", 0x1C8},            // Home
      {ESC + "[2~", 0x1C6},            // Insert
      {ESC + "[3~", 0x1C7},            // Delete
      {ESC + "[4~", 0x1C9},            // End
      {ESC + "[5~", 0x1CB},            // Page Up
      {ESC + "[6~", 0x1CA},            // Page Down
      {ESC + "OP", 0x181},             // F1
      {ESC + "OS", 0x184},             // F4
      {ESC + "[11~", 0x181},           // F1, the other form
      {ESC + "[15~", 0x185},           // F5
      {ESC + "[17~", 0x186},           // F6
      {ESC + "[21~", 0x18A},           // F10
      {ESC + "[24~", 0x18C},           // F12
      {ESC + "[1;2A", 0x1DF},          // Shift-Up
      {ESC + "[1;5A", 0x1EF},          // Ctrl-Up
      {ESC + "[1;3D", 0x1FC},          // Alt-Left
      {ESC + "[1;6B", 0x1FE},          // Shift-Ctrl-Down
      {ESC + "[1;2P", 0x191},          // Shift-F1
      {ESC + "[15;5~", 0x1A5},         // Ctrl-F5
      {ESC + "[3;2~", 0x1D7},          // Shift-Delete
      {ESC + "[50~", 0},               // outside the table: no key
      {ESC + "[9~", 0x100},            // an empty entry
      {ESC + "[ 2~", 0x1C6},           // bytes below 0x40 other than digits are skipped
  };
  for (const row& r : table) {
    type(r.bytes);
    EXPECT_EQ(decode_key(kbd_input), r.expected) << "sequence " << r.bytes.substr(1);
    EXPECT_FALSE(stream_waiting(kbd_input)) << "left over after " << r.bytes.substr(1);
  }
}

TEST_F(KeyboardTest, DecoderCapsLongParameters) {
  // Runs of digits far beyond any key number must neither overflow nor
  // leave part of the sequence behind.
  type(ESC + "[" + std::string(40, '9') + "~");
  EXPECT_EQ(decode_key(kbd_input), 0);
  type(ESC + "[1;" + std::string(40, '7') + "A");
  key_code key = decode_key(kbd_input);
  EXPECT_EQ(key & ~0xFF, KEY_SPECIAL);
  type("z");
  EXPECT_EQ(decode_key(kbd_input), 'z');
}

TEST_F(KeyboardTest, DecoderEndOfInput) {
  type(ESC + "[1");
  end_input();
  EXPECT_EQ(decode_key(kbd_input), 0);  // a cut-off sequence is no key
  EXPECT_EQ(decode_key(kbd_input), KEY_END);
}

// ---------------------------------------------------------------------------
// Fetch order and remapping
// ---------------------------------------------------------------------------
TEST_F(KeyboardTest, RemappingInsideTheEditor) {
  struct row {
    std::string bytes;
    key_code raw, remapped;
  };
  const row table[] = {
      {ESC + "OP", 0x181, 0x181},     // F1
      {ESC + "[20~", 0x189, 0x189},   // F9
      {ESC + "[21~", 0x18A, 0x1CA},   // F10
      {ESC + "[24~", 0x18C, 0x1CC},   // F12
      {LEFT, 0x1CC, 0x18C},
      {RIGHT, 0x1CD, 0x18D},
      {DOWN, 0x1CE, 0x18E},
      {UP, 0x1CF, 0x18F},
      {ESC + "[6~", 0x1CA, 0x19E},    // Page Down
      {ESC + "[5~", 0x1CB, 0x19F},    // Page Up
      {ESC + "[1;2A", 0x1DF, 0x19F},  // Shift-Up is Page Up
      {ESC + "[1;2B", 0x1DE, 0x19E},  // Shift-Down is Page Down
      {END, 0x1C9, 0x18B},            // Copy
      {INSERT, 0x1C6, 0x1CD},
      {HOME, 0x1C8, 30},
      {DELETE, 0x1C7, 127},
  };
  for (const row& r : table) {
    sysvar[254] = 0;
    type(r.bytes);
    EXPECT_EQ(kbd_get(), r.raw) << r.bytes.substr(1);
    sysvar[254] = 0xC0;
    type(r.bytes);
    EXPECT_EQ(kbd_get(), r.remapped) << r.bytes.substr(1);
  }
}

TEST_F(KeyboardTest, ExecFileComesFirstAndClosesAtItsEnd) {
  open_exec("e");
  kbd_fnkeyset(1, "fn", 2);
  type(ESC + "OP" + "t");
  EXPECT_EQ(kbd_get(), 'e');
  EXPECT_EQ(kbd_get(), 'f');  // F1 from the terminal, expanded
  EXPECT_EQ(velmorflags.doexec, nullptr);
  EXPECT_EQ(kbd_pending(), 1);  // the rest of the expansion
  EXPECT_EQ(kbd_get(), 'n');
  EXPECT_EQ(kbd_get(), 't');
  EXPECT_EQ(kbd_pending(), 0);
}

TEST_F(KeyboardTest, EscapeCharacterSetsTheCondition) {
  struct row {
    byte var200, var229, escchar;
    std::string bytes;
    bool sets;
  };
  const row table[] = {
      {0, 0, 27, ESC, true},
      {1, 0, 27, ESC, false},   // *FX 200,1
      {0, 1, 27, ESC, false},   // *FX 229,1
      {0, 0, 'q', "q", true},   // another Escape character
      {0, 0, 'q', ESC, false},
  };
  for (const row& r : table) {
    sysvar[200] = r.var200;
    sysvar[229] = r.var229;
    sysvar[220] = r.escchar;
    basicvars.escape = 0;
    type(r.bytes);
    EXPECT_EQ(kbd_get(), static_cast<byte>(r.bytes[0]));  // still returned
    EXPECT_EQ(basicvars.escape != 0, r.sets) << int(r.var200) << ',' << int(r.var229);
  }
}

TEST_F(KeyboardTest, EscapeByteFromFileOrPipeIsACharacter) {
  open_exec(ESC);
  EXPECT_EQ(kbd_get(), 27);
  EXPECT_EQ(basicvars.escape, 0);
  pipe_stdin();
  type(ESC + "[A");
  EXPECT_EQ(kbd_get(), 27);  // no decoding on piped input
  EXPECT_EQ(kbd_get(), '[');
  EXPECT_EQ(basicvars.escape, 0);
}

// ---------------------------------------------------------------------------
// Function keys
// ---------------------------------------------------------------------------
TEST_F(KeyboardTest, FunctionKeyExpansion) {
  EXPECT_EQ(kbd_fnkeyset(10, "P\xC8", 2), 0);
  EXPECT_EQ(kbd_fnkeyset(2, "x", 1), 0);
  type(ESC + "[6~");  // Page Down is key 10 outside the editor
  EXPECT_EQ(kbd_get(), 'P');
  // A change while the string is being expanded is refused.
  EXPECT_NE(kbd_fnkeyset(10, "new", 3), 0);
  EXPECT_EQ(kbd_inkey(0), 0xC8);  // bytes of 128 and more are characters
  type(ESC + "OQ");  // F2: a one-byte text, no expansion started
  EXPECT_EQ(kbd_get(), 'x');
  EXPECT_EQ(kbd.fn_string_count, 0);
  type(ESC + "OR");  // F3, undefined
  EXPECT_EQ(kbd_get(), 0x183);
  int32 length;
  const char* text = kbd_fnkeyget(10, &length);
  EXPECT_EQ(std::string(text, length), "P\xC8");
  EXPECT_EQ(kbd_fnkeyset(10, "", 0), 0);
  kbd_fnkeyget(10, &length);
  EXPECT_EQ(length, 0);
}

TEST_F(KeyboardTest, FunctionKeyNumbers) {
  struct row {
    key_code key;
    int32 number;
  };
  const row table[] = {{0x180, 0}, {0x189, 9}, {0x18A, -1}, {0x1CA, 10},
                       {0x1CC, 12}, {0x1CD, -1}, {0x81, -1}, {0x1C9, -1}};
  for (const row& r : table) EXPECT_EQ(kbd_isfnkey(r.key), r.number) << r.key;
}

// ---------------------------------------------------------------------------
// INKEY
// ---------------------------------------------------------------------------
TEST_F(KeyboardTest, InkeyNegativeNumbers) {
  struct row {
    int32 number, result;
  };
  const row table[] = {{-256, 249},      {-255, -1},        {-129, -1},
                       {-128, 0},        {-1, 0},           {-300, 0},
                       {-32768, 0},      {65536 - 256, 249}, {0x7FFF0000 - 256, 249}};
  for (const row& r : table) EXPECT_EQ(kbd_inkey(r.number), r.result) << r.number;
}

TEST_F(KeyboardTest, InkeyTimeLimit) {
  EXPECT_EQ(kbd_inkey(0), -1);
  type(ESC + "[A");
  EXPECT_EQ(kbd_inkey(0), 0xCF);  // a whole sequence, its code
  push_key('h');
  EXPECT_EQ(kbd_inkey(0), 'h');
  auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(kbd_inkey(5), -1);
  auto waited = std::chrono::steady_clock::now() - start;
  EXPECT_GE(waited, std::chrono::milliseconds(45));
}

TEST_F(KeyboardTest, InkeyKeepsItsLimitWhenExecEnds) {
  open_exec("a");
  EXPECT_EQ(kbd_inkey(5), 'a');
  // The file ends here: nothing is typed, so INKEY times out rather than
  // waiting for a key without limit.
  EXPECT_EQ(kbd_inkey(5), -1);
  EXPECT_EQ(velmorflags.doexec, nullptr);
}

TEST_F(KeyboardTest, InkeyOnPipedInputDoesNotWait) {
  pipe_stdin();
  type("q");
  EXPECT_EQ(kbd_inkey(30000), 'q');
  end_input();
  EXPECT_THROW(kbd_inkey(100), restart_command);  // error 115 at the end
  EXPECT_EQ(basicvars.error_number, 189);
}

// ---------------------------------------------------------------------------
// Escape acknowledgement and piped input
// ---------------------------------------------------------------------------
TEST_F(KeyboardTest, EscapeAcknowledgementEffects) {
  struct row {
    byte var230;
    bool pending, discards;
  };
  const row table[] = {
      {0x00, false, true}, {0x00, true, true},  {0x01, false, false},
      {0x01, true, false}, {0x11, false, true}, {0x11, true, false},
  };
  for (const row& r : table) {
    sysvar[230] = r.var230;
    basicvars.escape = r.pending ? 1 : 0;
    type("typed");
    open_exec("x");
    push_key('h');
    EXPECT_EQ(kbd_escack(), r.pending ? -1 : 0);
    EXPECT_EQ(basicvars.escape, 0);
    EXPECT_EQ(velmorflags.doexec == nullptr, r.discards) << int(r.var230) << r.pending;
    EXPECT_EQ(kbd_pending() == 0, r.discards) << int(r.var230) << r.pending;
    end_key_sources();
    stream_open(kbd_input, fds[0]);
    while (stream_waiting(kbd_input)) stream_getbyte(kbd_input, true);
  }
}

TEST_F(KeyboardTest, TrappedErrorLeavesPipedInputAlone) {
  pipe_stdin();
  type("10 data\n20 more\n");
  kbd_escack();  // what every error does first
  char line[64] = "";
  EXPECT_EQ(kbd_readline(line, sizeof line, 0), 8);
  EXPECT_STREQ(line, "10 data\n");
  EXPECT_FALSE(kbd_input_failed());
}

TEST_F(KeyboardTest, UntrappedErrorDiscardsPipedInput) {
  pipe_stdin();
  type("PRINT 1\nPRINT 2\n");
  end_input();
  kbd_escack();
  kbd_untrapped_error(true);
  EXPECT_TRUE(kbd_input_failed());
  char line[64] = "";
  EXPECT_EQ(kbd_readline(line, sizeof line, 0), -2);
  EXPECT_STREQ(line, "");
}

// An error that did not acknowledge Escape (the ERROR statement's) ends
// piped input whatever an earlier acknowledgement left behind.
TEST_F(KeyboardTest, UntrappedErrorDropsPipeByItsOwnAcknowledgement) {
  struct row {
    int32 var230;
    bool acknowledged;
    bool dropped;
  };
  const row rows[] = {{0, true, true}, {1, true, false}, {1, false, true}, {0, false, true}};
  pipe_stdin();
  for (const row& r : rows) {
    close(fds[0]);
    if (fds[1] >= 0) close(fds[1]);
    ASSERT_EQ(pipe(fds), 0);
    stream_open(kbd_input, fds[0]);
    type("PRINT 1\n");
    end_input();
    sysvar[230] = r.var230;
    kbd_escack();
    kbd_untrapped_error(r.acknowledged);
    EXPECT_TRUE(kbd_input_failed());
    char line[64] = "";
    EXPECT_EQ(kbd_readline(line, sizeof line, 0), r.dropped ? -2 : 8)
        << r.var230 << r.acknowledged;
    kbd.input_failed = false;
  }
}

TEST_F(KeyboardTest, UntrappedErrorAtEndOfPipeRaisesNothing) {
  pipe_stdin();
  end_input();
  EXPECT_THROW(kbd_get(), restart_command);  // error 115, reported untrapped
  EXPECT_EQ(basicvars.error_number, 189);
  EXPECT_TRUE(kbd_input_failed());
}

TEST_F(KeyboardTest, UntrappedErrorOnTerminalIsNoInputFailure) {
  type("ahead");
  kbd_escack();
  kbd_untrapped_error(true);
  EXPECT_FALSE(kbd_input_failed());
  EXPECT_EQ(kbd_inkey(0), -1);  // typed-ahead keys are gone
}

// ---------------------------------------------------------------------------
// Piped lines
// ---------------------------------------------------------------------------
TEST_F(KeyboardTest, PipedLines) {
  pipe_stdin();
  type("first\n" + std::string(20, 'x') + "\nlast");
  end_input();
  char line[16] = "";
  EXPECT_EQ(kbd_readline(line, sizeof line, 0), 6);
  EXPECT_STREQ(line, "first\n");
  EXPECT_EQ(kbd_readline(line, sizeof line, 0), 15);  // size - 1 at most
  EXPECT_EQ(kbd_readline(line, sizeof line, 0), 6);
  EXPECT_STREQ(line, "xxxxx\n");
  EXPECT_EQ(kbd_readline(line, sizeof line, 0), 4);
  EXPECT_STREQ(line, "last");
  EXPECT_EQ(kbd_readline(line, sizeof line, 0), -2);
  EXPECT_EQ(kbd_readline(line, 0, 0), 0);
}

// ---------------------------------------------------------------------------
// The line editor
// ---------------------------------------------------------------------------
TEST_F(KeyboardTest, EditorLines) {
  struct row {
    std::string keys, line;
  };
  const row table[] = {
      {"PRINT \"ac\"" + LEFT + LEFT + "b\r", "PRINT \"abc\""},
      {"abc" + LEFT + LEFT + "X\r", "aXbc"},
      {"abc" + LEFT + LEFT + INSERT + "X" + INSERT + "\r", "aXc"},
      {"abc" + HOME + "X\r", "Xabc"},
      {"abc\x01" "X\x05Y\r", "XabcY"},
      {"abc\x02\x02\x06Z\r", "abZc"},
      {"abc\b\r", "ab"},
      {"abc\x7f\r", "ab"},                        // Delete is backspace
      {"abc" + DELETE + "\r", "ab"},              // so is the Delete key
      {"abc" + LEFT + LEFT + "\x04\r", "ac"},     // Ctrl-D
      {"abcd" + LEFT + LEFT + "\x0b\r", "ab"},    // Ctrl-K
      {"abcd" + LEFT + "\x15xy\r", "xy"},         // Ctrl-U
      {"ab" + LEFT + LEFT + LEFT + "\b\r", "ab"}, // nothing before the start
      {"ab" + RIGHT + "c" + END + "d\r", "abcd"},
      {"a\tb\x07\x0c\r", "a\tb"},                 // tab typed; bell and Ctrl-L ignored
      {"x\n", "x"},
  };
  for (const row& r : table) {
    edited e = edit(r.keys);
    EXPECT_EQ(e.line, r.line) << "keys " << r.keys;
    EXPECT_EQ(e.result, static_cast<int32>(r.line.size()));
  }
}

// Plays screen bytes on a one-line screen: printable characters overwrite,
// 8 moves left, 13 and 10 end the line.
std::string shown(const std::string& screen) {
  std::string row;
  size_t cursor = 0;
  for (char c : screen) {
    if (c == '\b') {
      if (cursor > 0) cursor--;
    } else if (c == '\r' || c == '\n' || c == '\a') {
    } else {
      if (cursor == row.size()) row += c; else row[cursor] = c;
      cursor++;
    }
  }
  while (!row.empty() && row.back() == ' ') row.pop_back();
  return row;
}

TEST_F(KeyboardTest, EditorScreenShowsTheLineAsStored) {
  const std::string table[] = {
      "PRINT \"ac\"" + LEFT + LEFT + "b\r",
      "abcdef" + LEFT + LEFT + LEFT + "XY\r",
      "abcdef" + LEFT + LEFT + "\x15\r",
      "abcdef" + LEFT + LEFT + "\x15z\r",
      "abcdef" + LEFT + LEFT + "\b\x04\r",
      "abcdef" + LEFT + LEFT + LEFT + "\x0b\r",
      "long line" + HOME + "\x15" + "ab\r",
  };
  for (const std::string& keys : table) {
    edited e = edit(keys);
    EXPECT_EQ(shown(e.screen), e.line) << "keys " << keys;
  }
}

TEST_F(KeyboardTest, EditorInitialTextAndEnds) {
  edited e = edit(" more\r", 1024, "10 PRINT");
  EXPECT_EQ(e.line, "10 PRINT more");
  EXPECT_EQ(e.screen, "10 PRINT more\r\n");
  e = edit("\r");
  EXPECT_EQ(e.result, 0);
  // Escape with a byte is a special key that the remapping moves out of
  // the editor's table: the bell.
  e = edit("abc" + ESC + "\r\r");
  EXPECT_EQ(e.line, "abc");
  EXPECT_EQ(e.screen, "abc\a\r\n");
  e = edit("\r");
  e = edit(UP + "\r");  // the empty line was not recorded
  EXPECT_EQ(e.line, "abc");
  e = edit("ab" + ESC);  // the Escape key
  EXPECT_EQ(e.result, -1);
  type("ab");
  end_input();
  e = edit("");
  EXPECT_EQ(e.result, -2);
  EXPECT_EQ(e.line, "");
}

TEST_F(KeyboardTest, EditorLineLimit) {
  edited e = edit(std::string(1023, 'a') + "\r");
  EXPECT_EQ(e.result, 1022);
  EXPECT_EQ(e.screen, std::string(1022, 'a') + "\a\r\n");
  e = edit("abcd" + INSERT + LEFT + LEFT + "XY" + INSERT + "\r", 6);
  EXPECT_EQ(e.line, "abcd");  // full: overwriting is refused too
}

TEST_F(KeyboardTest, EditorHistory) {
  for (int i = 1; i <= 21; i++) edit("line " + std::to_string(i) + "\r");
  edited e = edit(UP + "\r");
  EXPECT_EQ(e.line, "line 21");
  std::string ups;
  for (int i = 0; i < 25; i++) ups += UP;
  e = edit(ups + "\r");  // stops at the oldest held line
  EXPECT_EQ(e.line, "line 3");
  // Each recalled line is recorded again: the newest are now 21, 21, 3.
  e = edit(UP + UP + UP + DOWN + "\r");
  EXPECT_EQ(e.line, "line 21");
  e = edit(UP + DOWN + "\r");  // past the newest: an empty line
  EXPECT_EQ(e.line, "");
  e = edit("\x10\x10\x0e\r");  // Ctrl-P twice (21, then 3), Ctrl-N
  EXPECT_EQ(e.line, "line 21");
  osbyte44(0);
  e = edit("\x10" "x\r");
  EXPECT_EQ(e.line, "x");
  EXPECT_EQ(e.screen, "x\r\n");  // no bell
  e = edit(UP + "\r");
  EXPECT_EQ(e.line, "x");
}

TEST_F(KeyboardTest, EditorHistoryByteLimit) {
  edit(std::string(600, 'a') + "\r");
  edit(std::string(500, 'b') + "\r");
  edited e = edit(UP + UP + "\r");
  EXPECT_EQ(e.line, std::string(500, 'b'));
  // A recalled line longer than the buffer is cut to fit.
  e = edit(UP + "\r", 10);
  EXPECT_EQ(e.line, std::string(8, 'b'));
  // Recalling a shorter line blanks the rest of the longer one.
  e = edit("a much longer line" + UP + "\r");
  EXPECT_EQ(shown(e.screen), std::string(8, 'b'));
}

TEST_F(KeyboardTest, EditorFunctionKeysAndExec) {
  kbd_fnkeyset(1, "LIST", 4);
  edited e = edit(ESC + "OP" + "\r");
  EXPECT_EQ(e.line, "LIST");
  open_exec("RUN\r");
  e = edit("");
  EXPECT_EQ(e.line, "RUN");
}

}  // namespace
