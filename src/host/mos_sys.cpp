// SYS calls: the table of SWI names, the look-up by name, and the calls
// that the interpreter carries out itself.  OS_CLI, OS_Byte, OS_Word and
// OS_SWINumberFromString leave `outstring` alone; every other call clears
// it first, so a text result lasts until the next such call.
#include "host/mos_sys.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/errors.h"
#include "host/gpio.h"
#include "host/keyboard.h"
#include "host/lineedit.h"
#include "core/miscprocs.h"
#include "core/variant.h"
#include "host/mos.h"
#include "host/mos_window.h"
#include "host/mouse.h"
#include "host/oscli.h"
#include "host/screen.h"

// Turns SWI names into numbers and carries out SWI calls on a block of input and output registers.
// A number is stripped of its X bit, and a few calls are answered at once. The rest pass in turn
// through the window program's hook, the OS_WriteI range, the GPIO calls and finally a switch,
// whose default raises an error. Calls with a text result leave it in this shared buffer and put
// SWI_TEXT in a register, so the caller must use the text before another call clears it.
char outstring[OUTSTRINGSIZE];

namespace {

struct swi_entry {
  int32 number;
  const char* name;
};

// Searched from the top by mos_getswinum, which stops at the -1 entry, so that entry must stay
// last. A name here only makes the look-up succeed; the call itself still needs a case or a
// handler below. No name starts with X, which keeps the X prefix unambiguous.
const swi_entry swilist[] = {
    {0x0, "OS_WriteC"}, {0x2, "OS_Write0"}, {0x3, "OS_NewLine"},
    {0x4, "OS_ReadC"}, {0x5, "OS_CLI"}, {0x6, "OS_Byte"}, {0x7, "OS_Word"},
    {0xE, "OS_ReadLine"}, {0x1A, "OS_UpdateMEMC"}, {0x1C, "OS_Mouse"},
    {0x31, "OS_ReadVduVariables"}, {0x35, "OS_ReadModeVariable"},
    {0x39, "OS_SWINumberFromString"}, {0x42, "OS_ReadMonotonicTime"},
    {0x45, "OS_Plot"}, {0x46, "OS_WriteN"}, {0x65, "OS_ScreenMode"},
    {0x7D, "OS_ReadLine32"}, {0x40743, "ColourTrans_SetGCOL"},
    {0x4074C, "ColourTrans_GCOLToColourNumber"},
    {0x4074D, "ColourTrans_ColourNumberToGCOL"},
    {0x40761, "ColourTrans_SetTextColour"}, {0x58F80, "GPIO_ReadData"},
    {0x58F81, "GPIO_WriteData"}, {0x58F82, "GPIO_ReadOE"},
    {0x58F83, "GPIO_WriteOE"}, {0x58F85, "GPIO_ExpAsGPIO"},
    {0x58F8B, "GPIO_ExpAsUART"}, {0x58F8D, "GPIO_ExpAsMMC"},
    {0x58F8F, "GPIO_ReadMode"}, {0x58F90, "GPIO_WriteMode"},
    {0x58F91, "GPIO_ReadLevel0"}, {0x58F92, "GPIO_WriteLevel0"},
    {0x58F93, "GPIO_ReadLevel1"}, {0x58F94, "GPIO_WriteLevel1"},
    {0x58F95, "GPIO_ReadRising"}, {0x58F96, "GPIO_WriteRising"},
    {0x58F97, "GPIO_ReadFalling"}, {0x58F98, "GPIO_WriteFalling"},
    {0x58F9F, "GPIO_ReadExp32"}, {0x58FA2, "GPIO_WriteExp32"},
    {0x58FA5, "GPIO_ReadExpOE32"}, {0x58FA8, "GPIO_WriteExpOE32"},
    {0x58FAB, "GPIO_ReadEvent"}, {0x58FAC, "GPIO_WriteEvent"},
    {0x58FAD, "GPIO_ReadAsync"}, {0x58FAE, "GPIO_WriteAsync"},
    {0x58FB4, "GPIO_FlashOn"}, {0x58FB5, "GPIO_FlashOff"},
    {0x58FB6, "GPIO_Info"}, {0x58FB7, "GPIO_I2CInfo"},
    {0x58FBB, "GPIO_LoadConfig"}, {0x58FBC, "GPIO_ReadConfig"},
    {0x58FBD, "GPIO_EnableI2C"}, {0x58FBE, "GPIO_GetBoard"},
    {0x58FBF, "GPIO_RescanI2C"}, {0x140000, "Tarvik_Version"},
    {0x140001, "Tarvik_Swap16Palette"}, {0x140002, "Tarvik_GetVideoDriver"},
    {0x140003, "Tarvik_SetFailoverMode"}, {0x140004, "Tarvik_AccessVideoRAM"},
    {0x140005, "Tarvik_INTusesFloat"}, {0x140006, "Tarvik_LegacyIntMaths"},
    {0x140100, "RaspberryPi_GPIOInfo"},
    {0x140101, "RaspberryPi_GetGPIOPortMode"},
    {0x140102, "RaspberryPi_SetGPIOPortMode"},
    {0x140103, "RaspberryPi_SetGPIOPortPullUpDownMode"},
    {0x140104, "RaspberryPi_ReadGPIOPort"},
    {0x140105, "RaspberryPi_WriteGPIOPort"}, {-1, "End_of_list"},
};

constexpr int32 STDERR_MARK = 42;  // R1 = R2 = 42: output to standard error

// The text at a BASIC address up to its zero byte, which must be readable.
std::string text_at(int32 address) {
  basic_address at = static_cast<basic_address>(address);
  std::string text;
  // The length so far doubles as the offset of the next byte. The result is a copy, so later
  // changes to BASIC memory do not touch it.
  for (byte c; (c = get_byte(at + static_cast<uint32>(text.size()))) != 0;)
    text += static_cast<char>(c);
  return text;
}

void set_outstring(const char* text) {
  // Longer text is cut to OUTSTRINGSIZE - 1 characters, and the zero byte is always written.
  std::snprintf(outstring, OUTSTRINGSIZE, "%s", text);
}

bool to_stderr(const int32* in) {
  return in[1] == STDERR_MARK && in[2] == STDERR_MARK;
}

void write_char(int32 c, const int32* in) {
  if (to_stderr(in))
    std::fprintf(stderr, "%c\r\n", c & 0xFF);
  else
    emulate_vdu(c & 0xFF);
}

void write0(sys_register_block& r) {
  std::string owned = text_at(r.in[0]);
  const char* text = owned.c_str();
  int32 length = static_cast<int32>(owned.size());
  // R0 returns the address just past the zero byte: "AB" at 1000 gives 1003. The sum is unsigned
  // so that it wraps rather than overflows.
  r.out[0] = static_cast<int32>(static_cast<uint32>(r.in[0]) + static_cast<uint32>(length) + 1);
  if (to_stderr(r.in))
    std::fprintf(stderr, "%s\r\n", text);
  else
    emulate_printf("%s", text);
}

void writen(sys_register_block& r) {
  r.out[0] = r.in[0];
  int32 count = r.in[1];
  // A zero or negative count writes nothing, and must be caught before the cast to unsigned makes
  // it huge.
  if (count <= 0) return;
  basic_address at = static_cast<basic_address>(r.in[0]);
  std::vector<byte> copy;
  const byte* text = bytes_at(at, static_cast<uint32>(count), copy);
  for (int32 i = 0; i < count; i++) {
    // Only R2 is tested, because R1 holds the count here. Unlike OS_Write0, no line ending is
    // added on standard error.
    if (r.in[2] == STDERR_MARK)
      std::fputc(text[i], stderr);
    else
      emulate_vdu(text[i]);
  }
}

// The buffer holds R1 + 1 bytes, worked out in 64 bits so that the
// largest R1 asks for the whole buffer rather than wrapping round to none.
void readline(sys_register_block& r) {
  int64 size = int64{r.in[1]} + 1;
  if (size > OUTSTRINGSIZE) size = OUTSTRINGSIZE;
  // kbd_readline takes what the buffer holds as the line's initial text, so it must be empty.
  outstring[0] = 0;
  // R1 = -1 gives size 0, so no line is read and the length is 0. Otherwise R1 is the line's
  // length, or -1 for Escape and -2 at the end of input.
  r.out[1] = size > 0 ? kbd_readline(outstring, static_cast<int32>(size), 0) : 0;
  r.out[0] = SWI_TEXT;
}

// Centiseconds since the interpreter started, across the clock's wrap.
int32 monotonic_time() {
  return static_cast<int32>(static_cast<uint32>(mos_centiseconds()) -
                            static_cast<uint32>(basicvars.clocktime));
}

// Version 1.22.1 on the platform of the version line; R5 says whether
// this is the window program.
void version(sys_register_block& r) {
  set_outstring(platform_word);
  r.out[0] = 1;
  r.out[1] = 22;
  r.out[2] = 1;
  r.out[4] = SWI_TEXT;
  r.out[5] = window_program ? 1 : 0;
}

// Red, green and blue of a palette entry &BBGGRR00.
int32 colour_byte(int32 entry, int shift) { return (entry >> shift) & 0xFF; }

void mos_sys_ext(int32 n, sys_register_block& r, bool xform) {
  outstring[0] = 0;
  // The window program's hook comes first, so a call it takes reaches none of the code below.
  if (window_sys(n, r)) return;
  int32* in = r.in;
  int32* out = r.out;
  // The character is part of the call number: &141 writes character 65, "A".
  if (n >= 0x100 && n <= 0x1FF) {  // OS_WriteI
    out[0] = n - 256;
    write_char(n - 256, in);
    return;
  }
  if (is_gpio_call(n)) {
    gpio_call(n, r, xform);
    return;
  }
  switch (n) {
    case 0x0: out[0] = in[0]; write_char(in[0], in); break;
    case 0x2: write0(r); break;
    case 0x3: emulate_printf("\r\n"); break;
    case 0x4: out[0] = kbd_get() & 0xFF; break;
    case 0xE:
    case 0x7D: readline(r); break;
    case 0x1C: mos_mouse(out); break;  // OS_Mouse
    case 0x35: out[0] = in[0]; out[1] = in[1]; out[2] = 0; break;
    case 0x42: out[0] = monotonic_time(); break;
    case 0x45: emulate_plot(in[0], in[1], in[2]); break;
    case 0x46: writen(r); break;
    // Accepted without any action, so that they do not fall into the default and raise an error.
    case 0x1A: case 0x31: case 0x65: case 0x140001: case 0x140004: break;
    case 0x40743:
      // Entry &00FF8000 gives red 128, green 255 and blue 0. Only bit 7 of R3 is passed on and
      // returned.
      emulate_gcolrgb(in[4], in[3] & 128, colour_byte(in[0], 8),
                      colour_byte(in[0], 16), colour_byte(in[0], 24));
      out[2] = 0;
      out[3] = in[3] & 128;
      out[4] = in[4];
      break;
    case 0x4074C: {
      int32 c = in[0];
      in[0] = c & 255;
      // Bits 0-2 and 7 stay, bits 3-5 move up one place and bit 6 drops to bit 3: &48 becomes &18.
      out[0] = (c & 0x87) + 2 * (c & 0x38) + ((c & 0x40) >> 3);
      break;
    }
    case 0x4074D: {
      int32 c = in[0];
      in[0] = c & 255;
      // The inverse of the call above: bits 4-6 move down one place and bit 3 goes up to bit 6, so
      // &18 becomes &48 again.
      out[0] = (c & 0x87) + ((c & 0x70) >> 1) + 8 * (c & 0x08);
      break;
    }
    case 0x40761:
      emulate_setcolour(in[3] & 128, colour_byte(in[0], 8),
                        colour_byte(in[0], 16), colour_byte(in[0], 24));
      break;
    case 0x140000: version(r); break;
    case 0x140002:
      set_outstring("no_sdl");
      out[0] = SWI_TEXT;
      out[1] = 6;
      break;
    case 0x140003: velmorflags.failovermode = in[0]; break;
    case 0x140005: velmorflags.int_uses_float = in[0]; break;
    case 0x140006: velmorflags.legacyintmaths = in[0]; break;
    default: error(err::SWINUMNOTKNOWN, n);
  }
}

}  // namespace

int32 mos_getswinum(const char* name, int32 length) {
  // A leading X is taken off before the search and returned as SWI_XBIT: "XOS_Byte" gives 6 +
  // SWI_XBIT.
  int32 xbit = 0;
  if (length > 0 && name[0] == 'X') {
    xbit = SWI_XBIT;
    name++;
    length--;
  }
  for (const swi_entry* e = swilist; e->number != -1; e++) {
    // The lengths are compared first, so a mere prefix of a table name does not match and `name`
    // needs no zero byte. Case matters.
    if (static_cast<int32>(std::strlen(e->name)) == length &&
        std::memcmp(e->name, name, static_cast<size_t>(length)) == 0)
      return e->number + xbit;
  }
  error(err::SWINAMENOTKNOWN);
  return 0;
}

void mos_sys(int32 number, sys_register_block& r) {
  bool xform = (number & SWI_XBIT) != 0;
  int32 n = number & ~SWI_XBIT;
  switch (n) {
    case 0x5:  // OS_CLI
      r.out[0] = r.in[0];
      // The command is run from a copy, which lives until mos_oscli returns.
      mos_oscli(text_at(r.in[0]).c_str(), nullptr, nullptr);
      break;
    case 0x6: {  // OS_Byte
      // The X form matters to OS_Byte 0 with R1 = 0, which raises an error in the plain form but
      // returns a result in the X form.
      uint32 w = mos_osbyte(r.in[0], r.in[1], r.in[2], xform ? 1 : 0);
      r.out[0] = r.in[0];
      // Only bits 8-23 of the result word are unpacked, so the unsupported-call marker in its top
      // byte never reaches the program. A word of &C003FF1A gives R1 = 255 and R2 = 3.
      r.out[1] = static_cast<int32>((w >> 8) & 0xFF);
      r.out[2] = static_cast<int32>((w >> 16) & 0xFF);
      break;
    }
    case 0x7: r.out[0] = window_osword(r.in[0], r.in[1]); break;  // OS_Word
    case 0x39: {  // OS_SWINumberFromString
      r.out[1] = r.in[1];
      basic_address at = static_cast<basic_address>(r.in[1]);
      std::string name;
      // Any byte below 32 ends the name, so a carriage return serves as well as a zero byte.
      for (byte c; (c = get_byte(at + static_cast<uint32>(name.size()))) >= 32;)
        name += static_cast<char>(c);
      r.out[0] = mos_getswinum(name.c_str(), static_cast<int32>(name.size()));
      break;
    }
    default: mos_sys_ext(n, r, xform);
  }
}
