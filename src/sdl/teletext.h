// Mode 7 of tarvik-sdl: a teletext display.  Text output stores character
// codes in a frame of 40 x 25 bytes and marks their rows changed; the row
// renderer turns a whole row into pixels, the control codes 128 to 159
// changing colour, mosaic graphics, hold, height, flashing and concealment
// along it, into two pictures: one with flashing characters shown, one
// with them blank.  The flash poll (the key waits, waits and VDU 13) draws
// changed rows and shows the two pictures in turn.  Programs read and
// write the frame as memory at the teletext address (screenmem_sdl).
#ifndef TARVIK_SDL_TELETEXT_H
#define TARVIK_SDL_TELETEXT_H

#include <SDL.h>

#include "core/basicdefs.h"

constexpr int32 MODE7COLUMNS = 40, MODE7ROWS = 25;
constexpr uint32 MODE7FRAMESIZE = MODE7COLUMNS * MODE7ROWS;

// The start of the window program: the options of VDU 23,18 at their
// start values (live rendering and render at once on), no pictures.
void reset_teletext();
// The end of the window program: the pictures are given back.
void release_teletext();

// Selecting mode 7: the wide glyphs, 16-pixel cells and the mode's row.
void mode7_select();
// Every mode change and every whole-screen CLS: the frame becomes spaces,
// the row state and the flash phase start again and, in mode 7, both
// pictures are made (at the window's size) or cleared.
void mode7_reset();

// A character stored at (column, row), its row marked changed and, with
// render-at-once, drawn.
void mode7_store(int32 column, int32 row, byte ch);
// The frame as memory: byte `offset`, 0 at 1000 and beyond.
byte mode7_frame_byte(uint32 offset);
// Stores byte `offset` and marks its row changed; nothing at 1000 and
// beyond.
void mode7_set_frame_byte(uint32 offset, byte value);

// Draws every row again (mode 7 only).
void mode7_renderscreen();
// The flash poll: changed rows drawn (at most every 3 centiseconds), and
// the flash phase changed when its time has come (mode 7 only).
void mode7_flashpoll();
// Scrolls the frame inside a text window one row up (or down).
void mode7_scroll(bool up, int32 left, int32 top, int32 right, int32 bottom);
// CLS with a text window: its cells become spaces.
void mode7_clear_window(int32 left, int32 top, int32 right, int32 bottom);
// VDU 23,18 from its parameter bytes.
void mode7_options(const byte* q);

// The picture with every character shown (*ScreenSave); nullptr outside
// mode 7.
SDL_Surface* mode7_shown_picture();

#endif
