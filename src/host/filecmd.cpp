// *EXEC hands a file to the keyboard layer, which reads it before any key;
// *SPOOL and *SPOOLON open the file that every screen driver copies its
// output into; *LOAD and *SAVE move bytes between files and BASIC memory.
#include "host/filecmd.h"

#include <sys/stat.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "core/errors.h"
#include "core/miscprocs.h"
#include "host/cmdparse.h"
#include "host/screen.h"

namespace {

constexpr size_t FILEWORDMAX = 255;  // longest *LOAD and *SAVE file name
constexpr std::uint64_t ADDRESS_LIMIT = std::uint64_t{1} << 32;  // past the last address

void close_file(std::FILE*& file) {
  if (file != nullptr) std::fclose(file);
  file = nullptr;
}

// Closes a file on every path out of the command.
struct file_guard {
  std::FILE* file;
  explicit file_guard(std::FILE* f) : file(f) {}
  file_guard(const file_guard&) = delete;
  file_guard& operator=(const file_guard&) = delete;
  ~file_guard() { close_file(file); }
};

// The name of *LOAD and *SAVE: the bytes above 32 (as signed bytes) up to
// the longest name; what follows an over-long name is read as an address.
std::string file_word(const char*& p) {
  const char* start = p;
  while (static_cast<signed char>(*p) > ' ' && static_cast<size_t>(p - start) < FILEWORDMAX) p++;
  return std::string(start, p);
}

int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// A hexadecimal number (none gives 0).  It is kept in 64 bits, and stops
// growing once past the 32-bit address space, so that a long number is
// out of range instead of wrapping round to a small address.
std::uint64_t parse_hex(const char*& p) {
  std::uint64_t value = 0;
  for (int d; (d = hex_digit(*p)) >= 0; p++)
    if (value < ADDRESS_LIMIT) value = value * 16 + static_cast<std::uint64_t>(d);
  return value;
}

// The range from `start` over `count` bytes must lie in the 32-bit address
// space and pass `check` (error 32 otherwise).
void check_range(std::uint64_t start, int64 count, void (*check)(basic_address, uint32)) {
  if (start >= ADDRESS_LIMIT || static_cast<std::uint64_t>(count) >= ADDRESS_LIMIT)
    error(err::ADDRESS);
  check(static_cast<basic_address>(start), static_cast<uint32>(count));
}

// The length of an open file, or -1 when it has none (a directory).
int64 file_length(std::FILE* file) {
  struct stat st;
  if (fstat(fileno(file), &st) != 0 || S_ISDIR(st.st_mode)) return -1;
  return st.st_size;
}

// The `size` bytes at `start`, already checked, into `file`; false when
// the write does not complete.
bool save_bytes(basic_address start, uint32 size, std::FILE* file) {
  std::vector<byte> copy;
  return std::fwrite(bytes_at(start, size, copy), 1, size, file) == size;
}

}  // namespace

void close_command_files() {
  close_file(velmorflags.doexec);
  close_file(velmorflags.dospool);
}

// The file replaced by a new one is closed; a file that cannot be opened
// leaves the old one in place (the error's acknowledgement of Escape may
// close it).
void cmd_exec(const char* args) {
  const char* p = skip_spaces(args);
  if (*p == 0) {
    emulate_printf("Syntax: *EXEC <filename>\r\n");
    return;
  }
  std::string name = unquoted(p);
  std::FILE* file = std::fopen(name.c_str(), "rb");
  if (file == nullptr) error(err::NOTFOUND, name.c_str());
  close_file(velmorflags.doexec);
  velmorflags.doexec = file;
}

// The earlier file is closed before the new one opens, so that *SPOOLON to
// the file just spooled appends after everything written to it.
void cmd_spool(const char* args, bool append) {
  const char* p = skip_spaces(args);
  close_file(velmorflags.dospool);
  if (*p == 0) return;
  std::string name = unquoted(p);
  velmorflags.dospool = std::fopen(name.c_str(), append ? "ab" : "wb");
  if (velmorflags.dospool == nullptr) error(err::WRITEFAIL);
}

// The whole file must fit in writable memory from the load address, or
// nothing is stored; no more bytes are stored than were checked, should
// the file grow meanwhile.
void cmd_load(const char* args) {
  const char* p = skip_controls(args);
  std::string name = file_word(p);
  p = skip_controls(p);
  std::uint64_t address = parse_hex(p);
  file_guard in(std::fopen(name.c_str(), "rb"));
  int64 length = in.file == nullptr ? -1 : file_length(in.file);
  if (length < 0) {
    std::fprintf(stderr, "LOAD: Could not open file \"%s\"\n", name.c_str());
    return;
  }
  check_range(address, length, check_write);
  if (length == 0) return;
  auto at = static_cast<basic_address>(address);
  auto size = static_cast<uint32>(length);
  if (byte* place = host_memory(at, size, true)) {
    std::fread(place, 1, size, in.file);
    return;
  }
  std::vector<byte> copy(size);
  write_bytes(at, copy.data(), static_cast<uint32>(std::fread(copy.data(), 1, size, in.file)));
}

// The range is checked before the file is made, so that a failing *SAVE
// leaves an existing file as it was.  The end address is inclusive.  A
// write that does not complete is error 117, not a silent short file.
void cmd_save(const char* args) {
  const char* p = args;
  while (*p == ' ' || *p == '\t') p++;
  std::string name = file_word(p);
  p = skip_controls(p);
  std::uint64_t start = parse_hex(p);
  p = skip_controls(p);
  int64 count;
  if (*p == '+') {
    p++;
    count = static_cast<int64>(parse_hex(p));
  } else {
    count = static_cast<int64>(parse_hex(p)) - static_cast<int64>(start) + 1;
  }
  if (count > 0) check_range(start, count, check_read);
  file_guard out(std::fopen(name.c_str(), "wb"));
  if (out.file == nullptr) {
    emulate_printf("SAVE: Could not open file \"%s\"\r\n", name.c_str());
    return;
  }
  bool written = count <= 0 || save_bytes(static_cast<basic_address>(start),
                                           static_cast<uint32>(count), out.file);
  std::FILE* file = out.file;
  out.file = nullptr;
  if (std::fclose(file) != 0 || !written) error(err::WRITE, name.c_str());
}
