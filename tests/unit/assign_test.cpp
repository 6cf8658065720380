// Assignment: every form must give the same result and the same error on
// the second run of a line (from tokens that the first run resolved) as on
// the first; $ stores check the whole text and its CR; strings never grow
// past the longest string.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/miscprocs.h"
#include "run_fixture.h"
#include "core/strings.h"

namespace {

using AssignTest = RunTest;

// Feeds one-line programs to the interpreter and compares what they print, a value or an error
// report, with the expected text. Variables outlast a call of immediate(), so a test can set,
// disturb and show one in separate lines or inspect its descriptor directly. The fixture further
// down points A% at scratch memory, where the bytes left by $ stores are read back raw and the
// numeric indirections are tried.
TEST_F(AssignTest, SecondRunOfALineAsTheFirst) {
  // Integer operators drop the fraction of their operands first: 7.9 AND 3 is 7 AND 3 = 3, where
  // rounding to 8 would give 0, and a divisor of 0.5 becomes 0. The lowest integer DIV -1 is an
  // error because 2147483648 does not fit in 32 bits, while += wraps.
  struct { const char* line; const char* output; } cases[] = {
      {"A%=7: A% DIV= 2: PRINT A%", "         3\r\n"},
      {"n%=7: n% DIV= 2: PRINT n%", "         3\r\n"},
      {"n%=-7: n% MOD= 2: PRINT n%", "        -1\r\n"},
      {"n%=7: n% MOD= 0", "\r\nDivision by zero\r\n"},
      {"n%=7: n% DIV= 0.5", "\r\nDivision by zero\r\n"},
      {"n%=-2147483647-1: n% DIV= -1", "\r\nFloating point exception\r\n"},
      {"n%=-2147483647-1: n% MOD= -1", "\r\nFloating point exception\r\n"},
      {"x=7.9: x DIV= 2: PRINT x", "         3\r\n"},
      {"x=7.9: x AND= 3: PRINT x", "         3\r\n"},
      {"x=7.9: x MOD= 0", "\r\nDivision by zero\r\n"},
      {"x=1: x DIV= 1E10", "\r\nNumber is out of range\r\n"},
      {"x=1E10: x AND= 1", "\r\nNumber is out of range\r\n"},
      {"n%=2147483647: n%+=1: PRINT n%", "-2147483648\r\n"},
      {"n%=5: n%-=7.9: PRINT n%", "        -2\r\n"},
      {"x=1.5: x+=1: x-=0.25: PRINT x", "      2.25\r\n"},
      {"s$=\"AB\": s$+=s$: PRINT s$", "ABAB\r\n"},
      {"s$=\"AB\": s$-=s$", "\r\nArithmetic operations cannot be performed on these operands\r\n"},
      {"s$=\"AB\": s$ AND= s$", "\r\nBitwise operations cannot be performed on these operands\r\n"},
      {"s$=\"AB\": s$ DIV= 2", "\r\nBitwise operations cannot be performed on these operands\r\n"},
      {"n%=1: n% AND 3", "\r\n'=' missing or syntax error in statement has misled interpreter\r\n"},
      {"n%=1: n% 3", "\r\n'=' missing or syntax error in statement has misled interpreter\r\n"},
      {"LET n%+=1", "\r\n'=' missing or syntax error in statement has misled interpreter\r\n"},
      {"n%=1 2", "\r\nSyntax error\r\n"},
      {"n%=1: n%+=1 2", "\r\nSyntax error\r\n"},
      {"n%=\"x\"", "\r\nType mismatch: number wanted\r\n"},
      {"x=\"x\"", "\r\nType mismatch: number wanted\r\n"},
      {"s$=1", "\r\nType mismatch: string wanted\r\n"},
      {"s$=\"a\": s$+=1", "\r\nType mismatch: string wanted\r\n"},
      {"n%=1E10", "\r\nNumber is out of range\r\n"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(immediate(c.line), c.output) << c.line;
    // A line that updates a variable successfully also sets it first, so the rerun starts from the
    // same value: n% is 7 again before DIV= 2, not the 3 left by the first run.
    EXPECT_EQ(again(), c.output) << "second run of " << c.line;
  }
}

TEST_F(AssignTest, AFailedStoreLeavesTheTargetAsItWas) {
  struct { const char* set; const char* fail; const char* show; const char* shown; } cases[] = {
      {"n%=7", "n% DIV= 0", "PRINT n%", "         7\r\n"},
      {"n%=7", "n%=\"x\"", "PRINT n%", "         7\r\n"},
      {"x=2.5", "x MOD= 0", "PRINT x", "       2.5\r\n"},
      {"s$=\"AB\"", "s$=3", "PRINT s$", "AB\r\n"},
      {"s$=\"AB\"", "s$-=\"A\"", "PRINT s$", "AB\r\n"},
  };
  for (const auto& c : cases) {
    immediate(c.set);
    immediate(c.fail);
    EXPECT_EQ(immediate(c.show), c.shown) << c.fail;
  }
}

// A$ = B$ copies; a temporary is taken over; A$ = A$ changes nothing.
TEST_F(AssignTest, StringsAreCopiedOrTakenOver) {
  immediate("a$=\"one\": b$=a$: a$=\"two\"");
  EXPECT_EQ(string_of("b$"), "one");
  EXPECT_EQ(string_of("a$"), "two");
  const char* before = variable("a$")->varentry.stringvalue.stringaddr;
  // Source and target are one string here, so releasing the old text before copying it would lose
  // it; the unchanged address shows that the block was left alone.
  immediate("a$=a$");
  EXPECT_EQ(variable("a$")->varentry.stringvalue.stringaddr, before);
  EXPECT_EQ(string_of("a$"), "two");
  // From "two", the first statement gives "twotwo" and the second doubles that, reading its source
  // from the string it is extending.
  immediate("a$=a$+a$: a$+=a$");
  EXPECT_EQ(string_of("a$"), "twotwotwotwo");
}

TEST_F(AssignTest, AppendStopsAtTheLongestString) {
  immediate("s$=\"\"");
  string_descriptor& s = variable("s$")->varentry.stringvalue;
  s.stringaddr = alloc_string(MAXSTRING);
  std::memset(s.stringaddr, 'q', MAXSTRING);
  s.stringlen = MAXSTRING;
  EXPECT_EQ(immediate("s$+=\"x\""), "\r\nCharacter string is too long\r\n");
  EXPECT_EQ(s.stringlen, MAXSTRING);
  // The limit is inclusive: adding nothing to a string of MAXSTRING characters still passes.
  EXPECT_EQ(immediate("s$+=\"\""), "");
  EXPECT_EQ(s.stringlen, MAXSTRING);
}

class DollarStoreTest : public RunTest {
 protected:
  void SetUp() override {
    RunTest::SetUp();
    base = basicoffset(basicvars.vartop) + 64;
    basicvars.staticvars[1].varentry.intvalue = static_cast<int32>(base);  // A%
  }
  std::string bytes_at(basic_address at, int n) const {
    return std::string(reinterpret_cast<const char*>(basicaddr(at)), n);
  }
  // The highest address at which one byte may be written.
  static basic_address last_writable() {
    // Starts at the last byte before end and steps down while check_write reports an error; the
    // first silent address is the answer.
    basic_address at = basicoffset(basicvars.end) - 1;
    while (!output_of([&] { check_write(at, 1); }).empty()) at--;
    return at;
  }
  basic_address base = 0;
};

TEST_F(DollarStoreTest, TheTextAndItsCarriageReturn) {
  immediate("$A%=\"HI\"");
  EXPECT_EQ(bytes_at(base, 3), "HI\r");
  immediate("$A%+=\"!\"");
  EXPECT_EQ(bytes_at(base, 4), "HI!\r");
  immediate("$A%=\"\"");
  EXPECT_EQ(bytes_at(base, 1), "\r");
  // The two texts overlap: "ab" at A% is copied to A%+1, giving "aab" and its CR. A plain forward
  // byte copy would overwrite the "b" before reading it and give "aaa".
  immediate("$A%+=\"ab\": $(A%+1)=$A%");
  EXPECT_EQ(bytes_at(base, 4), "aab\r");
}

TEST_F(DollarStoreTest, NothingIsWrittenWhenTheCarriageReturnWouldNotFit) {
  // The text fits below the end of writable memory; its CR does not.
  basic_address end = last_writable();
  basic_address at = end - 1;  // room for two bytes: "AB" but not its CR
  basicvars.staticvars[1].varentry.intvalue = static_cast<int32>(at);
  std::memcpy(basicaddr(at), "xy", 2);
  EXPECT_EQ(immediate("$A%=\"AB\""), "\r\nAddress is out of range\r\n");
  EXPECT_EQ(bytes_at(at, 2), "xy");
  // One character and its CR end exactly on the last writable byte, so this store is accepted.
  EXPECT_EQ(immediate("$A%=\"A\""), "");
  EXPECT_EQ(bytes_at(at, 2), "A\r");
  // Appending finds that CR and would put the new CR past the end.
  EXPECT_EQ(immediate("$A%+=\"B\""), "\r\nAddress is out of range\r\n");
  EXPECT_EQ(bytes_at(at, 2), "A\r");
}

TEST_F(DollarStoreTest, IndirectNumbersAsTheirVariables) {
  // A byte keeps the low eight bits of a result, so 255 + 1 shows as 0, while a ! word wraps to
  // the lowest integer. 7 MOD -2 is 1, with the sign of the dividend. A | real is cut to 7 for
  // DIV= but keeps its fraction for +=.
  struct { const char* line; const char* show; const char* shown; } cases[] = {
      {"?A%=255: ?A%+=1", "PRINT ?A%", "         0\r\n"},
      {"?A%=250: ?A% DIV= 0", "PRINT ?A%", "       250\r\n"},
      {"!A%=2147483647: !A%+=1", "PRINT !A%", "-2147483648\r\n"},
      {"!A%=7: !A% MOD= -2", "PRINT !A%", "         1\r\n"},
      {"|A%=7.9: |A% DIV= 2", "PRINT |A%", "         3\r\n"},
      {"|A%=1.5: |A%+=1", "PRINT |A%", "       2.5\r\n"},
      {"A%?1=66: A%?1 OR= 1", "PRINT A%?1", "        67\r\n"},
  };
  for (const auto& c : cases) {
    immediate(c.line);
    EXPECT_EQ(immediate(c.show), c.shown) << c.line;
  }
}

}  // namespace
