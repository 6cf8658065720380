// The lister.  It reads only the source part of a line: keywords are
// tokens there, names follow a 01 marker, line numbers are 1E and two
// bytes, and everything else is the text as typed.
#include "core/lister.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

#include "core/errors.h"
#include "core/miscprocs.h"
#include "core/references.h"
#include "core/tokens.h"

constexpr const char* onebytelist[128] = {
    "AND", ">>", "DIV", "EOR", ">=", "<=", "<<", ">>>", "-=", "MOD", "<>",
    "OR", "+=", "BEATS", "BPUT", "CALL", "CASE", "CASE", "CHAIN", "CIRCLE",
    "CLG", "CLEAR", "CLOSE", "CLS", "COLOUR", "DATA", "DEF", "DIM", "DRAW",
    "DRAW BY", "ELLIPSE", "ELSE", "ELSE", "ELSE", "ELSE", "END", "ENDCASE",
    "ENDIF", "ENDPROC", "ENDWHILE", "ENVELOPE", "ERROR", "FALSE", "FILL",
    "FILL BY", "FN", "FOR", "GCOL", "GOSUB", "GOTO", "IF", "IF", "IF",
    "INPUT", "LET", "LIBRARY", "LINE", "LOCAL", "MODE", "MOUSE", "MOVE",
    "MOVE BY", "NEXT", "NOT", "OF", "OFF", "ON", "ORIGIN", "OSCLI",
    "OTHERWISE", "OTHERWISE", "OVERLAY", "PLOT", "POINT", "POINT BY",
    "POINT TO", "PRINT", "PROC", "QUIT", "READ", "RECTANGLE", "REM", "REPEAT",
    "REPORT", "RESTORE", "RETURN", "RUN", "SOUND", "*", "STEP", "STEREO",
    "STOP", "SWAP", "SYS", "TEMPO", "THEN", "TINT", "TO", "TRACE", "TRUE",
    "UNTIL", "VDU", "VOICE", "VOICES", "WAIT", "WHEN", "WHEN", "WHILE",
    "WHILE", "WIDTH", "", "", "", "", "", "", "", "", "", "", "", "", "", "",
    "", "", "", ""
};

constexpr const char* commandlist[tok::HIGHESTCMD + 1] = {
    "", "APPEND", "AUTO", "CRUNCH", "DELETE", "EDIT", "EDITO", "HELP",
    "INSTALL", "LIST", "LISTB", "LISTIF", "LISTL", "LISTO", "LISTW", "LOAD",
    "LVAR", "NEW", "OLD", "RENUMBER", "SAVE", "SAVEO", "TEXTLOAD", "TEXTSAVE",
    "TEXTSAVEO", "TWIN", "TWINO"
};

constexpr const char* printlist[tok::HIGHESTPRINTFN + 1] = {
    "", "SPC", "TAB("
};

constexpr const char* functionlist[tok::HIGHESTFN + 1] = {
    "", "HIMEM", "EXT", "FILEPATH$", "LEFT$(", "LOMEM", "MID$(", "PAGE",
    "PTR", "RIGHT$(", "TIME", "TIME$", "", "", "", "", "ABS", "ACS", "ADVAL",
    "ARGC", "ARGV$", "ASC", "ASN", "ATN", "BEAT", "BGET", "CHR$", "COS",
    "COUNT", "DEG", "EOF", "ERL", "ERR", "EVAL", "EXP", "GET", "GET$",
    "INKEY", "INKEY$", "INSTR(", "INT", "LEN", "LISTO", "LN", "LOG", "OPENIN",
    "OPENOUT", "OPENUP", "PI", "POINT(", "POS", "RAD", "REPORT$", "RETCODE",
    "RND", "SGN", "SIN", "SQR", "STR$", "STRING$(", "SUM", "TAN", "TEMPO",
    "USR", "VAL", "VERIFY(", "VPOS", "XLATE$("
};

namespace {
const char MODULE[] = "tokens";

// The longest name in the tables, and so the most that one byte of a
// source part can become in a listing (a two-byte token or a line number
// takes more than one byte).
constexpr int32 MAXEXPANSION = 9;

constexpr bool names_fit(const char* const* table, int count) {
  for (int i = 0; i < count; i++)
    if (std::char_traits<char>::length(table[i]) > MAXEXPANSION) return false;
  return true;
}
static_assert(names_fit(onebytelist, 128) &&
              names_fit(commandlist, tok::HIGHESTCMD + 1) &&
              names_fit(printlist, tok::HIGHESTPRINTFN + 1) &&
              names_fit(functionlist, tok::HIGHESTFN + 1));

// Blanks and line number in front of the text: "%5d" and one blank.
constexpr int32 NUMBERWIDTH = 6;

struct lister_state {
  int32 indentation = 0;  // blanks before the next line listed (LISTO 2)
};
lister_state lister;

bool at_end(const byte* p) { return *skip(p) == tok::ENDLINE; }

// Output into the caller's buffer, never past its end.
class listing {
 public:
  listing(char* buffer, int32 size)
      : start(buffer), out(buffer), limit(buffer + size - 1) {}
  ~listing() { *out = 0; }
  void put(char c) {
    if (out < limit) *out++ = c;
  }
  void put(const char* text, int32 length) {
    for (int32 i = 0; i < length; i++) put(text[i]);
  }
  void put_number(int32 value, const char* format) {
    char text[16];
    put(text, std::snprintf(text, sizeof text, format, value));
  }
  void put_name(const char* const* table, int index) {
    char name[MAXEXPANSION];
    put(name, expand_token(name, table, index));
  }
  void put_rest(const byte* p, const byte* end) {
    for (; p < end && *p != tok::ENDLINE; p++) put(static_cast<char>(*p));
  }
  // How much has been written; whether the buffer has room for more.
  int32 length() const { return static_cast<int32>(out - start); }
  bool full() const { return out == limit; }

 private:
  char* start;
  char* out;
  char* limit;
};

// A NEXT closes one loop, and one more for each comma of its variable
// list; ENDWHILE and UNTIL close one.  When nothing was opened earlier on
// the line, the line itself moves out too.
void close_structure(int32& line, int32& next) {
  if (next == line) line -= 2;
  next -= 2;
}

int32 next_commas(const byte* p, const byte* end) {
  int32 commas = 0;
  for (; p < end && *p != tok::ENDLINE && *p != ':' && *p != tok::XELSE;
       p = next_source_item(p))
    if (*p == ',') commas++;
  return commas;
}

// Works out this line's indentation (returned) and the next lines' (left
// in `lister.indentation`) under LISTO 2.  Source parts hold only the
// unresolved forms of CASE, ELSE, OTHERWISE, WHEN and WHILE.
int32 work_out_indent(const byte* source, const byte* end) {
  int32 line = lister.indentation;
  int32 next = lister.indentation;
  switch (*skip(source)) {
    case tok::DEF:
      line = next = 0;
      break;
    case tok::XLHELSE:
    case tok::XOTHERWISE:
    case tok::XWHEN:
      line = line > 2 ? line - 2 : 0;
      next = line + 2;
      break;
    case tok::ENDIF:
    case tok::ENDCASE:
      line = line > 2 ? line - 2 : 0;
      next = line;
      break;
    default:
      break;
  }
  for (const byte* p = source; p < end && *p != tok::ENDLINE;
       p = next_source_item(p)) {
    switch (*p) {
      case tok::XCASE:
      case tok::FOR:
      case tok::REPEAT:
      case tok::XWHILE:
        next += 2;
        break;
      case tok::THEN:
        if (at_end(p + 1)) next += 2;
        break;
      case tok::ENDWHILE:
      case tok::UNTIL:
        close_structure(line, next);
        break;
      case tok::NEXT:
        close_structure(line, next);
        next -= 2 * next_commas(p + 1, end);
        break;
      default:
        break;
    }
  }
  lister.indentation = next > 0 ? next : 0;
  return line > 0 ? line : 0;
}

// Copies the source part from `p` to its end byte (or `end`), noting in
// `rows` (when given) the ':'s that begin rows.  Strings and the texts
// that run to the end of the line are copied whole, so every ':' seen
// here separates statements.
void expand_source(listing& out, const byte* p, const byte* end, listing_rows* rows) {
  bool statement = false;  // the row holds more than blanks and ':'s
  while (p < end && *p != tok::ENDLINE) {
    byte b = *p;
    if (b == ':' || b == ' ') {
      if (b == ':' && rows != nullptr && statement && !out.full()) {
        rows->starts.push_back(out.length());
        statement = false;
      }
      out.put(static_cast<char>(b));
      p++;
      continue;
    }
    statement = true;
    if (b == tok::XVAR) {
      p++;
    } else if (b == tok::XLINENUM) {
      out.put_number(get_linenum(p), "%d");
      p += 3;
    } else if (b == '"') {
      const byte* close = next_source_item(p);
      out.put_rest(p, close);
      p = close;
    } else if (b == tok::REM || b == tok::DATA || b == tok::STAR) {
      // The rest is text as typed: bytes from 0x80 are characters there.
      out.put_name(onebytelist, b - 0x80);
      out.put_rest(p + 1, end);
      return;
    } else if (b == tok::COMMAND || b == tok::PRINTFN || b == tok::FUNCTION) {
      byte second = p[1];
      const char* const* table = b == tok::COMMAND   ? commandlist
                                 : b == tok::PRINTFN ? printlist
                                                     : functionlist;
      byte highest = b == tok::COMMAND   ? tok::HIGHESTCMD
                     : b == tok::PRINTFN ? tok::HIGHESTPRINTFN
                                         : tok::HIGHESTFN;
      if (second > highest) error(err::BADPROG);
      out.put_name(table, second);
      p += 2;
      if (b == tok::COMMAND &&
          (second == tok::CMD_LVAR || second == tok::CMD_LISTIF)) {
        out.put_rest(p, end);
        return;
      }
    } else if (b >= 0x80) {
      out.put_name(onebytelist, b - 0x80);
      p++;
    } else {
      out.put(static_cast<char>(b));
      p++;
    }
  }
}
}  // namespace

void reset_indent() { lister = lister_state{}; }

int32 expand_token(char* buffer, const char* const* table, int index) {
  const char* name = table[index];
  int32 length = static_cast<int32>(std::strlen(name));
  if (length == 0) BROKEN_AT(MODULE);
  bool lower = (basicvars.listo & listoflag::LOWER) != 0;
  for (int32 i = 0; i < length; i++)
    buffer[i] = lower ? static_cast<char>(std::tolower(name[i])) : name[i];
  return length;
}

void expand(const byte* line, char* buffer, int32 size, listing_rows* rows) {
  listing out(buffer, size);
  const byte* source = line + OFFSOURCE;
  const byte* end = line + get_exec(line);
  bool numbered = !(basicvars.listo & listoflag::NOLINENO);
  bool apart = false;  // something stands between the number and the text
  if (numbered) {
    out.put_number(get_lineno(line), "%5d");
    if (basicvars.listo & listoflag::SPACE) {
      out.put(' ');
      apart = true;
    }
  }
  if (basicvars.listo & listoflag::INDENT) {
    int32 indent = work_out_indent(source, end);
    // However deep the structures, the indentation leaves room for the
    // longest text this line can expand to.
    int32 room = size - 1 - NUMBERWIDTH -
                 MAXEXPANSION * static_cast<int32>(end - source);
    if (indent > room) indent = room > 0 ? room : 0;
    for (int32 i = 0; i < indent; i++) out.put(' ');
    apart = apart || indent > 0;
    source = skip(source);
  }
  // Digits straight after the line number would read back as part of it.
  if (numbered && !apart && *source >= '0' && *source <= '9') out.put(' ');
  if (rows != nullptr) {
    rows->text_column = out.length();
    rows->starts.clear();
  }
  expand_source(out, source, end, rows);
}
