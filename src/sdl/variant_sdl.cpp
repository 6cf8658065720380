// Variant points of tarvik-sdl.
#include <SDL.h>

#include "core/variant.h"

const char* const platform_word = "Linux";
const bool window_program = true;
