// FOR, REPEAT and WHILE: control variables of every kind, the errors of
// the loop statements, the loop searches through the stack, the Escape
// poll and a WHILE whose ENDWHILE is too far away for its offset.
#include <gtest/gtest.h>

#include <sys/time.h>

#include <csignal>
#include <cstring>
#include <string>
#include <vector>

#include "exec/loops.h"
#include "core/miscprocs.h"
#include "run_fixture.h"
#include "core/tokens.h"

namespace {

class LoopsTest : public RunTest {
 protected:
  // A free BASIC address above the heap, in A% for the program.
  void set_free_address() {
    basicvars.staticvars[1].varentry.intvalue =
        static_cast<int32>(basicoffset(basicvars.vartop) + 1024);
  }
  // As `run`, with A% holding the free address.
  std::string run_with_memory(const std::vector<std::string>& lines) {
    load(lines);
    set_free_address();
    return run_loaded();
  }
};

TEST_F(LoopsTest, IndirectControlVariables) {
  struct { std::vector<std::string> program; const char* output; } cases[] = {
      // The stored byte wraps while the comparison uses the whole sum.
      {{"10 FOR ?A%=253 TO 255:PRINT ;?A%;\" \";:NEXT:PRINT ;?A%"}, "253 254 255 0\r\n"},
      {{"10 FOR ?A%=1 TO 300 STEP 100:PRINT ;?A%;\" \";:NEXT:PRINT ;?A%"}, "1 101 201 45\r\n"},
      {{"10 FOR !A%=-1 TO 1:PRINT ;!A%;\" \";:NEXT:PRINT ;!A%"}, "-1 0 1 2\r\n"},
      {{"10 FOR |A%=0.5 TO 1.5 STEP 0.5:PRINT ;|A%;\" \";:NEXT:PRINT ;|A%"},
       "0.5 1 1.5 2\r\n"},
      // NEXT compares locations: !A% names the loop of !A%.
      {{"10 FOR !A%=1 TO 2:FOR I%=1 TO 5:PRINT ;!A%;I%;\" \";:NEXT !A%"}, "11 21 "},
  };
  for (const auto& c : cases) EXPECT_EQ(run_with_memory(c.program), c.output) << c.program[0];
}

TEST_F(LoopsTest, Errors) {
  struct { std::vector<std::string> program; const char* report; } cases[] = {
      {{"10 NEXT"}, "\r\nNot in a 'FOR' loop at line 10\r\n"},
      {{"10 FOR I%=1 TO 2:NEXT J%"}, "\r\nNot in a 'FOR' loop at line 10\r\n"},
      // A REPEAT or WHILE entry stops the search for a FOR loop.
      {{"10 FOR I%=1 TO 2:REPEAT:NEXT"}, "\r\nNot in a 'FOR' loop at line 10\r\n"},
      {{"10 FOR I%=1 TO 2:WHILE 1=1:NEXT"}, "\r\nNot in a 'FOR' loop at line 10\r\n"},
      {{"10 REPEAT:FOR I%=1 TO 2:UNTIL 1=1"}, "\r\nNot in a 'REPEAT' loop at line 10\r\n"},
      {{"10 UNTIL 1=1"}, "\r\nNot in a 'REPEAT' loop at line 10\r\n"},
      {{"10 ENDWHILE"}, "\r\nNot in a 'WHILE' loop at line 10\r\n"},
      {{"10 WHILE 1=0", "20 PRINT"}, "\r\nCannot find 'ENDWHILE' matching this 'WHILE' at line 10\r\n"},
      {{"10 FOR A$=\"a\" TO 2"}, "\r\nType mismatch: numeric variable wanted at line 10\r\n"},
      {{"10 FOR $A%=\"a\" TO 2"}, "\r\nType mismatch: numeric variable wanted at line 10\r\n"},
      {{"10 FOR I 1 TO 2"},
       "\r\n'=' missing or syntax error in statement has misled interpreter at line 10\r\n"},
      {{"10 FOR I=1 2"}, "\r\n'TO' missing at line 10\r\n"},
      {{"10 FOR I=\"a\" TO 2"}, "\r\nType mismatch: number wanted at line 10\r\n"},
      {{"10 FOR I=1 TO \"a\""}, "\r\nType mismatch: number wanted at line 10\r\n"},
      {{"10 FOR I%=1 TO 2 STEP \"a\""}, "\r\nType mismatch: number wanted at line 10\r\n"},
      {{"10 FOR I=1 TO 2 STEP 0"}, "\r\nSilly! at line 10\r\n"},
      {{"10 FOR I%=1 TO 2 PRINT"}, "\r\nSyntax error at line 10\r\n"},
      {{"10 FOR I%=1 TO 1:NEXT I% PRINT"}, "\r\nSyntax error at line 10\r\n"},
      {{"10 REPEAT:UNTIL \"a\""}, "\r\nType mismatch: number wanted at line 10\r\n"},
      {{"10 REPEAT:UNTIL 1=1 PRINT"}, "\r\nSyntax error at line 10\r\n"},
      {{"10 WHILE \"a\":ENDWHILE"}, "\r\nType mismatch: number wanted at line 10\r\n"},
      {{"10 WHILE 1=1:ENDWHILE PRINT"}, "\r\nSyntax error at line 10\r\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(run_with_memory(c.program), c.report) << c.program[0];
}

// An interval timer raises the Escape condition every 20 ms while the loop
// runs: a run starts by clearing it, and on a loaded machine the first
// tick may come before that.  The first loops are long but not endless,
// so a loop that fails to poll ends the test with the wrong output; the
// last two end only by Escape: an integer control variable wraps past
// 2147483647, and a byte one wraps while the comparison uses the sum.
TEST_F(LoopsTest, LoopStatementsPollEscape) {
  for (const char* loop : {"10 FOR I%=1 TO 300000000:NEXT",
                           "10 REPEAT:N%=N%+1:UNTIL N%=300000000",
                           "10 WHILE N%<300000000:N%=N%+1:ENDWHILE",
                           "10 FOR I%=2147483640 TO 2147483647:NEXT",
                           "10 FOR ?A%=250 TO 300:NEXT"}) {
    std::signal(SIGALRM, [](int) { basicvars.escape = 1; });
    itimerval ticks{};
    ticks.it_value.tv_usec = 20000;
    ticks.it_interval.tv_usec = 20000;
    setitimer(ITIMER_REAL, &ticks, nullptr);
    EXPECT_EQ(run_with_memory({"5 N%=0:PRINT \"a\";", loop, "20 PRINT \"b\""}),
              "a\r\nEscape at line 10\r\n")
        << loop;
    itimerval off{};
    setitimer(ITIMER_REAL, &off, nullptr);
    std::signal(SIGALRM, SIG_DFL);
    basicvars.escape = 0;
  }
}

TEST_F(LoopsTest, AWhileWhoseEndwhileIsTooFarStaysUnresolved) {
  std::vector<std::string> program = {"10 FOR I%=1 TO 3", "20 WHILE I%=2:PRINT \"w\";"};
  for (int32 n = 0; n < 80; n++)
    program.push_back(std::to_string(100 + n) + " REM " + std::string(900, 'x'));
  program.push_back("500 I%=I%+10:ENDWHILE:PRINT ;I%;");
  program.push_back("510 NEXT");
  EXPECT_EQ(run(program), "1w12");
  byte* line20 = find_line(20);
  EXPECT_EQ(line20[get_exec(line20)], tok::XWHILE);
}

}  // namespace
