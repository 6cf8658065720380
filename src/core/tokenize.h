// The tokeniser: one line of text to one program_line.
#ifndef TARVIK_TOKENIZE_H
#define TARVIK_TOKENIZE_H

#include <cstddef>

#include "core/basicdefs.h"

// Builds the program_line for `text` (zero-terminated, at most 1024
// characters) in `line` (at least 1024 bytes).  `haslineno`: the text may
// start with a line number.  Warnings are printed as found; a line that
// would pass 1024 bytes raises error 10.  Returns the number of the error
// that the last warning stands for (0 for none): a line with a warning
// holds END or that error instead of its executable part, so EVAL and
// READ, which want an expression's value, raise it themselves.
int32 tokenize(const char* text, byte* line, bool haslineno);

// A line read from a program file (text or tokenised) is tokenised as a
// numbered line is, whether it holds a number or not: a word in lower case,
// or one that matches no keyword, is a variable name.  (A line typed at the
// prompt without a number may name a command in any case, as "run" or
// "list"; in a file that rule would turn `DIM list(6)` or `List%=1` of an
// unnumbered program into commands.)
// `length` is the text's (strlen), which saves measuring it again.
int32 tokenize_fileline(const char* text, std::size_t length, byte* line);

// Replaces the executable part of a tokenised line by the marker of a line
// that failed to tokenise, so that running it raises error `problem`.  The
// program loader numbers a file's unnumbered lines after tokenising them;
// their problems must then be kept as a numbered line keeps them, not as
// the END of an immediate line, which would end the run without a word.
void mark_badline(byte* line, int32 problem);

#endif
