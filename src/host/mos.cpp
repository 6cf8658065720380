// The operating-system emulation's start, stop and clock, the OS_Byte
// variables that OS_Byte, the keyboard layer and the drivers share, OS_Byte
// itself, the BBC Micro entry points of CALL and USR, waits, and the
// command-line processor of star commands and OSCLI.
#include "host/mos.h"

#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/errors.h"
#include "host/keyboard.h"
#include "host/screen.h"

sysvar_table sysvar;

// The clock value from which TIME counts.
static int64 startime = 0;

// Initial values of the variables that do not start at 0.
static const struct {
  int number;
  byte value;
} sysvar_defaults[] = {
    {219, 9}, {220, 27}, {221, 1}, {225, 1}, {226, 128}, {227, 144}, {255, 255},
};

bool mos_init() {
  startime = mos_centiseconds();
  sysvar = sysvar_table{};
  for (const auto& d : sysvar_defaults) sysvar[d.number] = d.value;
  return true;
}

void mos_final() {}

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
                            static_cast<uint32>(startime));
}

void mos_wrtime(int32 time) {
  startime = static_cast<int64>(mos_centiseconds()) - time;
}

// The host's real-time clock is not ours to set: TIME$= changes nothing.
void mos_wrrtc(const char*) {}

// The musical clock: the text programs have no sound system, so the
// beat, beat count and tempo read 0 (error 1 in strict mode).
static int32 no_sound() {
  if (basicvars.optflags & optflag::STRICT) error(err::UNSUPPORTED);
  return 0;
}

int32 mos_rdbeat() { return no_sound(); }
int32 mos_rdbeats() { return no_sound(); }
int32 mos_rdtempo() { return no_sound(); }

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

uint32 mos_osbyte(int32 a, int32 x, int32 y, int32 swi_form) {
  a &= 255;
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
    case 20: return 0xC003FF14u;
    case 25: return unsupported(0x19);
    case 42: return unsupported(0x2A);
    case 43:
      std::putchar(x & 0xFF);
      std::fflush(stdout);
      return plain_result(a, x, y);
    case 44:
      osbyte44(x);
      return plain_result(a, x, y);
    case 128:
      return ((static_cast<uint32>(mos_adval(x + 256 * y)) & 0xFFFF) << 8) | 128;
    case 129:
      return ((static_cast<uint32>(kbd_inkey(x + 256 * y)) & 0xFFFF) << 8) | 129;
    case 130: return 130;  // the workspace starts at BASIC address 0
    case 131: return pack_address(a, 0);
    case 132: return pack_address(a, basicoffset(basicvars.memtop));
    case 134:
    case 165: return unsupported(0xA5);
    case 135: return unsupported(0x87);
    case 160:
      return (static_cast<uint32>(emulate_vdufn(x)) << 8) | 0xA0;
    default: return plain_result(a, x, y);
  }
}

int32 mos_adval(int32 n) {
  switch (n & 0xFFFF) {
    case 7:
    case 8:
    case 9:
      if (basicvars.optflags & optflag::STRICT) error(err::UNSUPPORTED);
      return 0;
    case 127: return kbd_get0();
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
    case 0xFFF1: return a;                         // OSWORD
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
// Waits and END=
// ---------------------------------------------------------------------------
// Escape does not cut the wait short.  The difference is taken in wrapping
// 32-bit arithmetic so that a wait across the clock's wrap ends on time.
void mos_waitdelay(int32 centiseconds) {
  if (centiseconds <= 0) return;
  uint32 start = static_cast<uint32>(mos_centiseconds());
  while (static_cast<int32>(static_cast<uint32>(mos_centiseconds()) - start) <
         centiseconds)
    usleep(1000);
}

// The heap top is never moved by a program.
void mos_setend(int32) { error(err::UNSUPPORTED); }

// ---------------------------------------------------------------------------
// Command lines
// ---------------------------------------------------------------------------
namespace {

int32 decode_status(int status) {
  if (status >= 0 && WIFEXITED(status)) return WEXITSTATUS(status);
  return status;
}

// Output already written must reach the screen before the command's own.
void flush_outputs() {
  screen_flush();
  std::fflush(stderr);
}

// A host command through the shell, its output on the terminal.
void run_on_terminal(const char* command) {
  flush_outputs();
  int status = std::system(command);
  basicvars.retcode = decode_status(status);
  find_cursor();
  if (status < 0) error(err::CMDFAIL);
}

// A host command whose output and error output are copied into `respfile`,
// which stays open for the caller to read back.  The shell joins its error
// output to its output before the command starts, so that every part of a
// command list ("a; b") is captured, not only the last.
void run_into_file(const char* command, std::FILE* respfile) {
  std::string line = std::string("exec 2>&1\n") + command;
  flush_outputs();
  std::FILE* pipe = popen(line.c_str(), "r");
  if (pipe == nullptr) error(err::CMDFAIL);
  echo_off();
  char buffer[4096];
  size_t count;
  while ((count = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
    std::fwrite(buffer, 1, count, respfile);
  echo_on();
  pclose(pipe);
  std::fflush(respfile);
}

void native_oscli(const char* command, std::FILE* respfile) {
  if (respfile == nullptr)
    run_on_terminal(command);
  else
    run_into_file(command, respfile);
}

}  // namespace

// The built-in commands come with the command table; until it exists every
// command goes to the host.  The response file is never closed here.
void mos_oscli(const char* command, const char*, std::FILE* respfile) {
  while (*command == '*' || *command == ' ') command++;
  if (*command == 0 || *command == '|' || static_cast<byte>(*command) == 0xDD)
    return;
  bool to_host = (basicvars.optflags & optflag::ALL_TO_HOST) != 0;
  if (!to_host && *command == '.') {
    run_on_terminal("ls -l");
    return;
  }
  if (*command == '/') {
    command++;
    while (*command == ' ') command++;
  }
  native_oscli(command, respfile);
}
