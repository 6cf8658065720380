// Reading the arguments of star commands, which sit at fixed places after
// the command's name.
#ifndef TARVIK_CMDPARSE_H
#define TARVIK_CMDPARSE_H

#include <string>

#include "core/basicdefs.h"

// Past the blanks (spaces only) at `p`.
const char* skip_spaces(const char* p);

// Past the blanks and control characters (bytes 1 to 32) at `p`.
const char* skip_controls(const char* p);

// A decimal number from 0 to 255 for *KEY, *FX and *SHOW: blanks before
// and after it are skipped and `p` is left on the next byte.  Error 153
// "Bad number" when no digit comes first or the value passes 255.
int32 cmd_parse_dec(const char*& p);

// The same without the limit: a value past the largest integer reads as
// the largest integer.
int32 cmd_parse_num(const char*& p);

// A file name given as the rest of a command: one that starts and ends
// with a double quote loses both (a name that is one quote keeps it).
std::string unquoted(const char* name);

#endif
