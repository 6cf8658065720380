// Small services many modules share: access to memory at BASIC addresses,
// TOINT, the saved token positions, lookup of lines and libraries, names as
// text for messages, LISTB/LISTW dumps, temporary files, character classes
// and the line readers of the command loop.
#ifndef TARVIK_MISCPROCS_H
#define TARVIK_MISCPROCS_H

#include <cstdio>
#include <vector>

#include "core/basicdefs.h"

// Memory at BASIC addresses.  Every read and write of a program's memory
// goes through these, never through basicaddr after a check, since in
// tarvik-sdl an address may lie in the screen memory or the teletext
// window, which no host address lies behind (host/screenmem.h).  Each
// raises error 32 "Address is out of range" unless its whole access may be
// made, and the checks alone raise it the same way.
void check_read(basic_address address, uint32 size);
void check_write(basic_address address, uint32 size);
byte get_byte(basic_address address);
void store_byte(basic_address address, int32 value);  // its low 8 bits
int32 get_integer(basic_address address);
double get_float(basic_address address);
void store_integer(basic_address address, int32 value);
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
byte* host_memory(basic_address address, uint32 size, bool writing);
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
bool isidstart(int c);
bool isidchar(int c);
bool isident(byte c);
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
