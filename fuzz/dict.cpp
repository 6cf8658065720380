// Writes the fuzzing dictionary on standard output: every keyword and
// command of the tokeniser's table, and the operators of two or three
// characters, each as a quoted libFuzzer dictionary entry.
#include <cstdio>

#include "core/tokens.h"

namespace {
void entry(const char* word) {
  std::putchar('"');
  for (const char* p = word; *p != 0; p++) {
    if (*p < ' ') {
      std::printf("\\x%02X", *p);
      continue;
    }
    if (*p == '"' || *p == '\\') std::putchar('\\');
    std::putchar(*p);
  }
  std::puts("\"");
}
}  // namespace

int main() {
  for (int row = 0; row < ENDMARKER; row++) entry(tokens[row].name);
  for (const char* op : {"<=", ">=", "<>", "<<", ">>", ">>>", "+=", "-=", "@%", "A%",
                         "$", "!", "?", "|", "\":", "()", "=", ":", "\n"})
    entry(op);
  return 0;
}
