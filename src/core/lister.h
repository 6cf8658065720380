// The lister: a program_line back to text, as LIST, SAVE and EDIT show
// it, with the LISTO options (space after the line number, indentation of
// structures, no line numbers, lower-case keywords), and where LIST splits
// a line's statements into rows.
#ifndef TARVIK_LISTER_H
#define TARVIK_LISTER_H

#include <vector>

#include "core/basicdefs.h"

// Keyword names for output, indexed by token byte (onebytelist from 0x80)
// or by the second byte of an FC, FE or FF token.  Empty entries have no
// keyword.
extern const char* const onebytelist[128];
extern const char* const commandlist[tok::HIGHESTCMD + 1];
extern const char* const printlist[tok::HIGHESTPRINTFN + 1];
extern const char* const functionlist[tok::HIGHESTFN + 1];

// Where the text of a listed line splits into rows under LISTO 4, which
// LIST applies itself: the text stays whole for SAVE and EDIT.
struct listing_rows {
  int32 text_column = 0;      // where the text starts: continuation rows are indented to it
  std::vector<int32> starts;  // offset in the text of each ':' that begins a row
};

// Writes the text of `line` into `buffer` (of `size` bytes), zero-
// terminated, without a newline.  The indentation written is limited so
// that the rest of the line always fits.  With `rows`, also records where
// the rows of a split listing start: at each ':' that separates two
// statements, once a statement stands on the row (never inside a string,
// nor in the text of REM, DATA, a star command, LISTIF or LVAR).
void expand(const byte* line, char* buffer, int32 size = STRWORKSIZE,
            listing_rows* rows = nullptr);

// Sets the indentation carried from line to line back to 0.
void reset_indent();

// Copies entry `index` of `table` into `buffer` (not terminated), in lower
// case under LISTO 16, and returns its length; error 128 for an empty one.
int32 expand_token(char* buffer, const char* const* table, int index);

#endif
