// Start-up, options and the command loop (being built).
#include "tarvik.h"
#include "basicdefs.h"

interpreter_state basicvars;
extension_flags velmorflags;

int tarvik_main(int, char*[]) { return 0; }
