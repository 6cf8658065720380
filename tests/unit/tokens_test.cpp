// The tokeniser (source and executable parts byte for byte, warnings and
// the problem numbers of lines that failed), the keyword table, stepping
// over tokens, the line check used by OLD, and the resolved references.
#include <cstring>

#include "core/references.h"
#include "core/tokenize.h"
#include "tokens_fixture.h"

namespace {

struct tokenised {
  const char* text;
  bool haslineno;
  const char* source;      // source part, without its end byte
  const char* executable;  // executable part, without its end byte
};

// Offsets in the executable part count back from the byte that holds
// them to the text in the source part, which starts at offset 6.
const tokenised lines[] = {
    {"10 PRINT 1", true, "CC 20 '1'", "CC 11"},
    // Abbreviations; keywords must be typed in upper case...
    {"P.1", true, "CC '1'", "CC 11"},
    {"P.\"hi\"", true, "CC '\"hi\"'", "CC 17 05 00 02 00"},
    {"10 p.1", true, "01 'p.1'", "01 04 00 00 00 16 9A 99 99 99 99 99 B9 3F"},
    // ...but commands may be typed in any case at the prompt.
    {"list", true, "FC 09", "FC 09"},
    {"Run", true, "D6", "D6"},
    {"10 list", true, "01 'list'", "01 05 00 00 00"},
    // PRINT lets a letter follow; COUNT (flag N) does not; digits are
    // not part of the word.
    {"10 PRINTX", true, "CC 01 'X'", "CC 01 03 00 00 00"},
    {"10 COUNTX", true, "01 'COUNTX'", "01 07 00 00 00"},
    {"10 COUNT1", true, "FF 1C '1'", "FF 1C 11"},
    // Line numbers after GOTO, THEN, ELSE, and through blanks and commas.
    {"IF A THEN 100", true, "B2 20 01 'A' 20 DF 20 1E 64 00",
     "B2 00 00 00 00 01 0D 00 00 00 DF 1E 64 00 00 00"},
    {"IF X ELSE 20", true, "B2 20 01 'X' 20 9F 20 1E 14 00",
     "B2 00 00 00 00 01 0D 00 00 00 9F 00 00 1E 14 00 00 00"},
    {"ON X GOTO 10, 20,30", true,
     "C2 20 01 'X' 20 B1 20 1E 0A 00 ', ' 1E 14 00 ',' 1E 1E 00",
     "C2 01 12 00 00 00 B1 1E 0A 00 00 00 ',' 1E 14 00 00 00 ',' 1E 1E 00 00 "
     "00"},
    {"GOTO 10+20", true, "B1 20 1E 0A 00 '+20'", "B1 1E 0A 00 00 00 '+' 12 13"},
    // Static integer variables, alone and as indirection bases.
    {"A%!4=1", true, "'A%!4=1'", "0B 01 '!' 12 03 '=' 11"},
    {"X=@%+Z%", true, "01 'X=@%+Z%'", "01 08 00 00 00 '=' 02 00 '+' 02 1A"},
    {"a%=A%(1)", true, "01 'a%=' 01 'A%(1)'",
     "01 0A 00 00 00 '=' 01 0C 00 00 00 11 ')'"},
    // Constants: the short forms and the long ones.
    {"PRINT 255,257,-1,&FFFFFFFF,256,0,1.0,0.0,1.5,%101", true,
     "CC ' 255,257,-1,&FFFFFFFF,256,0,1.0,0.0,1.5,%101'",
     "CC 12 FE ',' 13 01 01 00 00 ',-' 11 ',' 13 FF FF FF FF ',' 12 FF ',' 10 "
     "',' 15 ',' 14 ',' 16 00 00 00 00 00 00 F8 3F ',' 12 04"},
    {"PRINT 1ELSE", true, "CC ' 1' 9F", "CC 11 9F 00 00"},
    // Strings: a doubled quote makes the 18 form and counts once.
    {"PRINT \"a\"\"b\";\"c\"", true, "CC ' \"a\"\"b\";\"c\"'",
     "CC 18 0B 00 03 00 ';' 17 0A 00 01 00"},
    // ELSE first on a line; star commands only where a statement starts.
    {"10 ELSE", true, "A1", "A1 00 00"},
    {"*CAT", true, "D8 'CAT'", "D8 04 00"},
    {"* *  ", true, "D8 ' *  '", ""},
    {"PRINT *", true, "CC ' *'", "CC '*'"},
    // Text kept as typed after REM, DATA, LVAR and LISTIF.
    {"10 REM  x  \"y", true, "D1 '  x  \"y'", ""},
    {"10 DATA 1, \"a\" ,2", true, "99 ' 1, \"a\" ,2'", "99 0B 00"},
    {"LVAR x", true, "FC 10 ' x'", "FC 10 03 00"},
    {"LISTIF PRINT", true, "FC 0B ' PRINT'", "FC 0B 07 00"},
    // PROC and FN names follow their tokens; TRACE PROC names no call.
    {"10 PROCfoo(1):A=FNbar", true, "CD 'foo(1):' 01 'A=' AD 'bar'",
     "0C 10 00 00 00 '(' 11 ')' ':' 01 10 00 00 00 '=' 0C 14 00 00 00"},
    {"X=FNs$(1)", true, "01 'X=' AD 's$(1)'",
     "01 09 00 00 00 '=' 0C 0D 00 00 00 '(' 11 ')'"},
    {"TRACE PROC", true, "E2 20 CD", "E2 CD"},
    {"TRACE PROCx", true, "E2 20 CD 'x'", "E2 0C 04 00 00 00"},
    // Two-word keywords, operators, statement and function tokens.
    {"10 DRAW BY 1,2:MOVE  BY 3,4:POINT TO 5,6", true,
     "9D ' 1,2:' BD ' 3,4:' CB ' 5,6'",
     "9D 11 ',' 12 01 ':' BD 12 02 ',' 12 03 ':' CB 12 04 ',' 12 05"},
    {"FILL BY 1,2:FILL 3,4", true, "AC ' 1,2:' AB ' 3,4'",
     "AC 11 ',' 12 01 ':' AB 12 02 ',' 12 03"},
    {"X+=1:X<=Y:X<>Y:X<<2:X>>>1", true,
     "01 'X' 8C '1:' 01 'X' 85 01 'Y:' 01 'X' 8A 01 'Y:' 01 'X' 86 '2:' 01 'X' "
     "87 '1'",
     "01 1A 00 00 00 8C 11 ':' 01 1D 00 00 00 85 01 20 00 00 00 ':' 01 23 00 "
     "00 00 8A 01 26 00 00 00 ':' 01 29 00 00 00 86 12 01 ':' 01 2D 00 00 00 "
     "87 11"},
    {"TEMPO 1:PRINT TEMPO", true, "DE ' 1:' CC 20 FF 3E", "DE 11 ':' CC FF 3E"},
    {"CASE X OF:WHEN 1:OTHERWISE", true,
     "90 20 01 'X ' C0 ':' E9 ' 1:' C5",
     "90 00 00 00 00 01 0F 00 00 00 C0 ':' E9 00 00 11 ':' C5 00 00"},
    {"A$=LEFT$(B$,2)", true, "01 'A$=' FF 04 01 'B$,2)'",
     "01 0C 00 00 00 '=' FF 04 01 0E 00 00 00 ',' 12 01 ')'"},
    {"PRINT a(1). b", true, "CC 20 01 'a(1). ' 01 'b'",
     "CC 01 0A 00 00 00 11 ').' 01 0B 00 00 00"},
    // A "." after ")" is the matrix product, also before a name that
    // could read as an exponent.
    {"c()=a().E", true, "01 'c()=' 01 'a().' 01 'E'",
     "01 0C 00 00 00 ')=' 01 0E 00 00 00 ').' 01 10 00 00 00"},
    // Not after a token or line number whose last byte is ")": there the
    // "." starts a number.
    {"LEN.E%1E", true, "FF 29 '.E%1' 01 'E'", "FF 29 14 11 01 06 00 00 00"},
    {"GOTO 10537.E%1E", true, "B1 20 1E 29 29 '.E%1' 01 'E'",
     "B1 1E 29 29 00 00 14 11 01 0A 00 00 00"},
    // Every digit of an exponent belongs to the number.
    {"X=0E-9951E%", true, "01 'X=0E-9951E%'", "01 0C 00 00 00 '=' 14 02 05"},
    // Blanks, tabs and other control characters.
    {"10   PRINT\t\x07X", true, "CC 09 20 01 'X'", "CC 01 03 00 00 00"},
    {"\x01\x7F 10\x02PRINT", true, "CC", "CC"},
    // With no line number allowed, leading digits are a number.
    {"10+1", false, "'10+1'", "12 09 '+' 11"},
};

}  // namespace

TEST_F(TokensTest, LinesTokeniseToTheirBytes) {
  for (const auto& c : lines) {
    SCOPED_TRACE(c.text);
    tokenize_line(c.text, c.haslineno);
    EXPECT_EQ(source_part(line), b(c.source));
    EXPECT_EQ(executable_part(line), b(c.executable));
  }
}

TEST_F(TokensTest, HeaderOfTenPrintOne) {
  tokenize_line("10 PRINT 1");
  EXPECT_EQ(bytes(line, line + get_linelen(line)),
            b("0A 00 0D 00 0A 00 CC 20 31 00 CC 11 00"));
  tokenize_line("PRINT 1.5E-3;\"abc\"");
  EXPECT_EQ(get_lineno(line), NOLINENO);
  byte* exec = line + get_exec(line);
  EXPECT_EQ(get_fpvalue(exec + 1), 1.5E-3);
  byte* string = exec + 11;
  ASSERT_EQ(*string, tok::STRINGCON);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(get_srcaddr(string)), 3), "abc");
  tokenize_line("65279");
  EXPECT_EQ(get_lineno(line), 65279);
  EXPECT_TRUE(isempty(line));
  EXPECT_EQ(get_linelen(line), MINLINELEN + 1);
}

TEST_F(TokensTest, WarningsAndProblemNumbers) {
  struct {
    const char* text;
    const char* warning;
    const char* source;
    const char* executable;
  } cases[] = {
      {"10 PRINT (", "Warning: number of '(' in line exceeds the number of ')'",
       "CC ' ('", "FD 29"},
      {"10 PRINT )", "Warning: '(' and ')' are nested incorrectly",
       "CC ' )'", "FD 28"},
      {"10 PRINT \"ab", "Warning: missing '\"'", "CC ' \"ab\"'", "FD 2B"},
      {"10 PRINT &", "Warning: bad hexadecimal constant", "CC ' &'", "FD 05"},
      {"10 PRINT %2", "Warning: bad binary constant", "CC ' %2'", "FD 05"},
      {"10 GOTO 70000", "Warning: line number is outside the range 0..65279",
       "B1 20 1E 00 00", "FD 0B"},
      {"10 PRINT \xEE", "Value entered is not a legal token value", "CC 20",
       "FD 05"},
      {"10 PRINT \xFF\x50", "Value entered is not a legal token value", "CC 20",
       "FD 05"},
      // An immediate line with a problem runs as END.
      {"PRINT (", "Warning: number of '(' in line exceeds the number of ')'",
       "CC ' ('", "A3"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    std::string printed = tokenize_line(c.text);
    EXPECT_NE(printed.find(c.warning), std::string::npos) << printed;
    EXPECT_EQ(source_part(line), b(c.source));
    EXPECT_EQ(executable_part(line), b(c.executable));
  }
  // Both bracket warnings for a ")" too many; the last one decides.
  std::string printed = tokenize_line("10 PRINT )");
  EXPECT_NE(printed.find("is less than the number of ')'"), std::string::npos);
  // A line number too big at the start becomes 0.
  tokenize_line("70000 PRINT");
  EXPECT_EQ(get_lineno(line), 0);
  EXPECT_EQ(executable_part(line), b("FD 0B"));
}

// What the tokeniser returns is the error that the last warning stands for,
// numbered line or not: EVAL and READ raise it instead of running the END
// that an unnumbered line with a problem holds.
TEST_F(TokensTest, TheProblemNumberIsReturned) {
  struct {
    const char* text;
    bool haslineno;
    int32 problem;
  } cases[] = {
      {"10 PRINT 1", true, 0},        {"1+(2*3)", false, 0},
      {"(1", false, err::RPMISS},     {"1)", false, err::LPMISS},
      {"\"ab", false, err::QUOTEMISS}, {"&", false, err::SYNTAX},
      {"10 GOTO 70000", true, err::LINENO}, {"10 PRINT (", true, err::RPMISS},
  };
  for (const auto& c : cases) {
    testing::internal::CaptureStdout();
    int32 problem = tokenize(c.text, line, c.haslineno);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(problem, c.problem) << c.text;
  }
}

TEST_F(TokensTest, ExponentTooLargeEndsTheExecutablePart) {
  std::string printed = tokenize_line("PRINT 1E400:PRINT 2");
  EXPECT_NE(printed.find("Warning: exponent is too large"), std::string::npos);
  EXPECT_EQ(executable_part(line), b("CC"));
}

TEST_F(TokensTest, TokensInTheTextAreReadAsKeywords) {
  // Imported lines hold tokens already: statement forms where a statement
  // starts, function forms elsewhere.
  tokenize_line("10 \xCC \xFF\x3E:\xDE 1:\xD1 \xCCx");
  EXPECT_EQ(source_part(line), b("CC 20 FF 3E ':' DE ' 1:' D1 ' ' CC 'x'"));
  tokenize_line("10 \xDF 20");  // THEN keeps its line-number state
  EXPECT_EQ(source_part(line), b("DF 20 1E 14 00"));
}

TEST_F(TokensTest, LongLinesRaiseErrorTenWithoutOverrun) {
  struct {
    const char* why;
    std::string text;
  } cases[] = {
      // Every one-letter name gains a marker byte in the source part.
      {"source part", std::string("A=B") + std::string(500, '+') + "B"},
      // 4 characters of text become 10 bytes of executable part.
      {"executable part", [] {
         std::string t = "PRINT 1.5";
         while (t.size() < 600) t += ",1.5";
         return t;
       }()},
      // Names cost five bytes each in the executable part.
      {"names", [] {
         std::string t = "PRINT A";
         while (t.size() < 700) t += "+A";
         return t;
       }()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    byte guarded[MAXLINELEN + 64];
    std::memset(guarded, 0xAA, sizeof guarded);
    std::string message = error_text([&] {
      tokenize(c.text.c_str(), guarded, true);
    });
    EXPECT_EQ(message, "Line is longer than 1024 characters");
    for (int i = MAXLINELEN; i < MAXLINELEN + 64; i++)
      ASSERT_EQ(guarded[i], 0xAA) << "written at " << i;
  }
  // A line of exactly 1024 bytes is accepted, one more byte is not.
  std::string fits = "REM" + std::string(MAXLINELEN - 9, 'x');
  tokenize_line(fits, false);
  EXPECT_EQ(get_linelen(line), MAXLINELEN);
  std::string longer = fits + "x";
  EXPECT_EQ(error_text([&] { tokenize(longer.c_str(), line, false); }),
            "Line is longer than 1024 characters");
}

TEST(TokenSkipping, OperandCountsAndIllegalBytes) {
  struct {
    const char* token;
    int32 length;  // -1: error 7
  } cases[] = {
      {"01 00 00 00 00", 5}, {"02 01", 2},       {"07 00 00 00 00", 5},
      {"0B 01", 2},          {"0D 00 00 00 00", 5}, {"10", 1},
      {"12 FE", 2},          {"13 00 00 00 00", 5}, {"16", 9},
      {"18 00 00 00 00", 5}, {"1F 00 00 00 00", 5}, {"'+'", 1},
      {"90", 5},             {"B4", 5},          {"A2", 3},
      {"EC", 3},             {"99", 3},          {"D8", 3},
      {"CC", 1},             {"FF 10", 2},       {"FE 02", 2},
      {"FC 09", 2},          {"FC 0B 00 00", 4}, {"FC 10 00 00", 4},
      {"FD 29", 2},          {"0E", -1},         {"1C", -1},
      {"20", -1},            {"'\"'", -1},       {"'5'", -1},
      {"'Q'", -1},           {"'q'", -1},        {"7F", -1},
      {"EE", -1},            {"FB", -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.token);
    bytes token = b(c.token);
    token.resize(16);
    EXPECT_EQ(token_length(token.data()), c.length);
    if (c.length > 0) {
      EXPECT_EQ(skip_token(token.data()), token.data() + c.length);
    } else {
      std::string message;
      try {
        testing::internal::CaptureStdout();
        skip_token(token.data());
      } catch (const restart_command&) {
        message = get_lasterror();
      }
      testing::internal::GetCapturedStdout();
      EXPECT_EQ(message, "Bad program");
    }
  }
  byte end = 0;
  EXPECT_EQ(skip_token(&end), &end);
}

TEST(TokenSkipping, Names) {
  struct {
    const char* name;
    size_t length;
  } cases[] = {{"abc+", 3},   {"a_b`1$=", 6}, {"x%(1)", 3}, {"x$[", 3},
               {"Z%!4", 2},   {"q", 1},       {"9ab", 3}};
  for (const auto& c : cases) {
    const byte* name = reinterpret_cast<const byte*>(c.name);
    EXPECT_EQ(skip_name(name) - name, static_cast<ptrdiff_t>(c.length)) << c.name;
  }
}

TEST_F(TokensTest, LineValidity) {
  tokenize_line("10 PRINT XLATE$(\"a\"):GOTO 20");
  EXPECT_TRUE(isvalid(line));
  tokenize_line("10 PRINT (");  // stored with a problem: still a line
  EXPECT_TRUE(isvalid(line));

  struct {
    const char* why;
    bytes line;
  } bad[] = {
      {"end line number", b("00 FF 08 00 06 00 A3 00")},
      {"too short", b("0A 00 06 00 06 00")},
      {"executable offset too small", b("0A 00 08 00 05 00 A3 00")},
      {"executable offset past the length", b("0A 00 08 00 09 00 A3 00")},
      {"no end byte within the length", b("0A 00 08 00 06 00 CC CC 00")},
      {"operand runs past the length", b("0A 00 08 00 06 00 13 00")},
      {"operand byte 0E", b("0A 00 08 00 06 00 0E 00")},
      {"blank", b("0A 00 08 00 06 00 20 00")},
      {"letter", b("0A 00 08 00 06 00 'A' 00")},
      {"token EE", b("0A 00 08 00 06 00 EE 00")},
      {"FE 03", b("0A 00 09 00 06 00 FE 03 00")},
      {"FF 0C", b("0A 00 09 00 06 00 FF 0C 00")},
      {"FF 44", b("0A 00 09 00 06 00 FF 44 00")},
      {"FC 1B", b("0A 00 09 00 06 00 FC 1B 00")},
  };
  for (const auto& c : bad) {
    bytes stored = c.line;
    stored.resize(32, 0);
    EXPECT_FALSE(isvalid(stored.data())) << c.why;
  }
  bytes good = b("0A 00 0B 00 07 00 00 FD 29 00 00");
  EXPECT_TRUE(isvalid(good.data()));
}

// ---------------------------------------------------------------------------
// Resolved references
// ---------------------------------------------------------------------------

TEST_F(TokensTest, SetAddressRefusesOffsetsThatDoNotFit) {
  byte token[5] = {tok::XVAR, 1, 2, 3, 4};
  static byte outside;  // not in the workspace: below or far above it
  bool below = &outside < basicvars.workspace;
  bool far = reinterpret_cast<uintptr_t>(&outside) -
                 reinterpret_cast<uintptr_t>(basicvars.workspace) >
             UINT32_MAX;
  if (below || far) {
    EXPECT_FALSE(set_address(token, &outside));
    EXPECT_EQ(bytes(token, token + 5), b("01 01 02 03 04"));
    EXPECT_EQ(basicvars.runflags & runflag::HAS_OFFSETS, 0u);
  }
  EXPECT_FALSE(set_address(token, basicvars.workspace - 1));
  EXPECT_EQ(basicvars.runflags & runflag::HAS_OFFSETS, 0u);

  byte* target = basicvars.workspace + 0x10203;
  ASSERT_TRUE(set_address(token, target));
  EXPECT_EQ(bytes(token, token + 5), b("01 03 02 01 00"));
  EXPECT_EQ(get_address(token), target);
  EXPECT_NE(basicvars.runflags & runflag::HAS_OFFSETS, 0u);
}

TEST_F(TokensTest, SetDestStoresForwardDistancesThatFit) {
  byte* place = basicvars.start;
  place[0] = place[1] = 0x55;
  EXPECT_FALSE(set_dest(place, place - 1));
  EXPECT_FALSE(set_dest(place, place + 0x10000));
  EXPECT_EQ(place[0], 0x55);
  EXPECT_EQ(basicvars.runflags & runflag::HAS_OFFSETS, 0u);
  ASSERT_TRUE(set_dest(place, place + 0x1234));
  EXPECT_EQ(bytes(place, place + 2), b("34 12"));
  EXPECT_NE(basicvars.runflags & runflag::HAS_OFFSETS, 0u);
}

TEST_F(TokensTest, ClearVarAddrsUndoesNamesCallsAndCase) {
  // A string holding a marker byte and TRACE PROC must not throw the
  // pairing of names with their source text out of step.
  const char* text =
      "10 CASE A$ OF:PRINT \"\x01\":TRACE PROC:PROCp(B%(1)):X=FNf+Y!2+A%";
  tokenize_line(text);
  const bytes original(line, line + get_linelen(line));
  const byte* workspace_value = basicvars.lomem;

  byte* exec = line + get_exec(line);
  int names = 0;
  for (byte* p = exec; *p != 0; p = skip_token(p)) {
    if (*p == tok::XVAR) {
      // 03 and 09 for integers, 05 for strings, 07 for array elements.
      static const byte forms[] = {tok::STRINGVAR, tok::ARRAYREF, tok::INTVAR,
                                   tok::INTINDVAR};
      ASSERT_TRUE(set_address(p, workspace_value));
      *p = forms[names++ % 4];
    } else if (*p == tok::XFNPROCALL) {
      ASSERT_TRUE(set_address(p, workspace_value));
      *p = tok::FNPROCALL;
    } else if (*p == tok::XCASE) {
      ASSERT_TRUE(set_address(p, workspace_value));
      *p = tok::CASE;
    }
  }
  EXPECT_EQ(names, 4);
  clear_varaddrs(line);
  bytes cleared(line, line + get_linelen(line));
  // CASE keeps its table offset bytes; names and calls get their back
  // offsets again in the low two bytes.
  for (size_t i = 0; i < cleared.size(); i++) {
    if (original[i] != cleared[i]) {
      SCOPED_TRACE(i);
      EXPECT_GE(i, static_cast<size_t>(get_exec(line)));
    }
  }
  exec = line + get_exec(line);
  for (byte* p = exec; *p != 0; p = skip_token(p)) {
    size_t at = static_cast<size_t>(p - line);
    if (*p == tok::XVAR || *p == tok::XFNPROCALL) {
      EXPECT_EQ(p[1], original[at + 1]) << at;
      EXPECT_EQ(p[2], original[at + 2]) << at;
    }
    EXPECT_EQ(*p, original[at]) << at;
  }
}

TEST_F(TokensTest, ClearVarAddrsReportsAMissingName) {
  tokenize_line("10 X=1");
  line[OFFSOURCE] = 'Q';  // the marker is gone
  byte* exec = line + get_exec(line);
  ASSERT_TRUE(set_address(exec, basicvars.lomem));
  *exec = tok::INTVAR;
  EXPECT_EQ(error_text([&] { clear_varaddrs(line); }).substr(0, 33),
            "The interpreter has gone wrong at");
  EXPECT_NE(std::string(get_lasterror()).find("in tokens"), std::string::npos);
}

TEST_F(TokensTest, ClearLineRefsRestoresEveryForm) {
  make_program({"10 IF X THEN 30 ELSE 20", "20 WHILE X:ENDWHILE",
                "30 CASE X OF", "40 WHEN 1:X=2", "50 OTHERWISE",
                "60 ELSE", "70 GOTO 30"});
  std::vector<bytes> originals;
  for (int i = 0; i < 7; i++) {
    byte* l = program_line(i);
    originals.emplace_back(l, l + get_linelen(l));
  }
  // Resolve everything the way the statements do.
  byte* line30 = program_line(2);
  for (int i = 0; i < 7; i++) {
    byte* l = program_line(i);
    for (byte* p = l + get_exec(l); *p != 0; p = skip_token(p)) {
      switch (*p) {
        case tok::XLINENUM:
          ASSERT_TRUE(set_address(p, line30 + get_exec(line30)));
          *p = tok::LINENUM;
          break;
        case tok::XIF: *p = tok::SINGLIF; break;
        case tok::XELSE: *p = tok::ELSE; break;
        case tok::XLHELSE: *p = tok::LHELSE; break;
        case tok::XWHILE: *p = tok::WHILE; break;
        case tok::XWHEN: *p = tok::WHEN; break;
        case tok::XOTHERWISE: *p = tok::OTHERWISE; break;
        case tok::XCASE: *p = tok::CASE; break;
        case tok::XVAR: *p = tok::INTVAR; break;
        default: break;
      }
    }
  }
  for (int i = 0; i < 7; i++) clear_linerefs(program_line(i));
  for (int i = 0; i < 7; i++) {
    SCOPED_TRACE(i);
    byte* l = program_line(i);
    bytes now(l, l + get_linelen(l));
    // Line references come back as 1E with the number of the line they
    // pointed into (30 here), the rest byte for byte; only the high
    // operand bytes of resolved forms keep what resolution wrote.
    for (byte* p = l + get_exec(l); *p != 0; p = skip_token(p)) {
      size_t at = static_cast<size_t>(p - l);
      EXPECT_EQ(*p, originals[i][at]);
      if (*p == tok::XLINENUM) {
        EXPECT_EQ(get_linenum(p), 30);
      }
    }
    EXPECT_EQ(source_part(l), source_part(originals[i].data()));
  }
}

TEST_F(TokensTest, RenumberingUpdatesReferences) {
  make_program({"10 GOTO 30", "20 GOSUB 99:RESTORE 10", "30 GOTO 10"});
  for (int i = 0; i < 3; i++) resolve_linenums(program_line(i));
  // A reference already resolved by a run is handled too.
  byte* first = program_line(0);
  EXPECT_EQ(first[get_exec(first) + 1], tok::LINENUM);
  for (int i = 0; i < 3; i++) save_lineno(program_line(i), 100 + 10 * i);
  testing::internal::CaptureStdout();
  for (int i = 0; i < 3; i++) reset_linenums(program_line(i));
  std::string printed = testing::internal::GetCapturedStdout();
  EXPECT_NE(printed.find("Warning: could not find line 99 when renumbering "
                         "program at line 110"),
            std::string::npos)
      << printed;
  EXPECT_EQ(source_part(program_line(0)), b("B1 20 1E 78 00"));
  EXPECT_EQ(source_part(program_line(1)), b("B0 20 1E 63 00 ':' D4 20 1E 64 00"));
  EXPECT_EQ(source_part(program_line(2)), b("B1 20 1E 64 00"));
  // The references now point at the executable parts of their lines.
  byte* target = program_line(2);
  byte* go = first + get_exec(first) + 1;
  EXPECT_EQ(*go, tok::LINENUM);
  EXPECT_EQ(get_address(go), target + get_exec(target));
  byte* missing = program_line(1) + get_exec(program_line(1)) + 1;
  EXPECT_EQ(*missing, tok::XLINENUM);
  EXPECT_EQ(get_linenum(missing), 99);
}

TEST_F(TokensTest, ClearVarPtrsWalksProgramAndInstalledLibraries) {
  make_program({"10 X=1", "20 Y=2"});
  byte library_lines[64];
  tokenize("10 Z=3", library_lines, true);
  int32 length = get_linelen(library_lines);
  std::memcpy(library_lines + length, ENDLINE, ENDLINESIZE);
  library_record library{};
  library.libstart = library_lines;
  basicvars.installist = &library;

  std::vector<byte*> names;
  for (byte* l : {program_line(0), program_line(1), library_lines}) {
    byte* p = l + get_exec(l);
    ASSERT_EQ(*p, tok::XVAR);
    ASSERT_TRUE(set_address(p, basicvars.lomem));
    *p = tok::FLOATVAR;
    names.push_back(p);
  }
  clear_varptrs();
  for (byte* p : names) {
    EXPECT_EQ(*p, tok::XVAR);
    EXPECT_EQ(get_srcaddr(p)[0], 'X' + (p == names[1]) + 2 * (p == names[2]));
  }
  basicvars.installist = nullptr;  // the record is this test's own
}
