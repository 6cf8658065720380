// Start-up, options and the command loop; the orderly way out.
#ifndef TARVIK_TARVIK_H
#define TARVIK_TARVIK_H

#include "core/basicdefs.h"

// The version line of the banner, -version and HELP.
extern const char* const version_line;
// Three lines naming the licence, as -help shows them and REPORT$ gives
// them before the first error.
extern const char* const licence_notice;

int tarvik_main(int argc, char* argv[]);
void add_arg(const char* text);
void cmderror(int number, ...);
void show_help();
void announce();
// Start-up and NEW: the BASIC address of tarvik-sdl's teletext frame, which
// follows the workspace size.
void place_teletext_frame();
[[noreturn]] void run_interpreter();
// Shuts down what start-up set up and ends the process with `status` (by
// unwinding to tarvik_main).
[[noreturn]] void exit_interpreter(int status);

#endif
