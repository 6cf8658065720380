// The variant points: what tarvik-sdl does differently from tarvik-text and
// tarvik-plain.  Each is defined once in a *_host.cpp unit (the text
// programs) and once in src/sdl (the window program); the linker chooses.
#ifndef TARVIK_VARIANT_H
#define TARVIK_VARIANT_H

// The platform word of the version line.
extern const char* const platform_word;

#endif
