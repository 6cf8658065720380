// The statements that drive the screen, graphics, the mouse and sound.
// Each parses its operands and makes its call on the VDU driver or on the
// mouse and sound entry points of the operating-system emulation; what the
// call then does (refusing graphics in the text programs, for one) is the
// driver's.
#ifndef TARVIK_SCREENSTATE_H
#define TARVIK_SCREENSTATE_H

#include "core/basicdefs.h"

// Text and colour.
void exec_cls();
void exec_vdu();
void exec_colour();
void exec_tint();
void exec_off();
void exec_mode();
void exec_width();

// Graphics.  exec_graphicsline is LINE x1,y1,x2,y2, entered on the LINE
// token when INPUT does not follow it.
void exec_clg();
void exec_gcol();
void exec_coordinates();  // every statement of coordinate_tokens

// MOVE, DRAW, POINT, FILL and ORIGIN with their BY and TO forms: the
// statements of one point, x,y.
inline constexpr byte coordinate_tokens[] = {
    tok::MOVE, tok::MOVEBY, tok::DRAW, tok::DRAWBY, tok::POINT,
    tok::POINTBY, tok::POINTTO, tok::FILL, tok::FILLBY, tok::ORIGIN};
void exec_plot();
void exec_graphicsline();
void exec_circle();
void exec_ellipse();
void exec_rectangle();

// The mouse.
void exec_mouse();

// Sound.
void exec_sound();
void exec_stereo();
void exec_tempo();
void exec_beats();
void exec_voices();
void exec_voice();
void exec_envelope();

#endif
