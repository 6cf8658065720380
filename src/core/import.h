// Import of program files saved in tokenised form by other BASIC
// interpreters.
#ifndef TARVIK_IMPORT_H
#define TARVIK_IMPORT_H

#include <cstdio>

#include "core/basicdefs.h"
#include "core/loader.h"

// Reads the lines of a tokenised file of `format` into memory from `start`,
// never reaching `limit`; returns the size taken (the lines and the end
// line, rounded up to a multiple of 4).  The caller closes the file.
int32 read_bbcfile(std::FILE* file, byte* start, const byte* limit,
                   file_format format);

#endif
