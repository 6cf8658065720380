// The workspace and the variable heap.
#include <gtest/gtest.h>

#include "core/errors.h"
#include "core/heap.h"
#include "workspace_setup.h"

// Zero asks for the default size. Other requests below 16384 are raised to it, and the rest round
// up to a multiple of 4, so 16385 gives 16388. The low 32 bits of -4294967296 are zero, so cutting
// it to an int32 before the clamp would wrongly select the default.
TEST(Workspace, SizesAreDefaultedClampedAndRounded) {
  struct {
    int64 asked;
    int32 given;
  } cases[] = {
      {0, 688124},      {20, 16384},          {16383, 16384},  {-5, 16384},
      {16385, 16388},   {1048576, 1048576},   {-4294967296LL, 16384},
  };
  for (const auto& c : cases) {
    make_empty_workspace(c.asked);
    EXPECT_EQ(basicvars.worksize, c.given) << c.asked;
    EXPECT_EQ(basicvars.himem - basicvars.page, c.given);
    EXPECT_EQ(basicvars.end, basicvars.workspace + c.given);
  }
}

TEST(Workspace, SizesBeyond32BitsAreRefusedNotWrapped) {
  // 4096 * 1048576 is 2^32, which would wrap to 0, and 2147483647 rounded up to a multiple of 4 no
  // longer fits an int32.
  for (int64 asked : {4096LL * 1048576, 2147483647LL, 1LL << 40}) {
    release_heap();
    EXPECT_FALSE(init_workspace(asked)) << asked;
    EXPECT_EQ(basicvars.worksize, 0);
    EXPECT_EQ(basicvars.workspace, nullptr);
  }
}

TEST(Workspace, EmptyProgramLayout) {
  make_empty_workspace(0);
  EXPECT_EQ(basicoffset(basicvars.page), 0u);
  EXPECT_EQ(basicoffset(basicvars.top), 4u);
  EXPECT_EQ(basicoffset(basicvars.lomem), 12u);
  EXPECT_EQ(basicvars.stacklimit, basicvars.lomem + STACKGAP);
}

TEST(Heap, AllocationRoundsAndMovesBothLimits) {
  make_empty_workspace(0);
  byte* first = allocmem(5);
  EXPECT_EQ(first, basicvars.lomem);
  EXPECT_EQ(basicvars.vartop, first + 8);
  EXPECT_EQ(basicvars.stacklimit, basicvars.vartop + STACKGAP);
  // A block is returnable while its rounded end is vartop; the second allocation moves vartop on
  // by 4, and freeing it moves vartop back.
  EXPECT_TRUE(returnable(first, 5));
  byte* second = allocmem(4);
  EXPECT_FALSE(returnable(first, 5));
  freemem(second, 4);
  EXPECT_TRUE(returnable(first, 5));
  clear_heap();
  EXPECT_EQ(basicvars.vartop, basicvars.lomem);
}

TEST(Heap, MustLeaveTheGapBelowTheStack) {
  make_empty_workspace(MINSIZE);
  int32 room = static_cast<int32>(basicvars.stacktop - basicvars.stacklimit);
  EXPECT_EQ(condalloc(room), nullptr);  // would touch the stack
  EXPECT_EQ(condalloc(-1), nullptr);
  EXPECT_EQ(condalloc(0x7FFFFFFF), nullptr);
  // This leaves exactly 4 bytes, so the allocmem(4) below would bring stacklimit up to stacktop
  // and must fail.
  EXPECT_NE(condalloc(room - 4), nullptr);
  basicvars.error_number = 99;
  EXPECT_THROW(allocmem(4), restart_command);  // error 88, never trapped
  EXPECT_EQ(basicvars.error_number, 0);
  EXPECT_STREQ(get_lasterror(), "The interpreter has run out of memory");
}
