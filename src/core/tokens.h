// Tokens: the keyword table, the tokeniser that turns a line of text into
// a `program_line`, the readers of line headers and tokens, and the
// resolved references that running statements write into their own lines
// (and that are undone before the program is edited or run again).
//
// A `program_line` is: line number (2 bytes), length (2), offset of the
// executable part (2), the source part ended by a zero byte, then the
// executable part ended by a zero byte.  All fields are little-endian.
#ifndef TARVIK_TOKENS_H
#define TARVIK_TOKENS_H

#include <array>
#include <cstring>

#include "core/basicdefs.h"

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

constexpr int TOKTABSIZE = 183;
constexpr int FIRSTCOMMAND = 154;  // rows from here are immediate commands
constexpr int ENDMARKER = 182;     // the "ZZ" row
constexpr byte NOKEYWORDS = 255;  // start_letter/command_start: no row

extern const token_entry tokens[TOKTABSIZE];
extern const std::array<byte, 26> start_letter;   // first keyword row, A..Z
extern const std::array<byte, 26> command_start;  // first command row, A..Z

// The number of operand bytes that follow each byte in an executable part,
// -1 for bytes that may not occur there.  (FC 0B LISTIF and FC 10 LVAR carry
// two more bytes after the command byte; skip_token knows.)
extern const std::array<int32, 256> skiptable;

// The buffer that the command loop, AUTO and EDIT tokenise typed lines
// into; the extra bytes hold the end line written behind an immediate line.
extern byte thisline[MAXLINELEN + ENDLINESIZE];

// ---------------------------------------------------------------------------
// Tokeniser and line readers
// ---------------------------------------------------------------------------
// Builds the program_line for `text` (zero-terminated, at most 1024
// characters) in `line` (at least 1024 bytes).  `haslineno`: the text may
// start with a line number.  `immediate` is not used.  Warnings are printed
// as found; a line that would pass 1024 bytes raises error 10.  Returns the
// number of the error that the last warning stands for (0 for none): a line
// with a warning holds END or that error instead of its executable part, so
// EVAL and READ, which want an expression's value, raise it themselves.
int32 tokenize(const char* text, byte* line, bool haslineno, bool immediate);

// Replaces the executable part of a tokenised line by the marker of a line
// that failed to tokenise, so that running it raises error `problem`.  The
// program loader numbers a file's unnumbered lines after tokenising them;
// their problems must then be kept as a numbered line keeps them, not as
// the END of an immediate line, which would end the run without a word.
void mark_badline(byte* line, int32 problem);

inline int32 get_lineno(const byte* line) { return line[0] | line[1] << 8; }
inline void save_lineno(byte* line, int32 number) {
  line[0] = static_cast<byte>(number);
  line[1] = static_cast<byte>(number >> 8);
}
inline int32 get_linelen(const byte* line) { return line[2] | line[3] << 8; }
inline int32 get_exec(const byte* line) { return line[4] | line[5] << 8; }
inline bool isempty(const byte* line) { return line[OFFSOURCE] == 0; }

// The 16-bit line number after a 1E byte; the double after a 16 byte.
inline int32 get_linenum(const byte* token) {
  return token[1] | token[2] << 8;
}
inline double get_fpvalue(const byte* token) {
  double value;
  std::memcpy(&value, token + 1, sizeof value);
  return value;
}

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
const byte* trace_option(const byte* p);

// The position after the source-part item at `p`: a line number with its
// two bytes, a two-byte token, a string with its quotes, or one byte; text
// kept as typed (after REM, DATA, "*", LVAR, LISTIF) is stepped over whole.
const byte* next_source_item(const byte* p);

// ---------------------------------------------------------------------------
// Resolved references
// ---------------------------------------------------------------------------
// Stores at `place` the 16-bit distance from `place` forward to
// `destination` and returns true.  A destination behind `place` or more
// than 65535 bytes ahead cannot be stored: nothing is written, it returns
// false, and the caller leaves its token unresolved.
[[nodiscard]] bool set_dest(byte* place, const byte* destination);

// Stores in the four bytes after `token` the 32-bit offset of `address`
// from the workspace base and returns true.  When the offset does not fit
// (memory outside the workspace, such as an INSTALL library) nothing is
// written and it returns false: the caller must then leave the token in its
// unresolved form, so that it is looked up again next time.
[[nodiscard]] bool set_address(byte* token, const void* address);

// The address stored by set_address after `token`.
inline byte* get_address(const byte* token) {
  uint32 offset = token[1] | token[2] << 8 | token[3] << 16 |
                  static_cast<uint32>(token[4]) << 24;
  return basicvars.workspace + offset;
}

// The source-part position that the 16-bit back offset after `token` names
// (names 01, calls 0C, strings 17/18, DATA, "*"; for LVAR and LISTIF pass
// the command byte, the one after FC).
byte* get_srcaddr(byte* token);

// Returns every resolved form of one line to its unresolved form.
void clear_linerefs(byte* line);
// Returns the variable, PROC/FN and CASE references of one line to their
// unresolved form (line, IF, ELSE, WHEN, OTHERWISE and WHILE forms stay).
void clear_varaddrs(byte* line);
// clear_varaddrs for every line of the program and of the INSTALL libraries.
void clear_varptrs();
// RENUMBER, before the lines get new numbers: every line number that names
// a line of the program, and every resolved reference, points at the start
// of its target line.
void resolve_linenums(byte* line);
// RENUMBER, after: each reference gets its target's new number in the
// source part and points at its executable part; a reference to a missing
// line keeps its number and gives warning 132.
void reset_linenums(byte* line);
// Whether a stored line is well formed (OLD); never raises an error.
bool isvalid(const byte* line);

#endif
