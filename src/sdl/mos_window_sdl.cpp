// The operating-system calls that tarvik-sdl answers itself (host/
// mos_window.h): OS_Byte calls on fonts, screen banks, refresh, the mouse
// pointer and what the screen shows; OSWORD 10; the SYS calls on screen
// modes and banks, mode and VDU variables, the clock, the video driver
// and screen memory; the window's star commands.
#include <SDL.h>

#include <cstdio>
#include <cstring>

#include "core/miscprocs.h"
#include "host/cmdparse.h"
#include "host/cmdtab.h"
#include "host/mos.h"
#include "host/mos_window.h"
#include "host/screen.h"
#include "sdl/banks.h"
#include "sdl/colours.h"
#include "sdl/modevars.h"
#include "sdl/mouse_sdl.h"
#include "sdl/refresh.h"
#include "sdl/screen_sdl.h"
#include "sdl/screencmd.h"
#include "sdl/screenfile.h"
#include "sdl/screenmem_sdl.h"
#include "sdl/screenmodel.h"
#include "sdl/sysfont.h"
#include "sdl/teletext.h"
#include "sdl/textout.h"
#include "sdl/timer.h"
#include "sdl/vdustream.h"

namespace {

uint32 plain(int32 a, int32 x, int32 y) {
  return static_cast<uint32>(a) | static_cast<uint32>(x) << 8 | static_cast<uint32>(y) << 16;
}

// A and the values of X and Y (wrapping as the result word does).
uint32 with_xy(int32 a, int64 x, int64 y) {
  return static_cast<uint32>(int64{a} + 256 * x + 65536 * y);
}

// OSBYTE 42,255 and 163,1,127: refresh on, drawing into bank 1 and
// showing it, and VDU 6.
void reset_refresh_and_banks() {
  set_refresh_mode(refresh::ON);
  sysvar[250] = 1;
  if (vdu.screenmode != 7) screen.write_bank = 0;
  set_displaybank(1);
  emulate_vdu(6);
}

// OSBYTE 42: the refresh mode and full screen, read, reset or chosen.
uint32 osbyte42(int32 x) {
  if (x == 0)
    return with_xy(42, get_refresh_mode() + 1 + (is_fullscreen() ? 8 : 0), 0);
  if (x == 255) {
    reset_refresh_and_banks();
    return with_xy(42, 255, 0);
  }
  if (x & 3) set_refresh_mode((x & 3) - 1);
  if (x & 12) set_fullscreen(((x >> 2) & 3) - 1);
  if (x & 16) set_refresh_mode(3);
  return with_xy(42, x, 0);
}

// OSBYTE 163 with X = 1: the refresh mode read (Y = 255) or chosen (Y = 0
// to 2); any other Y is not a call of ours.  X = 127 resets as OSBYTE
// 42,255 does.  Other values of X do nothing.
uint32 osbyte163(int32 x, int32 y) {
  if (x == 127) {
    reset_refresh_and_banks();
  } else if (x == 1) {
    if (y == 255) return with_xy(163, 1, get_refresh_mode());
    if (y < 0 || y > 2) return UNSUPPORTED_OSBYTE + 0xFF2Au + (static_cast<uint32>(y) << 16);
    set_refresh_mode(y);
  }
  return plain(163, x, y);
}

// OSBYTE 135: the character at the text cursor (in mode 7 only; none past
// the frame's end) and the mode.
uint32 osbyte135() {
  if (vdu.screenmode != 7) return with_xy(135, 0, vdu.screenmode);
  int64 offset = int64{text.ytext} * MODE7COLUMNS + text.xtext;
  byte ch = offset >= 0 && offset < MODE7FRAMESIZE ? mode7_frame_byte(static_cast<uint32>(offset)) : 0;
  return with_xy(135, ch, 7);
}

// OSWORD 10: the eight rows of the character named by the block's first
// byte into the eight bytes after it (codes from 32; below that the block
// is left alone).
void osword10(basic_address block) {
  check_write(block, 9);
  byte code = get_byte(block);
  if (code >= FIRSTCHAR) write_bytes(block + 1, glyph_rows(code), 8);
}

// Tarvik_GetVideoDriver: SDL's driver name as the text result, and where
// the screen memory and the teletext window lie.
void video_driver(sys_register_block& r) {
  char name[65] = "";
  if (SDL_VideoDriverName(name, sizeof name) == nullptr) name[0] = 0;
  std::snprintf(outstring, OUTSTRINGSIZE, "%s", name);
  r.out[0] = SWI_TEXT;
  r.out[1] = static_cast<int32>(std::strlen(outstring));
  r.out[2] = static_cast<int32>(screen_memory_address());
  r.out[3] = static_cast<int32>(screen_memory_size());
  r.out[4] = static_cast<int32>(velmorflags.mode7fb);
}

// Tarvik_AccessVideoRAM: word R1 of the screen memory read (R0 = 0) into
// R2 or written from it; an index outside the memory does nothing.
void access_video_ram(sys_register_block& r) {
  int32 index = r.in[1];
  if (index < 0 || static_cast<uint32>(index) >= screen_memory_size() / 4) return;
  basic_address at = screen_memory_address() + 4 * static_cast<uint32>(index);
  if (r.in[0] == 0)
    r.out[2] = get_integer(at);
  else
    store_integer(at, r.in[2]);
}

// OS_ReadVduVariables: R0 points at a list of variable numbers ended by
// -1, R1 at the words that take their values for the mode in force.
void read_vdu_variables(const sys_register_block& r) {
  basic_address from = static_cast<basic_address>(r.in[0]);
  basic_address to = static_cast<basic_address>(r.in[1]);
  for (int32 number; (number = get_integer(from)) != -1; from += 4, to += 4)
    store_integer(to, read_modevar(-1, number));
}

// OS_ReadMonotonicTime: centiseconds since the interpreter started, from
// the timer thread's clock.
int32 monotonic_time() {
  return static_cast<int32>(timer_since(static_cast<uint32>(basicvars.clocktime)));
}

// OS_ScreenMode: R0 chooses what the call does with R1 (and R2).
void screen_mode_call(sys_register_block& r) {
  r.out[0] = r.in[0];
  r.out[1] = r.in[1];
  switch (r.in[0]) {
    case 0: emulate_mode(r.in[1]); break;
    case 1: r.out[1] = emulate_modefn(); break;
    case 7: r.out[1] = screenbank_count(); break;
    case 8: set_displaybank(r.in[1]); break;
    case 9: set_writebank(r.in[1]); break;
    case 10: copy_screenbank(r.in[1], r.in[2]); break;
    default: break;
  }
}

// *ScreenSave and *ScreenLoad take the rest of the line as the file name.
void screen_file(const char* args, void (*action)(const char*), const char* syntax) {
  const char* name = skip_spaces(args);
  if (*name == 0)
    emulate_printf("%s", syntax);
  else
    action(name);
}

}  // namespace

bool window_osbyte(int32 a, int32 x, int32 y, uint32& result) {
  switch (a) {
    case 0:
      if (x == 0) return false;
      result = 0x2000;  // the version of this operating system
      return true;
    case 20:
      reset_sysfont(8);
      result = 0x30114;
      return true;
    case 25:
      if (x >= 0 && x <= 7) {
        reset_sysfont(x);
        result = 25;
      } else {
        result = with_xy(25, x, 0);
      }
      return true;
    case 42: result = osbyte42(x); return true;
    case 106:
      sdl_mouse_pointer((x & 7) != 0);
      result = plain(a, x, y);
      return true;
    case 112:
      set_writebank(x);
      result = plain(a, x, y);
      return true;
    case 113:
      set_displaybank(x);
      result = plain(a, x, y);
      return true;
    case 134:
    case 165: result = with_xy(a, text.xtext, text.ytext); return true;
    case 135: result = osbyte135(); return true;
    case 163: result = osbyte163(x, y); return true;
    case 250:
      if (x != 0 || y != 255) return false;
      result = with_xy(250, screen.write_bank + 1, screen.display_bank + 1);
      return true;
    case 251:
      if (x != 0 || y != 255) return false;
      result = with_xy(251, screen.display_bank + 1, 0);
      return true;
    default: return false;
  }
}

int32 window_osword(int32 a, int32 block) {
  if (a == 10) osword10(static_cast<basic_address>(block));
  return a;
}

bool window_sys(int32 n, sys_register_block& r) {
  switch (n) {
    case 0x31: read_vdu_variables(r); return true;
    case 0x35:
      r.out[0] = r.in[0];
      r.out[1] = r.in[1];
      r.out[2] = read_modevar(r.in[0], r.in[1]);
      return true;
    case 0x42: r.out[0] = monotonic_time(); return true;
    case 0x65: screen_mode_call(r); return true;
    case 0x140001: swap_palette16(); return true;
    case 0x140002: video_driver(r); return true;
    case 0x140004: access_video_ram(r); return true;
    default: return false;
  }
}

bool window_command(int32 value, const char* args) {
  switch (value) {
    case cmd::SCREENSAVE:
      screen_file(args, screen_save, "Syntax: ScreenSave <filename.bmp>\r\n");
      return true;
    case cmd::SCREENLOAD:
      screen_file(args, screen_load, "Syntax: ScreenLoad <filename.bmp>\r\n");
      return true;
    case cmd::FULLSCREEN: cmd_fullscreen(args); return true;
    case cmd::NEWMODE: cmd_newmode(args); return true;
    case cmd::REFRESH: cmd_refresh(args); return true;
    default: return false;
  }
}
