// The string functions and EVAL: results, the ownership of temporary
// strings, the limits and the errors of each.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "host/fileio.h"
#include "function_fixture.h"
#include "exec/strfuncs.h"

namespace {

// The expected value is a std::string, not a C string, so that a result holding byte 0 can be
// written down in full: CHR$ 256 gives a string of length 1 whose only byte is 0.
struct string_case {
  const char* text;
  std::string value;
};

// Fixture for tests that evaluate one expression and look at its result. The helpers reach
// straight into the interpreter's variables, so a test can place a string or a number without
// running an assignment.
class StrfuncsTest : public FunctionTest {
 protected:
  // Undoes what a test may leave behind in global state: open channels and a changed print format
  // in static variable 0. The streams are closed while fileinfo still records them, which is why
  // the loop comes before init_fileio, and the base fixture is torn down last.
  void TearDown() override {
    for (file_channel& chan : fileinfo)
      if (chan.kind != chankind::CLOSED) std::fclose(chan.stream);
    init_fileio();
    basicvars.staticvars[0].varentry.intvalue = DEFAULT_ATPERCENT;
    FunctionTest::TearDown();
  }

  // Checks the text of a result and that it is a string at all. With the default kind of -1 either
  // string kind will do; pass STACK_STRING or STACK_STRTEMP where it matters whether the result
  // still belongs to a variable or is a temporary that has to be freed.
  void expect_string(const std::string& text, const std::string& value,
                     int32 kind = -1) {
    function_result r = eval(text);
    EXPECT_TRUE(r.kind == STACK_STRING || r.kind == STACK_STRTEMP) << text;
    if (kind >= 0) {
      EXPECT_EQ(r.kind, kind) << text;
    }
    EXPECT_EQ(r.s, value) << text;
  }

  // The variable `name`, made when it does not exist yet.
  variable_record* named(const std::string& name) {
    // The name includes its type suffix, as in "A$", "N%" or "T$(", and the suffix counts towards
    // the length.
    auto length = static_cast<int32>(name.size());
    variable_record* vp = find_variable(name.data(), length);
    return vp != nullptr ? vp : variable(name);
  }

  // Replaces the descriptor outright: the string the variable held before is not freed. Each test
  // here sets a given name only once.
  void set_string(const std::string& name, const std::string& value) {
    named(name)->varentry.stringvalue = owned(value);
  }

  // Builds the copy from address and length, so bytes of 0 inside the string are kept and no
  // terminator is needed.
  std::string string_of(const std::string& name) {
    const string_descriptor& d = named(name)->varentry.stringvalue;
    return {d.stringaddr, static_cast<std::size_t>(d.stringlen)};
  }

  // The heap top after `text` has been evaluated `times` times: a string
  // that some evaluation fails to free makes it grow.
  byte* heap_after(const std::string& text, int times) {
    for (int n = 0; n < times; n++) eval(text);
    return basicvars.vartop;
  }
};

TEST_F(StrfuncsTest, IntegerResults) {
  // CHR$ drops the fraction and keeps the low eight bits: 321.7 becomes 321, and 321 - 256 = 65.
  // ASC of an empty string is -1, which keeps it apart from the 0 that a string holding byte 0
  // gives.
  const int_case cases[] = {
      {"LEN \"\"", 0},
      {"LEN \"abc\"", 3},
      {"LEN CHR$ 0", 1},
      {"ASC \"\"", -1},
      {"ASC \"A\"", 65},
      {"ASC CHR$ 200", 200},
      {"ASC CHR$ 256", 0},
      {"ASC CHR$ -1", 255},
      {"ASC CHR$ 321.7", 65},
      {"LEN(\"ab\"+\"c\")", 3},
      {"LEN STRING$(3,\"ab\")", 6},
  };
  for (const auto& c : cases) expect_int(eval(c.text), c.value, c.text);
}

TEST_F(StrfuncsTest, SearchResults) {
  // Positions count from 1, 0 means not found, and a start below 1 acts as 1. The start &7FFFFFFF
  // is the largest integer, so adding a length to it in 32 bits would overflow. VERIFY gives the
  // first position whose character is not in the second string; with an empty second string that
  // is the start itself, even past the end: 5 for "abc".
  const int_case cases[] = {
      {"INSTR(\"abcabc\",\"c\")", 3},
      {"INSTR(\"abcabc\",\"c\",4)", 6},
      {"INSTR(\"abcabc\",\"abc\",2)", 4},
      {"INSTR(\"abc\",\"d\")", 0},
      {"INSTR(\"ab\",\"abc\")", 0},
      {"INSTR(\"aab\",\"ab\")", 2},
      {"INSTR(\"\",\"\")", 1},
      {"INSTR(\"\",\"\",0)", 1},
      {"INSTR(\"\",\"a\")", 0},
      {"INSTR(\"abc\",\"\")", 1},
      {"INSTR(\"abc\",\"\",2)", 2},
      {"INSTR(\"abc\",\"\",3)", 0},
      {"INSTR(\"abc\",\"\",4)", 0},
      {"INSTR(\"abc\",\"a\",-5)", 1},
      {"INSTR(\"abc\",\"c\",&7FFFFFFF)", 0},
      {"INSTR(\"abc\",\"\",&7FFFFFFF)", 0},
      {"VERIFY(\"abc\",\"ab\")", 3},
      {"VERIFY(\"abc\",\"abc\")", 0},
      {"VERIFY(\"abc\",\"\")", 1},
      {"VERIFY(\"abc\",\"x\",5)", 0},
      {"VERIFY(\"abc\",\"\",5)", 5},
      {"VERIFY(\"abc\",\"\",-3)", 1},
      {"VERIFY(\"aab\",\"a\",2)", 3},
      {"VERIFY(\"\",\"a\")", 0},
  };
  for (const auto& c : cases) expect_int(eval(c.text), c.value, c.text);
}

TEST_F(StrfuncsTest, StringResults) {
  // Counts out of range do not fail. A negative count gives the whole string for LEFT$ but nothing
  // for RIGHT$, and without a count LEFT$ drops the last character while RIGHT$ gives only the
  // last. A string table of XLATE$ is indexed from 0 by byte value: with "xyz", byte 0 becomes x
  // and byte 2 becomes z, but byte 3 lies past the table and stays. Without a table only A to Z
  // change, so byte 193 is kept.
  const string_case cases[] = {
      {"CHR$ 321", "A"},
      {"CHR$ -1", "\xFF"},
      {"CHR$ 256", std::string(1, '\0')},
      {"STR$ 7", "7"},
      {"STR$ -7", "-7"},
      {"STR$~10", "A"},
      {"STR$~255", "FF"},
      {"STR$~-1", "FFFFFFFF"},
      {"STR$~2.9", "2"},
      {"STR$ 1.5", "1.5"},
      {"STR$ 1E10", "1E+10"},
      {"STR$ 0.1", "0.1"},
      {"STR$(1/3)", "0.3333333333"},
      {"STR$ 3.0", "3"},
      {"STR$ 1E-5", "1E-05"},
      {"STR$ -0.0", "-0"},
      {"LEFT$(\"abc\",-1)", "abc"},
      {"LEFT$(\"abc\",0)", ""},
      {"LEFT$(\"abc\",2)", "ab"},
      {"LEFT$(\"abc\",3)", "abc"},
      {"LEFT$(\"abc\",99)", "abc"},
      {"LEFT$(\"abc\")", "ab"},
      {"LEFT$(\"a\")", ""},
      {"LEFT$(\"\")", ""},
      {"RIGHT$(\"abc\",-1)", ""},
      {"RIGHT$(\"abc\",0)", ""},
      {"RIGHT$(\"abc\",2)", "bc"},
      {"RIGHT$(\"abc\",5)", "abc"},
      {"RIGHT$(\"abc\")", "c"},
      {"RIGHT$(\"\")", ""},
      {"MID$(\"abc\",0)", "abc"},
      {"MID$(\"abc\",1)", "abc"},
      {"MID$(\"abc\",2)", "bc"},
      {"MID$(\"abc\",3,5)", "c"},
      {"MID$(\"abc\",4)", ""},
      {"MID$(\"abc\",-1)", ""},
      {"MID$(\"abc\",2,-1)", "bc"},
      {"MID$(\"abc\",2,0)", ""},
      {"MID$(\"abc\",2,1)", "b"},
      {"MID$(\"abcdef\",2,3)", "bcd"},
      {"STRING$(3,\"ab\")", "ababab"},
      {"STRING$(1,\"ab\")", "ab"},
      {"STRING$(0,\"x\")", ""},
      {"STRING$(-5,\"x\")", ""},
      {"STRING$(1000,\"\")", ""},
      {"XLATE$(\"Hello World\")", "hello world"},
      {"XLATE$(\"A\"+CHR$ 193+\"Z[@\")", "a\xC1z[@"},
      {"XLATE$(\"abc\",\"xyz\")", "abc"},
      {"XLATE$(CHR$ 0+CHR$ 2+CHR$ 3,\"xyz\")", "xz\x03"},
      {"XLATE$(\"abc\",\"\")", "abc"},
      {"XLATE$(\"\")", ""},
  };
  for (const auto& c : cases) expect_string(c.text, c.value);
}

TEST_F(StrfuncsTest, StrFollowsThePrintFormatOnlyWithItsFlag) {
  struct format_case {
    int32 word;
    const char* text;
    const char* value;
  };
  // The word is read byte by byte from the top: flag, format (0 is G, 1 is E, 2 is F), digits,
  // width. So 0x010203FF is flag set, F, 3 digits and width 255, and 2.5 comes out as "2.500"
  // without padding.
  const format_case cases[] = {
      {0x01020200, "STR$ PI", "3.14"},         // F, 2 digits
      {0x00020200, "STR$ PI", "3.141592654"},  // flag clear: G, 10 digits
      {0x01010300, "STR$ 1.5", "1.500E+00"},   // E, 3 digits
      {0x01000400, "STR$ PI", "3.142"},        // G, 4 digits
      {0x01000000, "STR$ PI", "3.141592654"},  // 0 digits mean 10
      {0x010203FF, "STR$ 2.5", "2.500"},       // the width never pads
      {0x01020200, "STR$ 7", "7"},             // integers are not formatted
      {0, "STR$ 2.5", "2.5"},
  };
  for (const auto& c : cases) {
    basicvars.staticvars[0].varentry.intvalue = c.word;
    expect_string(c.text, c.value);
  }
}

TEST_F(StrfuncsTest, StrOfInfinitiesAndNaNs) {
  // The infinity is stored directly in the float variable, so the test does not depend on
  // arithmetic that could stop with an error before producing it.
  named("X")->varentry.floatvalue = HUGE_VAL;
  expect_string("STR$ X", "INF");
  expect_string("STR$ -X", "-INF");
  named("X")->varentry.floatvalue = std::nan("");
  expect_string("STR$ X", "NAN");
}

TEST_F(StrfuncsTest, ValChoosesIntegerOrFloat) {
  // Leading spaces are skipped and reading stops at the first character that cannot belong to the
  // number, so "  -12abc" is -12. Text that does not start with a number gives 0, and that
  // includes "&10", since VAL reads no hexadecimal.
  const int_case ints[] = {
      {"VAL \"\"", 0},        {"VAL \"  -12abc\"", -12},
      {"VAL \"abc\"", 0},     {"VAL \"&10\"", 0},
      {"VAL \"2147483647\"", 2147483647},
      {"VAL \"+5\"", 5},
  };
  for (const auto& c : ints) expect_int(eval(c.text), c.value, c.text);
  // A point or an exponent makes the result a float even when its value is whole, and so does an
  // integer one above the 32-bit maximum of 2147483647.
  const float_case floats[] = {
      {"VAL \"3.5E2\"", 350.0},
      {"VAL \"2147483648\"", 2147483648.0},
      {"VAL \"1.\"", 1.0},
      {"VAL \"-.5\"", -0.5},
  };
  for (const auto& c : floats) expect_float(eval(c.text), c.value, c.text);
}

TEST_F(StrfuncsTest, ValWarnsOfAnExponentTooLarge) {
  // Too large an exponent is a warning, not an error: evaluation goes on and yields an infinity
  // with the sign of the text.
  expect_float(eval("VAL \"1E400\""), HUGE_VAL, "VAL 1E400");
  EXPECT_STREQ(get_lasterror(), "Warning: exponent is too large");
  expect_float(eval("VAL \" -1E400\""), -HUGE_VAL, "VAL -1E400");
}

TEST_F(StrfuncsTest, EvalOfExpressions) {
  // EVAL applies to the operand next to it, before any addition: EVAL("2*"+"3")+1 evaluates "2*3"
  // to 6 and then adds 1. Inside a BASIC string a doubled quote stands for one quote, so nested
  // texts need the quotes doubled again.
  const int_case cases[] = {
      {"EVAL \"1+2\"", 3},
      {"EVAL(\"2*\"+\"3\")+1", 7},
      {"EVAL \"LEN \"\"abc\"\"\"", 3},
      {"EVAL \"EVAL \"\"4\"\"\"", 4},
      {"EVAL \"  5  \"", 5},
  };
  for (const auto& c : cases) expect_int(eval(c.text), c.value, c.text);
  named("ABC%")->varentry.intvalue = 41;
  expect_int(eval("EVAL \"ABC%+1\""), 42, "a variable named in the text");
  expect_string("EVAL \"\"\"x\"\"+\"\"y\"\"\"", "xy");
}

// A string constant of the text lies in EVAL's own line: it must outlive
// that line, and a second EVAL must not change the first one's result.
TEST_F(StrfuncsTest, EvalResultsOutliveTheirLine) {
  expect_string("EVAL \"\"\"abc\"\"\"", "abc", STACK_STRTEMP);
  // The first result is still waiting on the stack while the second EVAL runs, so a shared line
  // buffer would show up here as "bb".
  expect_string("EVAL \"\"\"a\"\"\"+EVAL \"\"\"b\"\"\"", "ab");
  set_string("A$", "var");
  // The text names a variable, so the result refers to the variable's own string, not to EVAL's
  // line, and needs no copy.
  expect_string("EVAL \"A$\"", "var", STACK_STRING);
}

TEST_F(StrfuncsTest, EvalNestsTenDeep) {
  // L0$ is "1"; each Ln$ is "EVAL Lm$+1" for m = n - 1, so that EVAL Ln$
  // runs n + 1 EVALs one inside the other.
  set_string("L0$", "1");
  for (int n = 1; n <= 10; n++)
    set_string("L" + std::to_string(n) + "$",
               "EVAL L" + std::to_string(n - 1) + "$+1");
  // EVAL L9$ runs ten EVALs and adds 1 nine times to the 1 of L0$, giving 10. EVAL L10$ would need
  // an eleventh and is refused. curcount must be back at 0 after the success, or later expressions
  // would have fewer levels left.
  expect_int(eval("EVAL L9$"), 10, "ten levels");
  EXPECT_EQ(basicvars.curcount, 0);
  EXPECT_EQ(fails("EVAL L10$"), "Expression is too complex to evaluate");
}

TEST_F(StrfuncsTest, EvalRestoresThePosition) {
  // Calls expression() directly instead of eval() so that the position can be examined afterwards:
  // current must stand at the end of the outer line, not in the line of either EVAL.
  start("EVAL \"1\"+EVAL \"2\"");
  expression();
  EXPECT_EQ(*basicvars.current, tok::ENDLINE);
  expect_int(take(), 3, "both EVALs");
  EXPECT_EQ(basicvars.curcount, 0);
}

// The translation is done in a temporary copy, because the argument still belongs to A$. The table
// is only read: byte 3 selects the "3" of T$ and byte 9 its "9".
TEST_F(StrfuncsTest, XlateLeavesAVariableUnchanged) {
  set_string("A$", "Hello");
  expect_string("XLATE$(A$)", "hello", STACK_STRTEMP);
  EXPECT_EQ(string_of("A$"), "Hello");
  set_string("T$", "0123456789");
  expect_string("XLATE$(CHR$ 3+CHR$ 9,T$)", "39");
  EXPECT_EQ(string_of("T$"), "0123456789");
}

TEST_F(StrfuncsTest, XlateByStringArray) {
  // The highest index is 255, which makes 256 elements, one for each byte value.
  dim("T$(", "255)");
  auto* element = static_cast<string_descriptor*>(
      named("T$(")->varentry.arrayvalue->arraystart);
  // Only the first character of an element is used: "a" becomes "Z", not "Zebra".
  element[byte{'a'}] = owned("Zebra");
  element[byte{'c'}] = owned("");  // an empty element leaves its byte alone
  set_string("A$", "abcabc");
  expect_string("XLATE$(A$,T$())", "Zbc" "Zbc");
  EXPECT_EQ(string_of("A$"), "abcabc");
  // Both bytes stay, for different reasons: byte 1 has an element, but it is empty, and "a" (97)
  // is past the end of the array.
  dim("S$(", "1)");  // two elements: bytes 0 and 1 only
  expect_string("XLATE$(CHR$ 1+\"a\",S$())", std::string(1, '\1') + "a");
}

TEST_F(StrfuncsTest, ResultsPassTheArgumentOn) {
  // The argument itself comes back with its own kind: a variable's
  // string stays unowned, a temporary stays a temporary; so does a part
  // of it.
  set_string("A$", "abc");
  const string_case same[] = {
      {"LEFT$(A$,5)", "abc"},  {"LEFT$(A$,-1)", "abc"},
      {"RIGHT$(A$,3)", "abc"}, {"MID$(A$,0)", "abc"},
      {"STRING$(1,A$)", "abc"},
  };
  for (const auto& c : same) expect_string(c.text, c.value, STACK_STRING);
  expect_string("LEFT$(A$+\"d\",1000)", "abcd", STACK_STRTEMP);
  expect_string("LEFT$(A$,1)", "a", STACK_STRING);
  expect_string("MID$(A$,2,1)", "b", STACK_STRING);
  expect_string("LEFT$(A$+\"d\",1)", "a", STACK_STRTEMP);
  EXPECT_EQ(string_of("A$"), "abc");
}

// Every temporary argument is freed or passed on: evaluating the same
// expressions again and again reuses the same string memory.
TEST_F(StrfuncsTest, TemporariesAreNotLost) {
  set_string("A$", "abc");
  set_string("B$", "defgh");
  const char* texts[] = {
      "LEFT$(A$+B$,1000)", "LEFT$(A$+B$,2)", "RIGHT$(A$+B$,2)",
      "MID$(A$+B$,2,3)",   "MID$(A$+B$,9)",  "LEN(A$+B$)",
      "ASC(A$+B$)",        "VAL(A$+B$)",     "INSTR(A$+B$,B$+\"\")",
      "VERIFY(A$+B$,B$+A$)", "STRING$(3,A$+B$)", "XLATE$(A$+B$,B$+B$)",
      "XLATE$(A$+B$)",     "EVAL(\"A$\"+\"+B$\")", "STR$ LEN(A$+B$)",
  };
  // The first three evaluations let the heap grow to what the expression needs. The next 50 must
  // then leave its top where it is, since a block lost each time would soon push it up.
  for (const char* text : texts) {
    byte* top = heap_after(text, 3);
    EXPECT_EQ(heap_after(text, 50), top) << text;
  }
}

TEST_F(StrfuncsTest, Errors) {
  // The limit is 65536 characters, so 32769 copies of "ab" (65538) are too long. The two largest
  // counts would slip through if the product were taken in 32 bits: &40000001 times 4 wraps round
  // to 4, and &7FFFFFFF times 2 to -2. Cases such as "1 2" leave a second value where the closing
  // bracket or the end of the text is due.
  const error_case cases[] = {
      {"LEN 1", "Type mismatch: string wanted"},
      {"ASC 65", "Type mismatch: string wanted"},
      {"CHR$ \"a\"", "Type mismatch: number wanted"},
      {"STR$ \"a\"", "Type mismatch: number wanted"},
      {"STR$~\"a\"", "Type mismatch: number wanted"},
      {"VAL 1", "Type mismatch: string wanted"},
      {"LEFT$(1,1)", "Type mismatch: string wanted"},
      {"LEFT$(\"abc\",\"x\")", "Type mismatch: number wanted"},
      {"LEFT$(\"abc\",1 2)", "Missing ')'"},
      {"RIGHT$(\"abc\" 2)", "Missing ')'"},
      {"MID$(\"abc\")", "Missing ','"},
      {"MID$(\"abc\",1,2 3)", "Missing ')'"},
      {"MID$(\"abc\",1E10)", "Number is out of range"},
      {"INSTR(1)", "Missing ','"},
      {"INSTR(1,\"a\")", "Type mismatch: string wanted"},
      {"INSTR(\"a\",1)", "Type mismatch: string wanted"},
      {"INSTR(\"a\",\"b\",1 2)", "Missing ')'"},
      {"STRING$(2)", "Missing ','"},
      {"STRING$(2,3)", "Type mismatch: string wanted"},
      {"STRING$(2,\"a\" 3)", "Missing ')'"},
      {"STRING$(65537,\"a\")", "Character string is too long"},
      {"STRING$(32769,\"ab\")", "Character string is too long"},
      {"STRING$(&7FFFFFFF,\"ab\")", "Character string is too long"},
      {"STRING$(&40000001,\"abcd\")", "Character string is too long"},
      {"VERIFY(\"a\")", "Missing ','"},
      {"VERIFY(\"a\",2)", "Type mismatch: string wanted"},
      {"XLATE$(1)", "Type mismatch: string wanted"},
      {"XLATE$(\"a\",1)", "Type mismatch: string wanted"},
      {"XLATE$(\"a\" 3)", "Missing ')'"},
      {"EVAL 1", "Type mismatch: string wanted"},
      {"EVAL \"\"", "Syntax error"},
      {"EVAL \"1+\"", "Syntax error"},
      {"EVAL \"1 2\"", "Syntax error"},
      {"EVAL \"1:2\"", "Syntax error"},
      {"ARGV$ -1", "Number is out of range"},
      {"ARGV$ 1", "Number is out of range"},
  };
  for (const auto& c : cases) EXPECT_EQ(fails(c.text), c.message) << c.text;
}

// 32768 times 2 is exactly the limit of 65536; one copy more is refused in the Errors test. The
// last two characters show that the final copy was written too.
TEST_F(StrfuncsTest, StringOfTheLongestLength) {
  function_result r = eval("STRING$(32768,\"ab\")");
  EXPECT_EQ(r.s.size(), 65536u);
  EXPECT_EQ(r.s.substr(65534), "ab");
}

TEST_F(StrfuncsTest, XlateTableArrayErrors) {
  dim("U$(", "2,2)");
  EXPECT_EQ(fails("XLATE$(\"a\",U$())"),
            "Type mismatch: array must have only one dimension");
  dim("N%(", "2)");
  EXPECT_EQ(fails("XLATE$(\"a\",N%())"), "Type mismatch: string wanted");
}

// The long text sits in a variable so that the line holding EVAL A$ stays short: the limit is met
// when EVAL tokenises the text, not before.
TEST_F(StrfuncsTest, EvalOfATextTooLongToTokenise) {
  std::string text(1100, '1');
  set_string("A$", text);
  EXPECT_EQ(fails("EVAL A$"), "Line is longer than 1024 characters");
}

TEST_F(StrfuncsTest, ReportAndFilepath) {
  // Fails on purpose, to leave a message for REPORT$ to return.
  fails("LEN 1");
  expect_string("REPORT$", "Type mismatch: string wanted");
  // loadpath is pointed at a local array below, so the old pointer must be put back before the
  // test returns. The checks between are EXPECTs, which do not leave the function when they fail,
  // so the restoring line is still reached.
  char* saved = basicvars.loadpath;
  basicvars.loadpath = nullptr;
  expect_string("FILEPATH$", "");
  char path[] = "/lib/one,/lib/\xE9t\xE9";
  basicvars.loadpath = path;
  expect_string("FILEPATH$", path);
  basicvars.loadpath = saved;
}

TEST_F(StrfuncsTest, TimeHasItsFixedShape) {
  function_result r = eval("TIME$");
  // An ASSERT, because the lines below index up to position 21 and must not run on a shorter
  // string. Only the separators are checked, as the rest changes with the clock.
  ASSERT_EQ(r.s.size(), 24u) << r.s;  // Thu,01 Jan 1970.00:00:00
  EXPECT_EQ(r.s[3], ',');
  EXPECT_EQ(r.s[6], ' ');
  EXPECT_EQ(r.s[15], '.');
  EXPECT_EQ(r.s[18], ':');
  EXPECT_EQ(r.s[21], ':');
}

// Lines end at a line feed, with or without a carriage return before it;
// the last line needs neither; bytes 0 and 128 to 255 are kept.  Once
// nothing is left the read fails.
TEST_F(StrfuncsTest, GetDolReadsLinesFromAChannel) {
  // The 0 byte is added as a char of its own, since a C string literal converted to std::string
  // would end there. The file is written in binary mode so that its line ends reach the disk
  // exactly as given.
  const std::string bytes = std::string("one\r\n\ntw") + '\0' + "o\xE9\nlast";
  std::string path = ::testing::TempDir() + "strfuncs_lines.txt";
  std::FILE* f = std::fopen(path.c_str(), "wb");
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
  int32 handle = fileio_openin(path.c_str(), static_cast<int32>(path.size()));
  ASSERT_NE(handle, 0);
  std::string read = "GET$#" + std::to_string(handle);
  const std::string lines[] = {"one", "", std::string("tw") + '\0' + "o\xE9", "last"};
  // Four reads for four lines: one ended by CR and LF, an empty one ended by LF alone, one holding
  // bytes 0 and &E9, and the last with no line end. The channel keeps its place between the
  // evaluations, so their order matters.
  for (const std::string& line : lines) expect_string(read, line, STACK_STRTEMP);
  EXPECT_EQ(fails(read), "Unable to read from file");
  EXPECT_EQ(fails("GET$#1"), "Handle is invalid or file associated with it has been closed");
  // The channel is still open at this point; TearDown closes its stream.
  std::remove(path.c_str());
}

}  // namespace
