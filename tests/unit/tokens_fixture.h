// Shared by the tokeniser and lister tests: a fresh workspace, LISTO 0,
// a readable notation for expected bytes, the two parts of a tokenised
// line, a program built from typed lines, and capture of warnings.
#ifndef TARVIK_TESTS_TOKENS_FIXTURE_H
#define TARVIK_TESTS_TOKENS_FIXTURE_H

#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "core/basicdefs.h"
#include "core/errors.h"
#include "core/tokenize.h"
#include "core/tokens.h"
#include "workspace_setup.h"

using bytes = std::vector<byte>;

// "CC 20 '1'" -> CC 20 31: two hex digits give a byte, quoted text its
// characters.
inline bytes b(const std::string& notation) {
  bytes out;
  for (size_t i = 0; i < notation.size();) {
    if (notation[i] == ' ') {
      i++;
    } else if (notation[i] == '\'') {
      size_t close = notation.find('\'', i + 1);
      for (size_t k = i + 1; k < close; k++) out.push_back(notation[k]);
      i = close + 1;
    } else {
      out.push_back(static_cast<byte>(std::stoi(notation.substr(i, 2), nullptr, 16)));
      i += 2;
    }
  }
  return out;
}

inline bytes source_part(const byte* line) {
  return bytes(line + OFFSOURCE, line + get_exec(line) - 1);
}

inline bytes executable_part(const byte* line) {
  return bytes(line + get_exec(line), line + get_linelen(line) - 1);
}

class TokensTest : public ::testing::Test {
 protected:
  byte line[MAXLINELEN + ENDLINESIZE];

  void SetUp() override { make_empty_workspace(MINSIZE * 4); }
  void TearDown() override { reset_interpreter(); }

  // Tokenises `text` into `line`; gives what it printed (the warnings).
  std::string tokenize_line(const std::string& text, bool haslineno = true) {
    testing::internal::CaptureStdout();
    tokenize(text.c_str(), line, haslineno);
    return testing::internal::GetCapturedStdout();
  }

  // The message of the error that `action` raises, or "(no error)".
  static std::string error_text(const std::function<void()>& action) {
    testing::internal::CaptureStdout();
    std::string message = "(no error)";
    try {
      action();
    } catch (const restart_command&) {
      message = get_lasterror();
    }
    testing::internal::GetCapturedStdout();
    return message;
  }

  // Tokenises the numbered lines and stores them as the program.
  void make_program(const std::vector<std::string>& lines) {
    byte* at = basicvars.start;
    for (const auto& text : lines) {
      tokenize(text.c_str(), at, true);
      at += get_linelen(at);
    }
    basicvars.top = at;
    std::memcpy(at, ENDLINE, ENDLINESIZE);
    adjust_heaplimits();
  }

  static byte* program_line(int index) {
    byte* p = basicvars.start;
    while (index-- > 0) p += get_linelen(p);
    return p;
  }
};

#endif
