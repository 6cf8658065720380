// Small services many modules share: access to memory at BASIC addresses,
// TOINT, the saved token positions, lookup of lines and libraries, names as
// text for messages, LISTB/LISTW dumps, temporary files, character classes
// and the line readers of the command loop.
#ifndef TARVIK_MISCPROCS_H
#define TARVIK_MISCPROCS_H

#include <array>
#include <cstdio>
#include <vector>

#include "core/basicdefs.h"

// Memory at BASIC addresses.  Every read and write of a program's memory
// goes through these, never through basicaddr after a check, since in
// tarvik-sdl an address may lie in the screen memory or the teletext
// window, which no host address lies behind (host/screenmem.h).  Each
// raises error 32 "Address is out of range" unless its whole access may be
// made, and the checks alone raise it the same way.
// The accessors most used (the indirection operators' inner loop) are
// inline for the common case, the whole access in the workspace where any
// access there may be made, and call their `_checked` forms, which decide
// every case alone, for the rest.
void check_read(basic_address address, uint32 size);
void check_write_checked(basic_address address, uint32 size);
byte get_byte_checked(basic_address address);
void store_byte_checked(basic_address address, int32 value);
int32 get_integer_checked(basic_address address);
double get_float(basic_address address);
void store_integer_checked(basic_address address, int32 value);
void store_float(basic_address address, double value);
void read_bytes(basic_address address, void* into, uint32 size);
void write_bytes(basic_address address, const void* from, uint32 size);
// $address = text: the text and a closing CR, checked together (the
// teletext window takes no CR).  `text` may lie in BASIC memory itself.
void store_text(basic_address address, const char* text, int32 length);
// The address of the first CR among the `limit` bytes from `address`,
// never looking past the end of the memory that holds `address`; the
// address itself when there is none (error 32 when it is in no memory).
basic_address find_cr(basic_address address, uint32 limit);
// The host memory behind the `size` bytes at `address` when they lie in
// the workspace or the GPIO page and may be read (or, `writing`, written
// too), for a $ string used where it lies and for the bulk copies of *LOAD
// and *SAVE; nullptr elsewhere, where only read_bytes and write_bytes
// reach them.
byte* host_memory_checked(basic_address address, uint32 size, bool writing);

// Whether the `size` bytes at `address` lie below the workspace's last byte
// (readable) or from LOMEM up to it (writable too).  A short inline test
// that some accesses elsewhere may also pass: it only says yes where the
// full checks do.  The fuzz build keeps its own write limits, so there
// every write takes the full check.
inline bool workspace_readable(basic_address address, uint32 size) {
  return int64{address} + size < basicvars.end - basicvars.offbase;
}
inline bool workspace_writable(basic_address address, uint32 size) {
#ifdef TARVIK_FUZZ
  (void)address;
  (void)size;
  return false;
#else
  return int64{address} >= basicvars.lomem - basicvars.offbase &&
         int64{address} + size < basicvars.end - basicvars.offbase;
#endif
}

inline void check_write(basic_address address, uint32 size) {
  if (!workspace_writable(address, size)) check_write_checked(address, size);
}
inline byte get_byte(basic_address address) {
  if (workspace_readable(address, 1)) return *basicaddr(address);
  return get_byte_checked(address);
}
// Stores the low 8 bits of `value`.
inline void store_byte(basic_address address, int32 value) {
  if (workspace_writable(address, 1))
    *basicaddr(address) = static_cast<byte>(value);
  else
    store_byte_checked(address, value);
}
inline int32 get_integer(basic_address address) {
  if (!workspace_readable(address, 4)) return get_integer_checked(address);
  const byte* p = basicaddr(address);
  return static_cast<int32>(p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32>(p[3]) << 24);
}
inline void store_integer(basic_address address, int32 value) {
  if (!workspace_writable(address, 4)) return store_integer_checked(address, value);
  byte* p = basicaddr(address);
  // Written out, so that the compiler makes the four stores one.
  uint32 v = static_cast<uint32>(value);
  p[0] = static_cast<byte>(v);
  p[1] = static_cast<byte>(v >> 8);
  p[2] = static_cast<byte>(v >> 16);
  p[3] = static_cast<byte>(v >> 24);
}
inline byte* host_memory(basic_address address, uint32 size, bool writing) {
  if (writing ? workspace_writable(address, size) : workspace_readable(address, size))
    return basicaddr(address);
  return host_memory_checked(address, size, writing);
}
// The `size` bytes at `address` for reading (error 32 unless they may be
// read): where they lie in host memory, else copied into `copy`.
const byte* bytes_at(basic_address address, uint32 size, std::vector<byte>& copy);
byte* alignaddr(byte* pointer);

int32 TOINT(double value);

void save_current();
void restore_current();

library_record* find_library(const byte* address);
byte* find_linestart(const byte* address);
byte* find_line(int32 lineno);

// `text` as a zero-terminated string for messages; as a file name
// (`asfilename`) the bytes 128 to 255 are kept.
char* tocstring(const char* text, int32 length, bool asfilename = false);

void show_byte(basic_address from, basic_address to);
void show_word(basic_address from, basic_address to);
std::FILE* secure_tmpnam(char* buffer);

// Cuts white space (blanks, tabs, line ends) off the end of `text`.
char* strip(char* text);
// The same for a text whose length is known; returns the length left.
std::size_t strip_end(char* text, std::size_t length);
// Character classes by table, inline: the tokeniser and the name lookups
// test every byte of every name with them.
namespace charclass {
constexpr byte IDSTART = 1;  // a letter, "_" or "`": may start a name
constexpr byte IDCHAR = 2;   // may stand in a name after its first character
constexpr byte LETTER = 4;   // A to Z and a to z
constexpr auto table = [] {
  std::array<byte, 256> t{};
  for (int c = 0; c < 256; c++) {
    bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    bool start = letter || c == '_' || c == '`';
    bool digit = c >= '0' && c <= '9';
    t[c] = static_cast<byte>((start ? IDSTART : 0) | (start || digit ? IDCHAR : 0) |
                             (letter ? LETTER : 0));
  }
  return t;
}();
inline bool is(int c, byte cls) {
  return static_cast<unsigned>(c) < 256 && (table[static_cast<unsigned>(c)] & cls) != 0;
}
}  // namespace charclass
inline bool isidstart(int c) { return charclass::is(c, charclass::IDSTART); }
inline bool isidchar(int c) { return charclass::is(c, charclass::IDCHAR); }
inline bool isident(byte c) { return (charclass::table[c] & charclass::IDCHAR) != 0; }
// Inline, as the tokeniser and the number reader step over blanks with
// them at every item.
inline bool isblank_or_tab(int c) { return c == ' ' || c == '\t'; }
// The first byte at or after the position that is not a blank or a tab.
template <typename T>
inline T* skip_blanks(T* text) {
  while (isblank_or_tab(*text)) text++;
  return text;
}
template <typename T>
inline T* skip(T* position) {
  return skip_blanks(position);
}

bool read_line(char* buffer, int32 size);
bool amend_line(char* buffer, int32 size);

#endif
