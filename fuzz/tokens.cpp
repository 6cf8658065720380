// Fuzz target: the tokeniser and the lister.  Any text typed as a line is
// tokenised; the line must be well formed and list without error, and when
// it had no problem its listing, typed again, must list the same.
#include <cstring>

#include "core/lister.h"
#include "core/tokenize.h"
#include "core/tokens.h"
#include "harness.h"

namespace {
byte first_line[MAXLINELEN + ENDLINESIZE];
byte second_line[MAXLINELEN + ENDLINESIZE];
char first_text[STRWORKSIZE];
char second_text[STRWORKSIZE];


// The listing of `line` in `text`, without its number for an immediate
// line (whose number no typed line can give).
void list(const byte* line, char* text) {
  basicvars.listo = get_lineno(line) == NOLINENO ? listoflag::NOLINENO : 0;
  if (!contained([&] { expand(line, text); })) fuzz_fail("listing", text);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string text = typed_line(data, size);
  int32 problem = 0;
  if (!contained([&] { problem = tokenize(text.c_str(), first_line, true); })) return 0;
  check_line(first_line);
  list(first_line, first_text);
  // A line with a problem (a bad token dropped, say) need not come back.
  if (problem != 0) return 0;
  // A line whose listing is longer than a typed line cannot come back, nor
  // one that typed again is too long to store: a line stored with a
  // problem keeps no executable part, which the same text without the
  // problem needs.
  if (std::strlen(first_text) >= INPUTLEN - 1) return 0;
  // An immediate line is listed without its number and typed again as one.
  bool numbered = get_lineno(first_line) != NOLINENO;
  if (!contained([&] { tokenize(first_text, second_line, numbered); })) return 0;
  list(second_line, second_text);
  if (std::strcmp(first_text, second_text) != 0)
    fuzz_fail("listing changed", std::string(first_text) + " | " + second_text);
  return 0;
}
