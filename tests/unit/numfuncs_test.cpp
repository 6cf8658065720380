// Numeric functions, the RND generator and the array reductions SUM,
// SUM LEN, MOD and DIM(), evaluated from typed expressions.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "function_fixture.h"
#include "exec/numfuncs.h"

namespace {

// Cases are expression texts that eval or fails runs, so a failing check can print the expression.
// Tests that use A%(), B$(), F(), E() or X must call make_arrays first, because SetUp is not
// extended here.
class NumfuncsTest : public FunctionTest {
 protected:
  // int_uses_float is a global switch that one test turns on. Clearing it here, which gtest does
  // even after a failed assertion, keeps it from changing the INT results of later tests.
  void TearDown() override {
    velmorflags.int_uses_float = 0;
    FunctionTest::TearDown();
  }

  // DIM A%(2), A%()=1,2,3; DIM B$(1), B$()="AB","C"; DIM F(1,1) holding
  // 0.5 1.5 2.5 3.5; E() exists but has no dimensions.
  void make_arrays() {
    // The name keeps its opening bracket and the second argument supplies the rest. The bound is
    // the highest subscript, so 2 makes three elements, 0 to 2.
    dim("A%(", "2)");
    auto* a = elements<int32>("A%(");
    a[0] = 1, a[1] = 2, a[2] = 3;
    dim("B$(", "1)");
    auto* b = elements<string_descriptor>("B$(");
    b[0] = owned("AB"), b[1] = owned("C");
    dim("F(", "1,1)");
    auto* f = elements<double>("F(");
    // The 2 by 2 array is filled as one flat run of four doubles.
    for (int n = 0; n < 4; n++) f[n] = n + 0.5;
    // Entering the name without a DIM leaves E() known but undimensioned, which gives a different
    // error from an unknown array. X serves as a variable that is not an array.
    variable("E(");
    variable("X");
  }
};

// INT rounds down, so -1.5 gives -2. NOT first drops the fraction: 1.5 becomes 1, and NOT 1 is -2.
// ABS of the lowest integer stays negative because 2147483648 does not fit in 32 bits.
TEST_F(NumfuncsTest, IntegerResults) {
  const int_case cases[] = {
      {"ABS &80000000", -2147483647 - 1},
      {"ABS -3", 3},
      {"ABS -3+1", 4},  // one operand: (ABS -3)+1
      {"SGN -5", -1},
      {"SGN 0", 0},
      {"SGN 7", 1},
      {"SGN -0.0", 0},
      {"SGN 1E-300", 1},
      {"SGN -1E-300", -1},
      {"INT -1.5", -2},
      {"INT 2.999", 2},
      {"INT 7", 7},
      {"INT -2147483648.0", -2147483647 - 1},
      {"NOT 0", -1},
      {"NOT -1", 0},
      {"NOT 1.5", -2},
      {"NOT 0=0", 0},  // (NOT 0)=0
  };
  for (const auto& c : cases) expect_int(eval(c.text), c.value, c.text);
}

// LN is tried with an integer and a float operand. ACS and ASN outside -1 to 1 yield NaN, where
// SQR and LN raise an error for a bad operand.
TEST_F(NumfuncsTest, FloatResults) {
  const float_case cases[] = {
      {"ABS -2.5", 2.5},
      {"SQR 16", 4.0},
      {"SQR 2", std::sqrt(2.0)},
      {"LN 1", 0.0},
      {"LN 1.0", 0.0},
      {"LOG 1000", 3.0},
      {"EXP 0", 1.0},
      {"COS 0", 1.0},
      {"SIN 0+1", 1.0},  // one operand: (SIN 0)+1
      {"ATN 1", std::atan(1.0)},
      {"ACS 2", NAN},
      {"ASN 2", NAN},
      {"PI", 3.141592653589793},
      {"TAN 0", 0.0},
  };
  for (const auto& c : cases) expect_float(eval(c.text), c.value, c.text);
}

TEST_F(NumfuncsTest, AnglesConvertBothWays) {
  EXPECT_DOUBLE_EQ(eval("DEG PI").f, 180.0);
  EXPECT_DOUBLE_EQ(eval("RAD 180").f, 3.141592653589793);
  EXPECT_DOUBLE_EQ(eval("DEG 1").f, 57.29577951308232);
  // The operand is an integer, yet the result must still be a float.
  EXPECT_EQ(eval("DEG 1").kind, STACK_FLOAT);
}

// 0.0 and -0.0 compare equal, so the sign bit itself has to be examined: ABS clears it and SQR
// keeps it.
TEST_F(NumfuncsTest, SignsOfZero) {
  EXPECT_FALSE(std::signbit(eval("ABS -0.0").f));
  EXPECT_TRUE(std::signbit(eval("SQR -0.0").f));
}

// With the switch off, INT 2147483647.9 is refused although its floor, 2147483647, would fit.
// IntUsesFloatSwitch checks the same operand with the switch on.
TEST_F(NumfuncsTest, NumericErrors) {
  const error_case cases[] = {
      {"SQR -1", "Tried to take square root of a negative number"},
      {"SQR -0.5", "Tried to take square root of a negative number"},
      {"LN 0", "Tried to take log of zero or a negative number"},
      {"LN 0.0", "Tried to take log of zero or a negative number"},
      {"LOG -1", "Tried to take log of zero or a negative number"},
      {"LOG -1E-9", "Tried to take log of zero or a negative number"},
      {"INT 2147483647.9", "Number is out of range"},
      {"INT 1E10", "Number is out of range"},
      {"NOT 3E9", "Number is out of range"},
      {"SIN \"A\"", "Type mismatch: number wanted"},
      {"ABS \"A\"", "Type mismatch: number wanted"},
      {"SGN \"A\"", "Type mismatch: number wanted"},
      {"INT \"A\"", "Type mismatch: number wanted"},
      {"NOT \"A\"", "Type mismatch: number wanted"},
      {"LN \"A\"", "Type mismatch: number wanted"},
  };
  for (const auto& c : cases) EXPECT_EQ(fails(c.text), c.message) << c.text;
}

TEST_F(NumfuncsTest, IntUsesFloatSwitch) {
  velmorflags.int_uses_float = 1;
  expect_int(eval("INT 2147483647.9"), 2147483647, "INT 2147483647.9");
  expect_int(eval("INT -1.5"), -2, "INT -1.5");
  expect_float(eval("INT 1E10"), 1E10, "INT 1E10");
  expect_float(eval("INT -1E20"), -1E20, "INT -1E20");
  // The floor is -2147483649, one below the lowest 32-bit integer, so the result comes back as a
  // float.
  expect_float(eval("INT -2147483648.5"), -2147483649.0, "INT -2147483648.5");
}

// ---------------------------------------------------------------------------
// RND
// ---------------------------------------------------------------------------
TEST_F(NumfuncsTest, RndSequenceAfterMinusOne) {
  // The order of these calls matters: the negative argument sets the seed, and the values after it
  // are fixed points in the sequence that follows.
  expect_int(eval("RND(-1)"), -1, "RND(-1)");
  expect_float(eval("RND(0)"), 0.9999999997671694, "RND(0)");
  expect_int(eval("RND"), -2147481601, "RND");
  expect_int(eval("RND"), -1065353224, "RND");
}

TEST_F(NumfuncsTest, RndZeroRepeatsTheLastFraction) {
  eval("RND(-1)");
  function_result first = eval("RND(1)");
  EXPECT_EQ(first.kind, STACK_FLOAT);
  // The expected value has nine decimals, so the tolerance is half a unit in the last one.
  EXPECT_NEAR(first.f, 0.996200591, 5e-10);
  expect_float(eval("RND(0)"), first.f, "RND(0)");
  // A second RND(0) shows that reading the last fraction does not advance the generator; the
  // RND(1) after it does.
  expect_float(eval("RND(0)"), first.f, "RND(0) again");
  EXPECT_NE(eval("RND(1)").f, first.f);
}

TEST_F(NumfuncsTest, RndNegativeSeedsAndReturnsItself) {
  expect_int(eval("RND(-12345)"), -12345, "RND(-12345)");
  expect_int(eval("RND(6)"), 5, "RND(6)");
  // Seeding again with the same number must restart the sequence, so the next RND(6) is 5 once
  // more.
  expect_int(eval("RND(-12345)"), -12345, "RND(-12345) again");
  expect_int(eval("RND(6)"), 5, "the same sequence again");
  expect_int(eval("RND(-2147483648)"), -2147483647 - 1, "RND(-2147483648)");
}

// Every range up to the largest integer stays within 1..n, never error 57.
TEST_F(NumfuncsTest, RndRangesStayInside) {
  // A fixed seed makes the 2000 rounds the same on each run, so a failure can be repeated.
  eval("RND(-7)");
  for (int n = 0; n < 2000; n++) {
    int32 big = eval("RND(2147483647)").i;
    // No upper check is needed, since an int32 cannot exceed 2147483647. A result that overflowed
    // would turn negative and fail here.
    EXPECT_GE(big, 1);
    int32 small = eval("RND(3)").i;
    EXPECT_TRUE(small >= 1 && small <= 3) << small;
    double f = eval("RND(1)").f;
    EXPECT_TRUE(f >= 0.0 && f < 1.0) << f;
  }
}

// 3E9 is above 2147483647, the largest range an integer can hold.
TEST_F(NumfuncsTest, RndErrors) {
  EXPECT_EQ(fails("RND(1,2)"), "Missing ')'");
  EXPECT_EQ(fails("RND(3E9)"), "Number is out of range");
  EXPECT_EQ(fails("RND(\"A\")"), "Type mismatch: number wanted");
}

// ---------------------------------------------------------------------------
// Array reductions
// ---------------------------------------------------------------------------
TEST_F(NumfuncsTest, Reductions) {
  make_arrays();
  expect_int(eval("SUM A%()"), 6, "SUM A%()");
  expect_int(eval("SUM(A%())"), 6, "SUM(A%())");
  // The operand of SUM ends at the array, so this is (SUM A%())+1.
  expect_int(eval("SUM A%()+1"), 7, "SUM A%()+1");
  expect_int(eval("SUM LEN B$()"), 3, "SUM LEN B$()");
  expect_int(eval("SUM LEN(B$())"), 3, "SUM LEN(B$())");
  expect_float(eval("SUM F()"), 8.0, "SUM F()");
  // MOD is the square root of the sum of squares: 1+4+9 = 14.
  expect_float(eval("MOD A%()"), std::sqrt(14.0), "MOD A%()");
  expect_float(eval("MOD(F())"), std::sqrt(0.25 + 2.25 + 6.25 + 12.25), "MOD(F())");
  function_result s = eval("SUM B$()");
  // Summing strings joins them in element order.
  EXPECT_EQ(s.s, "ABC");
  EXPECT_EQ(s.kind, STACK_STRTEMP);
}

// With one argument DIM() gives the number of dimensions, with two the highest subscript of that
// dimension, not its size: A%(2) has three elements but gives 2. Dimensions count from 1, and the
// number may be an expression.
TEST_F(NumfuncsTest, DimensionsOfArrays) {
  make_arrays();
  dim("D(", "3,4,5)");
  const int_case cases[] = {
      {"DIM(A%())", 1},     {"DIM(A%(),1)", 2}, {"DIM(F())", 2},
      {"DIM(D())", 3},      {"DIM(D(),1)", 3},  {"DIM(D(),2)", 4},
      {"DIM(D(),3)", 5},    {"DIM(D(),1+1)", 4}, {"DIM(B$(),1)", 1},
  };
  for (const auto& c : cases) expect_int(eval(c.text), c.value, c.text);
}

// An integer sum wraps in 32 bits; it is not promoted to a float.
TEST_F(NumfuncsTest, IntegerSumWraps) {
  dim("C%(", "1)");
  auto* c = elements<int32>("C%(");
  c[0] = 2147483647, c[1] = 1;
  // 2147483647+1 comes round to the lowest integer.
  expect_int(eval("SUM C%()"), -2147483647 - 1, "SUM C%()");
}

TEST_F(NumfuncsTest, StringSumLongerThanAStringFails) {
  dim("S$(", "1)");
  auto* s = elements<string_descriptor>("S$(");
  s[0] = owned(std::string(40000, 'x'));
  s[1] = owned(std::string(25536, 'y'));
  // 40000+25536 = 65536 characters is the longest string accepted; the 25537 below makes one more
  // and fails.
  EXPECT_EQ(eval("SUM S$()").s.size(), 65536u);
  EXPECT_EQ(eval("SUM LEN S$()").i, 65536);
  s[1] = owned(std::string(25537, 'y'));
  EXPECT_EQ(fails("SUM S$()"), "Character string is too long");
}

// An unknown array, a known one without dimensions and an operand that is no array give three
// different errors. DIM() needs its brackets, while SUM and MOD also work without them. A
// dimension number of 0, or one above the array's count, is out of range.
TEST_F(NumfuncsTest, ArrayFunctionErrors) {
  make_arrays();
  const error_case cases[] = {
      {"SUM Q%()", "Cannot find array 'Q%()'"},
      {"MOD Q()", "Cannot find array 'Q()'"},
      {"DIM(Q$())", "Cannot find array 'Q$()'"},
      {"SUM X", "Type mismatch: array wanted"},
      {"SUM 1", "Type mismatch: array wanted"},
      {"MOD(\"A\")", "Type mismatch: array wanted"},
      {"SUM E()", "The dimensions of array 'E()' have not been defined"},
      {"DIM(E())", "The dimensions of array 'E()' have not been defined"},
      {"SUM LEN A%()", "Type mismatch: string wanted"},
      {"MOD B$()", "Type mismatch: numeric array wanted"},
      {"SUM(A%(),1)", "Missing ')'"},
      {"MOD(A%(),1)", "Missing ')'"},
      {"DIM A%()", "Syntax error"},
      {"DIM(A%();1)", "Syntax error"},
      {"DIM(A%(),1,2)", "Missing ')'"},
      {"DIM(A%(),2)", "The dimension number in call to 'DIM()' is out of range"},
      {"DIM(A%(),0)", "The dimension number in call to 'DIM()' is out of range"},
      {"DIM(F(),3)", "The dimension number in call to 'DIM()' is out of range"},
  };
  for (const auto& c : cases) EXPECT_EQ(fails(c.text), c.message) << c.text;
}

// The first use rewrites the name into the resolved whole-array operand;
// the second run takes the array from it.
TEST_F(NumfuncsTest, ArrayNameIsResolvedOnFirstUse) {
  make_arrays();
  start("SUM A%()");
  // The operand starts two bytes in, after the SUM token. The pointer is kept because evaluation
  // moves basicvars.current.
  byte* operand = basicvars.current + 2;
  EXPECT_EQ(*operand, tok::XVAR);
  expression();
  EXPECT_EQ(take().i, 6);
  EXPECT_EQ(*operand, tok::ARRAYVAR);
  // Going back to the SUM token runs the same bytes again, now with the rewritten operand.
  basicvars.current = operand - 2;
  expression();
  EXPECT_EQ(take().i, 6);
  // Ending exactly on the line end shows that the resolved form is stepped over whole, with no
  // bytes of the old name left to be read.
  EXPECT_EQ(*basicvars.current, tok::ENDLINE);
}

}  // namespace
