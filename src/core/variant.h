// The variant points: what tarvik-sdl does differently from tarvik-text and
// tarvik-plain.  Each is defined once in a *_host.cpp unit (the text
// programs) and once in src/sdl (the window program); the linker chooses.
#ifndef TARVIK_VARIANT_H
#define TARVIK_VARIANT_H

#include "core/basicdefs.h"

// The platform word of the version line and of SYS "Tarvik_Version": the
// host the program was built for.
extern const char* const platform_word;

// True in tarvik-sdl: it takes -fullscreen, has no network channels and no
// GPIO page, and says so in R5 of SYS "Tarvik_Version".
extern const bool window_program;

// Called by the statement dispatcher before a statement while
// basicvars.statement_poll is set.  tarvik-sdl scans the Escape key here,
// since a program may run for a long time without reading keys: its timer
// thread sets the flag as the clock moves and the hook clears it.  The text
// programs, whose Escape comes from the interrupt signal, never set it (and
// their dispatcher does not test it).
void poll_escape_per_statement();

// The dispatcher's test before every statement: one load and one branch.
inline void poll_before_statement() {
  if (basicvars.statement_poll.load(std::memory_order_acquire))
    poll_escape_per_statement();
}

// tarvik-sdl's screen driver, which draws its text cursor and its teletext
// screen into the window: every error first takes the drawn cursor off,
// the report of an untrapped error ends by drawing the teletext screen
// again, and the line editor restarts the paged-mode line count before it
// reads a line.  The text programs do nothing.
void screen_error_starts();
void screen_error_reported();
void screen_line_starts();

// Called by start-up before the command line is read.  tarvik-sdl starts
// the thread that keeps its centisecond clock, and stops the process with
// status 1 when it cannot; the text programs have no such thread.
void start_timer_thread();

#endif
