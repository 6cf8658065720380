// The program store.
//
// The program lives from PAGE on as program lines in rising line-number
// order, ended by the end line.  This module stores, replaces and deletes
// lines, deletes ranges, renumbers, empties the program (NEW) and brings it
// back (OLD).
#ifndef TARVIK_EDITOR_H
#define TARVIK_EDITOR_H

#include "core/basicdefs.h"

// NEW and start-up: an empty program and a fresh interpreter state.
void clear_program();
// Forgets the line the last edit stored (the program is going).
void reset_editor();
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

#endif
