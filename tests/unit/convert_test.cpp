// Number conversion: the forms a constant, VAL and INPUT read.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/convert.h"

namespace {

// Runs texts through the number readers and checks what comes back. The readers share one
// signature, so two helpers take the reader as a function pointer and serve both tonumber and
// todecimal. One helper checks a successful read: where it stopped, which type it chose and the
// value of that type. The other reduces a failed read, a null return, to the error number left in
// the integer result.
struct number_case {
  const char* text;
  bool isint;
  int32 intvalue;
  double floatvalue;
  int consumed;  // characters read, -1 for the whole text
};

void expect_reads(const char* (*reader)(const char*, bool&, int32&, double&),
                  const number_case& c) {
  bool isint = false;
  // Both results start at -999, a value no case expects, so a reader that chooses a type but never
  // stores its value is caught.
  int32 i = -999;
  double f = -999.0;
  const char* end = reader(c.text, isint, i, f);
  ASSERT_NE(end, nullptr) << c.text;
  int consumed = c.consumed < 0 ? static_cast<int>(std::string(c.text).size()) : c.consumed;
  EXPECT_EQ(end - c.text, consumed) << c.text;
  EXPECT_EQ(isint, c.isint) << c.text;
  // Only the result that the flag selects is compared; the other may hold anything.
  if (c.isint)
    EXPECT_EQ(i, c.intvalue) << c.text;
  else if (std::isinf(c.floatvalue))
    EXPECT_TRUE(std::isinf(f)) << c.text;
  else
    EXPECT_DOUBLE_EQ(f, c.floatvalue) << c.text;
}

// A read that succeeds gives 0, and so does a failure that leaves no number, because i starts at
// 0. Either way a test expecting an error number fails.
int failure_of(const char* (*reader)(const char*, bool&, int32&, double&),
               const char* text) {
  bool isint;
  int32 i = 0;
  double f;
  return reader(text, isint, i, f) == nullptr ? i : 0;
}

}  // namespace

TEST(Tonumber, IntegerOrFloatIsChosenByRange) {
  const number_case cases[] = {
      {"214748364", true, 214748364, 0, -1},
      {"2147483647", true, 2147483647, 0, -1},
      {"-2147483647", true, -2147483647, 0, -1},
      {"2147483648", false, 0, 2147483648.0, -1},
      {"3000000000", false, 0, 3e9, -1},
      {"1.5", false, 0, 1.5, -1},
      {"1.", false, 0, 1.0, -1},
      {".5", false, 0, 0.5, -1},
      {".", false, 0, 0.0, -1},
      {"1E3", false, 0, 1000.0, -1},
      {"2e-2", false, 0, 0.02, -1},
      {"1E308", false, 0, 1e308, -1},
      {".1E309", false, 0, INFINITY, -1},  // the limit counts one integer digit
      {"12E308", false, 0, INFINITY, -1},
      {"1E-400", false, 0, 0.0, -1},
      {"0E-9951", false, 0, 0.0, -1},  // every digit of the exponent is read
      {"1ELSE", true, 1, 0, 1},       // E followed by a letter ends the number
      {"  \t-12", true, -12, 0, -1},
      {"+7x", true, 7, 0, 2},
      {"abc", true, 0, 0, 0},         // no digits: integer 0
  };
  for (const auto& c : cases) expect_reads(tonumber, c);
}

TEST(Tonumber, BasedFormsWrapIn32Bits) {
  // &100000000 is 2 to the power 32, one bit too long, and wraps to 0 without an error. Reading
  // stops at the first character that is no digit of the base, so %1012 uses four characters and
  // gives 5.
  const number_case cases[] = {
      {"&FFFFFFFF", true, -1, 0, -1},
      {"&100000000", true, 0, 0, -1},
      {"&7fG", true, 127, 0, 3},
      {"%101", true, 5, 0, -1},
      {"%1012", true, 5, 0, 4},
  };
  for (const auto& c : cases) expect_reads(tonumber, c);
}

TEST(Tonumber, Failures) {
  EXPECT_EQ(failure_of(tonumber, "%"), 35);
  EXPECT_EQ(failure_of(tonumber, "%2"), 35);
  EXPECT_EQ(failure_of(tonumber, "&"), 34);
  EXPECT_EQ(failure_of(tonumber, "&G"), 34);
  EXPECT_EQ(failure_of(tonumber, "1E309"), 36);
  EXPECT_EQ(failure_of(tonumber, "1E99999999999"), 36);
}

TEST(Todecimal, HasNoBasedForms) {
  expect_reads(todecimal, {"  -12", true, -12, 0, -1});
  // The prefix is not an error here: nothing is consumed and the result is integer 0, as for a
  // text with no digits.
  expect_reads(todecimal, {"&FF", true, 0, 0, 0});
  expect_reads(todecimal, {"%1", true, 0, 0, 0});
  EXPECT_EQ(failure_of(todecimal, "9E999"), 36);
}

TEST(Todigit, HexDigitsAndEverythingElse) {
  const struct {
    char c;
    int32 value;
  } cases[] = {{'0', 0}, {'9', 9}, {'A', 10}, {'f', 15}, {'g', 0}, {' ', 0}};
  for (const auto& c : cases) EXPECT_EQ(todigit(c.c), c.value) << c.c;
}
