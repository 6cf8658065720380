// The per-statement Escape poll of tarvik-sdl: the keyboard layer scans the
// Escape key (at most once a centisecond) and sets Escape pending.
#include "host/keyboard.h"
#include "core/variant.h"

void poll_escape_per_statement() { kbd_escpoll(); }
