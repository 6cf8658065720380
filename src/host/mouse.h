// The mouse entry points of the MOUSE statement, ADVAL 7 to 9 and SYS
// "OS_Mouse".  Defined in mouse_host.cpp for the text programs, which have
// no mouse (each does nothing and the reader gives 0, except in strict
// mode, where each raises error 1), and in src/sdl for the window program.
#ifndef TARVIK_MOUSE_H
#define TARVIK_MOUSE_H

#include "core/basicdefs.h"

// mos_mouse fills values[0] to values[3] with x and y in graphics units,
// the buttons (4 left, 2 middle, 1 right) and the time in centiseconds.
constexpr int MOUSEVALUES = 4;
void mos_mouse(int32 values[MOUSEVALUES]);
// MOUSE ON [pointer], MOUSE OFF, MOUSE TO, MOUSE STEP, MOUSE COLOUR and
// MOUSE RECTANGLE.
void mos_mouse_on(int32 pointer);
void mos_mouse_off();
void mos_mouse_to(int32 x, int32 y);
void mos_mouse_step(int32 x, int32 y);
void mos_mouse_colour(int32 colour, int32 red, int32 green, int32 blue);
void mos_mouse_rectangle(int32 left, int32 bottom, int32 right, int32 top);

#endif
