// The mouse and sound statements: their forms reach the operating-system
// layer (which refuses each under -strict, having no mouse or sound here)
// and their operand errors stop them before any call.
#include <gtest/gtest.h>

#include <string>

#include "run_fixture.h"

namespace {

class ScreenStatements : public RunTest {
 protected:
  void TearDown() override {
    basicvars.optflags &= ~optflag::STRICT;
    RunTest::TearDown();
  }
};

const char* const reaching_the_system[] = {
    "MOUSE ON",           "MOUSE ON 2",          "MOUSE OFF",
    "MOUSE STEP 2",       "MOUSE STEP 2,3",      "MOUSE TO 10,20",
    "MOUSE RECTANGLE 0,0,100,100",               "MOUSE COLOUR 1,255,0,0",
    "MOUSE X,Y,B",        "MOUSE X,Y,B,T",       "SOUND ON",
    "SOUND OFF",          "SOUND 1,-15,53,20",   "SOUND 1,-15,53,20,5",
    "STEREO 1,-127",      "TEMPO 4096",          "BEATS 100",
    "VOICES 4",           "VOICE 1,\"WaveSynth-Beep\"",
    "VOICE 1,\"Wave\"+\"Synth\"",
};

TEST_F(ScreenStatements, EachFormReachesTheSystemWhichRefusesItUnderStrict) {
  for (const char* line : reaching_the_system) {
    basicvars.optflags &= ~optflag::STRICT;
    EXPECT_EQ(immediate(line), "") << line;
    basicvars.optflags |= optflag::STRICT;
    EXPECT_EQ(immediate(line), "\r\nUnsupported Basic V/VI feature found\r\n") << line;
  }
}

TEST_F(ScreenStatements, MouseStoresTheStateIntoItsVariables) {
  EXPECT_EQ(immediate("X%=7: Y=7: B%=7: T%=7: MOUSE X%,Y,B%,T%: PRINT ;X%;Y;B%;T%"),
            "0000\r\n");
  EXPECT_EQ(immediate("T%=7: MOUSE X%,Y,B%: PRINT ;T%"), "7\r\n");
  EXPECT_EQ(immediate("a%=7: MOUSE !&8000,a%,?&8004: PRINT ;a%"), "0\r\n");
}

TEST_F(ScreenStatements, OperandErrors) {
  struct { const char* line; const char* report; } cases[] = {
      {"MOUSE TO 1", "Missing ','"},
      {"MOUSE ON 1,2", "Syntax error"},
      {"SOUND 1,2,3", "Missing ','"},
      {"SOUND 1,2,3,4,5,6", "Syntax error"},
      {"SOUND ON 1", "Syntax error"},
      {"STEREO 1", "Missing ','"},
      {"TEMPO \"a\"", "Type mismatch: number wanted"},
      {"VOICE 1,2", "Type mismatch: string wanted"},
      {"VOICE 1", "Missing ','"},
      {"VOICES 1,2", "Syntax error"},
      {"ENVELOPE 1,2,3,4,5,6,7,8,9,10,11,12,13", "Missing ','"},
  };
  // Under -strict a call would be refused: an operand error shows that
  // none was made.
  basicvars.optflags |= optflag::STRICT;
  for (const auto& c : cases)
    EXPECT_EQ(immediate(c.line), std::string("\r\n") + c.report + "\r\n") << c.line;
}

// MOUSE x,y,b reads the mouse first and then its variables.
TEST_F(ScreenStatements, MouseVariableErrors) {
  struct { const char* line; const char* report; } cases[] = {
      {"MOUSE X", "Missing ','"},
      {"MOUSE X,Y", "Missing ','"},
      {"MOUSE X,Y,B,T,U", "Syntax error"},
      {"MOUSE A$,Y,B", "Type mismatch: numeric variable wanted"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(immediate(c.line), std::string("\r\n") + c.report + "\r\n") << c.line;
}

TEST_F(ScreenStatements, EnvelopeTakesFourteenValuesAndDoesNothing) {
  basicvars.optflags |= optflag::STRICT;
  EXPECT_EQ(immediate("ENVELOPE 1,2,3,4,5,6,7,8,9,10,11,12,13,14: PRINT \"ok\""), "ok\r\n");
}

}  // namespace
