// The GPIO calls over the BCM2835 register page, and the board look-up
// from the device-tree files.
#include "host/gpio.h"

#include <cstdio>

#include "core/errors.h"
#include "host/gpio_port.h"

namespace {

constexpr int32 PINCOUNT = 54;  // the BCM2835's GPIO lines

// Register words of the page.
constexpr int GPFSEL0 = 0, GPSET0 = 7, GPCLR0 = 10, GPLEV0 = 13, GPPUD = 37,
              GPPUDCLK0 = 38;
constexpr int32 PUD_WAIT_US = 50;

// The call numbers, by both their names.
namespace gpio {
enum : int32 {
  READDATA = 0x58F80, WRITEDATA = 0x58F81, READMODE = 0x58F8F,
  WRITEMODE = 0x58F90, GETBOARD = 0x58FBE, GPIO_FIRST = 0x58F80,
  GPIO_LAST = 0x58FBF, INFO = 0x140100, PI_GETMODE = 0x140101,
  PI_SETMODE = 0x140102, PI_PULLUPDOWN = 0x140103, PI_READ = 0x140104,
  PI_WRITE = 0x140105,
};
}

// Board numbers by the type field (bits 4 to 11) of a new-style revision.
const struct {
  int32 board, type;
} rpiboards[] = {
    {11, 1},  {12, 1},  {13, 0},  {16, 2},  {17, 3},  {18, 6},  {19, 4},
    {20, 9},  {21, 12}, {22, 8},  {23, 13}, {24, 14}, {25, 16}, {26, 17},
};

// Board numbers by old-style revision code.
const struct {
  int32 revision, board;
} boards[] = {
    {2, 11},  {3, 11},  {4, 12},  {5, 12},  {6, 12},  {7, 13},
    {8, 13},  {9, 13},  {13, 12}, {14, 12}, {15, 12}, {16, 17},
    {17, 18}, {18, 16}, {19, 17}, {20, 18}, {21, 16},
};

constexpr uint32 NEWSTYLE_BIT = 1u << 23;  // set in every new-style code

int32 board_of_type(int32 type) {
  for (const auto& b : rpiboards)
    if (b.type == type) return b.board;
  return 255;
}

int32 type_of_board(int32 board) {
  for (const auto& b : rpiboards)
    if (b.board == board) return b.type;
  return 255;
}

int32 board_of_revision(int32 revision) {
  for (const auto& b : boards)
    if (b.revision == revision) return b.board;
  return 0;
}

// Closes a board file on every path.
struct board_file {
  std::FILE* file;
  explicit board_file(const char* name) : file(std::fopen(name, "rb")) {}
  board_file(const board_file&) = delete;
  board_file& operator=(const board_file&) = delete;
  ~board_file() {
    if (file != nullptr) std::fclose(file);
  }
};

// The revision code, first byte most significant; false when the file
// cannot be read or is shorter than the code.
bool read_revision(uint32& code) {
  board_file f(gpio_host.revision);
  byte bytes[4];
  if (f.file == nullptr || std::fread(bytes, 1, 4, f.file) != 4) return false;
  code = uint32{bytes[0]} << 24 | uint32{bytes[1]} << 16 | uint32{bytes[2]} << 8 | bytes[3];
  return true;
}

// R0 the board number, R1 the model text, R2 the revision code, R3 the
// board type; the registers stay 0 for what the files do not tell.
void get_board(sys_register_block& r) {
  r.out[0] = 0;
  r.out[1] = SWI_TEXT;
  r.out[2] = 0;
  r.out[3] = 0;
  {
    board_file model(gpio_host.model);
    if (model.file == nullptr) {
      std::snprintf(outstring, OUTSTRINGSIZE, "No machine type detected");
      return;
    }
    if (std::fgets(outstring, OUTSTRINGSIZE - 2, model.file) == nullptr) outstring[0] = 0;
  }
  uint32 code;
  if (!read_revision(code)) return;
  r.out[2] = static_cast<int32>(code);
  if (code & NEWSTYLE_BIT) {
    r.out[3] = static_cast<int32>((code >> 4) & 0xFF);
    r.out[0] = board_of_type(r.out[3]);
  } else {
    r.out[0] = board_of_revision(static_cast<int32>(code));
    r.out[3] = type_of_board(r.out[0]);
  }
}

// The pin of R0, which must be one of the chip's lines.
int32 pin_of(const sys_register_block& r) {
  int32 pin = r.in[0];
  if (pin < 0 || pin >= PINCOUNT) error(err::RANGE);
  return pin;
}

uint32 pin_bit(int32 pin) { return 1u << (pin % 32); }
int bank_of(int32 pin) { return pin / 32; }
int fsel_word(int32 pin) { return GPFSEL0 + pin / 10; }
int fsel_shift(int32 pin) { return 3 * (pin % 10); }

void read_data(sys_register_block& r) {
  int32 pin = pin_of(r);
  r.out[0] = (gpio_read_word(GPLEV0 + bank_of(pin)) & pin_bit(pin)) ? 1 : 0;
}

void write_data(const sys_register_block& r) {
  int32 pin = pin_of(r);
  gpio_write_word((r.in[1] == 0 ? GPCLR0 : GPSET0) + bank_of(pin), pin_bit(pin));
}

void read_mode(sys_register_block& r) {
  int32 pin = pin_of(r);
  r.out[0] = static_cast<int32>((gpio_read_word(fsel_word(pin)) >> fsel_shift(pin)) & 7);
}

// The function is three bits; more would spill into the next pin's.
void write_mode(const sys_register_block& r) {
  int32 pin = pin_of(r);
  int shift = fsel_shift(pin);
  uint32 word = gpio_read_word(fsel_word(pin));
  word = (word & ~(7u << shift)) | ((static_cast<uint32>(r.in[1]) & 7) << shift);
  gpio_write_word(fsel_word(pin), word);
}

// The control value is clocked into the one pin, then both are cleared.
void pull_up_down(const sys_register_block& r) {
  int32 pin = pin_of(r);
  int clock = GPPUDCLK0 + bank_of(pin);
  gpio_write_word(GPPUD, static_cast<uint32>(r.in[1]));
  gpio_host.wait_us(PUD_WAIT_US);
  gpio_write_word(clock, pin_bit(pin));
  gpio_host.wait_us(PUD_WAIT_US);
  gpio_write_word(GPPUD, 0);
  gpio_host.wait_us(PUD_WAIT_US);
  gpio_write_word(clock, 0);
}

void gpio_info(sys_register_block& r) {
  r.out[0] = velmorflags.gpio ? 1 : 0;
  r.out[1] = static_cast<int32>(gpio_basic_address());
}

}  // namespace

bool is_gpio_call(int32 n) {
  return (n >= gpio::GPIO_FIRST && n <= gpio::GPIO_LAST) ||
         (n >= gpio::INFO && n <= gpio::PI_WRITE);
}

void gpio_call(int32 n, sys_register_block& r, bool xform) {
  if (n == gpio::INFO) return gpio_info(r);
  if (n == gpio::GETBOARD) return get_board(r);
  if (velmorflags.gpio == 0) {
    if (xform) return;
    error(err::NOGPIO);
  }
  switch (n) {
    case gpio::READDATA:
    case gpio::PI_READ: read_data(r); break;
    case gpio::WRITEDATA:
    case gpio::PI_WRITE: write_data(r); break;
    case gpio::READMODE:
    case gpio::PI_GETMODE: read_mode(r); break;
    case gpio::WRITEMODE:
    case gpio::PI_SETMODE: write_mode(r); break;
    case gpio::PI_PULLUPDOWN: pull_up_down(r); break;
    default: error(err::SWINUMNOTKNOWN, n);
  }
}
