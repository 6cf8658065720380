// The keyboard reader of tarvik-sdl in its first form.  Until the program
// opens its window there are no window events to read, so keys come from
// the terminal exactly as in the text programs: this unit is the terminal
// reader compiled for this program.  It gives way to the reader of window
// events when the window exists.
#include "host/keyboard_host.cpp"
