// Memory that BASIC addresses reach outside the workspace and the GPIO
// page: in tarvik-sdl the screen memory (the picture's pixels) and the
// teletext window, which no host address lies behind; the text programs
// have none.  The memory-access functions of miscprocs come here only for
// an access that the workspace and the GPIO page do not hold, so the
// workspace's own reads and writes never pay for it.  Each call covers one
// whole access; defined in screenmem_host.cpp (the text programs) and in
// src/sdl (the window program).
#ifndef TARVIK_SCREENMEM_H
#define TARVIK_SCREENMEM_H

#include "core/basicdefs.h"

// True when the `size` bytes from `address` may be read and written here.
bool screenmem_admits(basic_address address, uint32 size);

// Reads or writes `size` bytes from `address`; error 32 "Address is out of
// range" unless the whole access is admitted.
void screenmem_read(basic_address address, byte* into, uint32 size);
void screenmem_write(basic_address address, const byte* from, uint32 size);

// $address = text: the `length` bytes of the text and a closing CR, the
// CR's byte included in the check (the teletext window takes no CR).
void screenmem_store_text(basic_address address, const byte* text, uint32 length);

#endif
