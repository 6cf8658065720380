// The keyboard layer: the only reader of keys.  Key codes, the Escape
// condition, function-key strings, the hold stack, the order in which key
// sources are read (*EXEC file, piped standard input, function-key text,
// the terminal) and INKEY.  The line editor is in lineedit.h.
//
// The shared part (keyboard.cpp) is the same in every program; the
// terminal part (keyboard_host.cpp) is what tarvik-sdl replaces by its own
// reader of window events.
#ifndef TARVIK_KEYBOARD_H
#define TARVIK_KEYBOARD_H

#include "core/basicdefs.h"

// A key: 0 to 255 is a character byte; KEY_SPECIAL plus a code from 0 to
// 255 is a special key (cursor, editing and function keys).  Consumers look
// only at bit 8 and the low byte.
using key_code = int32;
constexpr key_code KEY_SPECIAL = 0x100;
constexpr int32 FNKEYCOUNT = 16;

// Start and stop (terminal raw mode, function keys, history).
bool kbd_init();
void kbd_quit();
// The layer's record at its start: no function keys, an empty hold stack
// and history, insert mode, history recall by Ctrl-N and Ctrl-P.
void kbd_reset();

// Reading keys.
key_code kbd_get0();   // one raw key from the terminal
// A raw key whole (ADVAL(127)): a special key is one code, KEY_SPECIAL and
// its number, where the window program's kbd_get0 gives 0 and then the
// number.
key_code kbd_getcode();
key_code kbd_get();    // the next key from all sources, in fetch order
int32 kbd_inkey(int32 number);  // INKEY, INKEY$, OS_Byte 129
int32 kbd_buffered();  // bytes waiting on standard input (ADVAL(-1))
int32 kbd_pending();   // EOF#0: 1 when a key can be read without waiting
void push_key(int32 key);
void purge_keys();

// The terminal's answer to a cursor-position query, ESC "[" row ";" column
// "R": waits at most `millis` ms for it and takes it out of the key stream;
// keys that came before or after it stay there to be read.  False when no
// whole answer came in time (nothing is taken).  The numbers are capped as
// those of key sequences are.
bool kbd_cursor_report(int32 millis, int32& row, int32& column);

// The Escape condition.
int32 kbd_escpoll();   // the Escape-pending flag
int32 kbd_esctest();   // 1 when Escape is enabled
int32 kbd_escack();    // acknowledge: -1 if Escape was pending, else 0
void kbd_escset();
void kbd_escclr();

// Function keys (*KEY, *SHOW).
int32 kbd_fnkeyset(int32 key, const char* text, int32 length);
const char* kbd_fnkeyget(int32 key, int32* length);
int32 kbd_isfnkey(key_code key);
void osbyte44(int32 value);  // Ctrl-N / Ctrl-P history recall switch

// Piped standard input and errors.  When standard input is not a terminal,
// acknowledging Escape leaves it alone, so that a program reading its data
// from a pipe loses nothing to an error it traps.  The error report of an
// untrapped error calls kbd_untrapped_error, which then discards the rest of
// the piped input; the command loop asks kbd_input_failed at the end of
// input, to stop with status 1 rather than 0.  `acknowledged` says whether
// this error acknowledged Escape: if it did, what that acknowledgement
// would have discarded decides; if not (the ERROR statement), the piped
// input always goes.
void kbd_untrapped_error(bool acknowledged);
bool kbd_input_failed();

#endif
