// IF, ELSE, CASE, WHEN and OTHERWISE: the forms they take, the errors of
// their scans, the rewriting of their tokens, and structures too large for
// a 16-bit offset, whose tokens must stay unresolved and still work.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "exec/control.h"
#include "core/miscprocs.h"
#include "run_fixture.h"
#include "core/tokens.h"

namespace {

using ControlTest = RunTest;

// The first byte of the executable part of line `lineno`.
byte* exec_of(int32 lineno) {
  byte* line = find_line(lineno);
  return line + get_exec(line);
}

// Numbered lines from 100 on, each holding a REM of about 900 characters:
// enough of them put more than 65535 bytes between two statements.
std::vector<std::string> padding(int32 from) {
  std::vector<std::string> lines;
  for (int32 n = 0; n < 80; n++)
    lines.push_back(std::to_string(from + n) + " REM " + std::string(900, 'x'));
  return lines;
}

std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST_F(ControlTest, SingleLineForms) {
  struct { std::vector<std::string> program; const char* output; } cases[] = {
      {{"10 IF 1=0 THEN PRINT \"t\"", "20 PRINT \"next\""}, "next\r\n"},
      {{"10 IF 1=1 THEN PRINT \"t\"; ELSE PRINT \"e\";", "20 PRINT \"next\""}, "tnext\r\n"},
      {{"10 IF 1=0 THEN PRINT \"t\"; ELSE PRINT \"e\";", "20 PRINT \"next\""}, "enext\r\n"},
      // No THEN part: a true condition goes on at the next line.
      {{"10 IF 1=1 ELSE PRINT \"e\";", "20 PRINT \"next\""}, "next\r\n"},
      {{"10 IF 1=0 ELSE PRINT \"e\";", "20 PRINT \"next\""}, "enext\r\n"},
      {{"10 IF 1 PRINT \"no THEN\""}, "no THEN\r\n"},
      {{"10 IF 0.5 THEN PRINT \"float\" ELSE PRINT \"zero\""}, "zero\r\n"},
      // Line numbers after THEN and ELSE are jumps.
      {{"10 IF 1=1 THEN 30 ELSE 40", "20 PRINT \"no\"", "30 PRINT \"30\":END", "40 PRINT \"40\""},
       "30\r\n"},
      {{"10 IF 1=0 THEN 30 ELSE 40", "20 PRINT \"no\"", "30 PRINT \"30\":END", "40 PRINT \"40\""},
       "40\r\n"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(run(c.program), c.output) << c.program[0];
    EXPECT_EQ(run_loaded(), c.output) << c.program[0] << " (resolved)";
  }
}

TEST_F(ControlTest, BlockForms) {
  struct { std::vector<std::string> program; const char* output; } cases[] = {
      {{"10 IF 1=0 THEN", "20 PRINT \"t\"", "30 ELSE PRINT \"e\"", "40 PRINT \"e2\"", "50 ENDIF",
        "60 PRINT \"after\""},
       "e\r\ne2\r\nafter\r\n"},
      {{"10 IF 1=1 THEN", "20 PRINT \"t\"", "30 ELSE PRINT \"e\"", "40 ENDIF:PRINT \"after\""},
       "t\r\nafter\r\n"},
      // ELSE and ENDIF count only as the first statement of a line.
      {{"10 IF 1=0 THEN", "20 PRINT \"t\":IF 1=1 THEN PRINT \"x\" ELSE PRINT \"y\"", "30 ENDIF",
        "40 PRINT \"after\""},
       "after\r\n"},
      // ELSE IF ... THEN opens a block of its own, with its own ENDIF.
      {{"10 FOR I%=1 TO 3", "20 IF I%=1 THEN", "30 PRINT \"one\";", "40 ELSE IF I%=2 THEN",
        "50 PRINT \"two\";", "60 ELSE", "70 PRINT \"three\";", "80 ENDIF", "90 ENDIF",
        "100 NEXT"},
       "onetwothree"},
      // With a true condition a missing ENDIF is never looked for.
      {{"10 IF 1=1 THEN", "20 PRINT \"t\""}, "t\r\n"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(run(c.program), c.output) << c.program[1];
    EXPECT_EQ(run_loaded(), c.output) << c.program[1] << " (resolved)";
  }
}

TEST_F(ControlTest, CaseForms) {
  struct { std::vector<std::string> program; const char* output; } cases[] = {
      {{"10 CASE 3 OF", "20 WHEN 1,2:PRINT \"low\"", "30 WHEN 3.0:PRINT \"three\"", "40 ENDCASE"},
       "three\r\n"},
      {{"10 CASE 2.0 OF", "20 WHEN 1,2:PRINT \"low\"", "30 ENDCASE"}, "low\r\n"},
      {{"10 CASE \"b\" OF", "20 WHEN \"a\":PRINT \"a\"", "30 WHEN \"c\",\"b\":PRINT \"b\"",
        "40 ENDCASE"},
       "b\r\n"},
      // Strings differing only in length are not equal.
      {{"10 CASE \"ab\" OF", "20 WHEN \"a\":PRINT \"a\"", "30 OTHERWISE:PRINT \"other\"",
        "40 ENDCASE"},
       "other\r\n"},
      // OTHERWISE with nothing after it on its line goes on at the next.
      {{"10 CASE 9 OF", "20 WHEN 1:PRINT \"1\"", "30 OTHERWISE", "40 PRINT \"other\"",
        "50 ENDCASE:PRINT \"after\""},
       "other\r\nafter\r\n"},
      // A WHEN body ends at the next WHEN; a CASE inside a body is skipped
      // whole, whether it has run or not.
      {{"10 FOR I%=1 TO 2", "20 CASE I% OF", "30 WHEN 1", "40 CASE 5 OF", "50 WHEN 5:PRINT \"in\";",
        "60 ENDCASE", "70 WHEN 2:PRINT \"two\";", "80 ENDCASE", "90 NEXT"},
       "intwo"},
      // Here the inner CASE has run (and resolved) before the outer one.
      {{"5 F%=0", "10 GOTO 40", "20 CASE 2 OF", "30 WHEN 1", "40 CASE 5 OF",
        "50 WHEN 5:PRINT \"in\";", "60 ENDCASE", "70 IF F%=0 THEN F%=1:GOTO 20",
        "80 WHEN 2:PRINT \"two\";", "90 ENDCASE"},
       "intwo"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(run(c.program), c.output) << c.program[0];
    EXPECT_EQ(run_loaded(), c.output) << c.program[0] << " (resolved)";
  }
}

TEST_F(ControlTest, Errors) {
  struct { std::vector<std::string> program; const char* report; } cases[] = {
      {{"10 IF 1=0 THEN", "20 PRINT \"t\""},
       "\r\nCannot find matching 'ENDIF' for this 'IF' or 'ELSE' at line 10\r\n"},
      {{"10 IF 1=1 THEN", "20 PRINT \"t\";", "30 ELSE", "40 PRINT \"e\""},
       "t\r\nCannot find matching 'ENDIF' for this 'IF' or 'ELSE' at line 30\r\n"},
      {{"10 IF \"a\" THEN PRINT"}, "\r\nType mismatch: number wanted at line 10\r\n"},
      {{"10 ENDIF PRINT"}, "\r\nSyntax error at line 10\r\n"},
      {{"10 CASE 1", "20 ENDCASE"}, "\r\n'OF' missing at line 10\r\n"},
      {{"10 CASE 1 OF", "20 WHEN 1:PRINT \"1\""}, "\r\nCannot find 'ENDCASE' at line 10\r\n"},
      {{"10 CASE 1 OF", "20 OTHERWISE"}, "\r\nCannot find 'ENDCASE' at line 10\r\n"},
      {{"10 CASE 1 OF", "20 WHEN \"a\":PRINT", "30 ENDCASE"},
       "\r\nType mismatch: number wanted at line 20\r\n"},
      {{"10 CASE \"a\" OF", "20 WHEN 1:PRINT", "30 ENDCASE"},
       "\r\nType mismatch: string wanted at line 20\r\n"},
      {{"10 CASE 1 OF", "20 WHEN 2;1:PRINT", "30 ENDCASE"}, "\r\nSyntax error at line 20\r\n"},
      {{"10 CASE 1 OF", "20 WHEN 1:PRINT \"1\"", "30 WHEN 2:PRINT \"2\""},
       "\r\nCannot find 'ENDCASE' at line 10\r\n"},
      {{"10 CASE 1 OF", "20 WHEN 1:PRINT \"1\";", "30 WHEN 2"},
       "\r\nCannot find 'ENDCASE' at line 10\r\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(run(c.program), c.report) << c.program[0];
  // A failed scan leaves its token unresolved.
  run({"10 IF 1=0 THEN", "20 PRINT"});
  EXPECT_EQ(*exec_of(10), tok::XIF);
}

// A CASE with `whens` WHEN clauses, run for the first and the last.
std::vector<std::string> case_with(int32 whens) {
  std::vector<std::string> lines = {
      "10 FOR k%=1 TO " + std::to_string(whens) + " STEP " + std::to_string(whens - 1),
      "20 CASE k% OF"};
  for (int32 n = 1; n <= whens; n++)
    lines.push_back(std::to_string(20 + n) + " WHEN " + std::to_string(n) +
                    " : PRINT \"when " + std::to_string(n) + "\"");
  lines.push_back(std::to_string(21 + whens) + " ENDCASE");
  lines.push_back(std::to_string(22 + whens) + " NEXT");
  return lines;
}

// A CASE may have 500 WHEN clauses; a 501st is error 89 when it first runs.
TEST_F(ControlTest, AtMost500WhenClauses) {
  EXPECT_EQ(run(case_with(500)), "when 1\r\nwhen 500\r\n");
  EXPECT_EQ(run(case_with(501)),
            "\r\n'CASE' statement has too many 'WHEN' clauses at line 20\r\n");
}

TEST_F(ControlTest, ResolvedJumpsTraceLinesAsTheFirstRun) {
  // TRACE GOTO OFF leaves line tracing on: the resolved IF of the second
  // pass must show the line it lands on, as the first pass did.
  EXPECT_EQ(run({"10 TRACE ON:TRACE GOTO OFF", "20 FOR I%=1 TO 2", "30 IF I%=0 THEN",
                 "40 PRINT \"x\"", "50 ELSE", "60 PRINT \"y\";", "70 ENDIF", "80 NEXT",
                 "90 TRACE OFF"}),
            "[20][30][60]y[70][80][30][60]y[70][80][90]");
}

TEST_F(ControlTest, WhenRanOutOfAWhenBodyGoesOnAfterEndcase) {
  // The body of WHEN 1 runs into WHEN 2, which jumps past ENDCASE (and, as
  // ENDCASE is the last statement of its line, to the next line).
  EXPECT_EQ(run({"10 CASE 1 OF", "20 WHEN 1:PRINT \"1\";", "30 WHEN 2:PRINT \"2\";",
                 "40 OTHERWISE PRINT \"o\";", "50 ENDCASE", "60 PRINT \"after\""}),
            "1after\r\n");
  EXPECT_EQ(*exec_of(30), tok::WHEN);
  EXPECT_EQ(run_loaded(), "1after\r\n");
}

TEST_F(ControlTest, EveryRunStartsWithTheConditionalsUnresolved) {
  // The first run takes the THEN part of a block IF with no ENDIF, the
  // second the ELSE part: the destination the first run could only guess
  // (the end of the program) must not be kept.
  EXPECT_EQ(run({"10 A%=A%+1", "20 IF A%=1 THEN", "30 PRINT \"run \";A%"}), "run 1\r\n");
  EXPECT_EQ(*exec_of(20), tok::BLOCKIF);
  EXPECT_EQ(run_loaded(), "\r\nCannot find matching 'ENDIF' for this 'IF' or 'ELSE' at line 20\r\n");
  EXPECT_EQ(run_loaded(), "\r\nCannot find matching 'ENDIF' for this 'IF' or 'ELSE' at line 20\r\n");
}

TEST_F(ControlTest, ClearBranchesUndoesTheConditionalsOnly) {
  run({"10 IF 1=1 THEN PRINT; ELSE PRINT;", "20 IF 1=1 THEN", "30 ELSE", "40 ENDIF",
       "50 CASE 1 OF", "60 WHEN 1:", "70 WHEN 2", "80 OTHERWISE", "90 ENDCASE",
       "100 WHILE 1=0:ENDWHILE", "110 IF 1=1 THEN PRINT; ELSE PRINT;"});
  byte* line10 = exec_of(10);
  EXPECT_EQ(line10[0], tok::SINGLIF);
  EXPECT_EQ(*exec_of(20), tok::BLOCKIF);
  EXPECT_EQ(*exec_of(30), tok::LHELSE);
  EXPECT_EQ(*exec_of(70), tok::WHEN);
  EXPECT_EQ(*exec_of(100), tok::WHILE);
  clear_branches();
  EXPECT_EQ(line10[0], tok::XIF);
  EXPECT_EQ(*exec_of(20), tok::XIF);
  EXPECT_EQ(*exec_of(30), tok::XLHELSE);
  EXPECT_EQ(*exec_of(70), tok::XWHEN);
  EXPECT_EQ(*exec_of(100), tok::WHILE) << "a WHILE keeps its destination";
}

TEST_F(ControlTest, DestinationsTooFarForTheirOffsetsAreScannedEachTime) {
  // The ELSE part of the IF, the statement after ENDCASE for WHEN, lie more
  // than 65535 bytes away: those tokens stay unresolved and keep working.
  std::vector<std::string> ifprogram =
      std::vector<std::string>{"10 FOR I%=1 TO 3", "20 IF I%<>2 THEN", "30 PRINT \"t\";I%;"} +
      padding(100) +
      std::vector<std::string>{"500 ELSE", "510 PRINT \"e\";I%;", "520 ENDIF", "530 NEXT"};
  EXPECT_EQ(run(ifprogram), "t1e2t3");
  EXPECT_EQ(*exec_of(20), tok::XIF);
  EXPECT_EQ(*exec_of(500), tok::LHELSE) << "its ENDIF is near";
  EXPECT_EQ(run_loaded(), "t1e2t3");

  std::vector<std::string> caseprogram =
      std::vector<std::string>{"10 FOR I%=1 TO 3", "20 CASE I% OF", "30 WHEN 1,3:PRINT ;I%;",
                               "40 WHEN 2:PRINT \"two\";"} +
      padding(100) + std::vector<std::string>{"500 ENDCASE", "510 NEXT"};
  EXPECT_EQ(run(caseprogram), "1two3");
  EXPECT_EQ(*exec_of(40), tok::XWHEN);
}

TEST_F(ControlTest, TraceOfJumps) {
  basicvars.traces = traceflag::ON | traceflag::BRANCH;
  EXPECT_EQ(run({"10 IF 1=0 THEN", "20 PRINT \"t\"", "30 ENDIF", "40 PRINT \"e\""}),
            "[10->40]e\r\n");
  // A line trace switched on before the run shows the first line too.
  basicvars.traces = traceflag::ON | traceflag::LINES;
  EXPECT_EQ(run({"10 CASE 2 OF", "20 WHEN 1:PRINT \"1\"", "30 WHEN 2:PRINT \"2\"", "40 ENDCASE"}),
            "[10][20][30]2\r\n[40]");
}

}  // namespace
