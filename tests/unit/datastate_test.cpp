// The quote-pair collapsing copy that READ uses for string items.
#include <gtest/gtest.h>

#include <string>

#include "exec/datastate.h"

namespace {

struct dedupe_case {
  const char* source;  // the range, followed by the byte after it
  int32 n;             // length of the range
  const char* copied;
  int32 pairs;
};

TEST(Memcpydedupe, CollapsesEachPairOfQuotes) {
  const dedupe_case cases[] = {
      {"abc", 3, "abc", 0},
      {"", 0, "", 0},
      {"a\"\"b", 4, "a\"b", 1},
      {"\"\"\"\"", 4, "\"\"", 2},
      {"a\"b", 3, "a\"b", 0},          // a lone quote stays
      {"\"\"\"\"\"\"x", 6, "\"\"\"", 3},
      {"ab\",", 3, "ab\"", 0},          // the byte after is not a quote
      {"x\"\"", 3, "x\"", 1},
  };
  for (const dedupe_case& c : cases) {
    char out[16] = {};
    int32 pairs = memcpydedupe(out, c.source, c.n);
    EXPECT_EQ(pairs, c.pairs) << c.source;
    EXPECT_EQ(std::string(out, static_cast<size_t>(c.n - pairs)), c.copied)
        << c.source;
  }
}

}  // namespace
