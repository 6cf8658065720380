// The tokeniser: one line of text to one program_line, in two phases.
// Phase 1 builds the source part (keywords as tokens, names marked, line
// numbers as 1E and two bytes, everything else as typed); phase 2 builds
// the executable part from the source part (blanks dropped, constants
// converted, names and strings as back offsets into the source part).
// Every byte written is checked against the end of the line, which keeps
// the whole line within 1024 bytes in both phases: the executable part can
// be several times longer than the text it comes from.  The main loops of
// both phases keep their text and line positions in locals and handle the
// common items there: a byte stored through a position held in a field
// would make the compiler read every field again after it.
#include "core/tokenize.h"

#include <array>
#include <bit>
#include <cctype>
#include <cstddef>
#include <cstring>

#include "core/convert.h"
#include "core/errors.h"
#include "core/miscprocs.h"
#include "core/tokens.h"
#include "exec/compiled.h"

namespace {
constexpr int WORDMAX = 10;  // longest word collected for the keyword search

bool isdigit_b(byte c) { return c >= '0' && c <= '9'; }
bool isbinary(byte c) { return c == '0' || c == '1'; }
bool ishexdigit(byte c) { return std::isxdigit(c) != 0; }
bool isupper_b(byte c) { return c >= 'A' && c <= 'Z'; }
bool isletter(byte c) { return (charclass::table[c] & charclass::LETTER) != 0; }
bool islower_b(byte c) { return c >= 'a' && c <= 'z'; }
byte toupper_b(byte c) { return islower_b(c) ? static_cast<byte>(c - 'a' + 'A') : c; }
// Control characters and DEL are kept as blanks.
bool becomes_blank(byte c) { return (c < ' ' && c != '\t') || c == 0x7F; }
// A blank, or a character kept as one.  None of them is kept at the start
// of a line, and what follows one reads the same as after a blank.
bool reads_as_blank(byte c) { return (c != 0 && c <= ' ') || c == 0x7F; }

// How the main loop of the source part takes each byte.  The bytes that
// start no item of their own (an operator, a bracket, a blank, a
// separator) are other_char's: most are stored as they are, by what they
// say of the next item (note_stored): blanks nothing, ":" that a statement
// starts, "," that a line number may still follow, the rest neither
// (OTHER_PLAIN).  The rest count brackets, join with the next characters or
// become blanks (OTHER_JOINS); "+" and "-" join only an "=" after them
// (OTHER_SIGN).  A lower-case letter may start a name at once, a digit a
// number, "*" a star command only where a statement starts; the rest go
// to `item`.
enum : byte {
  SOURCE_ITEM, OTHER_PLAIN, OTHER_BLANK, OTHER_COLON, OTHER_COMMA, OTHER_JOINS, OTHER_SIGN,
  SOURCE_LOWER, SOURCE_DIGIT, SOURCE_STAR, SOURCE_END
};
constexpr auto source_kind = [] {
  std::array<byte, 256> t{};
  for (int c = 1; c < 0x80; c++) {
    bool other = (charclass::table[c] & charclass::IDCHAR) == 0 && c != '"' && c != '%' &&
                 c != '&' && c != '.' && c != '@' && c != '*';
    bool joins = c == '(' || c == ')' || c == '[' || c == ']' || c == '+' || c == '-' ||
                 c == '<' || c == '>' || (c < ' ' && c != '\t') || c == 0x7F;
    t[c] = !other ? SOURCE_ITEM : joins ? OTHER_JOINS : OTHER_PLAIN;
  }
  t[' '] = t['\t'] = OTHER_BLANK;
  t[':'] = OTHER_COLON;
  t[','] = OTHER_COMMA;
  t['+'] = t['-'] = OTHER_SIGN;
  t['*'] = SOURCE_STAR;
  for (int c = 'a'; c <= 'z'; c++) t[c] = SOURCE_LOWER;
  for (int c = '0'; c <= '9'; c++) t[c] = SOURCE_DIGIT;
  t[0] = SOURCE_END;
  return t;
}();
// A line without a number may name a command in lower case: its
// lower-case words go to `item`.
constexpr auto typed_kind = [] {
  std::array<byte, 256> t = source_kind;
  for (int c = 'a'; c <= 'z'; c++) t[c] = SOURCE_ITEM;
  return t;
}();
// The characters that may end a name after its letters and digits: a
// suffix, then a bracket; each entry is the count of bytes it takes (0 or
// 1), so that the main loops step over them without a branch.
constexpr auto suffix_bytes = [] {
  std::array<byte, 256> t{};
  t['$'] = t['%'] = 1;
  return t;
}();
// The characters that the keyword search takes into a word.
constexpr auto word_char = [] {
  std::array<bool, 256> t{};
  for (int c = 0; c < 256; c++)
    t[c] = (charclass::table[c] & charclass::LETTER) != 0 || c == '$' || c == '(';
  return t;
}();
constexpr auto bracket_bytes = [] {
  std::array<byte, 256> t{};
  t['('] = t['['] = 1;
  return t;
}();

// How the executable part takes each byte of the source part: most bytes
// are copied as they are (keyword tokens among them, after some of which
// a statement starts); blanks, ":", names, strings and digits have cases
// of their own in the main loop; the rest have handlers (ITEM_RARE).
enum : byte {
  ITEM_RARE, ITEM_COPY, ITEM_STARTS, ITEM_BLANK, ITEM_COLON, ITEM_NAME, ITEM_STRING, ITEM_DIGIT,
  ITEM_END
};
constexpr auto exec_kind = [] {
  std::array<byte, 256> t{};
  for (int c = 1; c < 0x80; c++) {
    bool rare = c == tok::XLINENUM || c == '.' || c == '&' || c == '%' || c == '@' ||
                (c >= 'A' && c <= 'Z') || c == ')' || c == ']';
    t[c] = rare ? ITEM_RARE : ITEM_COPY;
  }
  for (int c = '0'; c <= '9'; c++) t[c] = ITEM_DIGIT;
  t[' '] = t['\t'] = ITEM_BLANK;
  t[':'] = ITEM_COLON;
  t[tok::XVAR] = ITEM_NAME;
  t['"'] = ITEM_STRING;
  for (int c = 0x80; c < tok::COMMAND; c++) t[c] = ITEM_COPY;
  for (byte c : {tok::REM, tok::DATA, tok::STAR, tok::PROC, tok::FN, tok::XCASE, tok::XIF,
                 tok::XELSE, tok::XLHELSE, tok::XOTHERWISE, tok::XWHEN, tok::XWHILE,
                 tok::TRACE})
    t[c] = ITEM_RARE;
  t[tok::THEN] = ITEM_STARTS;
  t[tok::REPEAT] = ITEM_STARTS;
  t[tok::ENDLINE] = ITEM_END;
  return t;
}();

// The one-byte keyword tokens whose stored form depends on where they
// stand or on what follows them (copy_keyword, adjusted_token); every
// other one is stored as it is.
constexpr auto placed_token = [] {
  std::array<bool, 256> t{};
  for (byte c : {tok::XELSE, tok::DRAW, tok::MOVE, tok::POINT, tok::FILL, tok::DATA, tok::REM,
                 tok::THEN, tok::XOTHERWISE, tok::REPEAT, tok::PROC, tok::FN})
    t[c] = true;
  return t;
}();

class tokeniser {
 public:
  tokeniser(const char* text, std::size_t length, byte* line, bool fileline)
      : tokenbase(line), limit(line + MAXLINELEN), next(line),
        lp(reinterpret_cast<const byte*>(text)), textend(lp + length),
        programline(fileline) {}

  int32 run(bool haslineno) {
    save_lineno(tokenbase, NOLINENO);
    std::memset(tokenbase + OFFLENGTH, 0, 4);
    next = tokenbase + OFFSOURCE;
    while (reads_as_blank(*lp)) lp++;
    if (haslineno && isdigit_b(*lp)) {
      save_lineno(tokenbase, read_linenumber());
      programline = true;
      // Blanks between the number and the first item are not kept: LIST
      // writes its own separator (LISTO 1) and indentation (LISTO 2).
      while (reads_as_blank(*lp)) lp++;
    }
    build_source();
    if (lasterror == 0)
      build_executable();
    else if (get_lineno(tokenbase) != NOLINENO) {
      store(tok::BADLINE);
      store(static_cast<byte>(lasterror));
    } else {
      store(tok::END);
    }
    store(tok::ENDLINE);
    store16(tokenbase + OFFLENGTH, static_cast<int32>(next - tokenbase));
    return lasterror;
  }

 private:
  byte* tokenbase;       // the line being built
  byte* limit;           // just after the longest line
  byte* next;            // next free byte in it
  const byte* lp;        // position in the text
  const byte* textend;   // the zero at its end
  const byte* sp = nullptr;  // position in the source part (phase 2)
  int32 brackets = 0;
  int32 lasterror = 0;   // problem number of the last warning, 0 for none
  bool programline;       // numbered, or from a file: no command rule
  bool firstitem = true;   // the next item starts a statement
  bool linestart = true;   // the item in hand is the first of the line
  const byte* firstitem_text = nullptr;  // where the first item of the line starts
  bool linenumber = false; // a line number may follow
  byte* keyword_end = nullptr;  // just after the last keyword stored
  byte* binary_end = nullptr;   // after the last token or line number: not text

  void store(byte b) {
    if (next >= limit) error(err::LINELEN);
    *next++ = b;
  }
  static void store16(byte* at, int32 value) {
    at[0] = static_cast<byte>(value);
    at[1] = static_cast<byte>(value >> 8);
  }
  // These two check the room once where the whole value fits.
  void store_bytes(const void* from, int count) {
    const byte* p = static_cast<const byte*>(from);
    if (limit - next >= count) {
      std::memcpy(next, p, static_cast<size_t>(count));
      next += count;
      return;
    }
    for (int i = 0; i < count; i++) store(p[i]);
  }
  void store_le(uint32 value, int count) {
    if (limit - next >= count) {
      put_le(next, value, count);
      next += count;
      return;
    }
    for (int i = 0; i < count; i++) store(static_cast<byte>(value >> (8 * i)));
  }
  void warn(int warning, int problem) {
    error(warning);
    lasterror = problem;
  }
  void copy_rest() {
    while (*lp != 0) store(*lp++);
  }

  int32 read_linenumber() {
    const byte* p = lp;
    int32 value = 0;
    // Four digits never pass the highest line number.
    for (int n = 0; n < 4 && isdigit_b(*p); n++) value = value * 10 + (*p++ - '0');
    while (isdigit_b(*p) && value * 10 + (*p - '0') <= MAXLINENO)
      value = value * 10 + (*p++ - '0');
    if (!isdigit_b(*p)) {
      lp = p;
      return value;
    }
    warn(err::WARNLINENO, err::LINENO);
    while (isdigit_b(*p)) p++;
    lp = p;
    return 0;
  }

  // ---- Phase 1: the source part --------------------------------------
  // A byte of text makes at most four of the source part (a token byte
  // set apart by blanks; a one-digit line number makes three), so a line
  // with room for four times its text cannot outgrow the line, and its
  // main loop goes without the room checks.
  void build_source() {
    if (limit - next > 4 * (textend - lp) + 8)
      source_items<false>();
    else
      source_items<true>();
    store(tok::ENDLINE);
    store16(tokenbase + OFFEXEC, static_cast<int32>(next - tokenbase));
    if (brackets > 0)
      warn(err::WARNRPMISS, err::RPMISS);
    else if (brackets < 0)
      warn(err::WARNLPMISS, err::LPMISS);
  }

  // The room check of the main loops, `count` bytes at `q`; none where
  // the line has room for the worst case (`Checked` false).
  template <bool Checked>
  static void need(const byte* q, const byte* end, std::ptrdiff_t count) {
    if constexpr (Checked)
      if (end - q < count) error(err::LINELEN);
  }

  template <bool Checked>
  void source_items() {
    const byte* p = lp;
    firstitem_text = p;
    byte* q = next;
    byte* const end = limit;
    // The other items, by their handlers on the fields.
    auto other_item = [&](byte c) {
      lp = p;
      next = q;
      item(c);
      p = lp;
      q = next;
    };
    const std::array<byte, 256>& kinds = programline ? source_kind : typed_kind;
    // As in phase 2, each handler goes straight on to the handler of the
    // next byte's kind; the end of the text has a kind of its own.
    static const void* const handlers[] = {&&item, &&plain, &&blank, &&colon, &&comma, &&joins,
                                           &&sign, &&lower, &&digit, &&star, &&finish};
    static_assert(SOURCE_ITEM == 0 && OTHER_PLAIN == 1 && OTHER_BLANK == 2 && OTHER_COLON == 3 &&
                  OTHER_COMMA == 4 && OTHER_JOINS == 5 && OTHER_SIGN == 6 && SOURCE_LOWER == 7 &&
                  SOURCE_DIGIT == 8 && SOURCE_STAR == 9 && SOURCE_END == 10);
    byte c = *p;
    goto* handlers[kinds[c]];
  joins: {
    count_bracket(c);
    byte stored = operator_byte(p);
    need<Checked>(q, end, 1);
    *q++ = stored;
    note_stored(stored);
    c = *p;
    goto* handlers[kinds[c]];
  }
  sign: {
    // "+" and "-", which join only "=" after them (operator_byte).
    bool assigns = p[1] == '=';
    byte stored = !assigns ? c : c == '+' ? tok::PLUSAB : tok::MINUSAB;
    p += 1 + assigns;
    q = put<Checked>(q, end, stored);
    firstitem = false;
    linenumber = false;
    c = *p;
    goto* handlers[kinds[c]];
  }
  blank:
    q = put<Checked>(q, end, c);
    c = *++p;
    goto* handlers[kinds[c]];
  colon:
    q = put<Checked>(q, end, c);
    firstitem = true;
    linenumber = false;
    c = *++p;
    goto* handlers[kinds[c]];
  comma:
    q = put<Checked>(q, end, c);
    firstitem = false;
    c = *++p;
    goto* handlers[kinds[c]];
  star:
    if (firstitem) goto item;
  plain:
    // Most operators and separators.
    q = put<Checked>(q, end, c);
    firstitem = false;
    linenumber = false;
    c = *++p;
    goto* handlers[kinds[c]];
  lower:
    // A lower-case word of a numbered line is a name at once (one without
    // a number may be a command: see typed_kind).
    q = put<Checked>(put<Checked>(q, end, tok::XVAR), end, c);
    q = copy_name<Checked>(++p, q, end);
    firstitem = false;
    linenumber = false;
    c = *p;
    goto* handlers[kinds[c]];
  digit:
    if (linenumber) goto item;
    q = copy_decimal<Checked>(p, q, end);
    firstitem = false;
    linenumber = false;
    c = *p;
    goto* handlers[kinds[c]];
  item:
    other_item(c);
    c = *p;
    goto* handlers[kinds[c]];
  finish:
    lp = p;
    next = q;
  }

  // Just after a name whose first character is at `p` - 1: its letters,
  // digits and suffix.
  static const byte* name_end(const byte* p) {
    while (isident(*p)) p++;
    return p + suffix_bytes[*p];
  }

  // Stores `b` at `q`; returns the position after it.
  template <bool Checked = true>
  static byte* put(byte* q, const byte* end, byte b) {
    need<Checked>(q, end, 1);
    *q = b;
    return q + 1;
  }

  // Copies the rest of a name from `p` (after its first character) to
  // `q`, stepping `p` past it.  Returns the position after it in the line.
  template <bool Checked = true>
  [[gnu::always_inline]] static byte* copy_name(const byte*& p, byte* q, const byte* end) {
    while (isident(*p)) q = put<Checked>(q, end, *p++);
    if (*p == '$' || *p == '%') q = put<Checked>(q, end, *p++);
    return q;
  }

  // Copies the decimal number at `p` as typed (digits, a fraction, an
  // exponent), as copy_name does.
  template <bool Checked = true>
  [[gnu::always_inline]] static byte* copy_decimal(const byte*& p, byte* q, const byte* end) {
    while (isdigit_b(*p)) q = put<Checked>(q, end, *p++);
    if (*p == '.') {
      q = put<Checked>(q, end, *p++);
      while (isdigit_b(*p)) q = put<Checked>(q, end, *p++);
    }
    if ((*p == 'E' || *p == 'e') && !isletter(p[1])) {
      q = put<Checked>(q, end, *p++);
      if (*p == '+' || *p == '-') q = put<Checked>(q, end, *p++);
      while (isdigit_b(*p)) q = put<Checked>(q, end, *p++);
    }
    return q;
  }

  // The items that the main loop leaves: words that may be keywords,
  // strings, line numbers, other numbers, token bytes, star commands.
  [[gnu::noinline]] void item(byte c) {
    linestart = lp == firstitem_text;
    if (isidstart(c))
      word();
    else if (c == '"')
      string();
    else if (isdigit_b(c) && linenumber)
      line_reference();
    else if (isdigit_b(c) || c == '%' || c == '&' || (c == '.' && !after_bracket()))
      number();  // after a bracket "." is the matrix product, a().b()
    else if (c == '@' && lp[1] == '%')
      name();
    else if (c == '*' && firstitem) {
      store(tok::STAR);
      lp++;
      copy_rest();
    } else if (c >= 0x80)
      token_bytes();
    else
      other_char();
  }

  // A word that may be a keyword, a command or a variable name.
  void word() {
    byte first = *lp;
    byte upper = toupper_b(first);
    if (upper < 'A' || upper > 'X') return name();
    // (A lower-case word of a numbered line, which takes no command in
    // lower case, never comes here: the main loop makes it a name.)
    char text[WORDMAX + 1];
    int length = 0;
    while (length < WORDMAX && word_char[lp[length]]) {
      text[length] = static_cast<char>(lp[length]);
      length++;
    }
    text[length] = 0;
    bool abbreviated = length < WORDMAX && lp[length] == '.';
    if (length == 1 && !abbreviated) return name();
    int row = -1;
    if (islower_b(first)) {
      uppercase(text);
      row = search(command_start[upper - 'A'], ENDMARKER, text, length,
                   abbreviated);
    } else {
      row = keyword_row(text, length, abbreviated);
    }
    if (row < 0) return name();
    const token_entry& entry = tokens[row];
    if (abbreviated && length < entry.length) {
      lp += length + 1;
      copy_keyword(row, firstitem, true);
      return;
    }
    if ((entry.flags & tokflag::NOALPHA) &&
        isident(static_cast<byte>(text[entry.length])))
      return name();
    lp += entry.length;
    copy_keyword(row, firstitem, false);
  }

  // The first row that a word beginning with an upper-case letter matches,
  // -1 for none: the keywords of its letter, then the commands, which a
  // line without a number takes in any case (the word is made upper case
  // for them).
  int keyword_row(char* text, int length, bool abbreviated) const {
    int letter = text[0] - 'A';
    int row = search(start_letter[letter], FIRSTCOMMAND, text, length, abbreviated);
    if (row >= 0) return row;
    if (!programline) uppercase(text);
    return search(command_start[letter], ENDMARKER, text, length, abbreviated);
  }

  // Whether the keyword of `row`, listed in full with the text at `lp`
  // straight after it, reads back as that keyword, the word it makes
  // being taken as `word` takes it: an abbreviation or a token byte may be
  // followed by letters that would run on into a longer keyword or a
  // name, or by a "." that would make it an abbreviation.
  bool reads_back(int row) const {
    if (*lp == '.') return false;
    const token_entry& entry = tokens[row];
    char text[WORDMAX + 1];
    int length = 0;
    for (const char* n = entry.name; *n != 0 && length < WORDMAX; n++) text[length++] = *n;
    const byte* p = lp;
    for (; length < WORDMAX && (isletter(*p) || *p == '$' || *p == '('); p++)
      text[length++] = static_cast<char>(*p);
    text[length] = 0;
    if (length == entry.length) return true;
    bool abbreviated = length < WORDMAX && *p == '.';
    return keyword_row(text, length, abbreviated) == row &&
           !((entry.flags & tokflag::NOALPHA) &&
             isident(static_cast<byte>(text[entry.length])));
  }

  // A blank after the keyword of `row` where it would not read back.
  void keep_apart(int row) {
    if (!reads_back(row)) store(' ');
  }

  static void uppercase(char* text) {
    for (; *text != 0; text++)
      *text = static_cast<char>(toupper_b(static_cast<byte>(*text)));
  }

  // Whether the first `count` characters of the two words are the same
  // (strncmp's test, in a loop: words are short).
  static bool same_start(const char* text, const char* name, int count) {
    for (int n = 0; n < count; n++) {
      if (text[n] != name[n]) return false;
      if (text[n] == 0) return true;
    }
    return true;
  }

  // The first row from `from` (rows of one letter, ending before `limit`)
  // that matches the word.  An abbreviation shorter than the keyword must
  // match over its own length, and over at least the row's minimum.
  static int search(int from, int limit, const char* text, int length,
                    bool abbreviated) {
    if (from == NOKEYWORDS) return -1;
    for (int row = from; row < limit && tokens[row].name[0] == text[0];
         row++) {
      const token_entry& entry = tokens[row];
      int compared = entry.length;
      if (abbreviated && length < entry.length)
        compared = length > entry.minlength ? length : entry.minlength;
      // Most rows of the letter differ in the second.
      if (compared > 1 && entry.name[1] != text[1]) continue;
      if (same_start(text, entry.name, compared)) return row;
    }
    return -1;
  }

  void name() {
    byte c = *lp;
    if ((c == '@' || isupper_b(c)) && lp[1] == '%' && lp[2] != '(' &&
        lp[2] != '[') {
      store(c);
      store('%');
      lp += 2;
    } else {
      byte* q = put(put(next, limit, tok::XVAR), limit, c);
      next = copy_name(++lp, q, limit);
    }
    firstitem = false;
    linenumber = false;
  }

  void string() {
    const byte* p = lp;
    const byte* end = limit;
    byte* q = put(next, end, *p++);
    for (;;) {
      byte c = *p;
      if (c == 0) {
        warn(err::WARNQUOTEMISS, err::QUOTEMISS);
        q = put(q, end, '"');
        break;
      }
      q = put(q, end, c);
      p++;
      if (c == '"') {
        if (*p != '"') break;
        q = put(q, end, *p++);  // a doubled quote stands for one
      }
    }
    lp = p;
    next = q;
    firstitem = false;
    linenumber = false;
  }

  void line_reference() {
    store(tok::XLINENUM);
    store_le(static_cast<uint32>(read_linenumber()), 2);
    binary_end = next;
    firstitem = false;
  }

  // A number is copied as typed; phase 2 converts it.
  void number() {
    if (*lp == '%' || *lp == '&') {
      bool binary = *lp == '%';
      store(*lp++);
      bool (*isdigitof)(byte) = binary ? isbinary : ishexdigit;
      if (!isdigitof(*lp)) {
        if (binary)
          warn(err::WARNBADBIN, err::SYNTAX);
        else
          warn(err::WARNBADHEX, err::SYNTAX);
      }
      while (isdigitof(*lp)) store(*lp++);
    } else {
      next = copy_decimal(lp, next, limit);
    }
    firstitem = false;
    linenumber = false;
  }

  // Text that already holds tokens (imported lines): each token is looked
  // up and copied as the keyword it stands for.
  void token_bytes() {
    byte prefix = 0;
    byte token = *lp++;
    if (token >= tok::COMMAND) {
      prefix = token;
      token = *lp;
      if (token != 0) lp++;
    }
    for (int row = 0; row < ENDMARKER; row++) {
      const token_entry& entry = tokens[row];
      byte p = firstitem ? entry.stmt_prefix : entry.fn_prefix;
      byte t = firstitem ? entry.stmt_token : entry.fn_token;
      if (p == prefix && t == token) return copy_token(row);
    }
    warn(err::WARNBADTOKEN, err::SYNTAX);
    firstitem = false;
    linenumber = false;
  }

  // A keyword given as its token byte may stand against a name, a number
  // or another keyword with nothing between: typed again as listed, the
  // two would run together, so a blank goes between them, and after it
  // where what follows would not let it read back.
  void copy_token(int row) {
    bool touching = next > tokenbase + OFFSOURCE && (isident(next[-1]) || next == keyword_end);
    if (touching) store(' ');
    copy_keyword(row, firstitem, true);
  }

  // Stores the keyword of `row`: its statement token when `statement`,
  // else its function token, with the forms that depend on what follows.
  // `listed_apart` is for a keyword that lists otherwise than it was typed
  // (an abbreviation or a token byte): a blank follows it where the text
  // after it would not let it read back (see keep_apart).
  // Most keywords are the token alone, which nothing after it changes:
  // that is tried in line, the rest by copy_placed_keyword.
  [[gnu::always_inline]] void copy_keyword(int row, bool statement, bool listed_apart) {
    const token_entry& entry = tokens[row];
    byte prefix = statement ? entry.stmt_prefix : entry.fn_prefix;
    byte token = statement ? entry.stmt_token : entry.fn_token;
    if (prefix == 0 && !placed_token[token] && !listed_apart &&
        (entry.flags & tokflag::LINENO) == 0 && entry.name[entry.length - 1] != '(') {
      store(token);
      keyword_end = next;
      binary_end = next;
      linenumber = false;
      firstitem = false;
      return;
    }
    copy_placed_keyword(row, statement, listed_apart);
  }

  [[gnu::noinline]] void copy_placed_keyword(int row, bool statement, bool listed_apart) {
    const token_entry& entry = tokens[row];
    byte prefix = statement ? entry.stmt_prefix : entry.fn_prefix;
    byte token = statement ? entry.stmt_token : entry.fn_token;
    if (prefix == 0) token = adjusted_token(token);
    if (prefix != 0) store(prefix);
    store(token);
    keyword_end = next;
    binary_end = next;
    if (entry.name[entry.length - 1] == '(') brackets++;
    linenumber = (entry.flags & tokflag::LINENO) != 0;
    firstitem = false;
    if (prefix == tok::COMMAND && (token == tok::CMD_LVAR || token == tok::CMD_LISTIF)) {
      // The argument is taken after its blanks, so one more changes
      // nothing, but letters straight after LVAR make it a name.
      if (listed_apart) keep_apart(row);
      copy_rest();
      return;
    }
    if (prefix == 0) {
      switch (token) {
        case tok::DATA:
        case tok::REM:
          // The text is kept as typed: no letters or "." after these two
          // make them read as another word.
          copy_rest();
          return;
        case tok::XELSE:
        case tok::THEN:
        case tok::XOTHERWISE:
        case tok::REPEAT:
          firstitem = true;
          break;
        case tok::PROC:
        case tok::FN:
          while (isident(*lp)) store(*lp++);
          return;
        default:
          break;
      }
    }
    if (listed_apart) keep_apart(row);
  }

  // ELSE at the start of a line, and DRAW BY, MOVE BY, POINT BY, POINT TO
  // and FILL BY: the keyword list has no rows for the two-word forms (FILL
  // BY none at all), so the second word is looked for here.
  byte adjusted_token(byte token) {
    if (token == tok::XELSE) return linestart ? tok::XLHELSE : token;
    if (token != tok::DRAW && token != tok::MOVE && token != tok::POINT &&
        token != tok::FILL)
      return token;
    const byte* p = lp;
    while (reads_as_blank(*p)) p++;
    byte second = 0;
    int length = 2;
    if (p[0] == 'B' && p[1] == 'Y') {
      second = token == tok::DRAW   ? tok::DRAWBY
               : token == tok::MOVE ? tok::MOVEBY
               : token == tok::FILL ? tok::FILLBY
                                    : tok::POINTBY;
    } else if (token == tok::POINT && p[0] == 'T' && p[1] == 'O') {
      second = tok::POINTTO;
    } else if (token == tok::POINT && p[0] == tok::TO) {
      // TO given as its token byte lists as the letters, which typed
      // again join POINT.
      second = tok::POINTTO;
      length = 1;
    }
    if (second == 0) return token;
    lp = p + length;
    return second;
  }

  // A byte that starts no item of its own: an operator (two or three
  // characters of one make a token), a bracket, a blank, a separator.
  void other_char() {
    byte c = *lp;
    count_bracket(c);
    byte stored = operator_byte(lp);
    store(stored);
    note_stored(stored);
  }

  // The bracket count before the byte `c` is stored (a ")" too many warns).
  void count_bracket(byte c) {
    switch (c) {
      case '(':
        brackets++;
        break;
      case ')':
        close_bracket();
        break;
      case '[':
        if (!firstitem) brackets++;
        break;
      case ']':
        if (!firstitem) close_bracket();
        break;
      default:
        break;
    }
  }

  // The byte stored for the character at `p`, which moves past it and the
  // characters it combines with.
  static byte operator_byte(const byte*& p) {
    byte c = *p++;
    switch (c) {
      case '+':
      case '-':
        if (*p != '=') return c;
        p++;
        return c == '+' ? tok::PLUSAB : tok::MINUSAB;
      case '<':
        if (*p == '=') {
          p++;
          return tok::LE;
        }
        if (*p == '>') {
          p++;
          return tok::NE;
        }
        if (*p == '<') {
          p++;
          return tok::LSL;
        }
        return c;
      case '>':
        if (*p == '=') {
          p++;
          return tok::GE;
        }
        if (*p != '>') return c;
        p++;
        if (*p != '>') return tok::ASR;
        p++;
        return tok::LSR;
      default:
        return becomes_blank(c) ? ' ' : c;
    }
  }

  // What a stored byte says of the next item.
  void note_stored(byte stored) {
    if (stored == ':')
      firstitem = true;
    else if (!isblank_or_tab(stored))
      firstitem = false;
    if (!isblank_or_tab(stored) && stored != ',') linenumber = false;
  }

  // Whether only blanks stand between here and a ")" or "]": a "." there
  // is an operator, as the executable part takes it, not a number.  A
  // token's second byte or a line number's byte that looks like one is
  // neither: the executable part reads a number at the "." after it, so
  // the text after it must be taken as that number here too.
  bool after_bracket() const {
    const byte* p = next;
    while (p > tokenbase + OFFSOURCE && isblank_or_tab(p[-1])) p--;
    return p > tokenbase + OFFSOURCE && p != binary_end && (p[-1] == ')' || p[-1] == ']');
  }

  void close_bracket() {
    brackets--;
    if (brackets < 0) warn(err::WARNPARNEST, err::LPMISS);
  }

  // ---- Phase 2: the executable part ----------------------------------
  // `sp` walks the source part; the main loop handles the common items,
  // the rest go to rare_item, which moves `sp` past its item and returns
  // false when the executable part ends there.
  // A byte of the source part makes at most five of the executable part
  // (IF, a PROC token), so a line with room for five times its source part
  // goes without the room checks, as in phase 1.
  void build_executable() {
    std::ptrdiff_t sourcelength = next - (tokenbase + OFFSOURCE);
    if (limit - next > 5 * sourcelength + 8)
      executable_items<false>();
    else
      executable_items<true>();
  }

  template <bool Checked>
  void executable_items() {
    const byte* s = tokenbase + OFFSOURCE;
    byte* q = next;
    byte* const end = limit;
    firstitem = true;
    // Each handler takes its item and goes straight on to the handler of
    // the next byte's kind: no loop test, no range test, and a jump of its
    // own for each kind to follow.  (The end byte has a kind of its own.)
    static const void* const handlers[] = {&&rare, &&copy, &&starts, &&blank, &&colon,
                                           &&name, &&string, &&digit, &&finish};
    static_assert(ITEM_RARE == 0 && ITEM_COPY == 1 && ITEM_STARTS == 2 && ITEM_BLANK == 3 &&
                  ITEM_COLON == 4 && ITEM_NAME == 5 && ITEM_STRING == 6 && ITEM_DIGIT == 7 &&
                  ITEM_END == 8);
    byte c = *s;
    goto* handlers[exec_kind[c]];
  copy:
    // An operator, a bracket, a keyword token.
    need<Checked>(q, end, 1);
    *q++ = c;
    c = *++s;
    firstitem = false;
    goto* handlers[exec_kind[c]];
  starts:
    need<Checked>(q, end, 1);
    *q++ = c;
    c = *++s;
    firstitem = true;
    goto* handlers[exec_kind[c]];
  blank:
    s = skip_blanks(s + 1);
    c = *s;
    goto* handlers[exec_kind[c]];
  colon:
    need<Checked>(q, end, 1);
    *q++ = ':';
    s++;
    while (isblank_or_tab(*s) || *s == ':') s++;
    firstitem = true;
    c = *s;
    goto* handlers[exec_kind[c]];
  name:
    // The token and the distance back to the name's text.
    need<Checked>(q, end, 1 + 4);
    put_le32(q + 1, static_cast<uint32>(back(q, s + 1)));
    *q = tok::XVAR;
    q += 1 + 4;
    s = name_end(s + 2);
    s += bracket_bytes[*s];
    firstitem = false;
    c = *s;
    goto* handlers[exec_kind[c]];
  string:
    q = string_constant<Checked>(s, q, end);
    firstitem = false;
    c = *s;
    goto* handlers[exec_kind[c]];
  digit: {
    // Up to nine digits with no fraction or exponent after them make an
    // integer: no need for the number reader.
    const byte* e = s;
    int32 value = 0;
    while (isdigit_b(*e) && e - s < 9) value = value * 10 + (*e++ - '0');
    if (!isdigit_b(*e) && *e != '.' && *e != 'E' && *e != 'e') {
      s = e;
      q = put_integer<Checked>(q, end, value);
      firstitem = false;
      c = *s;
      goto* handlers[exec_kind[c]];
    }
  }
  rare:
    sp = s;
    next = q;
    if (!rare_item()) return;
    s = sp;
    q = next;
    c = *s;
    goto* handlers[exec_kind[c]];
  finish:
    sp = s;
    next = q;
  }

  // Distance back from the byte at `at` in the executable part to `to`.
  static int32 back(const byte* at, const byte* to) {
    return static_cast<int32>(at - to);
  }

  static void put_le(byte* at, uint32 value, int count) {
    for (int i = 0; i < count; i++) at[i] = static_cast<byte>(value >> (8 * i));
  }
  // The four bytes of a name's offset as one store where the host keeps
  // its words in that order (the compiler does not always merge them).
  static void put_le32(byte* at, uint32 value) {
    if constexpr (std::endian::native == std::endian::little)
      std::memcpy(at, &value, sizeof value);
    else
      put_le(at, value, 4);
  }

  [[gnu::noinline]] bool rare_item() {
    byte c = *sp;
    if (c >= 0x80) return executable_keyword();
    bool more = true;
    if (c == tok::XLINENUM) {
      store(tok::XLINENUM);
      store(sp[1]);
      store(sp[2]);
      store_le(0, 2);
      sp += 3;
    } else if (isdigit_b(c) || c == '.' || c == '&' || c == '%') {
      more = numeric_constant();
    } else if ((c == '@' || isupper_b(c)) && sp[1] == '%') {
      bool indirection = sp[2] == '?' || sp[2] == '!';
      store(indirection ? tok::STATINDVAR : tok::STATICVAR);
      store(static_cast<byte>(c == '@' ? 0 : c - 'A' + 1));
      sp += 2;
    } else if (c == ')' || c == ']') {
      // "]" closes an array index except where it ends assembler text.
      store(c == ']' && firstitem ? ']' : ')');
      sp++;
      const byte* p = sp;
      while (isblank_or_tab(*p)) p++;
      if (*p == '.') {
        store('.');
        sp = p + 1;
      }
    } else {
      store(c);
      sp++;
    }
    firstitem = false;
    return more;
  }

  // Stores at `q` the constant for the string at `s`, which moves past
  // it: the token (doubled quotes or not), the distance back to its text
  // and its length, with one room check.  Returns the position after it.
  template <bool Checked>
  static byte* string_constant(const byte*& s, byte* q, const byte* end) {
    const byte* text = s + 1;
    const byte* p = text;
    int32 length = 0;
    bool doubled = false;
    while (*p != 0 && !(*p == '"' && p[1] != '"')) {
      if (*p == '"') {
        doubled = true;
        p++;
      }
      p++;
      length++;
    }
    need<Checked>(q, end, 1 + 2 + 2);
    q[0] = doubled ? tok::QSTRINGCON : tok::STRINGCON;
    put_le(q + 1, static_cast<uint32>(back(q, text)), 2);
    put_le(q + 3, static_cast<uint32>(length), 2);
    s = *p == 0 ? p : p + 1;
    return q + 1 + 2 + 2;
  }

  bool numeric_constant() {
    bool isint = false;
    int32 intvalue = 0;
    double floatvalue = 0.0;
    const char* end = tonumber(reinterpret_cast<const char*>(sp), isint,
                               intvalue, floatvalue);
    if (end == nullptr) {
      error(intvalue);
      return false;
    }
    sp = reinterpret_cast<const byte*>(end);
    if (isint)
      next = put_integer(next, limit, intvalue);
    else
      store_float_constant(floatvalue);
    return true;
  }

  // Stores the integer constant `value` at `q` in its shortest form, with
  // one room check.  Returns the position after it.
  template <bool Checked = true>
  static byte* put_integer(byte* q, const byte* end, int32 value) {
    if (value == 0 || value == 1) {
      need<Checked>(q, end, 1);
      *q = value == 0 ? tok::INTZERO : tok::INTONE;
      return q + 1;
    }
    if (value >= 2 && value <= 256) {
      need<Checked>(q, end, 2);
      q[0] = tok::SMALLINT;
      q[1] = static_cast<byte>(value - 1);
      return q + 2;
    }
    need<Checked>(q, end, 1 + 4);
    q[0] = tok::INTCON;
    put_le(q + 1, static_cast<uint32>(value), 4);
    return q + 1 + 4;
  }

  void store_float_constant(double value) {
    if (value == 0.0) {
      store(tok::FLOATZERO);
    } else if (value == 1.0) {
      store(tok::FLOATONE);
    } else {
      store(tok::FLOATCON);
      store_bytes(&value, sizeof value);
    }
  }

  bool executable_keyword() {
    byte token = *sp;
    if (token >= tok::COMMAND) return two_byte_token();
    switch (token) {
      case tok::REM:
        return false;
      case tok::DATA: {
        byte* at = next;
        store(token);
        store_le(static_cast<uint32>(back(at, sp + 1)), 2);
        return false;
      }
      case tok::STAR: {
        sp++;
        while (isblank_or_tab(*sp) || *sp == '*') sp++;
        if (*sp == 0) return false;
        byte* at = next;
        store(token);
        store_le(static_cast<uint32>(back(at, sp)), 2);
        return false;
      }
      case tok::PROC:
      case tok::FN: {
        byte* at = next;
        store(tok::XFNPROCALL);
        store_le(static_cast<uint32>(back(at, sp)), 4);
        // The name as lookups see it, suffix included; a "(" stays, as
        // the call reads its parameters from it.
        sp++;
        while (isident(*sp)) sp++;
        if (*sp == '$' || *sp == '%') sp++;
        firstitem = false;
        return true;
      }
      default:
        break;
    }
    store(token);
    sp++;
    switch (token) {
      case tok::XCASE:
      case tok::XIF:
        store_le(0, 4);
        break;
      case tok::XELSE:
      case tok::XLHELSE:
      case tok::XOTHERWISE:
      case tok::XWHEN:
      case tok::XWHILE:
        store_le(0, 2);
        break;
      case tok::TRACE:
        trace_keyword();
        break;
      default:
        break;
    }
    firstitem = token == tok::XELSE || token == tok::THEN ||
                token == tok::XOTHERWISE || token == tok::REPEAT;
    return true;
  }

  // TRACE PROC and TRACE FN name the option, not a call: the keyword is
  // kept as it is instead of becoming a PROC/FN reference.
  void trace_keyword() {
    const byte* p = bare_trace_keyword(sp);
    if (p == nullptr) return;
    store(*p);
    sp = p + 1;
  }

  bool two_byte_token() {
    byte prefix = *sp;
    byte command = sp[1];
    store(prefix);
    byte* at = next;
    store(command);
    sp += 2;
    firstitem = false;
    if (prefix != tok::COMMAND ||
        (command != tok::CMD_LVAR && command != tok::CMD_LISTIF))
      return true;
    while (isblank_or_tab(*sp)) sp++;
    store_le(static_cast<uint32>(back(at, sp)), 2);
    return false;
  }
};
}  // namespace

int32 tokenize(const char* text, byte* line, bool haslineno) {
  drop_compiled();
  return tokeniser(text, std::strlen(text), line, false).run(haslineno);
}

int32 tokenize_fileline(const char* text, std::size_t length, byte* line) {
  drop_compiled();
  return tokeniser(text, length, line, true).run(true);
}

void mark_badline(byte* line, int32 problem) {
  byte* exec = line + get_exec(line);
  if (exec + 3 - line > MAXLINELEN) error(err::LINELEN);
  exec[0] = tok::BADLINE;
  exec[1] = static_cast<byte>(problem);
  exec[2] = tok::ENDLINE;
  int32 length = static_cast<int32>(exec + 3 - line);
  line[OFFLENGTH] = static_cast<byte>(length);
  line[OFFLENGTH + 1] = static_cast<byte>(length >> 8);
}
