// The operating-system emulation's start, stop and clock, the OS_Byte
// variables that OS_Byte, the keyboard layer and the drivers share, OS_Byte
// itself and the BBC Micro entry points of CALL and USR (waits are in
// wait_host.cpp, the mouse entry points in mouse_host.cpp and the sound
// entry points in sound_host.cpp).
#include "host/mos.h"

#include <sys/time.h>

#include <cstdio>

#include "core/errors.h"
#include "host/filecmd.h"
#include "host/keyboard.h"
#include "host/mos_window.h"
#include "host/mouse.h"
#include "host/screen.h"

sysvar_table sysvar;

// The clock of TIME.
static struct clock_state {
  int64 startime = 0;  // the clock value from which TIME counts
} mosclock;

// Initial values of the variables that do not start at 0.
static const struct {
  int number;
  byte value;
} sysvar_defaults[] = {
    {219, 9}, {220, 27}, {221, 1}, {225, 1}, {226, 128}, {227, 144}, {255, 255},
};

void reset_mos() {
  mosclock.startime = mos_centiseconds();
  sysvar = sysvar_table{};
  for (const auto& d : sysvar_defaults) sysvar[d.number] = d.value;
}

bool mos_init() {
  reset_mos();
  return true;
}

// The *EXEC and *SPOOL files are closed, so that a spool file holds all
// that was written to it.
void mos_final() { close_command_files(); }

// Seconds x 100 + microseconds / 10000, wrapping in 32 bits.
int32 mos_centiseconds() {
  timeval now;
  gettimeofday(&now, nullptr);
  uint32 cs = static_cast<uint32>(now.tv_sec) * 100u +
              static_cast<uint32>(now.tv_usec / 10000);
  return static_cast<int32>(cs);
}

// TIME counts on across the wrap of the 32-bit clock.
int32 mos_rdtime() {
  return static_cast<int32>(static_cast<uint32>(mos_centiseconds()) -
                            static_cast<uint32>(mosclock.startime));
}

void mos_wrtime(int32 time) {
  mosclock.startime = static_cast<int64>(mos_centiseconds()) - time;
}

// The host's real-time clock is not ours to set: TIME$= changes nothing.
void mos_wrrtc(const char*) {}

// ---------------------------------------------------------------------------
// OS_Byte
// ---------------------------------------------------------------------------
namespace {

uint32 plain_result(int32 a, int32 x, int32 y) {
  return static_cast<uint32>(a) | (static_cast<uint32>(x) << 8) |
         (static_cast<uint32>(y) << 16);
}

// Variables 166 to 255: new value (old AND Y) EOR X; the result reports the
// old value and the variable after it.
uint32 osbyte_variable(int32 a, int32 x, int32 y) {
  byte old = sysvar[a];
  sysvar[a] = static_cast<byte>((old & y) ^ x);
  return static_cast<uint32>(a) | (static_cast<uint32>(old) << 8) |
         (static_cast<uint32>(sysvar[a + 1]) << 16);
}

// The calls below 166 that are aliases of variable calls (1 reads and
// writes variable 241, and so on): the variable's result under the alias.
uint32 osbyte_alias(int32 a, int32 variable, int32 x) {
  return (osbyte_variable(variable, x, 0) & ~0xFFu) | static_cast<uint32>(a);
}

// An address in X and Y, with bits 16-23 in the A byte when it does not fit.
uint32 pack_address(int32 a, uint32 v) {
  if (v <= 65534) return (v << 8) | static_cast<uint32>(a);
  return ((v & 0xFFFF) << 8) | ((v >> 16) & 0xFF);
}

uint32 unsupported(uint32 low) { return UNSUPPORTED_OSBYTE | 0xFF00u | low; }

}  // namespace

// X + 256 Y of OS_Byte 128 and 129, wrapping rather than overflowing.
static int32 xy_value(int32 x, int32 y) {
  return static_cast<int32>(static_cast<uint32>(x) + 256u * static_cast<uint32>(y));
}

uint32 mos_osbyte(int32 a, int32 x, int32 y, int32 swi_form) {
  a &= 255;
  uint32 result;
  if (window_osbyte(a, x, y, result)) return result;
  if (a >= SYSVAR_FIRST) return osbyte_variable(a, x, y);
  if ((a >= 26 && a <= 39) || (a >= 45 && a <= 105))
    return unsupported(static_cast<uint32>(a) | (static_cast<uint32>(y) << 16));
  switch (a) {
    case 0:
      if (x != 0) return 0x800;
      if (swi_form == 0) error(err::MOSVERSION);
      return plain_result(a, x, y);
    case 1: return osbyte_alias(a, 241, x);
    case 3: return osbyte_alias(a, 236, x);
    case 4: return osbyte_alias(a, 237, x);
    case 5: return osbyte_alias(a, 245, x);
    case 6: return osbyte_alias(a, 246, x);
    case 43:
      std::putchar(x & 0xFF);
      std::fflush(stdout);
      return plain_result(a, x, y);
    case 44:
      osbyte44(x);
      return plain_result(a, x, y);
    case 128:
      return ((static_cast<uint32>(mos_adval(xy_value(x, y))) & 0xFFFF) << 8) | 128;
    case 129:
      return ((static_cast<uint32>(kbd_inkey(xy_value(x, y))) & 0xFFFF) << 8) | 129;
    case 130: return 130;  // the workspace starts at BASIC address 0
    case 131: return pack_address(a, 0);
    case 132: return pack_address(a, basicoffset(basicvars.memtop));
    case 160: return (static_cast<uint32>(emulate_vdufn(x)) << 8) | 0xA0;
    default: return plain_result(a, x, y);
  }
}

int32 mos_adval(int32 n) {
  switch (n & 0xFFFF) {
    case 7:
    case 8:
    case 9: {
      int32 mouse[MOUSEVALUES];
      mos_mouse(mouse);
      return mouse[(n & 0xFFFF) - 7];
    }
    case 127: return kbd_getcode();
    case 65535: return kbd_buffered();
    default: return 0;
  }
}

// ---------------------------------------------------------------------------
// CALL and USR
// ---------------------------------------------------------------------------
// A%, X% and Y% carry the registers of the BBC Micro entry points.
static int32& static_integer(char letter) {
  return basicvars.staticvars[letter - '@'].varentry.intvalue;
}

int32 emulate_mos(int32 address) {
  int32 a = static_integer('A');
  switch (address) {
    case 0xFFEE: emulate_vdu(a & 0xFF); return a;  // OSWRCH
    case 0xFFF1: return window_osword(a, static_integer('X'));  // OSWORD
    case 0xFFF4:                                   // OSBYTE
      return static_cast<int32>(
          mos_osbyte(a, static_integer('X'), static_integer('Y'), 0));
    default: return 0;
  }
}

static bool is_mos_entry(int32 address) { return address >= 0xFFC0 && address <= 0xFFF7; }

void mos_call(int32 address, int32 parmcount) {
  if (!is_mos_entry(address) || parmcount != 0) error(err::UNSUPPORTED);
  emulate_mos(address);
}

int32 mos_usr(int32 address) {
  if (!is_mos_entry(address)) error(err::UNSUPPORTED);
  return emulate_mos(address);
}

// ---------------------------------------------------------------------------
// END=
// ---------------------------------------------------------------------------
// The heap top is never moved by a program.
void mos_setend(int32) { error(err::UNSUPPORTED); }
