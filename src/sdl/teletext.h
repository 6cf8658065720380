// Mode 7 of tarvik-sdl: a frame of 40 x 25 character codes rendered cell
// by cell.  This is the renderer's first form: it keeps the frame and
// draws its printable characters in 16 x 20 cells from the live font.
// TODO: the teletext renderer proper: control codes 128-159 (colours,
// mosaics, hold, double height, flashing, conceal), its own glyphs and
// the VDU 23,18 options.
#ifndef TARVIK_SDL_TELETEXT_H
#define TARVIK_SDL_TELETEXT_H

#include "core/basicdefs.h"

constexpr int32 MODE7COLUMNS = 40, MODE7ROWS = 25;

// The frame: column c of row r at r x 40 + c.
extern byte mode7frame[MODE7COLUMNS * MODE7ROWS];

// Selecting mode 7: the cell width and the mode's row follow it.
void mode7_select();
// Every mode change and every whole-screen CLS: the frame becomes spaces.
void mode7_reset();
// A character stored at (column, row) and drawn.
void mode7_store(int32 column, int32 row, byte ch);
// Draws every row again.
void mode7_renderscreen();
// The flash poll of the key waits and VDU 13.
void mode7_flashpoll();
// Scrolls the frame inside a text window one row up (or down).
void mode7_scroll(bool up, int32 left, int32 top, int32 right, int32 bottom);
// CLS with a text window: its cells become spaces.
void mode7_clear_window(int32 left, int32 top, int32 right, int32 bottom);
// VDU 23,18 from its parameter bytes.
void mode7_options(const byte* q);

#endif
