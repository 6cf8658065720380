// Tokens: the keyword table, the buffer typed lines are tokenised into,
// and the readers of line headers and tokens.  The tokeniser is in
// tokenize.h, the resolved references that running statements write into
// their own lines in references.h.
//
// A `program_line` is: line number (2 bytes), length (2), offset of the
// executable part (2), the source part ended by a zero byte, then the
// executable part ended by a zero byte.  All fields are little-endian.
#ifndef TARVIK_TOKENS_H
#define TARVIK_TOKENS_H

#include <array>
#include <cstring>

#include "core/basicdefs.h"
#include "core/tokenize.h"

// ---------------------------------------------------------------------------
// The keyword table
// ---------------------------------------------------------------------------
namespace tokflag {
constexpr byte NOALPHA = 0x01;  // N: no letter may follow directly
constexpr byte LINENO = 0x02;   // L: a line number may follow
}

struct token_entry {
  const char* name;
  byte length;
  byte minlength;     // characters needed before "." in an abbreviation
  byte stmt_prefix;   // token when the keyword starts a statement
  byte stmt_token;    //   (prefix 0 for a one-byte token)
  byte fn_prefix;     // token stored elsewhere
  byte fn_token;
  byte flags;         // tokflag bits
};

// The rows: the keywords, then the immediate commands, then the end marker
// "ZZ" (tokens.cpp checks the counts against its lists when it compiles).
constexpr int FIRSTCOMMAND = 154;  // rows from here are immediate commands
constexpr int ENDMARKER = 182;     // the "ZZ" row
constexpr int TOKTABSIZE = ENDMARKER + 1;
constexpr byte NOKEYWORDS = 255;  // start_letter/command_start: no row

extern const std::array<token_entry, TOKTABSIZE> tokens;
extern const std::array<byte, 26> start_letter;   // first keyword row, A..Z
extern const std::array<byte, 26> command_start;  // first command row, A..Z

// The number of operand bytes that follow each byte in an executable part,
// -1 for bytes that may not occur there.  (FC 0B LISTIF and FC 10 LVAR carry
// two more bytes after the command byte; skip_token knows.)
extern const std::array<int32, 256> skiptable;

// Whether `b` may begin an item of an executable part.  A dispatch table
// treats only the bytes that may not as a damaged line (error 128): every
// byte a tokenised line can hold gets an error a program can be given.
inline bool exec_byte(byte b) { return skiptable[b] >= 0; }

// The buffer that the command loop, AUTO and EDIT tokenise typed lines
// into; the extra bytes hold the end line written behind an immediate line.
extern byte thisline[MAXLINELEN + ENDLINESIZE];

// ---------------------------------------------------------------------------
// Line readers
// ---------------------------------------------------------------------------
inline int32 get_lineno(const byte* line) { return line[0] | line[1] << 8; }
inline void save_lineno(byte* line, int32 number) {
  line[0] = static_cast<byte>(number);
  line[1] = static_cast<byte>(number >> 8);
}
inline int32 get_linelen(const byte* line) { return line[2] | line[3] << 8; }
inline int32 get_exec(const byte* line) { return line[4] | line[5] << 8; }
// The first token of the executable part of `line`.
inline byte* first_token(byte* line) { return line + get_exec(line); }
inline bool isempty(const byte* line) { return line[OFFSOURCE] == 0; }
// Whether `line` is the end line (its number is 0xFF00 or more).
inline bool is_endline(const byte* line) { return line[1] == 0xFF; }

// The 16-bit line number after a 1E byte; the double after a 16 byte.
inline int32 get_linenum(const byte* token) {
  return token[1] | token[2] << 8;
}
inline double get_fpvalue(const byte* token) {
  double value;
  std::memcpy(&value, token + 1, sizeof value);
  return value;
}

// Both forms of the ELSE inside a line (unresolved and resolved).
inline bool is_else(byte b) { return b == tok::XELSE || b == tok::ELSE; }

// The length of the token at `token` with its operand bytes, or -1 for a
// byte that may not occur in an executable part.
int32 token_length(const byte* token);

// The position after the token at `token` and its operand bytes; stays at
// the end byte; error 7 for a byte that may not occur in an executable part.
byte* skip_token(byte* token);
const byte* skip_token(const byte* token);

// The position after a name: first character, then letters, digits, "_"
// and "`", then an optional "$" or "%", then an optional "(" or "[".
byte* skip_name(byte* name);
const byte* skip_name(const byte* name);

// Whether the source part at `p` (just after a TRACE token) holds a bare
// PROC or FN keyword: TRACE PROC and TRACE FN name an option, not a call,
// so the keyword stays as it is in the executable part.  Returns the
// position of the keyword, or nullptr.
const byte* bare_trace_keyword(const byte* p);

#endif
