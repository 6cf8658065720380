// Import of program files saved in tokenised form by Acorn RISC OS BASIC
// and by BBC BASIC for Windows.  Each line is turned back into text with
// the other interpreter's keyword names and tokenised as a program line,
// so an imported program is stored exactly as if its text had been loaded.
// Such files are only read, never written.
#ifndef TARVIK_IMPORT_H
#define TARVIK_IMPORT_H

#include <cstddef>
#include <cstdio>

#include "core/basicdefs.h"
#include "core/loader.h"

// Reads the rest of `file` (rewound by `identify`) and imports it with
// import_program.  The caller closes the file.
int32 read_bbcfile(std::FILE* file, byte* start, const byte* limit,
                   file_format format);

// Imports the `size` bytes at `data`, a whole file of `format`
// (ACORN_FILE or WINDOWS_FILE), as program lines from `start`, never
// reaching `limit`.  Returns the size taken: the lines and the end line,
// rounded up to a multiple of 4.  A length byte that is below 4 or runs
// past the data raises error 115 with the last file name; a line whose
// text would pass 1024 characters raises error 10; no room, error 88.
int32 import_program(const byte* data, std::size_t size, file_format format,
                     byte* start, const byte* limit);

#endif
