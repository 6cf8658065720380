// Evaluating built-in functions in the unit tests: a fresh workspace with
// the expression machinery, expressions tokenised as typed, their value
// taken off the BASIC stack, and arrays dimensioned through the array code.
#ifndef TARVIK_TESTS_FUNCTION_FIXTURE_H
#define TARVIK_TESTS_FUNCTION_FIXTURE_H

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "core/errors.h"
#include "exec/evaluate.h"
#include "memory_fixture.h"
#include "core/stack.h"
#include "core/strings.h"
#include "core/tokenize.h"
#include "core/tokens.h"
#include "core/variables.h"

// A value taken off the BASIC stack.
struct function_result {
  int32 kind = -1;
  int32 i = 0;
  double f = 0;
  std::string s;
};

class FunctionTest : public MemoryTest {
 protected:
  void SetUp() override {
    MemoryTest::SetUp();
    init_expressions();
  }

  void start(const std::string& text) {
    line.assign(MAXLINELEN + ENDLINESIZE, 0);
    tokenize(text.c_str(), line.data(), false);
    basicvars.current = line.data() + get_exec(line.data());
  }

  static function_result take() {
    function_result r;
    r.kind = get_topitem();
    switch (r.kind) {
      case STACK_INT:
        r.i = pop_int();
        break;
      case STACK_FLOAT:
        r.f = pop_float();
        break;
      case STACK_STRING:
      case STACK_STRTEMP: {
        string_descriptor d = pop_string();
        r.s.assign(d.stringaddr, static_cast<size_t>(d.stringlen));
        if (r.kind == STACK_STRTEMP) free_string(d.stringlen, d.stringaddr);
        break;
      }
      default:
        break;
    }
    return r;
  }

  // The value of the expression at the start of `text`, which may go on.
  function_result value_of(const std::string& text) {
    start(text);
    byte* before = basicvars.stacktop;
    expression();
    function_result r = take();
    EXPECT_EQ(basicvars.stacktop, before) << text << ": one value expected";
    return r;
  }

  // The value of `text`; the whole text must be one expression.
  function_result eval(const std::string& text) {
    function_result r = value_of(text);
    EXPECT_EQ(*basicvars.current, tok::ENDLINE) << text << ": stopped early";
    return r;
  }

  std::string fails(const std::string& text) {
    return error_text([&] { eval(text); });
  }

  variable_record* variable(const std::string& name) {
    return create_variable(name.data(), static_cast<int32>(name.size()), nullptr);
  }

  static variable_record* existing(const std::string& name) {
    return find_variable(name.data(), static_cast<int32>(name.size()));
  }

  // The element storage of an array that exists.
  template <typename T>
  static T* elements(const std::string& name) {
    return static_cast<T*>(existing(name)->varentry.arrayvalue->arraystart);
  }

  // DIM name bounds, through the array code itself.
  void dim(const std::string& name, const std::string& bounds) {
    variable_record* vp = variable(name);
    start(name + bounds);
    basicvars.current += 5;
    define_array(vp, false);
  }

  // A string of the program's string memory, as an assignment makes one.
  static string_descriptor owned(const std::string& text) {
    auto length = static_cast<int32>(text.size());
    char* memory = alloc_string(length);
    if (length > 0) std::memcpy(memory, text.data(), text.size());
    return {length, memory};
  }

  std::vector<byte> line;
};

struct int_case {
  const char* text;
  int32 value;
};
struct float_case {
  const char* text;
  double value;
};
struct error_case {
  const char* text;
  const char* message;
};

inline void expect_int(const function_result& r, int32 value, const std::string& text) {
  EXPECT_EQ(r.kind, STACK_INT) << text;
  EXPECT_EQ(r.i, value) << text;
}

inline void expect_float(const function_result& r, double value, const std::string& text) {
  EXPECT_EQ(r.kind, STACK_FLOAT) << text;
  if (std::isnan(value))
    EXPECT_TRUE(std::isnan(r.f)) << text;
  else
    EXPECT_EQ(r.f, value) << text;
}

#endif
