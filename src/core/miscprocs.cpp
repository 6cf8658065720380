// Small services many modules share: memory access at BASIC addresses with
// its range checks, TOINT, the saved token positions of nested
// evaluations, lookup of lines and libraries, names as text for messages,
// the LISTB and LISTW dumps, temporary files, character classes, and the
// line readers of the command loop, INPUT, AUTO and EDIT.
#include "core/miscprocs.h"

#include <cmath>
#include <cstring>
#include <unistd.h>

#include "core/errors.h"
#include "host/gpio_port.h"
#include "host/keyboard.h"
#include "host/lineedit.h"
#include "host/screenmem.h"
#include "host/screen.h"
#include "core/tokens.h"

namespace {

struct misc_state {
  char cstring[260] = {};  // tocstring's result, until its next call
};
misc_state misc;

// Ranges are compared as 64-bit distances from the base of BASIC
// addresses, so an address near the top of the 32 bits cannot wrap round
// into the workspace.
int64 offset_of(const byte* p) { return p - basicvars.offbase; }

bool within(int64 start, int64 end, int64 lowest, int64 highest) {
  return start >= lowest && end <= highest;
}

// The page counts only while it lies within reach of BASIC addresses.
bool in_gpio(int64 start, int64 end) {
  int64 page = gpio_basic_address();
  return page >= 0 && within(start, end, page, page + GPIOPAGESIZE - 1);
}

// The last line from `first` that starts at or before `address`.
byte* walk_lines(byte* first, const byte* address) {
  byte* found = nullptr;
  for (byte* line = first; !is_endline(line) && line <= address;
       line += get_linelen(line))
    found = line;
  return found;
}

bool in_library(const library_record* lib, const byte* address) {
  return address >= lib->libstart && address < lib->libstart + lib->libsize;
}

library_record* library_in(library_record* list, const byte* address) {
  for (; list != nullptr; list = list->libflink)
    if (in_library(list, address)) return list;
  return nullptr;
}

void trailing_dots(const byte* row, int count) {
  for (int n = 0; n < 16; n++) {
    byte c = n < count ? row[n] : 0;
    emulate_vdu(c >= ' ' && c <= 126 ? c : '.');
  }
  emulate_vdu('\r');
  emulate_vdu('\n');
}

bool is_white(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool readline_into(char* buffer, int32 size) {
  int32 length = kbd_readline(buffer, size, 0);
  if (basicvars.escape || length == -1) error(err::ESCAPE);
  if (length == -2) return false;
  strip(buffer);
  return true;
}

}  // namespace

// Host memory, which BASIC addresses reach at their distance from the
// base: readable, the workspace except its last byte and the GPIO page;
// writable, the GPIO page, anything wholly below PAGE, and anything from
// LOMEM up to the workspace's last byte, never the program itself.  What
// lies outside it is the screen driver's (screenmem.h).  Both are taken
// into every accessor, which they are most of the work of.
[[gnu::always_inline]] static inline bool host_readable(basic_address address, uint32 size) {
  int64 start = address, end = int64{address} + size;
  return within(start, end, 0, offset_of(basicvars.end) - 1) || in_gpio(start, end);
}

[[gnu::always_inline]] static inline bool host_writable(basic_address address, uint32 size) {
  int64 start = address, end = int64{address} + size;
  int64 page = offset_of(basicvars.page), lastbyte = offset_of(basicvars.end) - 1;
#ifdef TARVIK_FUZZ
  // The fuzz build keeps generated programs off the heap and the BASIC
  // stack, whose records hold host pointers: a program that overwrites them
  // through an indirection is the memory model's own hazard (a fault there
  // is error 149 in the programs), not one the fuzzer is looking for.
  auto overlaps = [&](const byte* from, const byte* to) {
    return start < offset_of(to) && end > offset_of(from);
  };
  if (overlaps(basicvars.lomem, basicvars.vartop) ||
      overlaps(basicvars.stacktop, basicvars.himem))
    return false;
#endif
  return (page > 0 && within(start, end, 0, page)) ||
         within(start, end, offset_of(basicvars.lomem), lastbyte) || in_gpio(start, end);
}

void check_read(basic_address address, uint32 size) {
  if (!host_readable(address, size) && !screenmem_admits(address, size)) error(err::ADDRESS);
}

// The screen driver's memory may be written wherever it may be read.
void check_write_checked(basic_address address, uint32 size) {
  if (!host_writable(address, size) && !screenmem_admits(address, size)) error(err::ADDRESS);
}

void read_bytes(basic_address address, void* into, uint32 size) {
  if (host_readable(address, size))
    std::memcpy(into, basicaddr(address), size);
  else
    screenmem_read(address, static_cast<byte*>(into), size);
}

void write_bytes(basic_address address, const void* from, uint32 size) {
  if (host_writable(address, size))
    std::memmove(basicaddr(address), from, size);
  else
    screenmem_write(address, static_cast<const byte*>(from), size);
}

void store_text(basic_address address, const char* text, int32 length) {
  uint32 size = static_cast<uint32>(length);
  if (!host_writable(address, size + 1)) {
    screenmem_store_text(address, reinterpret_cast<const byte*>(text), size);
    return;
  }
  byte* where = basicaddr(address);
  std::memmove(where, text, size);
  where[size] = '\r';
}

byte* host_memory_checked(basic_address address, uint32 size, bool writing) {
  bool host = writing ? host_writable(address, size) : host_readable(address, size);
  return host ? basicaddr(address) : nullptr;
}

// The workspace is searched up to its very end, the screen driver's
// memory while its bytes may be read.
basic_address find_cr(basic_address address, uint32 limit) {
  basic_address first = basicoffset(basicvars.workspace);
  basic_address last = basicoffset(basicvars.end);
  if (address >= first && address < last) {
    uint32 room = last - address;
    const void* cr = std::memchr(basicaddr(address), '\r', room < limit ? room : limit);
    return cr ? basicoffset(cr) : address;
  }
  if (!screenmem_admits(address, 1)) error(err::ADDRESS);
  for (uint32 n = 0; n < limit && screenmem_admits(address + n, 1); n++)
    if (get_byte(address + n) == '\r') return address + n;
  return address;
}

const byte* bytes_at(basic_address address, uint32 size, std::vector<byte>& copy) {
  check_read(address, size);
  if (host_readable(address, size)) return basicaddr(address);
  copy.resize(size);
  screenmem_read(address, copy.data(), size);
  return copy.data();
}

// The fixed-size accesses take host memory straight, with no call beyond
// the check: they are the indirection operators' inner loop.
byte get_byte_checked(basic_address address) {
  if (host_readable(address, 1)) return *basicaddr(address);
  byte value;
  screenmem_read(address, &value, 1);
  return value;
}

void store_byte_checked(basic_address address, int32 value) {
  byte b = static_cast<byte>(value);
  if (host_writable(address, 1))
    *basicaddr(address) = b;
  else
    screenmem_write(address, &b, 1);
}

int32 get_integer_checked(basic_address address) {
  byte copy[4];
  const byte* p = copy;
  if (host_readable(address, 4))
    p = basicaddr(address);
  else
    screenmem_read(address, copy, 4);
  return static_cast<int32>(p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32>(p[3]) << 24);
}

double get_float(basic_address address) {
  double value;
  if (host_readable(address, sizeof value))
    std::memcpy(&value, basicaddr(address), sizeof value);
  else
    screenmem_read(address, reinterpret_cast<byte*>(&value), sizeof value);
  return value;
}

void store_integer_checked(basic_address address, int32 value) {
  byte copy[4];
  byte* p = host_writable(address, 4) ? basicaddr(address) : copy;
  uint32 v = static_cast<uint32>(value);
  for (int n = 0; n < 4; n++) p[n] = static_cast<byte>(v >> (8 * n));
  if (p == copy) screenmem_write(address, copy, 4);
}

void store_float(basic_address address, double value) {
  if (host_writable(address, sizeof value))
    std::memcpy(basicaddr(address), &value, sizeof value);
  else
    screenmem_write(address, reinterpret_cast<const byte*>(&value), sizeof value);
}

byte* alignaddr(byte* pointer) {
  int64 offset = offset_of(pointer);
  return basicvars.offbase + ((offset + 3) & ~int64{3});
}

// NaN compares false with both limits, so it is tested for first.  The
// floor of a value in range is its truncation, less one for a negative
// value with a fraction.
int32 TOINT(double value) {
  if (std::isnan(value) || value > 2147483647.0 || value < -2147483648.0)
    error(err::RANGE);
  auto whole = static_cast<int64>(value);
  if (static_cast<double>(whole) > value) whole--;
  return static_cast<int32>(whole);
}

void save_current() {
  if (basicvars.curcount >= MAXSAVED) error(err::OPSTACK);
  basicvars.savedcur[basicvars.curcount++] = basicvars.current;
}

void restore_current() {
  if (basicvars.curcount > 0) basicvars.current = basicvars.savedcur[--basicvars.curcount];
}

library_record* find_library(const byte* address) {
  library_record* lib = library_in(basicvars.liblist, address);
  return lib != nullptr ? lib : library_in(basicvars.installist, address);
}

byte* find_linestart(const byte* address) {
  if (address >= basicvars.page && address < basicvars.top)
    return walk_lines(basicvars.start, address);
  library_record* lib = find_library(address);
  return lib == nullptr ? nullptr : walk_lines(lib->libstart, address);
}

// A number beyond the last line finds the end line (its number is 0xFF00).
byte* find_line(int32 lineno) {
  byte* line = basicvars.start;
  const byte* here = basicvars.current;
  bool inprogram = here >= basicvars.page && here < basicvars.top;
  if ((basicvars.runflags & runflag::RUNNING) && !inprogram) {
    library_record* lib = find_library(here);
    if (lib == nullptr) BROKEN_AT("misc");
    line = lib->libstart;
  }
  while (!is_endline(line) && get_lineno(line) < lineno) line += get_linelen(line);
  return line;
}

char* tocstring(const char* text, int32 length, bool asfilename) {
  int32 limit = length < 255 ? length : 255;
  int32 out = 0;
  const byte* p = reinterpret_cast<const byte*>(text);
  auto put = [&](const char* s) {
    for (; *s != 0 && out < limit; s++) misc.cstring[out++] = *s;
  };
  if (limit > 0) {
    if (*p == tok::STATICVAR || *p == tok::STATINDVAR) {
      char name[3] = {static_cast<char>(p[1] + '@'), '%', 0};
      put(name);
      p = nullptr;
    } else if (*p == tok::PROC || *p == tok::FN) {
      put(*p == tok::PROC ? "PROC" : "FN");
      p++;
    }
    for (; p != nullptr && out < limit && *p >= ' ' && (*p <= 127 || asfilename); p++)
      misc.cstring[out++] = static_cast<char>(*p);
  }
  misc.cstring[out] = 0;
  return misc.cstring;
}

void show_byte(basic_address from, basic_address to) {
  if (from > to) return;
  check_read(from, to - from);
  for (basic_address row = from; row < to; row += 16) {
    int count = to - row < 16 ? static_cast<int>(to - row) : 16;
    byte p[16];
    read_bytes(row, p, static_cast<uint32>(count));
    emulate_printf("%06X  ", row);
    for (int n = 0; n < 16; n++) {
      if (n < count)
        emulate_printf("%02X ", p[n]);
      else
        emulate_printf("   ");
      if (n % 4 == 3) emulate_vdu(' ');
    }
    trailing_dots(p, count);
  }
}

void show_word(basic_address from, basic_address to) {
  int64 start = (int64{from} + 3) & ~int64{3}, stop = (int64{to} + 3) & ~int64{3};
  if (start > stop) return;
  for (int64 row = start; row < stop; row += 16) {
    basic_address a = static_cast<basic_address>(row);
    int32 w[4];
    for (int n = 0; n < 4; n++) w[n] = get_integer(a + 4 * n);
    emulate_printf("%06X  +%04X  %08X  %08X  %08X  %08X  ", a,
                   static_cast<uint32>(row - start), w[0], w[1], w[2], w[3]);
    byte p[16];
    read_bytes(a, p, 16);
    trailing_dots(p, 16);
  }
}

std::FILE* secure_tmpnam(char* buffer) {
  std::strcpy(buffer, "/tmp/.tarvik.XXXXXX");
  int fd = mkstemp(buffer);
  if (fd < 0) return nullptr;
  std::FILE* file = fdopen(fd, "w+");
  if (file == nullptr) {  // no stream: leave no file behind either
    close(fd);
    std::remove(buffer);
  }
  return file;
}

char* strip(char* text) {
  strip_end(text, std::strlen(text));
  return text;
}

std::size_t strip_end(char* text, std::size_t length) {
  while (length > 0 && is_white(text[length - 1])) text[--length] = 0;
  return length;
}

bool read_line(char* buffer, int32 size) {
  buffer[0] = 0;
  return readline_into(buffer, size);
}

bool amend_line(char* buffer, int32 size) { return readline_into(buffer, size); }
