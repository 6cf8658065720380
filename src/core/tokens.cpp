// The keyword table, the skip table, the typed-line buffer and the
// functions that step over tokens and names in tokenised lines.
#include "core/tokens.h"

#include <iterator>

#include "core/errors.h"
#include "core/miscprocs.h"

// Builds the keyword table, its two letter indexes and the operand-count table at compile time,
// and steps over tokens and names at run time. Small row builders turn the keyword and command
// lists into entries, which are joined into one array; the letter indexes are then derived from
// that array, so it has to be defined before them. Static assertions stop the build when a count
// or the order of the rows is broken. Stepping over a token rests on the operand counts, while
// stepping over a name reads source text. The typed-line buffer here is the only data that changes
// while the program runs.
byte thisline[MAXLINELEN + ENDLINESIZE];

namespace {
constexpr byte N = tokflag::NOALPHA;
constexpr byte L = tokflag::LINENO;

constexpr byte length_of(const char* name) {
  // The counter is a byte because the result goes into the byte-wide length field inside a braced
  // initialiser, where an int computed from a parameter would be rejected as narrowing.
  byte n = 0;
  while (name[n] != 0) n++;
  return n;
}

// A row whose statement and function tokens are the same: a one-byte
// keyword, a function (FF nn), an immediate command (FC nn) or SPC and TAB(
// (FE nn).
constexpr token_entry same_token(const char* name, byte minlength, byte prefix,
                                 byte token, byte flags) {
  // The same pair is stored twice, so code that picks the statement or the function token needs no
  // special case. CLS, for example, becomes name "CLS", length 3, minlength 3, then 0 and tok::CLS
  // for both places, then N.
  return {name, length_of(name), minlength, prefix, token, prefix, token, flags};
}
constexpr token_entry keyword(const char* name, byte minlength, byte token,
                              byte flags = 0) {
  return same_token(name, minlength, 0, token, flags);
}
// A row made here takes two bytes in a tokenised line, the prefix and then the token. The skip
// table counts that second byte as the one operand of the prefix.
constexpr token_entry function(const char* name, byte minlength, byte token,
                               byte flags = 0) {
  return same_token(name, minlength, tok::FUNCTION, token, flags);
}
constexpr token_entry command(const char* name, byte minlength, byte token,
                              byte flags = 0) {
  return same_token(name, minlength, tok::COMMAND, token, flags);
}
constexpr token_entry printfn(const char* name, byte minlength, byte token,
                              byte flags = 0) {
  return same_token(name, minlength, tok::PRINTFN, token, flags);
}
// TEMPO and LISTO, whose statement and function tokens differ.
constexpr token_entry twofold(const char* name, byte minlength, byte stmt_prefix,
                              byte stmt_token, byte fn_prefix, byte fn_token) {
  // The flags are fixed at 0, so a row made here can carry neither N nor L.
  return {name, length_of(name), minlength, stmt_prefix, stmt_token,
          fn_prefix, fn_token, 0};
}

// The keywords by first letter; within a letter a keyword that begins with
// another keyword comes first, so that the longer one is found.
constexpr token_entry keywords[] = {
    function("ABS", 2, tok::ABS),
    function("ACS", 2, tok::ACS),
    function("ADVAL", 2, tok::ADVAL),
    keyword("AND", 1, tok::AND),
    function("ARGC", 4, tok::ARGC),
    function("ARGV$", 5, tok::ARGVDOL),
    function("ASC", 2, tok::ASC),
    function("ASN", 3, tok::ASN),
    function("ATN", 2, tok::ATN),
    keyword("BEATS", 2, tok::BEATS),
    function("BEAT", 4, tok::BEAT),
    function("BGET", 1, tok::BGET, N),
    keyword("BPUT", 2, tok::BPUT, N),
    keyword("CALL", 2, tok::CALL),
    keyword("CASE", 3, tok::XCASE),
    keyword("CHAIN", 2, tok::CHAIN),
    function("CHR$", 4, tok::CHR),
    keyword("CIRCLE", 2, tok::CIRCLE),
    keyword("CLEAR", 2, tok::CLEAR, N),
    keyword("CLOSE", 3, tok::CLOSE, N),
    keyword("CLG", 3, tok::CLG, N),
    keyword("CLS", 3, tok::CLS, N),
    keyword("COLOR", 1, tok::COLOUR),
    keyword("COLOUR", 1, tok::COLOUR),
    function("COS", 3, tok::COS),
    function("COUNT", 3, tok::COUNT, N),
    keyword("DATA", 1, tok::DATA),
    keyword("DEF", 3, tok::DEF),
    function("DEG", 2, tok::DEG),
    keyword("DIM", 3, tok::DIM),
    keyword("DIV", 2, tok::DIV),
    keyword("DRAWBY", 5, tok::DRAWBY),
    keyword("DRAW", 2, tok::DRAW),
    keyword("ELLIPSE", 3, tok::ELLIPSE),
    keyword("ELSE", 2, tok::XELSE, L),
    keyword("ENDCASE", 4, tok::ENDCASE, N),
    keyword("ENDIF", 4, tok::ENDIF, N),
    keyword("ENDPROC", 1, tok::ENDPROC, N),
    keyword("ENDWHILE", 4, tok::ENDWHILE, N),
    keyword("END", 3, tok::END, N),
    keyword("ENVELOPE", 3, tok::ENVELOPE),
    function("EOF", 3, tok::EOF_, N),
    keyword("EOR", 3, tok::EOR),
    function("ERL", 3, tok::ERL, N),
    keyword("ERROR", 3, tok::ERROR),
    function("ERR", 3, tok::ERR, N),
    function("EVAL", 2, tok::EVAL),
    function("EXP", 3, tok::EXP),
    function("EXT", 3, tok::EXT, N),
    keyword("FALSE", 2, tok::FALSE, N),
    function("FILEPATH$", 4, tok::FILEPATH),
    keyword("FILL", 2, tok::FILL),
    keyword("FN", 2, tok::FN),
    keyword("FOR", 1, tok::FOR),
    keyword("GCOL", 2, tok::GCOL),
    function("GET$", 2, tok::GETDOL),
    function("GET", 3, tok::GET),
    keyword("GOSUB", 3, tok::GOSUB, L),
    keyword("GOTO", 1, tok::GOTO, L),
    function("HIMEM", 1, tok::HIMEM, N),
    keyword("IF", 2, tok::XIF),
    function("INKEY$", 3, tok::INKEYDOL),
    function("INKEY", 5, tok::INKEY),
    keyword("INPUT", 1, tok::INPUT),
    function("INSTR(", 3, tok::INSTR),
    function("INT", 3, tok::INT),
    function("LEFT$(", 2, tok::LEFT),
    function("LEN", 3, tok::LEN),
    keyword("LET", 3, tok::LET),
    keyword("LIBRARY", 3, tok::LIBRARY),
    keyword("LINE", 3, tok::LINE),
    function("LN", 2, tok::LN),
    keyword("LOCAL", 3, tok::LOCAL),
    function("LOG", 3, tok::LOG),
    function("LOMEM", 3, tok::LOMEM, N),
    function("MID$(", 1, tok::MID),
    keyword("MODE", 2, tok::MODE),
    keyword("MOD", 3, tok::MOD),
    keyword("MOUSE", 3, tok::MOUSE),
    keyword("MOVEBY", 6, tok::MOVEBY),
    keyword("MOVE", 3, tok::MOVE),
    keyword("NEXT", 1, tok::NEXT),
    keyword("NOT", 3, tok::NOT),
    keyword("OFF", 3, tok::OFF),
    keyword("OF", 2, tok::OF),
    keyword("ON", 2, tok::ON),
    function("OPENIN", 2, tok::OPENIN),
    function("OPENOUT", 5, tok::OPENOUT),
    function("OPENUP", 5, tok::OPENUP),
    keyword("ORIGIN", 2, tok::ORIGIN),
    keyword("OR", 2, tok::OR),
    keyword("OSCLI", 2, tok::OSCLI),
    keyword("OTHERWISE", 2, tok::XOTHERWISE),
    keyword("OVERLAY", 2, tok::OVERLAY),
    function("PAGE", 2, tok::PAGE, N),
    function("PI", 2, tok::PI, N),
    keyword("PLOT", 2, tok::PLOT),
    keyword("POINTTO", 7, tok::POINTTO),
    keyword("POINTBY", 7, tok::POINTBY),
    function("POINT(", 2, tok::POINTFN),
    keyword("POINT", 5, tok::POINT),
    function("POS", 3, tok::POS, N),
    keyword("PRINT", 1, tok::PRINT),
    keyword("PROC", 4, tok::PROC),
    function("PTR", 3, tok::PTR, N),
    keyword("QUIT", 1, tok::QUIT, N),
    function("RAD", 2, tok::RAD),
    keyword("READ", 3, tok::READ),
    keyword("RECTANGLE", 3, tok::RECTANGLE),
    keyword("REM", 3, tok::REM),
    keyword("REPEAT", 3, tok::REPEAT),
    function("REPORT$", 7, tok::REPORTDOL),
    keyword("REPORT", 4, tok::REPORT, N),
    keyword("RESTORE", 3, tok::RESTORE, L),
    keyword("RETURN", 1, tok::RETURN, N),
    function("RIGHT$(", 2, tok::RIGHT),
    function("RND", 2, tok::RND, N),
    keyword("RUN", 2, tok::RUN, N),
    function("SGN", 2, tok::SGN),
    function("SIN", 2, tok::SIN),
    keyword("SOUND", 2, tok::SOUND),
    printfn("SPC", 3, tok::TYPE_SPC),
    function("SQR", 3, tok::SQR),
    keyword("STEP", 1, tok::STEP),
    keyword("STEREO", 4, tok::STEREO),
    keyword("STOP", 3, tok::STOP, N),
    function("STR$", 3, tok::STR),
    function("STRING$(", 4, tok::STRING),
    function("SUM", 2, tok::SUM),
    keyword("SWAP", 2, tok::SWAP),
    keyword("SYS", 2, tok::SYS),
    printfn("TAB(", 4, tok::TYPE_TAB),
    function("TAN", 1, tok::TAN),
    twofold("TEMPO", 2, 0, tok::TEMPO, tok::FUNCTION, tok::TEMPOFN),
    keyword("THEN", 2, tok::THEN, L),
    function("TIME$", 5, tok::TIMEDOL, N),
    function("TIME", 2, tok::TIME, N),
    keyword("TINT", 3, tok::TINT),
    keyword("TO", 3, tok::TO),
    keyword("TRACE", 2, tok::TRACE),
    keyword("TRUE", 3, tok::TRUE, N),
    keyword("UNTIL", 1, tok::UNTIL),
    function("USR", 2, tok::USR),
    function("VAL", 2, tok::VAL),
    keyword("VDU", 1, tok::VDU),
    function("VERIFY(", 2, tok::VERIFY),
    keyword("VOICES", 2, tok::VOICES),
    keyword("VOICE", 5, tok::VOICE),
    function("VPOS", 2, tok::VPOS, N),
    keyword("WAIT", 2, tok::WAIT, N),
    keyword("WHEN", 3, tok::XWHEN),
    keyword("WHILE", 1, tok::XWHILE),
    keyword("WIDTH", 2, tok::WIDTH),
    function("XLATE$(", 2, tok::XLATE),
};

// The immediate commands, and the keywords that a line may begin with as
// if they were commands.
constexpr token_entry commands[] = {
    command("APPEND", 2, tok::CMD_APPEND),
    command("AUTO", 2, tok::CMD_AUTO),
    command("CRUNCH", 2, tok::CMD_CRUNCH),
    command("DELETE", 3, tok::CMD_DELETE),
    command("EDITO", 5, tok::CMD_EDITO),
    command("EDIT", 2, tok::CMD_EDIT),
    command("HELP", 2, tok::CMD_HELP, N),
    command("INSTALL", 5, tok::CMD_INSTALL),
    command("LISTB", 5, tok::CMD_LISTB),
    command("LISTIF", 6, tok::CMD_LISTIF),
    command("LISTL", 5, tok::CMD_LISTL),
    twofold("LISTO", 5, tok::COMMAND, tok::CMD_LISTO, tok::FUNCTION, tok::LISTOFN),
    command("LISTW", 5, tok::CMD_LISTW),
    command("LIST", 1, tok::CMD_LIST),
    command("LOAD", 2, tok::CMD_LOAD),
    command("LVAR", 3, tok::CMD_LVAR, N),
    command("NEW", 3, tok::CMD_NEW, N),
    command("OLD", 1, tok::CMD_OLD, N),
    keyword("QUIT", 1, tok::QUIT, N),
    command("RENUMBER", 3, tok::CMD_RENUMBER),
    keyword("RUN", 2, tok::RUN, N),
    command("SAVEO", 5, tok::CMD_SAVEO),
    command("SAVE", 2, tok::CMD_SAVE),
    command("TEXTLOAD", 3, tok::CMD_TEXTLOAD),
    command("TEXTSAVEO", 9, tok::CMD_TEXTSAVEO),
    command("TEXTSAVE", 5, tok::CMD_TEXTSAVE),
    command("TWINO", 2, tok::CMD_TWINO, N),
    command("TWIN", 4, tok::CMD_TWIN, N),
};

// The row after the commands, where the command search stops.
constexpr token_entry END_MARKER = {"ZZ", 1, 1, 0, 0, 0, 0, 0};

// The two constants in tokens.h are written by hand. Adding or removing a keyword moves both,
// since the commands start right after the keywords; a new command moves only ENDMARKER.
static_assert(std::size(keywords) == FIRSTCOMMAND);
static_assert(std::size(keywords) + std::size(commands) == ENDMARKER);

// Joins both lists into one array in which the row number identifies the entry: keywords in 0 to
// 153, commands in 154 to 181, the end marker in 182. QUIT and RUN are in both lists and so have
// two rows each, with equal tokens.
constexpr std::array<token_entry, TOKTABSIZE> make_tokens() {
  std::array<token_entry, TOKTABSIZE> t{};
  int row = 0;
  for (const token_entry& e : keywords) t[row++] = e;
  for (const token_entry& e : commands) t[row++] = e;
  t[row] = END_MARKER;
  return t;
}

constexpr bool same_text(const char* a, const char* b) {
  while (*a != 0 && *a == *b) a++, b++;
  // The loop stops at the first difference or at the end of `a`, so this is true only when both
  // strings ended together.
  return *a == *b;
}
constexpr bool starts_with(const char* text, const char* start) {
  while (*start != 0 && *start == *text) start++, text++;
  // True when all of `start` was matched. If `text` ends first, its zero byte differs from the
  // next character of `start` and stops the loop, so nothing is read past the end.
  return *start == 0;
}

// No keyword is hidden behind an earlier one that it begins with, within
// the keywords and within the commands.
constexpr bool longer_first(const token_entry* rows, int count) {
  // Compares each row with the later ones and fails when the earlier name is a proper beginning of
  // the later. END before ENDIF would fail; ENDIF before END passes, as "END" does not start with
  // "ENDIF".
  for (int i = 0; i < count; i++)
    for (int j = i + 1; j < count; j++)
      if (rows[i].name[0] == rows[j].name[0] && !same_text(rows[i].name, rows[j].name) &&
          starts_with(rows[j].name, rows[i].name))
        return false;
  return true;
}
static_assert(longer_first(keywords, FIRSTCOMMAND));
// The commands are checked apart from the keywords because they have a letter index of their own,
// so order matters only inside each list.
static_assert(longer_first(commands, ENDMARKER - FIRSTCOMMAND));

// Statement and function tokens differ only for TEMPO and LISTO.
constexpr bool only_two_differ() {
  int differing = 0;
  // The end marker is counted through too, but its token fields are all 0 and add nothing. Another
  // row made with twofold() would bring the count to 3 and stop the build until this check is
  // changed.
  for (const token_entry& e : make_tokens())
    if (e.stmt_prefix != e.fn_prefix || e.stmt_token != e.fn_token) differing++;
  return differing == 2;
}
static_assert(only_two_differ());
}  // namespace

// This stands outside the unnamed namespace because tokens.h declares it extern, which also gives
// the constexpr object external linkage. It must come before first_rows(), which reads it at
// compile time.
constexpr std::array<token_entry, TOKTABSIZE> tokens = make_tokens();

namespace {
// Finds the lowest row for each letter in the range from `from` up to, but not including, `to`.
constexpr std::array<byte, 26> first_rows(int from, int to) {
  std::array<byte, 26> index{};
  for (int letter = 0; letter < 26; letter++) {
    // Stays in place for a letter without a row, such as J among the keywords. Real row numbers
    // end at 181, so they fit a byte and cannot be mistaken for 255.
    index[letter] = NOKEYWORDS;
    // Going downwards lets the lowest matching row be written last. For B the keyword rows are 9
    // to 12, so the entry becomes 12, 11, 10 and finally 9, the row of BEATS.
    for (int row = to - 1; row >= from; row--)
      if (tokens[row].name[0] == 'A' + letter)
        index[letter] = static_cast<byte>(row);
  }
  return index;
}

// Operand counts of the executable part.  Everything not named here
// stands for itself (operators and punctuation) and has no operand.
constexpr std::array<int32, 256> make_skiptable() {
  // Starting from zero is what gives operators, punctuation and the end byte their count of no
  // operands.
  std::array<int32, 256> skip{};
  // Both ends of the range are included, and a later call overrides an earlier one. The order
  // below matters: 01 to 1F are first ruled out as a block, then the values in use get their
  // counts, such as 8 for the byte 16 that precedes a double.
  auto set = [&skip](int from, int to, int32 count) {
    for (int b = from; b <= to; b++) skip[b] = count;
  };
  set(0x01, 0x1F, -1);
  set(tok::XVAR, tok::XVAR, 4);             // name not yet resolved
  set(tok::STATICVAR, tok::STATICVAR, 1);   // @% and A% to Z%
  set(tok::INTVAR, tok::FLOATINDVAR, 4);    // resolved variables, arrays
  set(tok::STATINDVAR, tok::STATINDVAR, 1); // static indirection base
  set(tok::XFNPROCALL, tok::FNPROCALL, 4);  // PROC/FN calls
  set(tok::INTZERO, tok::INTONE, 0);
  set(tok::SMALLINT, tok::SMALLINT, 1);     // 2 to 256, less one
  set(tok::INTCON, tok::INTCON, 4);
  set(tok::FLOATZERO, tok::FLOATONE, 0);
  set(tok::FLOATCON, tok::FLOATCON, 8);
  set(tok::STRINGCON, tok::QSTRINGCON, 4);  // back offset, length
  set(tok::XLINENUM, tok::LINENUM, 4);
  set(' ', ' ', -1);
  set('"', '"', -1);
  set('0', '9', -1);
  set('A', 'Z', -1);
  set('a', 'z', -1);
  set(0x7F, 0x7F, -1);
  set(tok::XCASE, tok::CASE, 4);
  set(tok::XIF, tok::SINGLIF, 4);
  set(tok::XELSE, tok::LHELSE, 2);
  set(tok::XOTHERWISE, tok::OTHERWISE, 2);
  set(tok::XWHEN, tok::WHEN, 2);
  set(tok::XWHILE, tok::WHILE, 2);
  set(tok::DATA, tok::DATA, 2);
  set(tok::STAR, tok::STAR, 2);
  set(tok::HIGHESTKEYWORD + 1, tok::COMMAND - 1, -1);
  set(tok::COMMAND, tok::FUNCTION, 1);
  return skip;
}
}  // namespace

constexpr std::array<byte, 26> start_letter = first_rows(0, FIRSTCOMMAND);
// The end marker's row is outside this range, so "ZZ" does not give the letter Z an entry.
constexpr std::array<byte, 26> command_start =
    first_rows(FIRSTCOMMAND, ENDMARKER);
constexpr std::array<int32, 256> skiptable = make_skiptable();

// The end byte has a count of 0 and so yields 1. A caller that walks a line with this function
// must test for the end itself, as skip_token does.
int32 token_length(const byte* token) {
  int32 count = skiptable[*token];
  if (count < 0) return -1;
  // The table is indexed by the first byte alone and cannot tell one command from another. FC 0B
  // therefore gets 1 + 2 operand bytes and a length of 4, where other commands have 2.
  if (*token == tok::COMMAND &&
      (token[1] == tok::CMD_LISTIF || token[1] == tok::CMD_LVAR))
    count += 2;
  return count + 1;
}

const byte* skip_token(const byte* token) {
  // Tested before the length is taken, so repeated calls at the end of a line stay there instead
  // of running into the next line.
  if (*token == tok::ENDLINE) return token;
  int32 length = token_length(token);
  // The error has to come before the addition, since a length of -1 would move the position
  // backwards. For a good token the step is plain: the unresolved PROC or FN token of a DEF has 4
  // operand bytes, so scan_parmlist lands 5 bytes on, at the parameter list.
  if (length < 0) error(err::BADPROG);
  return token + length;
}

byte* skip_token(byte* token) {
  // The cast to a const pointer selects the other overload; without it this function would call
  // itself without end. Casting the result back is sound because the caller's pointer was
  // writable.
  return const_cast<byte*>(skip_token(static_cast<const byte*>(token)));
}

const byte* skip_name(const byte* name) {
  // The first character is accepted untested, which lets a name begin with a PROC or FN token, as
  // defname_length needs. The caller must not pass an empty string, or the scan would start beyond
  // its zero byte.
  const byte* p = name + 1;
  while (isident(*p)) p++;
  if (*p == '$' || *p == '%') p++;
  // The bracket counts as part of the name: for `total%(1)` the result points at the 1, a length
  // of 7, and type_of_name sees "%(" and makes it an integer array. Callers that want the bare
  // name, such as defname_length, take the bracket off again.
  if (*p == '(' || *p == '[') p++;
  return p;
}

byte* skip_name(byte* name) {
  return const_cast<byte*>(skip_name(static_cast<const byte*>(name)));
}

const byte* bare_trace_keyword(const byte* p) {
  // The position may move here, so a caller has to use the returned pointer and not the one it
  // passed in.
  p = skip(p);
  if (*p != tok::PROC && *p != tok::FN) return nullptr;
  // An identifier character directly after the keyword makes it a call, so `PROCdraw` gives
  // nullptr, while PROC followed by ":" or the end of the line gives the keyword's position.
  // Reading p[1] stays inside the line, because p holds a keyword and not the final zero byte.
  return isident(p[1]) ? nullptr : p;
}
