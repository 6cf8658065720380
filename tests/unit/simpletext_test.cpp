// The plain-stream driver and the part of the VDU interface every driver
// shares: what reaches standard output and the *SPOOL file.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <string>
#include <unistd.h>

#include "core/errors.h"
#include "host/screen.h"
#include "core/tarvik.h"

namespace {

class PlainStream : public testing::Test {
 protected:
  void SetUp() override {
    reset_interpreter();
    init_screen();
    testing::internal::CaptureStdout();
  }
  void TearDown() override {
    if (!taken) testing::internal::GetCapturedStdout();
    reset_interpreter();
    init_screen();
  }
  std::string output() {
    std::fflush(stdout);
    taken = true;
    return testing::internal::GetCapturedStdout();
  }
  void send(std::initializer_list<int> bytes) {
    for (int b : bytes) emulate_vdu(b);
  }
  // The message of the error a call raises, empty when it raises none.
  template <typename F>
  std::string raised(F call) {
    try {
      call();
    } catch (const restart_command&) {
      return get_lasterror();
    }
    return "";
  }
  bool taken = false;
};

}  // namespace

TEST_F(PlainStream, PassesCharactersAndCarriageCodes) {
  send({'A', 7, 8, 10, 13, 27, 127, 200, 255, 32});
  EXPECT_EQ(output(), std::string("A\x07\x08\n\r\x1b\x08\xc8\xff ", 10));
}

TEST_F(PlainStream, DropsScreenCodesAndTheirParameters) {
  // VDU 9, CLS, COLOUR 1, MODE 7, VDU 28,0,20,39,0, VDU 23,1,0;0;0;0;,
  // VDU 31,1,2, printer codes, paged mode.
  send({9, 12, 17, 1, 22, 7, 28, 0, 20, 39, 0, 23, 1, 0, 0, 0, 0, 0, 0, 0, 0,
        31, 1, 2, 1, 'x', 2, 3, 14, 15, 21, 6, 'B'});
  EXPECT_EQ(output(), "B");
}

TEST_F(PlainStream, StrictModeRefusesScreenCodes) {
  basicvars.optflags |= optflag::STRICT;
  const std::string unsupported = "Unsupported Basic V/VI feature found";
  for (int code : {9, 11, 12, 20, 26, 30}) {
    init_screen();
    EXPECT_EQ(raised([&] { emulate_vdu(code); }), unsupported) << code;
  }
  init_screen();
  send({17});  // the error comes with the parameter
  EXPECT_EQ(raised([] { emulate_vdu(1); }), unsupported);
  EXPECT_EQ(raised([this] { send({7, 13, 10}); }), "");
  EXPECT_THROW(emulate_mode(7), restart_command);
  EXPECT_THROW(emulate_tab(1, 2), restart_command);
  EXPECT_THROW(emulate_pos(), restart_command);
  basicvars.optflags &= ~optflag::STRICT;
  emulate_mode(7);
  EXPECT_EQ(emulate_modefn(), 127);
  EXPECT_EQ(emulate_pos(), 0);
  EXPECT_EQ(emulate_vpos(), 0);
  EXPECT_EQ(emulate_vdufn(0), 0);
  EXPECT_EQ(emulate_colourfn(255, 0, 0), 1);
  send({'k'});
  std::string out = output();  // the reports, then the character
  EXPECT_EQ(out.substr(out.size() - 3), "\r\nk");
}

TEST_F(PlainStream, GraphicsAreAlwaysRefused) {
  for (bool strict : {false, true}) {
    if (strict) basicvars.optflags |= optflag::STRICT;
    // VDU 25,4,0;0; (PLOT 4,0,0), VDU 5, VDU 16, VDU 18,0,1, VDU 29,0;0;
    const std::initializer_list<int> codes[] = {
        {25, 4, 0, 0, 0, 0}, {5}, {16}, {18, 0, 1}, {24, 0, 0, 0, 0, 0, 0, 0, 0},
        {29, 0, 0, 0, 0}};
    for (const auto& code : codes) {
      init_screen();
      EXPECT_EQ(raised([&, this] { send(code); }),
                "This version of the interpreter does not support graphics");
    }
    EXPECT_THROW(emulate_plot(4, 0, 0), restart_command);
    EXPECT_THROW(emulate_circle(0, 0, 10, true), restart_command);
    EXPECT_THROW(emulate_pointfn(0, 0), restart_command);
  }
  basicvars.optflags &= ~optflag::STRICT;
  EXPECT_THROW(emulate_pointto(0, 0), restart_command);
  EXPECT_STREQ(get_lasterror(), "Unsupported Basic V/VI feature found");
}

TEST_F(PlainStream, SpoolFileGetsEveryByte) {
  velmorflags.dospool = std::tmpfile();
  ASSERT_NE(velmorflags.dospool, nullptr);
  // VDU 17,1 then A; VDU 23,1,0;0;0;0; ; a byte that raises error 3.
  send({17, 1, 'A', 23, 1, 0, 0, 0, 0, 0, 0, 0, 0});
  raised([] { emulate_vdu(16); });
  init_screen();
  emulate_tint(1, 2);  // sends nothing in the plain driver
  std::rewind(velmorflags.dospool);
  std::string spooled;
  for (int c; (c = std::fgetc(velmorflags.dospool)) != EOF;) spooled += static_cast<char>(c);
  // The refused byte, then the error report that followed it, then nothing
  // from TINT.
  EXPECT_EQ(spooled, std::string("\x11\x01" "A\x17\x01\0\0\0\0\0\0\0\0\x10", 14) +
                         "\x06\x04\r\nThis version of the interpreter does not "
                         "support graphics\r\n");
  EXPECT_EQ(output().substr(0, 1), "A");
}

TEST_F(PlainStream, ParametersOfAPendingCodeTakeTheNextBytes) {
  send({17});           // COLOUR waiting for its byte
  emulate_printf("Xy");  // the X is eaten as the colour
  EXPECT_EQ(output(), "y");
}

TEST_F(PlainStream, StringLengths) {
  emulate_vdustr("ab", 0);
  emulate_vdustr("cd", 1);
  emulate_vdustr("", 0);
  emulate_vdustr("e\0f", 3);
  emulate_newline();
  EXPECT_EQ(output(), "abcef\r\n");  // the zero byte is VDU 0
}

TEST_F(PlainStream, FormattedOutputIsCutAtTheBuffer) {
  std::string big(70000, 'z');
  emulate_printf("%s%s", big.c_str(), "tail");
  std::string out = output();
  EXPECT_EQ(out.size(), 65535u);
  EXPECT_EQ(out.find_first_not_of('z'), std::string::npos);
}

TEST_F(PlainStream, WindowTitleSequence) {
  set_wintitle("hello");
  EXPECT_EQ(output(), "\x1b]0;hello\a");
}

TEST_F(PlainStream, TextDriverSequencesHaveTheirExactLengths) {
  // The sequences the text-showing drivers send: each is a complete code,
  // so the byte after it is shown.
  send_tint(1, 2);
  send({'a'});
  send_tab(3, 4);
  send({'b'});
  send_mapcolour(1, 2);
  send_defcolour(1, 10, 20, 30);
  send_setcolnum(1, 3);
  send_cursor(false);
  send({'c'});
  EXPECT_EQ(output(), "abc");
}

// The exact bytes of the sequences the text-showing drivers send, as a
// *SPOOL file receives them: TINT's byte is the tint times 64 for 0 to 3
// and the value itself otherwise.
TEST_F(PlainStream, TextDriverSequenceBytes) {
  struct {
    void (*send)();
    std::string bytes;
  } cases[] = {
      {[] { send_tint(1, 2); }, std::string("\x17\x11\x01\x80\0\0\0\0\0\0", 10)},
      {[] { send_tint(2, 3); }, std::string("\x17\x11\x02\xc0\0\0\0\0\0\0", 10)},
      {[] { send_tint(0, 7); }, std::string("\x17\x11\0\x07\0\0\0\0\0\0", 10)},
      {[] { send_tab(3, 4); }, "\x1f\x03\x04"},
      {[] { send_cursor(false); }, std::string("\x17\x01\0\0\0\0\0\0\0\0", 10)},
      {[] { send_cursor(true); }, std::string("\x17\x01\x01\0\0\0\0\0\0\0", 10)},
      {[] { send_mapcolour(1, 2); }, std::string("\x13\x01\x02\0\0\0", 6)},
      {[] { send_defcolour(1, 10, 20, 30); }, "\x13\x01\x10\x0a\x14\x1e"},
      {[] { send_setcolnum(1, 3); }, "\x11\x83"},
      {[] { send_setcolnum(0, 3); }, "\x11\x03"},
      // COLOUR 129 TINT 2: the colour, then the driver's own TINT, which
      // the plain stream does not send.
      {[] { send_colourtint(129, 2); }, "\x11\x81"},
  };
  for (const auto& c : cases) {
    velmorflags.dospool = std::tmpfile();
    ASSERT_NE(velmorflags.dospool, nullptr);
    init_screen();
    c.send();
    std::rewind(velmorflags.dospool);
    std::string spooled;
    for (int ch; (ch = std::fgetc(velmorflags.dospool)) != EOF;) spooled += static_cast<char>(ch);
    std::fclose(velmorflags.dospool);
    velmorflags.dospool = nullptr;
    EXPECT_EQ(spooled, c.bytes);
  }
  EXPECT_EQ(output(), "");
}

// A reader that has gone (`tarvik-plain prog | head -1`) ends the
// interpreter with status 1 instead of writing for ever.  Exits 42 then.
[[noreturn]] static void write_to_closed_pipe() {
  int fds[2];
  if (pipe(fds) != 0) _exit(5);
  close(fds[0]);
  std::signal(SIGPIPE, SIG_IGN);
  dup2(fds[1], STDOUT_FILENO);
  init_screen();
  try {
    for (int n = 0; n < 1000000; n++) emulate_printf("line %d\r\n", n);
  } catch (const restart_quit& quit) {
    _exit(quit.status == 1 ? 42 : 3);
  }
  _exit(0);
}

TEST(PlainStreamDeathTest, LostReaderEndsTheInterpreter) {
  EXPECT_EXIT(write_to_closed_pipe(), testing::ExitedWithCode(42), "");
}
