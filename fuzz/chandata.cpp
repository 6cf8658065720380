// Fuzz target: the channel data reader.  Any bytes are a file opened with
// OPENIN and read to its end in each of the ways a program can: INPUT# of
// numbers, INPUT# of strings, GET$# lines and BGET# bytes with PTR# and
// EXT#.  A read may fail with an error, but nothing may crash or reach a
// sanitizer, and each way ends within the file.
#include <string>

#include "harness.h"
#include "host/fileio.h"

namespace {
char text[MAXSTRING + 1];

void read_numbers(int32 handle) {
  bool isint = false;
  int32 intvalue = 0;
  double floatvalue = 0;
  while (!fileio_eof(handle)) fileio_getnumber(handle, isint, intvalue, floatvalue);
}

void read_strings(int32 handle) {
  while (!fileio_eof(handle)) {
    int32 length = fileio_getstring(handle, text);
    if (length < 0 || length > MAXSTRING) fuzz_fail("string length", std::to_string(length));
  }
}

void read_lines(int32 handle) {
  while (!fileio_eof(handle)) {
    int32 length = fileio_getdol(handle, text);
    if (length < 0 || length > MAXSTRING) fuzz_fail("line length", std::to_string(length));
  }
}

void read_bytes(int32 handle) {
  int32 size = fileio_getext(handle);
  while (!fileio_eof(handle)) {
    int32 b = fileio_bget(handle);
    if (b < 0 || b > 255) fuzz_fail("byte", std::to_string(b));
    if (fileio_getptr(handle) > size) fuzz_fail("pointer", "past the end");
  }
  fileio_setptr(handle, size / 2);
  if (size > 0) fileio_bget(handle);
}

// Opens the file afresh and reads it one way; the channel is closed after.
template <typename Read>
void each_way(const std::string& name, Read read) {
  int32 handle = 0;
  contained([&] {
    handle = fileio_openin(name.c_str(), static_cast<int32>(name.size()));
    if (handle != 0) read(handle);
  });
  if (handle != 0) contained([&] { fileio_close(handle); });
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  input_file file(data, size);
  if (file.name().empty()) return 0;
  each_way(file.name(), read_numbers);
  each_way(file.name(), read_strings);
  each_way(file.name(), read_lines);
  each_way(file.name(), read_bytes);
  return 0;
}
