// The heap: the string work buffer, the workspace block and the variable
// heap that grows up from LOMEM.
#ifndef TARVIK_HEAP_H
#define TARVIK_HEAP_H

#include "core/basicdefs.h"

bool init_heap();
// Sizes wider than 32 bits are refused (FALSE), never wrapped.
bool init_workspace(int64 size);
void release_workspace();
// NEW with a size: makes a workspace of `size` (as init_workspace rounds
// it) and only then frees the old one.  When the new block cannot be had
// the old workspace stays as it was and the result is false.  Either way
// the program must then be set up again (clear_program).
bool renew_workspace(int64 size);
void release_heap();
// Frees the INSTALL libraries (they live outside the workspace).
void release_installed();
byte* allocmem(int32 size);
byte* condalloc(int32 size);
void freemem(byte* where, int32 size);
bool returnable(const byte* where, int32 size);
void clear_heap();
void adjust_heaplimits();

// Rounds a byte count up to the heap's 4-byte granule.
constexpr int32 ALIGNSIZE(int32 size) { return (size + 3) & ~3; }

#endif
