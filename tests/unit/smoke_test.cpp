/*
 * Pins the line-header offset OFFSOURCE at 6 and a BASIC address at four bytes.
 */
#include <gtest/gtest.h>

#include "core/basicdefs.h"

TEST(Layout, ProgramLineHeader) {
  EXPECT_EQ(OFFSOURCE, 6);
  EXPECT_EQ(sizeof(basic_address), 4u);
}
