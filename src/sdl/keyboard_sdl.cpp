// The keyboard reader of tarvik-sdl.  Without a window there are no window
// events to read, so keys come from the terminal exactly as in the text
// programs: this unit is the terminal reader compiled for this program.
// TODO: the reader of window events.
#include "host/keyboard_host.cpp"
