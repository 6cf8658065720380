// What the units of the keyboard layer share among themselves (the shared
// part keyboard.cpp and lineedit.cpp, the terminal part keyboard_host.cpp
// and its counterpart in tarvik-sdl).  Nothing outside the layer includes
// this.
#ifndef TARVIK_KEYINTERNAL_H
#define TARVIK_KEYINTERNAL_H

#include <string>

#include "host/keyboard.h"
#include "host/keystream.h"

// The end of all input, as fetch_key reports it (not a key).
constexpr key_code KEY_END = -1;
constexpr int32 HOLDSIZE = 8;

struct keyboard_state {
  std::string fn_key[FNKEYCOUNT];   // *KEY texts; empty = undefined
  const char* fn_string = nullptr;  // next byte of the expansion
  int32 fn_string_count = 0;        // bytes still to deliver
  int32 holdstack[HOLDSIZE] = {};   // slots 1 to 7 are used
  int32 holdcount = 0;              // keys on the hold stack
  int32 fx44x = 1;                  // Ctrl-N / Ctrl-P recall history
  bool pipe_discard_due = false;    // the last acknowledgement would discard
  bool input_failed = false;        // an untrapped error met piped input
};
extern keyboard_state kbd;
extern key_stream kbd_input;  // standard input

// Shared part (keyboard.cpp).
void reset_keyboard();       // function keys, hold stack, history, insert mode
void end_key_sources();      // close *EXEC, empty the hold stack, end expansion
bool stdin_piped();
bool hold_pop(int32& key);
int32 exec_getbyte();        // next *EXEC byte, or -1 (the file is then closed)
key_code fetch_key();        // kbd_get, with KEY_END at the end of input
void stdin_failed();  // error 115 for standard input
bool escack_discards();      // OS_Byte 230 says acknowledging discards keys
// INKEY with a time limit, before it waits: an *EXEC byte, the next byte of
// piped standard input or of function-key text (through kbd_get), or the
// low byte of a held key.  False when none of them gives a key.
bool inkey_without_wait(int32& key);

// The terminal key-sequence decoder of keyboard_host.cpp.
key_code decode_key(key_stream& stream);

#endif
