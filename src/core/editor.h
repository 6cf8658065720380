// The program store and program files.
//
// The program lives from PAGE on as program lines in rising line-number
// order, ended by the end line.  This module stores, replaces and deletes
// lines, deletes ranges, renumbers, empties the program (NEW) and brings it
// back (OLD); it reads program files into the workspace, reads libraries
// (LIBRARY into the heap, INSTALL and -lib outside the workspace), writes
// the program as text and looks files up along the search path.
#ifndef TARVIK_EDITOR_H
#define TARVIK_EDITOR_H

#include <cstdio>

#include "core/basicdefs.h"

// ---------------------------------------------------------------------------
// Program store
// ---------------------------------------------------------------------------
// NEW and start-up: an empty program and a fresh interpreter state.
void clear_program();
// OLD: brings back the program that NEW emptied, or raises error 7.
void recover_program();
// Stores the numbered line in `thisline`: an empty source part deletes the
// line of that number; any other line replaces it or is inserted in order.
void edit_line();
// DELETE first,last.
void delete_range(int32 first, int32 last);
// RENUMBER: numbers the lines from `first` (a line of the program) on, from
// `start` in steps of `step`, and updates every line-number reference.
void renumber_program(byte* first, int32 start, int32 step);
// Writes the 8-byte end line at `position`.
void mark_end(byte* position);
// Drops variables and heap and undoes every resolved reference, before the
// program changes.
void clear_refs();

// ---------------------------------------------------------------------------
// Program files and libraries
// ---------------------------------------------------------------------------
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
// Writes the program as text to `file`, or, when none is given, to a new
// file `name`.  The file is closed at the end.
void write_text(const char* name, std::FILE* file = nullptr);
// The format of `file`, from its first bytes; the file is rewound.
file_format identify(std::FILE* file);
// Read the lines of a text or a tokenised file into memory from `start`,
// never reaching `limit`; they return the size taken (the lines and the end
// line, rounded up to a multiple of 4).  The caller closes the file.
int32 read_textfile(std::FILE* file, byte* start, const byte* limit);
int32 read_bbcfile(std::FILE* file, byte* start, const byte* limit,
                   file_format format);

#endif
