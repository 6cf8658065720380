// The dispatcher and run control: statement ends, the end of a program and
// of an immediate line, lines stored with a tokenising problem, TRACE
// output and store_value.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/miscprocs.h"
#include "run_fixture.h"
#include "exec/statement.h"
#include "core/tokenize.h"

namespace {

using StatementTest = RunTest;

TEST_F(StatementTest, StatementsEndAtColonsAndLineEnds) {
  struct { const char* line; const char* output; } cases[] = {
      {"PRINT 1:PRINT 2", "         1\r\n         2\r\n"},
      {"PRINT 1:", "         1\r\n"},
      {"PRINT 1::PRINT 2", "         1\r\n         2\r\n"},
      {"PRINT 1 : PRINT \"a\";", "         1\r\na"},
  };
  for (const auto& c : cases) EXPECT_EQ(immediate(c.line), c.output) << c.line;
}

TEST_F(StatementTest, BytesThatStartNoStatement) {
  struct { const char* line; const char* report; } cases[] = {
      {"DIV 2", "\r\nSyntax error\r\n"},
      {"<> 2", "\r\nSyntax error\r\n"},
      {"+3", "\r\nSyntax error\r\n"},
      {"TO", "\r\nSyntax error\r\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(immediate(c.line), c.report) << c.line;
}

TEST_F(StatementTest, AProgramEndsAtItsLastLineOrAtEnd) {
  EXPECT_EQ(run({"10 PRINT \"a\"", "20 PRINT \"b\""}), "a\r\nb\r\n");
  EXPECT_FALSE(basicvars.runflags & runflag::RUNNING);
  EXPECT_EQ(basicvars.current, nullptr);
  EXPECT_EQ(run({"10 PRINT \"a\"", "20 END", "30 PRINT \"b\""}), "a\r\n");
  EXPECT_EQ(run({}), "");
}

TEST_F(StatementTest, ALineStoredWithAProblemReportsItWhenRun) {
  // The tokeniser stores FD and the error number for the problem it found
  // (here a missing ')', error 41); the warning was printed when it was.
  output_of([] { load({"10 PRINT \"ok\"", "20 PRINT ("}); });
  EXPECT_EQ(run_loaded(),
            "ok\r\n\r\nMissing ')' at line 20\r\n");
}

TEST_F(StatementTest, RunOfADamagedProgramIsRefused) {
  basicvars.stateflags |= stateflag::BADPROG;
  EXPECT_EQ(run_loaded(), "\r\nBad program\r\n");
}

TEST_F(StatementTest, ARunStartsWithCountAndHandlerCleared) {
  basicvars.printcount = 7;
  EXPECT_EQ(run({"10 PRINT \"ab\",\"c\""}), "ab        c\r\n");
}

TEST_F(StatementTest, LineTraceShowsEachLineEntered) {
  // After 10 TRACE ON the lines entered from then on are shown, the line
  // that switched tracing on is not.  A trace switched on before the run
  // (TRACE ON at the prompt, then RUN) shows the first line as well, and a
  // jump to a line shows it however often it is entered, the line the jump
  // stands on included; a loop going back to its body on another line
  // shows that line again.
  struct { uint32 before; std::vector<std::string> program; const char* output; } cases[] = {
      {0, {"10 TRACE ON", "20 PRINT \"a\"", "30 END"}, "[20]a\r\n[30]"},
      {traceflag::ON | traceflag::LINES, {"10 PRINT 1;", "20 N%+=1:IF N%<3 GOTO 10"},
       "[10]         1[20][10]         1[20][10]         1[20]"},
      {0, {"10 TRACE ON:N%=0", "20 N%+=1:IF N%<3 THEN GOTO 20", "30 GOSUB 50:END", "50 RETURN"},
       "[20][20][20][30][50]"},
      {0, {"10 TRACE ON:ON 2 GOTO 20,30", "20 END", "30 END"}, "[30]"},
      {0, {"10 TRACE ON:FOR I%=1 TO 2", "20 PRINT I%;", "30 NEXT:REPEAT", "40 UNTIL TRUE"},
       "[20]         1[30][20]         2[30][40]"},
      {0, {"10 TRACE ON:K%=0:WHILE K%<2", "20 K%+=1", "30 ENDWHILE:PRINT K%"},
       "[20][30][20][30]         2\r\n"},
      {traceflag::ON | traceflag::LINES, {}, ""},
  };
  for (const auto& c : cases) {
    basicvars.staticvars['N' - '@'].varentry.intvalue = 0;
    basicvars.traces = c.before;
    EXPECT_EQ(run(c.program), c.output) << c.before;
  }
}

TEST_F(StatementTest, ProcTraceNamesTheKindAndTheDirection) {
  struct { const char* name; bool entering; const char* text; } cases[] = {
      {"\xCD" "draw", true, "==>PROCdraw "},
      {"\xCD" "draw", false, "PROCdraw--> "},
      {"\xAD" "sum", true, "==>FNsum "},
      {"\xAD" "sum", false, "FNsum--> "},
  };
  for (const auto& c : cases)
    EXPECT_EQ(output_of([&] { trace_proc(c.name, c.entering); }), c.text) << c.text;
}

TEST_F(StatementTest, BranchTraceOnlyBetweenProgramLines) {
  run({"10 PRINT;", "20 PRINT;", "30 PRINT;"});
  byte* line10 = find_line(10);
  byte* line30 = find_line(30);
  EXPECT_EQ(output_of([&] { trace_branch(line30 + 7, line10 + 7); }), "[30->10]");
  tokenize("PRINT", thisline, true);
  EXPECT_EQ(output_of([&] { trace_branch(thisline + 7, line10 + 7); }), "");
}

// store_value is the store of SYS ... TO and its kin: each kind of target
// takes a register value, and a string target takes the text result.
class StoreValueTest : public RunTest {
 protected:
  basic_address free_address() const { return basicoffset(basicvars.vartop) + 64; }
};

TEST_F(StoreValueTest, NumericTargetsTakeTheValue) {
  int32 i = 0;
  double f = 0;
  lvalue_ref to_int{lvtype::INTEGER, {}};
  to_int.address.intaddr = &i;
  lvalue_ref to_float{lvtype::FLOAT, {}};
  to_float.address.floataddr = &f;
  store_value(to_int, -5, true);
  store_value(to_float, 7, true);
  EXPECT_EQ(i, -5);
  EXPECT_EQ(f, 7.0);

  basic_address at = free_address();
  lvalue_ref to_byte{lvtype::BYTEIND, {}};
  to_byte.address.offset = at;
  store_value(to_byte, 0x1FF, true);
  EXPECT_EQ(*basicaddr(at), 0xFF);
  lvalue_ref to_word{lvtype::WORDIND, {}};
  to_word.address.offset = at + 4;
  store_value(to_word, 0x01020304, true);
  EXPECT_EQ(get_integer(at + 4), 0x01020304);
  lvalue_ref to_fp{lvtype::FLOATIND, {}};
  to_fp.address.offset = at + 8;
  store_value(to_fp, 3, true);
  EXPECT_EQ(get_float(at + 8), 3.0);
}

TEST_F(StoreValueTest, StringTargetsTakeTheTextResultOrNothing) {
  immediate("s$=\"old\"");
  lvalue_ref to_string{lvtype::STRING, {}};
  to_string.address.straddr = &variable("s$")->varentry.stringvalue;
  store_value(to_string, TEXT_RESULT, false, "Linux");
  EXPECT_EQ(string_of("s$"), "Linux");
  // Any other register value holds no text: the string becomes empty.
  store_value(to_string, 3, false, "Linux");
  EXPECT_EQ(string_of("s$"), "");

  basic_address at = free_address();
  lvalue_ref to_dollar{lvtype::DOLSTRIND, {}};
  to_dollar.address.offset = at;
  store_value(to_dollar, TEXT_RESULT, false, "HI");
  EXPECT_EQ(std::memcmp(basicaddr(at), "HI\r", 3), 0);
  store_value(to_dollar, 0, false, "HI");
  EXPECT_EQ(*basicaddr(at), '\r');
}

TEST_F(StoreValueTest, RefusedTargets) {
  immediate("s$=\"kept\"");
  lvalue_ref to_string{lvtype::STRING, {}};
  to_string.address.straddr = &variable("s$")->varentry.stringvalue;
  EXPECT_EQ(output_of([&] { store_value(to_string, 1, true); }),
            "\r\nType mismatch: numeric variable wanted\r\n");
  EXPECT_EQ(string_of("s$"), "kept");
  lvalue_ref to_array{lvtype::INTARRAY, {}};
  EXPECT_EQ(output_of([&] { store_value(to_array, 1, false); }),
            "\r\nType mismatch: numeric variable wanted\r\n");
  lvalue_ref to_program{lvtype::BYTEIND, {}};
  to_program.address.offset = basicoffset(basicvars.start);
  EXPECT_EQ(output_of([&] { store_value(to_program, 1, true); }),
            "\r\nAddress is out of range\r\n");
}

}  // namespace
