// Fuzz target: whole programs, run in-process.  Any text is a session typed
// at the prompt: each numbered line goes into the program and each other
// line (RUN among them) runs at once, as the command loop takes them; then
// the program is run once more as the command line runs a program named on
// it, ending the interpreter when it ends.  A statement budget covers all
// of it.  Whatever the lines, nothing may crash, reach a sanitizer, end in
// the internal error, or throw past the restart points; after an error the
// next line runs as usual.
#include <cstring>
#include <string>
#include <vector>

#include "core/editor.h"
#include "core/tokenize.h"
#include "core/tokens.h"
#include "exec/statement.h"
#include "harness.h"

namespace {
constexpr int64 BUDGET = 20000;  // statements for one input
constexpr std::uint64_t WORK = 200000000;  // and its comparisons (some 2 s)
constexpr int MAXLINES = 200;    // lines of one input

// The lines of the input, each as the line editor would give it.
std::vector<std::string> lines_of(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < size && lines.size() < MAXLINES) {
    std::size_t end = start;
    while (end < size && data[end] != '\n' && data[end] != '\r') end++;
    lines.push_back(typed_line(data + start, end - start));
    start = end + 1;
  }
  return lines;
}

// Runs `action`; false when it ended the interpreter (QUIT, or the end of
// a run that was to quit).
template <typename Action>
bool until_quit(Action action) {
  try {
    contained(action);
    return true;
  } catch (const restart_quit&) {
    return false;
  }
}

// Obeys or stores one line.
bool take_line(const std::string& line) {
  return until_quit([&] {
    tokenize(line.c_str(), thisline, true);
    if (get_lineno(thisline) == NOLINENO)
      exec_thisline();
    else
      edit_line();
  });
}

// The program, run as `tarvik-plain file` runs it.
void run_and_quit() {
  if (basicvars.start[1] == 0xFF) return;
  basicvars.runflags |= runflag::RUNAFTERLOAD | runflag::QUITATEND;
  until_quit([] { run_program(nullptr); });
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz_fresh();
  set_statement_budget(BUDGET, WORK);
  for (const std::string& line : lines_of(data, size))
    if (!take_line(line)) return 0;
  run_and_quit();
  return 0;
}
