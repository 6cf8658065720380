// Small services many modules share: access to memory at BASIC addresses,
// TOINT, the saved token positions, lookup of lines and libraries, names as
// text for messages, LISTB/LISTW dumps, temporary files, character classes
// and the line readers of the command loop.
#ifndef TARVIK_MISCPROCS_H
#define TARVIK_MISCPROCS_H

#include <cstdio>

#include "core/basicdefs.h"

void check_read(basic_address address, uint32 size);
void check_write(basic_address address, uint32 size);
int32 get_integer(basic_address address);
double get_float(basic_address address);
void store_integer(basic_address address, int32 value);
void store_float(basic_address address, double value);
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
inline bool isblank_or_tab(int c) { return c == ' ' || c == '\t'; }
// The first byte at or after the position that is not a blank or a tab.
char* skip_blanks(char* text);
const char* skip_blanks(const char* text);
byte* skip(byte* position);
const byte* skip(const byte* position);

bool read_line(char* buffer, int32 size);
bool amend_line(char* buffer, int32 size);

#endif
