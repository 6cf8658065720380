// Resolved references: the forms that statements and operands write into
// their own executable parts on first execution, the functions that undo
// them before the program changes or runs again, the line-number work of
// RENUMBER, and `isvalid`, the check of a stored line.
#ifndef TARVIK_REFERENCES_H
#define TARVIK_REFERENCES_H

#include <cstdint>

#include "core/basicdefs.h"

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
// Inline: every name, call and constant resolves through it once.
[[nodiscard]] inline bool set_address(byte* token, const void* address) {
  std::uintptr_t base = reinterpret_cast<std::uintptr_t>(basicvars.workspace);
  std::uintptr_t target = reinterpret_cast<std::uintptr_t>(address);
  if (target < base || target - base > UINT32_MAX) return false;
  uint32 offset = static_cast<uint32>(target - base);
  for (int i = 0; i < 4; i++) token[1 + i] = static_cast<byte>(offset >> (8 * i));
  basicvars.runflags |= runflag::HAS_OFFSETS;
  return true;
}

// set_address and the resolved form's `code` for an address in the
// workspace's heap (a variable's record or value), whose offset always
// fits.  The first use of every name resolves through it.
inline void set_heap_token(byte* token, byte code, const void* address) {
  auto offset = static_cast<uint32>(static_cast<const byte*>(address) - basicvars.workspace);
  for (int i = 0; i < 4; i++) token[1 + i] = static_cast<byte>(offset >> (8 * i));
  basicvars.runflags |= runflag::HAS_OFFSETS;
  *token = code;
}

// The address stored by set_address after `token`.
inline byte* get_address(const byte* token) {
  uint32 offset = token[1] | token[2] << 8 | token[3] << 16 |
                  static_cast<uint32>(token[4]) << 24;
  return basicvars.workspace + offset;
}

// The source-part position that the 16-bit back offset after `token` names
// (names 01, calls 0C, strings 17/18, DATA, "*"; for LVAR and LISTIF pass
// the command byte, the one after FC).
inline byte* get_srcaddr(byte* token) {
  return token - (token[1] | token[2] << 8);
}

// The length of the text of a string constant token (17 or 18), stored in
// its bytes 3 and 4.
inline int32 constant_length(const byte* token) { return token[3] | token[4] << 8; }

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

// The position after the source-part item at `p`: a line number with its
// two bytes, a two-byte token, a string with its quotes, or one byte; text
// kept as typed (after REM, DATA, "*", LVAR, LISTIF) is stepped over whole.
const byte* next_source_item(const byte* p);

#endif
