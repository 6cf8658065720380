// Import of tokenised program files.  Both formats are lists of lines,
// each a 3-byte header and a body that ends with 0D:
//
//   Acorn:    0D, then per line: number high, number low, length, body;
//             the length counts the line from its leading 0D, so the body
//             is followed by the next line's 0D; a high byte of FF ends.
//   Windows:  per line: length, number low, number high, body, 0D; the
//             length counts every byte of the line; a length of 0 ends.
//
// Either way the header is followed by length - 3 bytes: the body and the
// 0D that closes it.  Every length is checked against the bytes left, and
// the converter never reads past the body it is given, so a damaged file
// is refused (error 115) instead of being read beyond its end.
#include "core/import.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "core/errors.h"
#include "core/loader.h"
#include "core/tokenize.h"
#include "core/tokens.h"

namespace {

constexpr int HEADERSIZE = 3;
constexpr byte CR = 0x0D, LINENUMBER = 0x8D, ENDIF_OR_SAVE = 0xCD,
               DATA_TOKEN = 0xDC, REM_TOKEN = 0xF4;
// The first bytes of the Acorn two-byte tokens (C6, C7, C8), which the
// Windows format uses as one-byte tokens.
constexpr byte PAIRFIRST = 0xC6, PAIRLAST = 0xC8;

// The names of the one-byte tokens 7F to FF.  The bytes with a meaning of
// their own (8D, C6 to C8, CD, DC and F4 are handled by the converter) have
// no entry here except DATA and REM, whose names are written as usual.
constexpr const char* onebyte_token[129] = {
    "OTHERWISE", "AND", "DIV", "EOR", "MOD", "OR", "ERROR", "LINE", "OFF",
    "STEP", "SPC", "TAB(", "ELSE", "THEN", "", "OPENIN", "PTR", "PAGE",
    "TIME", "LOMEM", "HIMEM", "ABS", "ACS", "ADVAL", "ASC", "ASN", "ATN",
    "BGET", "COS", "COUNT", "DEG", "ERL", "ERR", "EVAL", "EXP", "EXT",
    "FALSE", "FN", "GET", "INKEY", "INSTR(", "INT", "LEN", "LN", "LOG", "NOT",
    "OPENUP", "OPENOUT", "PI", "POINT(", "POS", "RAD", "RND", "SGN", "SIN",
    "SQR", "TAN", "TO", "TRUE", "USR", "VAL", "VPOS", "CHR$", "GET$",
    "INKEY$", "LEFT$(", "MID$(", "RIGHT$(", "STR$", "STRING$(", "EOF", "", "",
    "", "WHEN", "OF", "ENDCASE", "ELSE", "", "ENDWHILE", "PTR", "PAGE",
    "TIME", "LOMEM", "HIMEM", "SOUND", "BPUT", "CALL", "CHAIN", "CLEAR",
    "CLOSE", "CLG", "CLS", "DATA", "DEF", "DIM", "DRAW", "END", "ENDPROC",
    "ENVELOPE", "FOR", "GOSUB", "GOTO", "GCOL", "IF", "INPUT", "LET", "LOCAL",
    "MODE", "MOVE", "NEXT", "ON", "VDU", "PLOT", "PRINT", "PROC", "READ",
    "REM", "REPEAT", "REPORT", "RESTORE", "RETURN", "RUN", "STOP", "COLOUR",
    "TRACE", "UNTIL", "WIDTH", "OSCLI"};
constexpr byte FIRSTONEBYTE = 0x7F;

// The tokens 01 to 10 of the Windows interpreter (0D ends the line).
constexpr const char* lowbyte_token[17] = {
    "", "CIRCLE", "ELLIPSE", "FILL", "MOUSE", "ORIGIN", "QUIT", "RECTANGLE",
    "SWAP", "SYS", "TINT", "WAIT", "INSTALL", "", "PRIVATE", "BY", "EXIT"};
constexpr byte LASTLOWBYTE = 0x10;

// C6, C7 and C8 as the Windows interpreter's one-byte tokens.
constexpr const char* winbyte_token[3] = {"SUM", "WHILE", "CASE"};

// The BBC BASIC commands C6 to CE: after C6, C7 or C8 in an Acorn file, and
// the first three for C6, C7 and C8 followed by a byte of 8D or below.
constexpr const char* bbcbyte_token[9] = {
    "AUTO", "DELETE", "LOAD", "LIST", "NEW", "OLD", "RENUMBER", "SAVE", "EDIT"};
constexpr byte FIRSTBBCBYTE = 0xC6, LASTBBCBYTE = 0xCE;

// C8 8E to C8 A6 in an Acorn file.
constexpr const char* twobyte_token[25] = {
    "CASE", "CIRCLE", "FILL", "ORIGIN", "POINT", "RECTANGLE", "SWAP", "WHILE",
    "WAIT", "MOUSE", "QUIT", "SYS", "INSTALL", "LIBRARY", "TINT", "ELLIPSE",
    "BEATS", "TEMPO", "VOICES", "VOICE", "STEREO", "OVERLAY", "MANDEL",
    "PRIVATE", "EXIT"};
constexpr byte FIRSTTWOBYTE = 0x8E, LASTTWOBYTE = 0xA6;

// Tokens after which no blank is put before a letter or digit: the name
// that follows belongs to them (FN, PROC) or reads well joined (TO, TIME,
// and the keywords that end in "(").
constexpr byte nospace[] = {0xA4, 0xF2, 0xB8, 0x91, 0xD1, 0x8A,
                            0xA7, 0xB0, 0xC0, 0xC1, 0xC2, 0xC4};

bool in_nospace(byte token) {
  for (byte b : nospace)
    if (b == token) return true;
  return false;
}

bool is_alnum(byte c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// The text of one line, never longer than a line may be.
class line_text {
 public:
  void put(char c) {
    if (length == MAXLINELEN) error(err::LINELEN);
    text[length++] = c;
  }
  void put(const char* s) {
    while (*s != 0) put(*s++);
  }
  void put_number(int32 value) {
    char digits[12];
    std::snprintf(digits, sizeof digits, "%d", value);
    put(digits);
  }
  bool ends_in_alnum() const {
    return length > 0 && is_alnum(static_cast<byte>(text[length - 1]));
  }
  const char* c_str() {
    text[length] = 0;
    return text;
  }

 private:
  char text[MAXLINELEN + 1];
  int32 length = 0;
};

// One line's body: from the byte after the header up to (not including)
// `end`.  `p` is the next byte to convert.
class converter {
 public:
  converter(const byte* body, const byte* end, file_format format)
      : p(body), end(end), acorn(format == ACORN_FILE) {}

  void run(int32 lineno, line_text& out) {
    out.put_number(lineno);
    while (p < end) {
      byte b = *p++;
      if (b == CR) return;
      if (b == '"')
        string(out);
      else if (b > LASTLOWBYTE && b < FIRSTONEBYTE)
        out.put(static_cast<char>(b));
      else if (b == LINENUMBER)
        line_number(out);
      else if (b == 0)
        error(err::WARNBADTOKEN);
      else if (!token(b, out))
        return;
    }
  }

 private:
  const byte* p;
  const byte* end;
  bool acorn;

  byte peek() const { return p < end ? *p : CR; }

  // A string is copied up to its closing quote; a 0D inside ends the line
  // (the tokeniser then reports the missing quote).
  void string(line_text& out) {
    out.put('"');
    while (p < end && *p != CR) {
      byte c = *p++;
      out.put(static_cast<char>(c));
      if (c == '"') return;
    }
  }

  // 8D and three bytes: a line number in the BBC BASIC encoding.  An
  // encoding cut short by the end of the body ends the line.
  void line_number(line_text& out) {
    if (end - p < 3) {
      p = end;
      return;
    }
    int32 low = ((p[0] << 2) & 0xC0) ^ p[1];
    int32 high = ((p[0] << 4) & 0xFF) ^ p[2];
    p += 3;
    out.put_number(high << 8 | low);
  }

  // Writes the keyword of token `b` (its second byte, if any, is taken
  // from the body).  Returns false when the rest of the line was copied.
  bool token(byte b, line_text& out) {
    const char* name = nullptr;
    bool single = true;
    if (b <= LASTLOWBYTE) {
      name = lowbyte_token[b];
    } else if (b >= PAIRFIRST && b <= PAIRLAST) {
      if (!acorn) {
        name = winbyte_token[b - PAIRFIRST];
      } else {
        single = false;
        name = acorn_pair(b);
        if (name == nullptr) {
          error(err::WARNBADTOKEN);
          return true;
        }
      }
    } else if (b == ENDIF_OR_SAVE) {
      name = endif_or_save();
    } else {
      name = onebyte_token[b - FIRSTONEBYTE];
    }
    if (out.ends_in_alnum()) out.put(' ');
    out.put(name);
    if (single && (b == DATA_TOKEN || b == REM_TOKEN)) {
      copy_rest(out);
      return false;
    }
    if (!(single && in_nospace(b)) && p < end && is_alnum(*p)) out.put(' ');
    return true;
  }

  // C6, C7 or C8 and the byte after it in an Acorn file; nothing for an
  // illegal pair, whose second byte is then dropped too.
  const char* acorn_pair(byte first) {
    byte second = peek();
    if (second <= LINENUMBER) return bbcbyte_token[first - PAIRFIRST];
    if (p < end) p++;
    if (first == PAIRLAST && second >= FIRSTTWOBYTE && second <= LASTTWOBYTE)
      return twobyte_token[second - FIRSTTWOBYTE];
    if (second >= FIRSTBBCBYTE && second <= LASTBBCBYTE)
      return bbcbyte_token[second - FIRSTBBCBYTE];
    return nullptr;
  }

  // CD ends a block IF when only a ":" or the end of the line follows.
  const char* endif_or_save() const {
    const byte* q = p;
    while (q < end && *q == ' ') q++;
    return q == end || *q == ':' || *q == CR ? "ENDIF" : "SAVE";
  }

  // The text after DATA and REM is copied as it stands, tokens included.
  void copy_rest(line_text& out) {
    while (p < end && *p != CR && *p != 0) out.put(static_cast<char>(*p++));
    p = end;
  }
};

// Turns one line (its number and body) into text and tokenises it into
// `output` as a line of a program file.
void reformat(int32 lineno, const byte* body, const byte* end, file_format format,
              byte* output) {
  line_text text;
  converter(body, end, format).run(lineno, text);
  tokenize_fileline(text.c_str(), std::strlen(text.c_str()), output);
}

// Error 115: the file's lengths do not agree with its size.
[[noreturn]] void damaged_file() {
  error(err::READ, basicvars.filename);
  std::abort();
}

}  // namespace

int32 import_program(const byte* data, std::size_t size, file_format format,
                     byte* start, const byte* limit) {
  const byte* p = data;
  const byte* stop = data + size;
  bool acorn = format == ACORN_FILE;
  if (acorn && p < stop) p++;  // the 0D before the first line
  byte line[MAXLINELEN + ENDLINESIZE];
  byte* next = start;
  bool needsnumbers = false;
  basicvars.linecount = 0;
  while (p < stop) {
    // The end marker needs only its first byte.
    if (acorn ? p[0] == 0xFF : p[0] == 0) break;
    if (stop - p < HEADERSIZE) damaged_file();
    int32 lineno = acorn ? p[0] << 8 | p[1] : p[1] | p[2] << 8;
    int32 length = acorn ? p[2] : p[0];
    if (length <= HEADERSIZE || length - HEADERSIZE > stop - p - HEADERSIZE)
      damaged_file();
    const byte* body = p + HEADERSIZE;
    p += length;
    basicvars.linecount++;
    reformat(lineno, body, p, format, line);
    // Line 0 is what these formats give a line that has no number.
    if (get_lineno(line) == 0) needsnumbers = true;
    next = append_line(next, line, limit);
  }
  return finish_lines(start, next, limit, needsnumbers);
}

int32 read_bbcfile(std::FILE* file, byte* start, const byte* limit,
                   file_format format) {
  std::vector<byte> data;
  byte chunk[4096];
  std::size_t count;
  while ((count = std::fread(chunk, 1, sizeof chunk, file)) > 0)
    data.insert(data.end(), chunk, chunk + count);
  if (std::ferror(file)) damaged_file();
  return import_program(data.data(), data.size(), format, start, limit);
}
