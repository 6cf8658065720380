// The shared part of the keyboard layer: function-key strings, the hold
// stack, the Escape condition's flag and test, the order in which keys are
// fetched from their sources, the special-key remapping of the line editor,
// and what errors do to piped standard input.  The terminal reading itself
// is in keyboard_host.cpp, the unit that tarvik-sdl replaces.
#include <unistd.h>

#include <new>

#include "core/errors.h"
#include "host/keyinternal.h"
#include "host/lineedit.h"
#include "host/mos.h"

keyboard_state kbd;
key_stream kbd_input{STDIN_FILENO, 0, 0, {}};

// OS_Byte variables the layer reads.
constexpr int OSB_ESCDISABLE = 200, OSB_ESCCHAR = 220, OSB_ESCOFF = 229,
              OSB_ESCEFFECTS = 230, OSB_KEYREMAP = 254;

// The name error 115 gives standard input.
static const char STDIN_NAME[] = "stdin";

void stdin_failed() { error(err::READ, STDIN_NAME); }

bool stdin_piped() { return (basicvars.optflags & optflag::STDIN_NOTTY) != 0; }

// ---------------------------------------------------------------------------
// Hold stack and function keys
// ---------------------------------------------------------------------------
void push_key(int32 key) {
  if (kbd.holdcount < HOLDSIZE - 1) kbd.holdstack[++kbd.holdcount] = key;
}

bool hold_pop(int32& key) {
  if (kbd.holdcount == 0) return false;
  key = kbd.holdstack[kbd.holdcount--];
  return true;
}

static void end_expansion() {
  kbd.fn_string = nullptr;
  kbd.fn_string_count = 0;
}

// Also run by the continue signal's handler (through kbd_init), which may
// have stopped the process inside the allocator: the texts are emptied in
// place, never freed here.
void reset_keyboard() {
  end_expansion();
  for (std::string& text : kbd.fn_key) text.clear();
  kbd.holdcount = 0;
  reset_line_editor();
}

void kbd_reset() {
  kbd = keyboard_state{};
  reset_line_editor();
}

int32 kbd_fnkeyset(int32 key, const char* text, int32 length) {
  if (kbd.fn_string_count != 0) return kbd.fn_string_count;
  if (key < 0 || key >= FNKEYCOUNT) return 0;
  std::string& slot = kbd.fn_key[key];
  std::string().swap(slot);
  try {
    if (length > 0) slot.assign(text, static_cast<size_t>(length));
  } catch (const std::bad_alloc&) {
    std::string().swap(slot);  // no memory: the key stays undefined
  }
  return 0;
}

const char* kbd_fnkeyget(int32 key, int32* length) {
  if (key < 0 || key >= FNKEYCOUNT) {
    *length = 0;
    return "";
  }
  *length = static_cast<int32>(kbd.fn_key[key].size());
  return kbd.fn_key[key].data();
}

int32 kbd_isfnkey(key_code key) {
  if ((key & KEY_SPECIAL) == 0) return -1;
  int32 code = key & 0xFF;
  if (code >= 0x80 && code <= 0x89) return code - 0x80;
  if (code >= 0xCA && code <= 0xCC) return code - 0xCA + 10;
  return -1;
}

void osbyte44(int32 value) { kbd.fx44x = value; }

// A function key with a definition starts its expansion and gives the
// text's first byte; any other key comes back unchanged.
static key_code expand_fnkey(key_code key) {
  int32 number = kbd_isfnkey(key);
  if (number < 0 || kbd.fn_key[number].empty()) return key;
  const std::string& text = kbd.fn_key[number];
  if (text.size() > 1) {
    kbd.fn_string = text.data() + 1;
    kbd.fn_string_count = static_cast<int32>(text.size()) - 1;
  }
  return static_cast<byte>(text[0]);
}

static key_code next_fnbyte() {
  key_code c = static_cast<byte>(*kbd.fn_string++);
  if (--kbd.fn_string_count == 0) end_expansion();
  return c;
}

// ---------------------------------------------------------------------------
// Sources of keys
// ---------------------------------------------------------------------------
int32 exec_getbyte() {
  std::FILE* exec = velmorflags.doexec;
  int c = std::getc(exec);
  if (c != EOF) return c;
  std::fclose(exec);
  velmorflags.doexec = nullptr;
  return -1;
}

void end_key_sources() {
  if (velmorflags.doexec != nullptr) {
    std::fclose(velmorflags.doexec);
    velmorflags.doexec = nullptr;
  }
  kbd.holdcount = 0;
  end_expansion();
}

// The line editor's remapping of special keys to RISC OS key numbers.
static key_code remap_special(key_code key) {
  int32 c = key & 0xFF;
  if ((c & 0x0F) >= 10) c ^= 0x40;
  if ((c & 0xCE) == 0x8A) c ^= 0x14;
  if ((c & 0xCF) == 0xC9) c -= 0x3E;
  if (c == 0xC8) return 30;   // Home
  if (c == 0xC7) return 127;  // Delete
  if ((c & 0xCF) == 0xC6) c += 7;
  return KEY_SPECIAL + c;
}

key_code fetch_key() {
  if (velmorflags.doexec != nullptr) {
    int32 c = exec_getbyte();
    if (c >= 0) return c;
  }
  if (stdin_piped()) {
    int32 c = stream_getbyte(kbd_input, true);
    return c >= 0 ? c : KEY_END;
  }
  if (kbd.fn_string_count > 0) return next_fnbyte();
  key_code key = kbd_getcode();
  if (key == KEY_END) return key;
  if ((key & KEY_SPECIAL) != 0 && sysvar[OSB_KEYREMAP] >= 0xC0) key = remap_special(key);
  if (key == sysvar[OSB_ESCCHAR] && kbd_esctest()) kbd_escset();
  return expand_fnkey(key);
}

// An *EXEC file that ends here leaves the caller's wait to keep to its
// limit.
bool inkey_without_wait(int32& key) {
  if (velmorflags.doexec != nullptr) {
    key = exec_getbyte();
    if (key >= 0) return true;
  }
  if (stdin_piped() || kbd.fn_string_count > 0) {
    key = kbd_get() & 0xFF;
    return true;
  }
  if (!hold_pop(key)) return false;
  key &= 0xFF;
  return true;
}

key_code kbd_get() {
  key_code key = fetch_key();
  if (key == KEY_END) stdin_failed();
  return key;
}

int32 kbd_pending() {
  if (std::FILE* exec = velmorflags.doexec) {
    int c = std::getc(exec);
    if (c != EOF) {
      std::ungetc(c, exec);
      return 1;
    }
  }
  if (kbd.holdcount > 0 || kbd.fn_string_count > 0) return 1;
  return stream_waiting(kbd_input) ? 1 : 0;
}

// ---------------------------------------------------------------------------
// The Escape condition
// ---------------------------------------------------------------------------
int32 kbd_esctest() {
  return sysvar[OSB_ESCOFF] == 0 && (sysvar[OSB_ESCDISABLE] & 1) == 0 ? 1 : 0;
}

void kbd_escset() { basicvars.escape = 1; }

void kbd_escclr() { basicvars.escape = 0; }

// Whether acknowledging Escape closes the sources and discards typed-ahead
// keys, as OS_Byte 230 selects (with 0, always).
bool escack_discards() {
  int32 v = sysvar[OSB_ESCEFFECTS];
  if (basicvars.escape != 0) return (v & 1) == 0;
  return (v & 1) == 0 || (v & 0x10) != 0;
}

// ---------------------------------------------------------------------------
// Piped standard input and errors
// ---------------------------------------------------------------------------
void kbd_untrapped_error(bool acknowledged) {
  if (!stdin_piped()) return;
  kbd.input_failed = true;
  if (!acknowledged || kbd.pipe_discard_due) stream_drop(kbd_input);
  kbd.pipe_discard_due = false;
}

bool kbd_input_failed() { return kbd.input_failed; }
