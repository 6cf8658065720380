// Program files: finding them along the search path, telling their format,
// reading programs (LOAD, CHAIN, the command line) into the workspace and
// libraries (LIBRARY into the heap, INSTALL and -lib outside the
// workspace), and writing the program out as text.
#ifndef TARVIK_LOADER_H
#define TARVIK_LOADER_H

#include <cstdio>

#include "core/basicdefs.h"

// Where read_library puts a library (the values LIBRARY and INSTALL pass).
enum library_place : int { INSTALL_LIBRARY = 0, HEAP_LIBRARY = 1 };

// The formats `identify` tells apart.
enum file_format : int { TEXT_FILE = 0, ACORN_FILE = 1, WINDOWS_FILE = 2 };

// Opens a program or library file for reading (binary), along the search
// path when the name holds no directory; the name is recorded as the last
// file name.  Nothing when no file opens.
std::FILE* open_file(const char* name);
// LOAD, CHAIN, the program on the command line.
void read_basic(const char* name);
// LIBRARY (HEAP_LIBRARY) and INSTALL and -lib (INSTALL_LIBRARY).
void read_library(const char* name, library_place where);
// Makes the library record and puts it at the head of its list.
library_record* link_library(const char* name, byte* text, int32 size,
                             library_place where);
// Sets the program name (SAVE without a name uses it); a name too long
// for its field leaves it empty.
void set_program_name(const char* name);
// Writes the program as text to `file`, or, when none is given, to a new
// file `name`.  The file is closed at the end.
void write_text(const char* name, std::FILE* file = nullptr);
// The format of `file`, from its first bytes; the file is rewound.
file_format identify(std::FILE* file);
// Reads the lines of a text file into memory from `start`, never reaching
// `limit`; returns the size taken (the lines and the end line, rounded up
// to a multiple of 4).  The caller closes the file.
int32 read_textfile(std::FILE* file, byte* start, const byte* limit);
// The file readers' shared steps.  append_line copies the tokenised `line`
// to `next` and returns the position after it (error 88 when it would
// reach `limit`).  finish_lines writes the end line after the lines from
// `start` to `next`, puts them in line-number order (a later line
// replacing an earlier one of the same number) or, with `needsnumbers`,
// numbers them 1, 2, 3 ... in file order, and returns the size taken.
// `rising`: the reader saw the numbers rise (false where it did not look).
byte* append_line(byte* next, const byte* line, const byte* limit);
int32 finish_lines(byte* start, byte* next, const byte* limit, bool needsnumbers,
                   bool rising = false);

#endif
