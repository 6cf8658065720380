// Variables, arrays and PROC/FN definitions: the records on the 64 hash
// lists (global, and the local lists of each library), the 27 static
// integer variables, array creation, and the lazy search for DEFs in the
// program and the libraries.
#ifndef TARVIK_VARIABLES_H
#define TARVIK_VARIABLES_H

#include "core/basicdefs.h"

// Names are taken as they appear in a line's source part: `length` bytes,
// not terminated.  A PROC or FN name begins with its keyword token.
variable_record* create_variable(const byte* name, int32 length,
                                 library_record* owner);
variable_record* find_variable(const byte* name, int32 length);
// The variable named at `name` in a source part, a name of the length that
// skip_name gives, which is stored in `length` (null for none).  The name
// starts with its first character, which is not "[".
variable_record* find_named(const byte* name, int32& length);
variable_record* find_fnproc(const byte* name, int32 length);

inline variable_record* create_variable(const char* name, int32 length,
                                        library_record* owner) {
  return create_variable(reinterpret_cast<const byte*>(name), length, owner);
}
inline variable_record* find_variable(const char* name, int32 length) {
  return find_variable(reinterpret_cast<const byte*>(name), length);
}
inline variable_record* find_fnproc(const char* name, int32 length) {
  return find_fnproc(reinterpret_cast<const byte*>(name), length);
}

// Whether the name of `length` bytes names an array (it ends with "(" or
// "[").
inline bool is_arrayname(const byte* name, int32 length) {
  return length > 0 && (name[length - 1] == '(' || name[length - 1] == '[');
}

// Reads the bounds list at basicvars.current (just after the name's "(")
// and gives the array its descriptor and zeroed elements, on the BASIC
// stack when `local` is set.  Leaves the position after the ")".
void define_array(variable_record* vp, bool local);

// One library's PROC or FN (zero-terminated name, keyword token first).
variable_record* search_library(library_record* lp, const char* name);

// Turns a type-128 record (a DEF found by the scan) into a PROC or FN.
void scan_parmlist(variable_record* vp);

void clear_varlists();
void init_staticvars();

#endif
