// The interface of the module strings (strings.cpp).
// String memory: the blocks that hold the characters of string values.
//
// Blocks come from the variable heap in 46 size classes (class 0 unused).
// Freed blocks wait on one list per class, in ascending address order, and
// are reused first; blocks of other sizes (merged blocks, remainders of
// split ones) wait on a general list.  When neither a free block nor new
// heap space is left, one collection merges neighbouring free blocks and
// the request is tried once more before error 88.  Strings never move.
#ifndef TARVIK_STRINGS_H
#define TARVIK_STRINGS_H

#include "core/basicdefs.h"

constexpr int STRINGBINS = 46;

// The two shared empty strings; neither is ever freed.  `emptystring` is
// what alloc_string and resize_string give for length 0; `nullstring` is
// the first value of every string variable and string array element.
extern char emptystring[1];
extern char* nullstring;

// Block size of each class, and the class of a string length (0 to 65536;
// any other length is error 128).  Exposed for the tests.
extern const int32 binsizes[STRINGBINS];
int find_bin(int32 length);

char* alloc_string(int32 length);
void free_string(int32 length, char* string);
char* resize_string(char* string, int32 oldlength, int32 newlength);
void discard_strings(byte* block, int32 size);
int32 get_stringlen(basic_address address);
void clear_strings();

#endif
