// Variant points of tarvik-sdl.
#include "core/variant.h"
#include "sdl/teletext.h"
#include "sdl/textcursor.h"
#include "sdl/textout.h"

// Ties the interpreter's variant hooks to the window's text cursor, its teletext screen and the
// paged-mode line count.
const char* const platform_word = "Linux";
const bool window_program = true;

void screen_error_starts() { remove_cursor(); }
void screen_error_reported() { mode7_renderscreen(); }
void screen_line_starts() { reset_vdu14lines(); }
