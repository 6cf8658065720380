// Fuzz target: reading a program file.  Any bytes are a file given to
// LOAD; the program it leaves must be well formed (lines in rising order,
// each well formed, the end line where TOP says) and list without error.
#include <string>

#include "core/lister.h"
#include "core/loader.h"
#include "core/tokens.h"
#include "harness.h"

namespace {
char listing[STRWORKSIZE];

void check_program() {
  int32 previous = -1;
  byte* line = basicvars.start;
  while (line[1] != 0xFF) {
    check_line(line);
    int32 number = get_lineno(line);
    if (number <= previous) fuzz_fail("lines out of order", std::to_string(number));
    previous = number;
    basicvars.listo = 0;
    if (!contained([&] { expand(line, listing); })) fuzz_fail("listing", listing);
    line += get_linelen(line);
  }
  // A loaded program's TOP may lie past its end line, by that line and the
  // rounding of the size.
  bool loaded_top = basicvars.top >= line + ENDLINESIZE && basicvars.top <= line + ENDLINESIZE + 3;
  if (line != basicvars.top && !loaded_top) fuzz_fail("end line", "not at TOP");
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  input_file file(data, size);
  if (file.name().empty()) return 0;
  contained([&] { read_basic(file.name().c_str()); });
  check_program();
  return 0;
}
