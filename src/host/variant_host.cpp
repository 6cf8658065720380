// Variant points of tarvik-text and tarvik-plain.
#include "core/variant.h"

const char* const platform_word = "Linux";
const bool window_program = false;

void screen_error_starts() {}
void screen_error_reported() {}
void screen_line_starts() {}
