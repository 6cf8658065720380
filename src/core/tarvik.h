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

// Puts the interpreter back as it is before start-up reads the command
// line: every module's record at its start value, and what those records
// own given back (open channels, the *EXEC and *SPOOL files, the workspace
// and its buffers, the INSTALL libraries, the search path, the argument
// list).  The host services keep their own records, set up by their own
// starts: the terminal and the screen (kbd_init, init_screen), the signal
// handlers (init_errors) and the GPIO page.  Start-up calls it first.
void reset_interpreter();

// reset_interpreter, then ARGV$(0) and a workspace of `size` bytes (0 for
// the default) holding an empty program, with the BASIC stack and the
// evaluator set up: the state start-up leaves for the command loop, for a
// test or a program run in-process.  False when the memory cannot be had.
bool fresh_interpreter(int64 size);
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
