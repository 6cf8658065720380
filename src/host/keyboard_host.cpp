// The terminal part of the keyboard layer in tarvik-text and tarvik-plain:
// raw mode, reading keys from standard input and decoding the byte
// sequences terminals send for cursor, editing and function keys, INKEY
// with its time limit and negative numbers, and the acknowledgement of
// Escape.  tarvik-sdl replaces this unit by its window-event reader.
#include <algorithm>
#include <cerrno>
#include <chrono>

#include "core/errors.h"
#include "host/keyinternal.h"
#include "host/mos.h"
#include "host/screen.h"

// After the interpreter's headers: the terminal headers' macros (ECHO and
// the rest) would otherwise clash with token names.
#include <termios.h>
#include <unistd.h>

// The terminal as found at start, restored at exit; kbd_init sets it up.
static struct terminal_state {
  int keyboard = STDIN_FILENO;  // the descriptor keys are read from
  termios origtty{};            // its settings as found
  bool nokeyboard = true;       // it is not a terminal
} term;

// The raw code of each terminal key number: the k of Escape "[" k "~", or
// the number a final letter stands for.  0 is no key.
static const byte ansikey[40] = {
    0x00, 0xC8, 0xC6, 0xC7, 0xC9, 0xCB, 0xCA, 0xC8, 0xC9, 0x00,  //  0- 9
    0x00, 0x81, 0x82, 0x83, 0x84, 0x85, 0x00, 0x86, 0x87, 0x88,  // 10-19
    0x89, 0x8A, 0x00, 0x8B, 0x8C, 0x8D, 0x8E, 0x00, 0x8F, 0x00,  // 20-29
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xCC, 0xCD, 0xCE, 0xCF,  // 30-39
};

// A numeric parameter stops growing here: no key number or modifier is
// this large, and a long run of digits must not overflow.
constexpr int32 PARAMCAP = 9999;

bool kbd_init() {
  reset_keyboard();
  term.keyboard = STDIN_FILENO;
  if (tcgetattr(term.keyboard, &term.origtty) != 0) {
    term.nokeyboard = true;
    if (errno != ENOTTY) return false;
    basicvars.optflags |= optflag::STDIN_NOTTY;
    return true;
  }
  term.nokeyboard = false;
  termios raw = term.origtty;
  raw.c_iflag &= ~(ICRNL | INLCR);
  raw.c_lflag &= ~(ICANON | ECHO | ECHONL | NOFLSH);
#ifdef XCASE
  raw.c_lflag &= ~XCASE;
#endif
  raw.c_cflag |= CREAD;
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 1;
  return tcsetattr(term.keyboard, TCSADRAIN, &raw) == 0;
}

void kbd_quit() {
  if (!term.nokeyboard) tcsetattr(term.keyboard, TCSADRAIN, &term.origtty);
}

// ---------------------------------------------------------------------------
// Raw key reading
// ---------------------------------------------------------------------------
// The key number a final byte stands for, or k itself.
static int32 final_keynumber(int32 final, int32 k) {
  if (final >= 'A' && final <= 'D') return 39 - (final - 'A');  // Up Down Right Left
  if (final >= 'P' && final <= 'S') return 11 + (final - 'P');  // F1 to F4
  if (final == 'F') return 4;                                    // End
  if (final == 'H') return 1;                                    // Home
  return k;
}

key_code decode_key(key_stream& stream) {
  int32 c = stream_getbyte(stream, true);
  if (c < 0) return KEY_END;
  if (c != 27) return c;
  if (!stream_waiting(stream)) return 27;  // the Escape key on its own
  int32 x = stream_getbyte(stream, true);
  if (x < 0) return 27;
  if (x != '[' && x != 'O') return KEY_SPECIAL + x;
  int32 m = x == 'O' ? 1 : 0, k = 0, final;
  for (;;) {
    final = stream_getbyte(stream, true);
    if (final < 0) return 0;  // the sequence was cut off
    if (final >= 0x40) break;
    if (final >= '0' && final <= '9') {
      m = std::min(m * 10 + (final - '0'), PARAMCAP);
    } else if (final == ';') {
      k = m;
      m = 0;
    }
  }
  if (k == 0) {
    k = m;
    m = 1;
  }
  k = final_keynumber(final, k);
  if (k < 0 || k > 39) return 0;
  int32 code = ansikey[k], n = m - 1;
  if (n & 1) code ^= 0x10;  // Shift
  if (n & 4) code ^= 0x20;  // Ctrl
  if (n & 2) code ^= 0x30;  // Alt
  return KEY_SPECIAL + code;
}

key_code kbd_get0() {
  screen_flush();
  return decode_key(kbd_input);
}

key_code kbd_getcode() { return kbd_get0(); }

// Digits from `at` (none is allowed) as a number capped at PARAMCAP;
// `at` moves past them.
static int32 report_number(const byte* text, int32 length, int32& at) {
  int32 value = 0;
  for (; at < length && text[at] >= '0' && text[at] <= '9'; at++)
    value = std::min(value * 10 + (text[at] - '0'), PARAMCAP);
  return value;
}

// Looks for a whole answer in the buffered bytes and takes it out.
static bool take_report(int32& row, int32& column) {
  const byte* text = kbd_input.buffer + kbd_input.head;
  int32 length = kbd_input.tail - kbd_input.head;
  for (int32 start = 0; start + 1 < length; start++) {
    if (text[start] != 27 || text[start + 1] != '[') continue;
    int32 at = start + 2;
    int32 r = report_number(text, length, at);
    if (at >= length || text[at] != ';') continue;
    at++;
    int32 c = report_number(text, length, at);
    if (at >= length || text[at] != 'R') continue;
    row = r;
    column = c;
    stream_cut(kbd_input, start, at + 1 - start);
    return true;
  }
  return false;
}

bool kbd_cursor_report(int32 millis, int32& row, int32& column) {
  using clock = std::chrono::steady_clock;
  const clock::time_point deadline = clock::now() + std::chrono::milliseconds(millis);
  for (;;) {
    if (take_report(row, column)) return true;
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - clock::now());
    if (left.count() <= 0 || !stream_fill(kbd_input, static_cast<int32>(left.count())))
      return false;
  }
}

int32 kbd_buffered() { return stream_count(kbd_input); }

// ---------------------------------------------------------------------------
// INKEY
// ---------------------------------------------------------------------------
// Negative numbers ask whether a key is held down: no key ever is here.
static int32 inkey_scan(int32 number) {
  if (number == -256) return 249;  // the number of this operating system
  if (number >= -255 && number <= -129) return BASTRUE;
  return 0;
}

int32 kbd_inkey(int32 number) {
  int32 n = static_cast<int16_t>(number & 0xFFFF);
  if (n < 0) return inkey_scan(n);
  int32 key;
  if (inkey_without_wait(key)) return key;
  if (!stream_wait(kbd_input, n * 10)) return -1;
  return kbd_get() & 0xFF;
}

// ---------------------------------------------------------------------------
// Escape
// ---------------------------------------------------------------------------
int32 kbd_escpoll() { return basicvars.escape; }

// Typed-ahead keys on a terminal: what INKEY(0) would read, until nothing
// is waiting.  The end of input only stops it: this runs inside error
// handling and must not raise an error itself.
static void discard_typeahead() {
  for (;;) {
    int32 held;
    if (hold_pop(held)) continue;
    if (velmorflags.doexec == nullptr && kbd.fn_string_count == 0 &&
        !stream_wait(kbd_input, 0))
      return;
    if (fetch_key() == KEY_END) return;
  }
}

int32 kbd_escack() {
  bool pending = basicvars.escape != 0;
  bool discards = escack_discards();
  if (discards) {
    end_key_sources();
    if (!stdin_piped()) discard_typeahead();
  }
  // Piped input is discarded only once the error proves untrapped.
  kbd.pipe_discard_due = discards;
  kbd_escclr();
  return pending ? -1 : 0;
}

void purge_keys() {
  if (stdin_piped()) {
    stream_drop(kbd_input);
  } else {
    discard_typeahead();
  }
}
