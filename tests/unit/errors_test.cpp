// Raising errors: the report's forms, ERR and ERL, warnings, the ERROR
// statement's entry and the choice between a trap and a report.
#include <gtest/gtest.h>

#include <csetjmp>
#include <csignal>
#include <cstring>
#include <string>
#include <unistd.h>

#include "core/errors.h"
#include "host/screen.h"
#include "core/tarvik.h"
#include "exec/commands.h"
#include "workspace_setup.h"

namespace {

class Errors : public testing::Test {
 protected:
  void SetUp() override {
    three_line_program();
    init_screen();
    basicvars.traces = traceflag::CALLTRACE;
    testing::internal::CaptureStdout();
  }
  void TearDown() override {
    if (!taken) testing::internal::GetCapturedStdout();
    reset_interpreter();
  }
  std::string output() {
    std::fflush(stdout);
    taken = true;
    return testing::internal::GetCapturedStdout();
  }
  // A position inside line `n` (10, 20 or 30) of the test program.
  byte* in_line(int32 n) {
    byte* line = basicvars.start;
    while (get_lineno(line) != n) line += get_linelen(line);
    return line + 7;
  }
  bool taken = false;
};

}  // namespace

TEST_F(Errors, ReportAtThePromptAndInAProgram) {
  EXPECT_THROW(error(err::DIVZERO), restart_command);
  EXPECT_EQ(basicvars.error_number, 18);
  EXPECT_EQ(basicvars.error_line, 0);
  basicvars.current = in_line(20);
  EXPECT_THROW(error(err::SYNTAX), restart_command);
  EXPECT_EQ(basicvars.error_line, 20);
  EXPECT_EQ(output(), "\r\nDivision by zero\r\n\r\nSyntax error at line 20\r\n");
}

TEST_F(Errors, ArgumentsFillTheFormat) {
  EXPECT_THROW(error(err::NOTFOUND, "x.bas"), restart_command);
  EXPECT_STREQ(get_lasterror(), "Cannot find file 'x.bas'");
  EXPECT_THROW(error(err::BADINDEX, 11, "a("), restart_command);
  EXPECT_STREQ(get_lasterror(),
               "Array index value of 11 is out of range in reference to 'a()'");
  EXPECT_THROW(error(err::UNKNOWN_SIGNAL, 10), restart_command);
  EXPECT_STREQ(get_lasterror(), "Unexpected signal (&a) received");
  EXPECT_EQ(basicvars.error_number, 244);
}

TEST_F(Errors, LongMessagesAreCutAt199) {
  std::string text(300, 'm');
  EXPECT_THROW(error(err::USER, text.c_str()), restart_command);
  EXPECT_EQ(std::strlen(get_lasterror()), 199u);
  EXPECT_THROW(show_error(5, text.c_str()), restart_command);
  EXPECT_EQ(std::strlen(get_lasterror()), 199u);
}

TEST_F(Errors, OutOfTableNumbersBecomeError128) {
  for (int number : {0, -1, 166, 1000}) {
    EXPECT_THROW(error(number, "%s%s%s%n"), restart_command) << number;
    EXPECT_EQ(std::string(get_lasterror()).rfind("The interpreter has gone wrong at line ", 0), 0u);
  }
  std::string out = output();
  EXPECT_NE(out.find("Out of range error number 166\r\n"), std::string::npos);
  EXPECT_NE(out.find(" in errors\r\n"), std::string::npos);
}

TEST_F(Errors, WarningsReturnAndKeepTheSavedPositions) {
  basicvars.curcount = 2;
  basicvars.savedcur[0] = basicvars.savedcur[1] = nullptr;
  basicvars.error_number = 5;
  error(err::CLOSED1);  // ERR is left alone
  EXPECT_EQ(basicvars.error_number, 5);
  error(err::WARNEXPO);
  EXPECT_EQ(basicvars.error_number, 20);
  EXPECT_EQ(basicvars.curcount, 2);
  EXPECT_THROW(error(err::SYNTAX), restart_command);
  EXPECT_EQ(basicvars.curcount, 0);
  EXPECT_EQ(output().rfind("\r\nNote: one open file has been closed\r\n"
                           "\r\nWarning: exponent is too large\r\n", 0), 0u);
}

TEST_F(Errors, ErlFromTheFirstSavedPosition) {
  byte immediate[16] = {};
  basicvars.current = immediate;  // an EVAL'd text outside the program
  basicvars.curcount = 1;
  basicvars.savedcur[0] = in_line(30);
  EXPECT_THROW(error(err::SYNTAX), restart_command);
  EXPECT_EQ(basicvars.error_line, 30);
  basicvars.current = nullptr;
  basicvars.linecount = 7;  // a program file being read
  EXPECT_THROW(error(err::SYNTAX), restart_command);
  EXPECT_EQ(output(), "\r\nSyntax error at line 30\r\n[Line 7] Syntax error\r\n");
}

TEST_F(Errors, CallTraceInnermostFirst) {
  char procname[] = "\xCD" "foo";
  char fnname[] = "\xAD" "bar(";
  byte commandline[8] = {};
  call_frame_info outer{nullptr, in_line(10), 0, procname};
  call_frame_info inner{&outer, in_line(20), 1, fnname};
  basicvars.procstack = &inner;
  basicvars.current = in_line(30);
  EXPECT_THROW(error(err::SYNTAX), restart_command);
  // The report empties the chain and the position; set them again.
  outer.retaddr = commandline;
  basicvars.procstack = &outer;
  basicvars.current = in_line(30);
  EXPECT_THROW(error(err::SYNTAX), restart_command);
  EXPECT_EQ(basicvars.procstack, nullptr);
  basicvars.procstack = &outer;
  basicvars.current = in_line(30);
  basicvars.traces = 0;  // the trace is off
  EXPECT_THROW(error(err::SYNTAX), restart_command);
  EXPECT_EQ(output(),
            "\r\nSyntax error at line 30 in FNbar\r\n"
            "PROC/FN call trace:\r\n"
            "  FNbar was called from line 20 in PROCfoo\r\n"
            "  PROCfoo was called from line 10\r\n"
            "\r\n"
            "\r\nSyntax error at line 30 in PROCfoo\r\n"
            "PROC/FN call trace:\r\n"
            "  PROCfoo was called from the command line\r\n"
            "\r\n"
            "\r\nSyntax error at line 30 in PROCfoo\r\n");
}

TEST_F(Errors, OnErrorTrapsOnlyInARunningProgram) {
  basicvars.error_handler = {0, 0, in_line(10), basicvars.safestack};
  EXPECT_THROW(error(err::SYNTAX), restart_command);  // immediate: no run restart
  basicvars.runflags = runflag::RUNNING;
  basicvars.error_handler = {0, 0, in_line(10), basicvars.safestack};
  try {
    error(err::SYNTAX);
    FAIL();
  } catch (const restart_trap& trap) {
    EXPECT_EQ(trap.target, &basicvars.error_restart);
  }
  EXPECT_THROW(error(err::NOROOM), restart_command);  // severity 3
  EXPECT_EQ(basicvars.runflags & runflag::RUNNING, 0u);  // the report ends the run
  basicvars.runflags = runflag::RUNNING;
  EXPECT_THROW(show_error(0, "x"), restart_command);  // ERROR 0
  basicvars.runflags = runflag::RUNNING;
  EXPECT_THROW(show_error(1, "x"), restart_trap);
  EXPECT_EQ(basicvars.error_number, 1);
  EXPECT_STREQ(get_lasterror(), "x");
}

TEST_F(Errors, OnErrorLocalResumesInTheInnermostFn) {
  restart_point fnrestart{1};
  basicvars.runflags = runflag::RUNNING;
  basicvars.error_handler = {1, 1, in_line(20), basicvars.stacktop};
  basicvars.local_restart = &fnrestart;
  try {
    error(err::SYNTAX);
    FAIL();
  } catch (const restart_trap& trap) {
    EXPECT_EQ(trap.target, &fnrestart);
  }
  // Once that call is over its handler no longer traps, and one set
  // outside any call resumes through the run's restart point.
  basicvars.local_restart = nullptr;
  EXPECT_THROW(error(err::SYNTAX), restart_command);
  basicvars.runflags = runflag::RUNNING;
  basicvars.error_handler = {1, 0, in_line(20), basicvars.stacktop};
  try {
    error(err::SYNTAX);
    FAIL();
  } catch (const restart_trap& trap) {
    EXPECT_EQ(trap.target, &basicvars.error_restart);
  }
  // A handler whose stack level has been popped no longer traps.
  basicvars.error_handler.stacktop = basicvars.stacktop - 16;
  EXPECT_THROW(error(err::SYNTAX), restart_command);
}

TEST_F(Errors, ErrorStatementTextIsNeverAFormat) {
  basicvars.current = in_line(20);
  EXPECT_THROW(show_error(100, "%s%n%x"), restart_command);
  EXPECT_STREQ(get_lasterror(), "%s%n%x");
  EXPECT_EQ(basicvars.error_number, 100);
  EXPECT_EQ(basicvars.error_line, 20);
  EXPECT_EQ(output(), "\r\n%s%n%x at line 20\r\n");
}

// HELP's full summary: the LISTO and TRACE settings and the TRACE TO note.
TEST_F(Errors, HelpSummaryWithSettings) {
  uint32 listo = basicvars.listo;
  basicvars.listo = listoflag::INDENT | listoflag::LOWER;
  basicvars.traces = traceflag::LINES | traceflag::CALLTRACE;
  basicvars.tracehandle = 254;
  show_options(true);
  basicvars.tracehandle = 0;
  basicvars.listo = listo;
  std::string out = output();
  const std::string tail =
      " bytes of memory remain\r\n"
      "\r\nLISTO options in effect:\r\n"
      "  Indent statements:                Yes\r\n"
      "  Do not show line number:          No\r\n"
      "  Insert space after line number:   No\r\n"
      "  Split lines at colon:             No\r\n"
      "  Show keywords in lower case:      Yes\r\n"
      "  Pause after showing 20 lines:     No\r\n"
      "\nTRACE debugging options in effect:\r\n"
      "  Show numbers of lines executed:   Yes\r\n"
      "  Show PROCs and FNs entered/left:  No\r\n"
      "  Pause before each statement:      No\r\n"
      "  Show lines branched from/to:      No\r\n"
      "  Show PROC/FN call trace on error: Yes\r\n\n"
      "Trace output is being written to a file\r\n\n";
  ASSERT_GE(out.size(), tail.size());
  EXPECT_EQ(out.substr(out.size() - tail.size()), tail);
}

TEST_F(Errors, ReportBeforeAnyErrorIsTheLicence) {
  init_errors();
  EXPECT_STREQ(get_lasterror(), licence_notice);
  EXPECT_NE(std::string(licence_notice).find("MIT"), std::string::npos);
  EXPECT_NE(std::string(licence_notice).find("LICENSE"), std::string::npos);
}

TEST_F(Errors, HelpSummary) {
  show_options(false);
  std::string out = output();
  EXPECT_EQ(out.rfind(std::string(version_line) + "\r\n\n", 0), 0u);
  EXPECT_NE(out.find("The program starts at &0 and is 32 bytes long.\r\n"
                     "Variables start at &28 and occupy 0 bytes. "),
            std::string::npos);
}

// A memory fault arrives through the fault point and is reported as error
// 149; it is not trapped, since the statement that faulted was left half
// done; a second fault is handled the same way.  Exits 42 when all holds.
[[noreturn]] static void fault_twice() {
  three_line_program();
  basicvars.stateflags |= stateflag::TRAPSIGNALS;
  basicvars.runflags = runflag::RUNNING;
  basicvars.error_handler = {0, 0, basicvars.start, basicvars.safestack};
  init_errors();
  static sigjmp_buf point;
  static int faults = 0;
  int signo = sigsetjmp(point, 1);
  if (signo == 0) {
    set_fault_point(&point);
    std::raise(SIGSEGV);
    _exit(2);
  }
  try {
    raise_fault(signo);
  } catch (const restart_command&) {
    if (basicvars.error_number != 243) _exit(3);
    if (++faults == 2) _exit(42);
    std::raise(SIGSEGV);
  }
  _exit(4);
}

TEST(ErrorsDeathTest, MemoryFaultBecomesError149) {
  EXPECT_EXIT(fault_twice(), testing::ExitedWithCode(42), "");
}

// The jump from a fault skips the destructors on its way: what they would
// have put back (LISTO that a command holds, the flag of a LOCAL list) is
// put back by the fault's error all the same.  Exits 42 when it is.
[[noreturn]] static void fault_inside_a_command() {
  three_line_program();
  basicvars.stateflags |= stateflag::TRAPSIGNALS;
  init_errors();
  basicvars.listo = listoflag::INDENT;
  static sigjmp_buf point;
  if (sigsetjmp(point, 1) == 0) {
    set_fault_point(&point);
    listo_keeper keeper;
    basicvars.listo = 0;
    basicvars.runflags |= runflag::MAKE_ARRAY;
    std::raise(SIGSEGV);
    _exit(2);
  }
  try {
    raise_fault(SIGSEGV);
  } catch (const restart_command&) {
    bool put_back = basicvars.listo == listoflag::INDENT &&
                    (basicvars.runflags & runflag::MAKE_ARRAY) == 0;
    _exit(put_back ? 42 : 3);
  }
  _exit(4);
}

TEST(ErrorsDeathTest, AFaultPutsBackWhatSkippedDestructorsWould) {
  EXPECT_EXIT(fault_inside_a_command(), testing::ExitedWithCode(42), "");
}

// The interrupt signal only marks Escape while the handlers are installed;
// with -! (the trap-signals flag cleared) none is, and Ctrl-C ends the
// process in the host's default way.
[[noreturn]] static void interrupt_with(bool trapping) {
  if (trapping)
    basicvars.stateflags |= stateflag::TRAPSIGNALS;
  else
    basicvars.stateflags &= ~stateflag::TRAPSIGNALS;
  std::signal(SIGINT, SIG_DFL);
  basicvars.escape = 0;
  basicvars.escape_enabled = 1;
  init_errors();
  std::raise(SIGINT);
  _exit(basicvars.escape != 0 ? 42 : 3);
}

TEST(ErrorsDeathTest, InterruptMarksEscapeOnlyWhenTrapping) {
  EXPECT_EXIT(interrupt_with(true), testing::ExitedWithCode(42), "");
  EXPECT_EXIT(interrupt_with(false), testing::KilledBySignal(SIGINT), "");
}
