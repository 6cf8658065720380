// The lister: lines typed, tokenised and listed back under the LISTO
// options, indentation of structures, text kept as typed, and the errors
// for tokens that have no name.
#include <string>
#include <vector>

#include "core/lister.h"
#include "tokens_fixture.h"

namespace {

class ListerTest : public TokensTest {
 protected:
  std::string listed(const std::string& text, uint32 listo = 0) {
    tokenize_line(text);
    basicvars.listo = listo;
    expand(line, basicvars.stringwork);
    return basicvars.stringwork;
  }

  // Lists the typed lines one after the other, as LIST does.
  std::vector<std::string> listing(const std::vector<std::string>& lines,
                                   uint32 listo) {
    std::vector<std::string> out;
    reset_indent();
    for (const auto& text : lines) out.push_back(listed(text, listo));
    return out;
  }
};

}  // namespace

TEST_F(ListerTest, LinesComeBackAsTyped) {
  struct {
    const char* typed;
    const char* shown;  // under LISTO 0
  } cases[] = {
      {"10 PRINT \"x\"", "   10PRINT \"x\""},
      {"10 P.\"hi\";:GOTO 20", "   10PRINT\"hi\";:GOTO 20"},
      {"10 IF A THEN 100 ELSE 200", "   10IF A THEN 100 ELSE 200"},
      {"10 ON X GOSUB 10, 20,30", "   10ON X GOSUB 10, 20,30"},
      {"10 PRINTX;COUNTX;COUNT1", "   10PRINTX;COUNTX;COUNT1"},
      {"10 REM  keep   THIS  \"as typed", "   10REM  keep   THIS  \"as typed"},
      {"10 DATA 1,  \"PRINT\" , x", "   10DATA 1,  \"PRINT\" , x"},
      {"10 A$=\"PRINT \"\"q\"\" \"", "   10A$=\"PRINT \"\"q\"\" \""},
      {"10 A%!4=&FF+%101+1.5E3", "   10A%!4=&FF+%101+1.5E3"},
      {"10 X+=1:X-=1:IF X<=Y OR X<>Y OR X>=Y PRINT X<<1,X>>1,X>>>1",
       "   10X+=1:X-=1:IF X<=Y OR X<>Y OR X>=Y PRINT X<<1,X>>1,X>>>1"},
      {"10 DRAW BY 1,2:MOVEBY 3,4:POINT TO 5,6:POINT BY 7,8",
       "   10DRAW BY 1,2:MOVE BY 3,4:POINT TO 5,6:POINT BY 7,8"},
      {"10 COLOR 1:TEMPO 2:PRINT TEMPO", "   10COLOUR 1:TEMPO 2:PRINT TEMPO"},
      {"10 PRINT TAB(3);SPC(2);LEFT$(A$,1);XLATE$(B$)",
       "   10PRINT TAB(3);SPC(2);LEFT$(A$,1);XLATE$(B$)"},
      {"10 PROCdraw_it(1):X=FNf`(2)", "   10PROCdraw_it(1):X=FNf`(2)"},
      {"10 ELSE PRINT", "   10ELSE PRINT"},
      {"10 *CAT", "   10*CAT"},
      {"10 GOTO 70000", "   10GOTO 0"},
      {"10\tPRINT\tX", "   10PRINT\tX"},
      {"65279 END", "65279END"},
  };
  for (const auto& c : cases) EXPECT_EQ(listed(c.typed), c.shown) << c.typed;
}

// Lines whose listing, typed again, used to read as another line: control
// characters before the number, a number straight after the line number,
// and keywords met as abbreviations or token bytes that ran on into what
// stands beside them.
TEST_F(ListerTest, ListingsTypedAgainListTheSame) {
  struct {
    const char* typed;
    const char* shown;
  } cases[] = {
      {"\x01\x7F" "10 PRINT 1", "   10PRINT 1"},
      {"20280 0P", "20280 0P"},
      {"10 CLO.X:P.X", "   10CLOSE X:PRINTX"},
      {"10 O.LISTIF", "   10OLD LISTIF"},
      {"10 A\x96" "B:C=1\x80" "2", "   10A CLOSE B:C=1 AND2"},
      {"10 X=ERR\xFF\x20.5", "   10X=ERR ERR .5"},
      {"10 DRAW\x08" "BY 1,2", "   10DRAW BY 1,2"},
      {"10 POINT\x1F \x1F\xE1" "1,2:POINT\xE1" "3,4", "   10POINT TO1,2:POINT TO3,4"},
      // Letters and a "." after OR would make it ORIGIN abbreviated.
      {"10 X=1\x8BIG.5", "   10X=1 OR IG.5"},
      // Text after LVAR is kept as typed, but letters straight after it
      // would make LVAR a name when typed again.
      {"10 LVA.n&\xFF!", "   10LVAR n&\xFF!"},
      {"10 PROC\x01" "E\xFC\x10" "n&\xFF!", "   10PROC E LVAR n&\xFF!"},
      {"10 \xFC\x0B" "x", "   10LISTIFx"},
      // The text after DATA and REM gets no blank: it reads back as it is.
      {"10 D..5", "   10DATA.5"},
      {"10 \xD1" "ARK", "   10REMARK"},
  };
  for (const auto& c : cases) {
    std::string shown = listed(c.typed);
    EXPECT_EQ(shown, c.shown) << c.typed;
    EXPECT_EQ(listed(shown), shown) << c.typed;
  }
  // An immediate line, listed without its number, keeps no leading control
  // characters either; in one, commands are found whatever the case of
  // their letters, so LIST abbreviated and "b" would read as LISTB.
  for (const char* typed : {"\x02\tPRINT 1", "O.L.bO"}) {
    std::string shown = listed(typed, listoflag::NOLINENO);
    EXPECT_EQ(listed(shown, listoflag::NOLINENO), shown) << typed;
  }
  EXPECT_EQ(listed("\x02\tPRINT 1", listoflag::NOLINENO), "PRINT 1");
  EXPECT_EQ(listed("O.L.bO", listoflag::NOLINENO), "OLD LIST bO");
}

TEST_F(ListerTest, ListoOptions) {
  struct {
    uint32 listo;
    const char* typed;
    const char* shown;
  } cases[] = {
      {0, "10 PRINT \"x\"", "   10PRINT \"x\""},
      {1, "10 PRINT \"x\"", "   10 PRINT \"x\""},
      {8, "10 PRINT \"x\"", "PRINT \"x\""},
      {9, "10 PRINT \"x\"", "PRINT \"x\""},
      // Lower case for keywords only: names and text keep their case.
      {16, "10 PROCName:PRINT TAB(3);LEFT$(A$,1);\"PRINT\":REM PRINT",
       "   10procName:print tab(3);left$(A$,1);\"PRINT\":rem PRINT"},
      {17, "10 LISTO 1:X=LISTO:*FX 0", "   10 listo 1:X=listo:*FX 0"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(listed(c.typed, c.listo), c.shown) << c.listo << " " << c.typed;
}

TEST_F(ListerTest, IndentationOfStructures) {
  // LISTO 2 alone: no blank after the number, then the indentation.
  EXPECT_EQ(listing({"10 FOR I=1 TO 3", "20 PRINT I", "30 NEXT"}, 2),
            (std::vector<std::string>{"   10FOR I=1 TO 3", "   20  PRINT I",
                                      "   30NEXT"}));
  // Blanks typed after the number do not add to it.
  EXPECT_EQ(listing({"10 WHILE X", "20     X=0", "30 ENDWHILE"}, 3),
            (std::vector<std::string>{"   10 WHILE X", "   20   X=0",
                                      "   30 ENDWHILE"}));
  const std::vector<std::string> program = {
      "10 DEF PROCa",          "20 FOR I=1 TO 2",  "30 FOR J=1 TO 2",
      "40 IF I=J THEN",        "50 PRINT \"same\"", "60 ELSE",
      "70 PRINT \"differ\"",   "80 ENDIF",         "90 NEXT J,I",
      "100 REPEAT",            "110 CASE X OF",    "120 WHEN 1",
      "130 X=2",               "140 OTHERWISE",    "150 X=1",
      "160 ENDCASE",           "170 UNTIL X=1",    "180 WHILE X:X=X-1:ENDWHILE",
      "190 WHILE X",           "200 X=0",          "210 ENDWHILE",
      "220 FOR K=1 TO 3:PRINT K:NEXT",             "230 ENDPROC",
      "240 FOR I=1 TO 3",      "250 DEF FNb",      "260 =1"};
  const std::vector<std::string> shown = {
      "   10 DEF PROCa",
      "   20 FOR I=1 TO 2",
      "   30   FOR J=1 TO 2",
      "   40     IF I=J THEN",
      "   50       PRINT \"same\"",
      "   60     ELSE",
      "   70       PRINT \"differ\"",
      "   80     ENDIF",
      // NEXT moves its own line out by one loop and closes both.
      "   90   NEXT J,I",
      "  100 REPEAT",
      "  110   CASE X OF",
      "  120   WHEN 1",
      "  130     X=2",
      "  140   OTHERWISE",
      "  150     X=1",
      "  160   ENDCASE",
      "  170 UNTIL X=1",
      "  180 WHILE X:X=X-1:ENDWHILE",
      "  190 WHILE X",
      "  200   X=0",
      "  210 ENDWHILE",
      "  220 FOR K=1 TO 3:PRINT K:NEXT",
      "  230 ENDPROC",
      "  240 FOR I=1 TO 3",
      // DEF starts at the margin whatever came before.
      "  250 DEF FNb",
      "  260 =1"};
  EXPECT_EQ(listing(program, 3), shown);
  // Closing more than was opened never indents below the margin.
  EXPECT_EQ(listing({"10 NEXT I,J,K", "20 PRINT"}, 3),
            (std::vector<std::string>{"   10 NEXT I,J,K", "   20 PRINT"}));
  // Keywords inside strings and text typed after REM and "*" open nothing.
  EXPECT_EQ(listing({"10 PRINT \"FOR\xAE\":REM \xAE\xD2", "20 *\xAE", "30 X=1"}, 3),
            (std::vector<std::string>{"   10 PRINT \"FOR\xAE\":REM \xAE\xD2",
                                      "   20 *\xAE", "   30 X=1"}));
}

TEST_F(ListerTest, IndentationNeverOverrunsTheBuffer) {
  // Each line opens 40 loops; after many of them the indentation is far
  // wider than any buffer, but the text of the line is never crowded out.
  std::string opener = "10 FOR";
  for (int i = 0; i < 39; i++) opener += ":FOR";
  tokenize_line(opener);
  basicvars.listo = listoflag::INDENT;
  for (int i = 0; i < 2000; i++) expand(line, basicvars.stringwork);
  tokenize_line("20 PRINT \"end\"");
  expand(line, basicvars.stringwork);
  std::string text = basicvars.stringwork;
  EXPECT_LT(text.size(), static_cast<size_t>(STRWORKSIZE));
  EXPECT_EQ(text.substr(text.size() - 11), "PRINT \"end\"");

  // In a buffer with no room to spare the line is not indented at all.
  char small[64];
  std::memset(small, '#', sizeof small);
  expand(line, small, 48);
  EXPECT_STREQ(small, "   20PRINT \"end\"");
  EXPECT_EQ(small[48], '#');
}

TEST_F(ListerTest, StarCommandTextIsKeptAsTyped) {
  // Bytes from 0x80 after "*" are characters (UTF-8 here), not keywords,
  // in the listing and so in what SAVE writes.
  const char* typed[] = {"10 *echo caf\xC3\xA9 \xCC\xFF\x10", "10 *\xAE\xD2"};
  for (const char* t : typed) EXPECT_EQ(listed(t), std::string("   10") + (t + 3));
  // Text after REM and DATA and inside strings likewise.
  EXPECT_EQ(listed("10 PRINT \"\xC3\xA9\":REM \xC3\xA9"),
            "   10PRINT \"\xC3\xA9\":REM \xC3\xA9");
  EXPECT_EQ(listed("10 DATA \xC3\xA9"), "   10DATA \xC3\xA9");
}

TEST_F(ListerTest, TokensWithoutANameAreErrors) {
  struct {
    const char* source;
    const char* message;
  } cases[] = {
      {"CC 20 FF 44", "Bad program"},
      {"FE 03", "Bad program"},
      {"FC 1B", "Bad program"},
      {"FF 0C", "The interpreter has gone wrong"},
      {"EE", "The interpreter has gone wrong"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.source);
    bytes made = b("0A 00 00 00 00 00");
    bytes source = b(c.source);
    made.insert(made.end(), source.begin(), source.end());
    made.push_back(0);
    made[4] = static_cast<byte>(made.size());
    made.push_back(tok::END);
    made.push_back(0);
    made[2] = static_cast<byte>(made.size());
    std::string message = error_text([&] { expand(made.data(), basicvars.stringwork); });
    EXPECT_EQ(message.substr(0, std::strlen(c.message)), c.message);
  }
  // The module word of the internal error names the lister's module.
  char buffer[16];
  static const char* const empty[] = {""};
  EXPECT_NE(error_text([&] { expand_token(buffer, empty, 0); }).find("in tokens"),
            std::string::npos);
}
