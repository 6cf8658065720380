// What the fuzz targets share: the interpreter started once in the fuzzing
// process, the statement budget that ends every generated run, the checks
// that hold for every program line, and the running of an action that may
// end through the command restart point.
#ifndef TARVIK_FUZZ_HARNESS_H
#define TARVIK_FUZZ_HARNESS_H

#include <cstddef>
#include <cstdint>
#include <string>

#include "core/basicdefs.h"
#include "core/errors.h"

// Starts the interpreter once per process as tarvik-plain starts it, with
// standard input empty and standard output thrown away (unless
// TARVIK_FUZZ_OUTPUT is set, for looking at one input).  Every target's
// LLVMFuzzerInitialize, which the harness defines, calls it.
void fuzz_start();

// A fresh interpreter, as start-up leaves it for the command loop.
void fuzz_fresh();

// The statements a run may execute, and the work it may do in them: the
// dispatcher's per-statement hook spends one each, and a run that has
// spent them all, or made `comparisons` comparisons in the instrumented
// code (the measure of work, for statements that each do much), stops as
// STOP does (an error no handler traps), so that no generated program runs
// for ever.  Both are counts, not times, so that an input always takes the
// same path, however fast or loaded the machine.  The fuzz clock (TIME,
// TIME$, WAIT) moves with the statements.
void set_statement_budget(int64 statements, std::uint64_t comparisons);

// Ends the process with a report when the last error was the internal one
// (error 128): no line the tokeniser made may lead to it.
void check_not_broken();

// Runs `action`; an end through the command restart point (the end of a
// run, an untrapped error) comes back here.  True when it returned.
template <typename Action>
bool contained(Action action) {
  try {
    action();
    return true;
  } catch (const restart_command&) {
    check_not_broken();
    return false;
  }
}

// A text as typed at the prompt: the bytes up to the first zero, CR or LF,
// at most as many as the command loop reads.
std::string typed_line(const std::uint8_t* data, std::size_t size);

// Ends the process with a report unless `line` is a well-formed program
// line: its parts within its length, every item of its executable part a
// byte that a line may hold, ending exactly at its last byte.
void check_line(const byte* line);

// The bytes of an input as a file that can be opened by name: in memory,
// gone with the object.  The name is empty when no such file can be made.
class input_file {
 public:
  input_file(const std::uint8_t* data, std::size_t size);
  ~input_file();
  input_file(const input_file&) = delete;
  input_file& operator=(const input_file&) = delete;
  const std::string& name() const { return path; }

 private:
  int fd;
  std::string path;
};

// Ends the process with `what` and the text that led to it.
[[noreturn]] void fuzz_fail(const char* what, const std::string& text);

#endif
