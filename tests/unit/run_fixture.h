// Running lines in the unit tests: a fresh workspace with the interpreter
// set up, programs made of typed lines, immediate lines run through
// exec_thisline (and run again from the same, already resolved, tokens),
// and the capture of everything written to standard output meanwhile.
#ifndef TARVIK_TESTS_RUN_FIXTURE_H
#define TARVIK_TESTS_RUN_FIXTURE_H

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "core/basicdefs.h"
#include "core/errors.h"
#include "core/heap.h"
#include "exec/statement.h"
#include "core/strings.h"
#include "core/tokenize.h"
#include "core/tokens.h"
#include "core/variables.h"
#include "capture.h"
#include "workspace_setup.h"

class RunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    make_empty_workspace(DEFAULTSIZE);
    init_interpreter();
  }

  void TearDown() override { reset_interpreter(); }

  // Everything `action` writes on standard output.  Each run ends through
  // a restart point (the end of the run or an error report).
  static std::string output_of(const std::function<void()>& action) {
    return written_to(1, action);
  }

  // Tokenises `text` as a line typed at the prompt and runs it.
  static std::string immediate(const std::string& text) {
    tokenize(text.c_str(), thisline, true);
    return output_of(exec_thisline);
  }

  // Runs the line in `thisline` again, from its tokens as the first run
  // left them.
  static std::string again() { return output_of(exec_thisline); }

  // Makes the program of the numbered lines and runs it.
  static std::string run(const std::vector<std::string>& lines) {
    load(lines);
    return run_loaded();
  }

  // Runs the program already in the workspace from its first line.
  static std::string run_loaded() {
    return output_of([] { run_program(nullptr); });
  }

  // Makes the program of the numbered lines, in the order given.
  static void load(const std::vector<std::string>& lines) {
    byte* at = basicvars.start;
    byte line[MAXLINELEN];
    for (const std::string& text : lines) {
      tokenize(text.c_str(), line, true);
      std::memcpy(at, line, get_linelen(line));
      at += get_linelen(line);
    }
    basicvars.top = at;
    std::memcpy(at, ENDLINE, ENDLINESIZE);
    adjust_heaplimits();
    init_interpreter();
  }

  static variable_record* variable(const std::string& name) {
    return find_variable(name.c_str(), static_cast<int32>(name.size()));
  }
  static std::string string_of(const std::string& name) {
    const string_descriptor& s = variable(name)->varentry.stringvalue;
    return std::string(s.stringaddr, s.stringlen);
  }
};

#endif
