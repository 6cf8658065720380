// The per-statement Escape poll of tarvik-text and tarvik-plain: nothing to
// do, since Escape reaches them through the interrupt signal's handler (and
// nothing sets basicvars.statement_poll, so the dispatcher never calls it).
#include "core/variant.h"

void poll_escape_per_statement() {}
