// The variant points: what tarvik-sdl does differently from tarvik-text and
// tarvik-plain.  Each is defined once in a *_host.cpp unit (the text
// programs) and once in src/sdl (the window program); the linker chooses.
#ifndef TARVIK_VARIANT_H
#define TARVIK_VARIANT_H

// The platform word of the version line.
extern const char* const platform_word;

// True in tarvik-sdl: it takes -fullscreen, and has no network channels
// and no GPIO page.
extern const bool window_program;

// Called by the statement dispatcher before every statement.  tarvik-sdl
// scans the Escape key here, since a program may run for a long time
// without reading keys; the text programs, whose Escape comes from the
// interrupt signal, do nothing.
void poll_escape_per_statement();

#endif
