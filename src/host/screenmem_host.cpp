// tarvik-text and tarvik-plain: nothing lies outside the workspace and the
// GPIO page.
#include "host/screenmem.h"

#include "core/errors.h"

bool screenmem_admits(basic_address, uint32) { return false; }

void screenmem_read(basic_address, byte*, uint32) { error(err::ADDRESS); }
void screenmem_write(basic_address, const byte*, uint32) { error(err::ADDRESS); }
void screenmem_store_text(basic_address, const byte*, uint32) { error(err::ADDRESS); }
