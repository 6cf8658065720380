// Calls and jumps seen from inside: the tokens that calls and line numbers
// rewrite on first use (and the ones a failed check leaves alone), the
// Escape poll of every jump and call, and the errors whose text names this
// interpreter's own modules.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "exec/fncall.h"
#include "exec/procs.h"
#include "run_fixture.h"
#include "exec/statement.h"
#include "core/tokens.h"

namespace {

class ProcsTest : public RunTest {
 protected:
  // The first line's executable part.
  static byte* exec_of_first() { return basicvars.start + get_exec(basicvars.start); }

  // Runs the stored program as a run would, but with the Escape condition
  // pending once it has started (a run clears it as it starts).
  static std::string run_with_escape() {
    clear_varlists();
    basicvars.lastsearch = basicvars.start;
    basicvars.runflags |= runflag::RUNNING;
    basicvars.local_restart = &basicvars.error_restart;
    basicvars.escape = 1;
    return output_of([] { exec_statements(exec_of_first()); });
  }
};

TEST_F(ProcsTest, JumpsAndCallsPollEscape) {
  const char* statements[] = {"20 GOTO 30", "20 GOSUB 30", "20 PROCp",
                              "20 X=FNf", "20 ON 1 PROCp", "20 ON 1 GOTO 30"};
  for (const char* statement : statements) {
    load({"10 PRINT \"a\";", statement, "30 PRINT \"b\"", "40 END",
           "50 DEF PROCp:ENDPROC", "60 DEF FNf=1"});
    EXPECT_EQ(run_with_escape(), "a\r\nEscape at line 20\r\n") << statement;
  }
}

// The first execution rewrites the operand; a call whose parameter check
// failed keeps its unresolved form so that the check is made every time.
TEST_F(ProcsTest, OperandsAreResolvedOnceAndOnlyWhenValid) {
  struct {
    const char* first;  // line 10, which runs
    size_t offset;      // of the operand in its executable part
    byte resolved;
    const char* output;
  } cases[] = {
      {"10 GOTO 30", 1, tok::LINENUM, "b\r\n"},
      {"10 GOSUB 40:PRINT \"b\"", 1, tok::LINENUM, "s\r\nb\r\n"},
      {"10 PROCp", 0, tok::FNPROCALL, "p\r\n"},
      {"10 PRINT FNf", 1, tok::FNPROCALL, "         1\r\n"},
      {"10 PROCp(1)", 0, tok::XFNPROCALL,
       "\r\nThere are too many parameters in the call to 'PROCp' at line 10\r\n"},
      {"10 PRINT FNg", 1, tok::XFNPROCALL,
       "\r\nThere are not enough parameters in the call to 'FNg' at line 10\r\n"},
      {"10 GOTO 35", 1, tok::XLINENUM, "\r\nCannot find line 35 at line 10\r\n"},
  };
  for (const auto& c : cases) {
    load({c.first, "20 END", "30 PRINT \"b\":END", "40 PRINT \"s\":RETURN",
           "50 DEF PROCp:PRINT \"p\":ENDPROC", "60 DEF FNf=1", "70 DEF FNg(x)=x"});
    EXPECT_EQ(run_loaded(), c.output) << c.first;
    EXPECT_EQ(exec_of_first()[c.offset], c.resolved) << c.first;
  }
}

// The actual of a RETURN parameter must be something that can be stored
// into; a constant fails in the reference reader.
// Whatever cannot be stored into is refused as the parameter it is.
TEST_F(ProcsTest, ReturnParameterNeedsATarget) {
  load({"10 PRINT FNr(3)", "20 DEF FNr(RETURN v)=v"});
  EXPECT_EQ(run_loaded(), "\r\nParameter no. 1 is not a valid 'RETURN' parameter at line 10\r\n");
  load({"10 x=1:PRINT FNs(x,\"a\")", "20 DEF FNs(a,RETURN v$)=a"});
  EXPECT_EQ(run_loaded(), "\r\nParameter no. 2 is not a valid 'RETURN' parameter at line 10\r\n");
}

// LOCAL A() hides the caller's array until the PROC ends; the local one
// has no dimensions until DIM gives it some.
TEST_F(ProcsTest, LocalArrayHidesTheCallersUntilTheEnd) {
  load({"10 DIM a(4):PROCp:PRINT DIM(a(),1)", "20 END",
         "30 DEF PROCp:LOCAL a():DIM a(2):PRINT DIM(a(),1);:ENDPROC"});
  EXPECT_EQ(run_loaded(), "         2         4\r\n");
}

}  // namespace
