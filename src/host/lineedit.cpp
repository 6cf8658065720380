// The line editor: every line read from the user (the prompt, INPUT, AUTO,
// EDIT, OS_ReadLine) comes through kbd_readline.  On a terminal it echoes
// through the VDU driver, moves inside the line, inserts or overwrites,
// deletes and kills, and recalls lines from a small history shared by all
// callers.  From a pipe it reads the line as it comes.
#include "host/lineedit.h"

#include <algorithm>
#include <cstring>

#include "host/keyinternal.h"
#include "host/mos.h"
#include "core/variant.h"
#include "host/screen.h"

constexpr int32 HISTSIZE = 1024, HISTLINES = 20;

namespace {
// What lasts from one line to the next: the history, lines oldest first,
// each followed by its zero byte, and the insert mode.
struct history_state {
  char histbuffer[HISTSIZE] = {};    // the lines
  int32 histlength[HISTLINES] = {};  // size of each line, characters + 1
  int32 histindex = 0;               // lines held
  int32 highbuffer = 0;              // bytes of histbuffer in use
  int32 enable_insert = 1;           // typing inserts rather than overwrites
};
history_state hist;

// The line being edited (the editor is not re-entrant).
struct edit_state {
  char* buffer = nullptr;   // the caller's buffer
  int32 size = 0;           // its size
  int32 place = 0;          // cursor position in the line
  int32 highplace = 0;      // length of the line
  int32 recalline = 0;      // history line shown; histindex = the new line
  int32 lastspecial = -1;   // code of the last special key, or -1
  int32 saved_remap = -1;   // OS_Byte 254 as the editor found it; -1 when idle
};
edit_state ed;
}  // namespace

// How a key leaves the line: still editing, ended (newline written and
// the line recorded), or ended quietly (Escape with Return).
enum class line_end { editing, ended, quiet };

constexpr int32 VDU_BELL = 7, VDU_LEFT = 8, VDU_DELETE = 127;
constexpr int OSB_KEYREMAP = 254;

void reset_line_editor() {
  hist = history_state{};
  set_cursor(1);
}

// ---------------------------------------------------------------------------
// History
// ---------------------------------------------------------------------------
static void drop_oldest(int32 count, int32 bytes) {
  std::memmove(hist.histbuffer, hist.histbuffer + bytes, hist.highbuffer - bytes);
  hist.highbuffer -= bytes;
  std::memmove(hist.histlength, hist.histlength + count, (hist.histindex - count) * sizeof(int32));
  hist.histindex -= count;
}

static void record_line(const char* text, int32 n) {
  if (n < 1 || n > HISTSIZE - 1) return;
  int32 excess = hist.highbuffer + n + 1 - HISTSIZE;
  if (excess > 0) {
    int32 count = 0, bytes = 0;
    while (count < hist.histindex && bytes < excess) bytes += hist.histlength[count++];
    drop_oldest(count, bytes);
  } else if (hist.histindex == HISTLINES) {
    drop_oldest(1, hist.histlength[0]);
  }
  std::memcpy(hist.histbuffer + hist.highbuffer, text, n);
  hist.histbuffer[hist.highbuffer + n] = 0;
  hist.histlength[hist.histindex++] = n + 1;
  hist.highbuffer += n + 1;
}

// ---------------------------------------------------------------------------
// Screen output
// ---------------------------------------------------------------------------
static void put_repeat(int32 c, int32 count) {
  for (int32 i = 0; i < count; i++) emulate_vdu(c);
}

static void put_chars(int32 from, int32 to) {
  for (int32 i = from; i < to; i++) emulate_vdu(static_cast<byte>(ed.buffer[i]));
}

static void bell() { emulate_vdu(VDU_BELL); }

// ---------------------------------------------------------------------------
// Editing actions.  Multi-byte redraws are bracketed by echo_off and
// echo_on so that they reach the screen at once.
// ---------------------------------------------------------------------------
static void cursor_left() {
  if (ed.place == 0) return;
  emulate_vdu(VDU_LEFT);
  ed.place--;
}

static void cursor_right() {
  if (ed.place == ed.highplace) return;
  emulate_vdu(static_cast<byte>(ed.buffer[ed.place++]));
}

static void cursor_start() {
  echo_off();
  put_repeat(VDU_LEFT, ed.place);
  echo_on();
  ed.place = 0;
}

static void cursor_end() {
  echo_off();
  put_chars(ed.place, ed.highplace);
  echo_on();
  ed.place = ed.highplace;
}

// Deletes the character under the cursor and redraws the rest of the line.
static void delete_here() {
  if (ed.place == ed.highplace) return;
  char* at = ed.buffer + ed.place;
  std::memmove(at, at + 1, ed.highplace - ed.place - 1);
  ed.highplace--;
  echo_off();
  put_chars(ed.place, ed.highplace);
  emulate_vdu(' ');
  put_repeat(VDU_LEFT, ed.highplace - ed.place + 1);
  echo_on();
}

static void delete_before() {
  if (ed.place == 0) return;
  emulate_vdu(VDU_DELETE);
  ed.place--;
  delete_here();
}

static void kill_to_end() {
  int32 d = ed.highplace - ed.place;
  echo_off();
  put_repeat(' ', d);
  put_repeat(VDU_LEFT, d);
  echo_on();
  ed.highplace = ed.place;
}

// Ctrl-U: blanks the line where it stands, leaving the cursor at its start,
// so that the screen shows the empty line whatever VDU 127 does there.
static void kill_line() {
  echo_off();
  put_repeat(VDU_LEFT, ed.place);
  put_repeat(' ', ed.highplace);
  put_repeat(VDU_LEFT, ed.highplace);
  echo_on();
  ed.place = ed.highplace = 0;
}

static void type_char(int32 c) {
  if (ed.highplace >= ed.size - 2) {
    bell();
    return;
  }
  if (ed.place == ed.highplace || hist.enable_insert == 0) {
    ed.buffer[ed.place] = static_cast<char>(c);
    if (ed.place == ed.highplace) ed.highplace++;
    emulate_vdu(c);
    ed.place++;
    return;
  }
  // Inside the line in insert mode: the new character and everything after
  // it are written in their new places, then the cursor steps back.
  char* at = ed.buffer + ed.place;
  std::memmove(at + 1, at, ed.highplace - ed.place);
  *at = static_cast<char>(c);
  ed.highplace++;
  echo_off();
  put_chars(ed.place, ed.highplace);
  put_repeat(VDU_LEFT, ed.highplace - ed.place - 1);
  echo_on();
  ed.place++;
}

static void toggle_insert() {
  hist.enable_insert = hist.enable_insert != 0 ? 0 : 1;
  set_cursor(hist.enable_insert);
}

// Shows history line `recalline` (or the empty new line) in place of the
// line being edited.
static void show_recalled() {
  int32 length = 0;
  if (ed.recalline < hist.histindex) {
    int32 offset = 0;
    for (int32 i = 0; i < ed.recalline; i++) offset += hist.histlength[i];
    length = std::min(hist.histlength[ed.recalline] - 1, std::max(ed.size - 2, 0));
    std::memcpy(ed.buffer, hist.histbuffer + offset, length);
  }
  ed.buffer[length] = 0;
  int32 shorter = ed.highplace - length;
  echo_off();
  put_repeat(VDU_LEFT, ed.place);
  put_chars(0, length);
  if (shorter > 0) {
    put_repeat(' ', shorter);
    put_repeat(VDU_LEFT, shorter);
  }
  echo_on();
  ed.place = ed.highplace = length;
}

static void recall_previous() {
  if (ed.recalline == 0) return;
  ed.recalline--;
  show_recalled();
}

static void recall_next() {
  if (ed.recalline >= hist.histindex) return;  // the history may have been emptied
  ed.recalline++;
  show_recalled();
}

// ---------------------------------------------------------------------------
// Keys
// ---------------------------------------------------------------------------
static line_end do_special(int32 code) {
  switch (code) {
    case 0x8B: cursor_end(); break;
    case 0x8C: cursor_left(); break;
    case 0x8D: cursor_right(); break;
    case 0x8E: recall_next(); break;
    case 0x8F: recall_previous(); break;
    case 0xCD: toggle_insert(); break;
    case 0x7F:
      if (velmorflags.delcandelete == 0) delete_here();
      break;
    case 10:
    case 13:
      bell();
      return line_end::quiet;
    default: bell(); break;
  }
  return line_end::editing;
}

static line_end do_char(int32 c) {
  switch (c) {
    case 0:
      if (ed.lastspecial < 0) {
        bell();
        break;
      }
      return do_special(ed.lastspecial);
    case 1:
    case 30: cursor_start(); break;
    case 2: cursor_left(); break;
    case 4: delete_here(); break;
    case 5: cursor_end(); break;
    case 6: cursor_right(); break;
    case 8:
    case 127: delete_before(); break;
    case 10:
    case 13: return line_end::ended;
    case 11: kill_to_end(); break;
    case 12:
    case 15: break;
    case 14:
      if (kbd.fx44x != 0) recall_next();
      break;
    case 16:
      if (kbd.fx44x != 0) recall_previous();
      break;
    case 21: kill_line(); break;
    default:
      if (c == 9 || c >= 32) {
        type_char(c);
      } else {
        bell();
      }
      break;
  }
  return line_end::editing;
}

// While the editor runs, special keys arrive as RISC OS key numbers.
struct remap_keys {
  remap_keys() {
    ed.saved_remap = sysvar[OSB_KEYREMAP];
    sysvar[OSB_KEYREMAP] = static_cast<byte>(ed.saved_remap | 0xC0);
  }
  ~remap_keys() { abandon_line_edit(); }
  remap_keys(const remap_keys&) = delete;
  remap_keys& operator=(const remap_keys&) = delete;
};

void abandon_line_edit() {
  if (ed.saved_remap >= 0) sysvar[OSB_KEYREMAP] = static_cast<byte>(ed.saved_remap);
  ed = edit_state{};
}

static int32 edit_line(char* buffer, int32 size) {
  remap_keys remapping;
  ed.buffer = buffer;
  ed.size = size;
  ed.place = ed.highplace = static_cast<int32>(strnlen(buffer, size - 1));
  ed.recalline = hist.histindex;
  ed.lastspecial = -1;
  if (ed.highplace > 0) emulate_vdustr(buffer, ed.highplace);
  for (;;) {
    key_code key = fetch_key();
    if (key == KEY_END) {
      buffer[0] = 0;
      return 2;
    }
    if (basicvars.escape != 0) return 1;
    line_end end;
    if ((key & KEY_SPECIAL) != 0 || (key == 127 && velmorflags.delcandelete == 0)) {
      ed.lastspecial = key & 0xFF;
      end = do_special(ed.lastspecial);
    } else {
      end = do_char(key);
    }
    if (end == line_end::editing) continue;
    buffer[ed.highplace] = 0;
    if (end == line_end::ended) {
      emulate_newline();
      record_line(buffer, ed.highplace);
    }
    return 0;
  }
}

// From a pipe: one line as it comes, with its line feed.
static int32 read_piped_line(char* buffer, int32 size) {
  int32 n = 0;
  while (n < size - 1) {
    int32 c = stream_getbyte(kbd_input, true);
    if (c == STREAM_FAILED) stdin_failed();
    if (c == STREAM_END) {
      if (n == 0) {
        buffer[0] = 0;
        return 2;
      }
      break;
    }
    buffer[n++] = static_cast<char>(c);
    if (c == '\n') break;
  }
  buffer[n] = 0;
  return 0;
}

// 0 when the line ended, 1 for Escape, 2 at the end of input.
static int32 emulate_readline(char* buffer, int32 size, int32) {
  return stdin_piped() ? read_piped_line(buffer, size) : edit_line(buffer, size);
}

int32 kbd_readline(char* buffer, int32 size, int32 flags) {
  if (size <= 0) return 0;
  kbd_escclr();
  screen_line_starts();
  switch (emulate_readline(buffer, size, flags)) {
    case 0: return static_cast<int32>(std::strlen(buffer));
    case 1: return -1;
    default: return -2;
  }
}
