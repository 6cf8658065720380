// The shape of an array product: sizes that come from different arrays
// can multiply past any element count, which must be refused, not wrapped.
#include <gtest/gtest.h>

#include <string>

#include "exec/evaluate.h"
#include "function_fixture.h"
#include "exec/operands.h"

namespace {

class ArrayShapeTest : public FunctionTest {
 protected:
  static array_descriptor shape(int32 rows, int32 columns) {
    array_descriptor d{};
    d.dimcount = columns == 0 ? 1 : 2;
    d.dimsize[0] = rows;
    d.dimsize[1] = columns;
    d.arrsize = rows * (columns == 0 ? 1 : columns);
    return d;
  }
};

TEST_F(ArrayShapeTest, ProductShapes) {
  struct {
    array_descriptor left, right;
    int32 dimcount, first, second, count;
  } cases[] = {
      {shape(3, 0), shape(3, 0), 1, 1, 0, 1},
      {shape(2, 3), shape(3, 0), 1, 2, 0, 2},
      {shape(3, 0), shape(3, 4), 1, 4, 0, 4},
      {shape(2, 3), shape(3, 4), 2, 2, 4, 8},
      {shape(46341, 1), shape(1, 46341), 2, 46341, 46341, 0},  // too many
  };
  for (const auto& c : cases) {
    array_descriptor result{};
    if (c.count == 0) {
      EXPECT_EQ(error_text([&] { check_arraytype(&result, &c.left, &c.right); }),
                "The interpreter has run out of memory");
      continue;
    }
    check_arraytype(&result, &c.left, &c.right);
    EXPECT_EQ(result.dimcount, c.dimcount);
    EXPECT_EQ(result.dimsize[0], c.first);
    if (c.dimcount == 2) {
      EXPECT_EQ(result.dimsize[1], c.second);
    }
    EXPECT_EQ(result.arrsize, c.count);
  }
}

TEST_F(ArrayShapeTest, MismatchedInnerSizes) {
  array_descriptor result{};
  array_descriptor a = shape(2, 3), b = shape(2, 2);
  EXPECT_EQ(error_text([&] { check_arraytype(&result, &a, &b); }),
            "Type mismatch: cannot perform matrix multiplication on these arrays");
}

// Each element type gets its own temporary kind and storage of the right
// size; string elements start empty so that discarding the temporary
// before it is filled frees nothing it does not own.
TEST_F(ArrayShapeTest, TemporariesByElementType) {
  struct {
    int32 type, kind, size;
  } cases[] = {{vartype::INTEGER, STACK_IATEMP, 4},
               {vartype::FLOAT, STACK_FATEMP, 8},
               {vartype::STRING, STACK_SATEMP, 16}};
  array_descriptor d = shape(2, 3);
  for (const auto& c : cases) {
    byte* before = basicvars.stacktop;
    auto* elements = static_cast<byte*>(make_array(c.type, &d));
    EXPECT_EQ(get_topitem(), c.kind);
    EXPECT_GE(before - elements, int64{d.arrsize} * c.size);
    if (c.type == vartype::STRING) {
      auto* texts = reinterpret_cast<string_descriptor*>(elements);
      for (int32 n = 0; n < d.arrsize; n++) EXPECT_EQ(texts[n].stringlen, 0);
    }
    array_descriptor popped;
    pop_arraytemp(popped);
    EXPECT_EQ(popped.arraystart, elements);
    EXPECT_EQ(popped.arrsize, d.arrsize);
    free_stackmem();
    EXPECT_EQ(basicvars.stacktop, before);
  }
  std::string fault = error_text([&] { make_array(vartype::ARRAY, &d); });
  EXPECT_TRUE(fault.starts_with("The interpreter has gone wrong at line"));
  EXPECT_TRUE(fault.ends_with(" in evaluate"));
}

}  // namespace
