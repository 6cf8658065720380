// The indexes of free string blocks against plain ordered sets: the order
// of reuse (lowest address first; first fit by address) through every
// change between a class's short row and its heaps, with host rows that
// cannot grow at all or only part of the way, and the listing that the
// collection takes.
#include <algorithm>
#include <cstring>
#include <map>
#include <random>
#include <set>
#include <vector>

#include "core/freeblocks.h"
#include "memory_fixture.h"

namespace {

using FreeBlocks = MemoryTest;

// The blocks are carved out of the workspace above the heap's start.
char* place(int32 offset) { return reinterpret_cast<char*>(basicvars.lomem) + offset; }

std::vector<char*> listed(const free_block* rows, int32 count) {
  std::vector<char*> blocks;
  for (int32 n = 0; n < count; n++) blocks.push_back(rows[n].address);
  std::sort(blocks.begin(), blocks.end());
  return blocks;
}

// Bursts of releases and of reuse take each class index past its short
// row and back, many times, with the blocks put back in random order.  The
// row limits: none (every block past the short row in the pairing heap, as
// when host memory fails at once), a limit that the bursts pass while the
// rows are sorted and one they pass as a heap (rows and pairing heap
// mixed), and the usual one.
TEST_F(FreeBlocks, AClassIndexGivesTheLowestBlockFirst) {
  static_assert(100 < SORTEDROWS && SORTEDROWS < 700 && 700 < 900);
  for (int32 most : {0, 100, 700, MOSTROWS}) {
    SCOPED_TRACE(most);
    std::mt19937 random(7);
    short_row row{};
    class_index index(row, most);
    EXPECT_EQ(take_lowest(index), nullptr) << "new";
    std::set<char*> model;
    std::vector<char*> unused;
    for (int32 n = 0; n < 4000; n++) unused.push_back(place(8 * n));
    for (int round = 0; round < 200; round++) {
      int32 target = std::uniform_int_distribution<int32>(0, round % 2 ? 8 : 900)(random);
      while (static_cast<int32>(model.size()) != target) {
        bool add = static_cast<int32>(model.size()) < target &&
                   (model.empty() || random() % 4 != 0);
        if (add) {
          size_t pick = random() % unused.size();
          char* block = unused[pick];
          unused[pick] = unused.back();
          unused.pop_back();
          add_block(index, block);
          model.insert(block);
        } else {
          char* lowest = take_lowest(index);
          ASSERT_EQ(lowest, *model.begin()) << "round " << round;
          model.erase(model.begin());
          unused.push_back(lowest);
        }
        ASSERT_EQ(index.count, static_cast<int32>(model.size()));
      }
      EXPECT_LE(index.rows.room, most);
    }
    std::vector<free_block> rows(model.size());
    int32 count = take_all(index, 8, rows.data());
    EXPECT_EQ(listed(rows.data(), count), std::vector<char*>(model.begin(), model.end()));
    for (int32 n = 0; n < count; n++) EXPECT_EQ(rows[n].size, 8);
    EXPECT_EQ(take_lowest(index), nullptr) << "emptied by take_all";
    EXPECT_EQ(index.count, 0);
    // Emptied, the index works as new, with the rows it grew.
    for (int32 n = 300; n > 0; n--) add_block(index, place(8 * n));
    for (int32 n = 1; n <= 300; n++) ASSERT_EQ(take_lowest(index), place(8 * n));
    EXPECT_EQ(take_lowest(index), nullptr);
  }
}

// The short row at and around the widths it scans (4, 16, 64 rows) and
// its moves to the rows and back: blocks put back rising, falling and
// scattered, half taken between two batches.  While the blocks are in the
// short row no byte of theirs is written; past it, with host rows that
// cannot grow, they go to the pairing heap in the blocks instead.
TEST_F(FreeBlocks, TheShortRowKeepsTheOrderAtItsWidths) {
  enum order { rising, falling, scattered };
  struct row_case {
    int32 count;  // blocks in each of the two batches
    order put;    // the order in which each batch is put back
    int32 most;   // the host rows' limit
  };
  const row_case cases[] = {
      {1, rising, MOSTROWS},    {3, falling, MOSTROWS},   {4, scattered, MOSTROWS},
      {5, rising, MOSTROWS},    {15, scattered, MOSTROWS}, {16, falling, MOSTROWS},
      {17, scattered, MOSTROWS}, {32, scattered, MOSTROWS}, {63, falling, MOSTROWS},
      {64, scattered, MOSTROWS}, {65, rising, MOSTROWS},   {65, scattered, 0},
      {100, scattered, 0},      {100, falling, 40},
  };
  constexpr byte FILL = 0xA5;
  for (const row_case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.count << " " << c.put << " " << c.most);
    short_row row{};
    class_index index(row, c.most);
    std::memset(place(0), FILL, 8 * 4 * static_cast<std::size_t>(c.count));
    std::set<char*> model;
    auto put_batch = [&](int32 first) {
      for (int32 n = 0; n < c.count; n++) {
        int32 pick = c.put == rising ? n : c.put == falling ? c.count - 1 - n : n * 37 % c.count;
        char* block = place(8 * (2 * pick + first));
        add_block(index, block);
        model.insert(block);
        ASSERT_EQ(index.count, static_cast<int32>(model.size()));
        if (index.count > FEWROWS) {
          ASSERT_NE(index.form, index_form::few);
        }
      }
    };
    auto take = [&](std::size_t left) {
      while (model.size() > left) {
        ASSERT_EQ(take_lowest(index), *model.begin());
        model.erase(model.begin());
      }
    };
    put_batch(0);
    take(model.size() / 2);
    put_batch(1);
    if (2 * c.count <= FEWROWS) {
      for (int32 n = 0; n < 8 * 2 * c.count; n++)
        ASSERT_EQ(static_cast<byte>(place(0)[n]), FILL) << n;
    }
    take(FEWROWS / 4);
    if (c.most >= 2 * c.count) {
      EXPECT_EQ(index.form, index_form::few);
    }
    take(0);
    EXPECT_EQ(take_lowest(index), nullptr);
    // Emptied, or cleared with blocks in it, the short row takes blocks at
    // any place again.
    for (bool clear : {false, true}) {
      if (clear) {
        for (int32 n : {7, 2, 8}) add_block(index, place(8 * n));
        clear_index(index);
      }
      for (int32 n : {5, 1, 9, 3}) add_block(index, place(8 * n));
      for (int32 n : {1, 3, 5, 9}) EXPECT_EQ(take_lowest(index), place(8 * n));
      EXPECT_EQ(take_lowest(index), nullptr);
    }
  }
}

// Blocks of random sizes (at least 264 bytes) in random places; each
// request takes the lowest block large enough, which the test splits as
// string memory does, putting the rest back when it is large.
TEST_F(FreeBlocks, TheFitIndexGivesTheLowestBlockThatIsLargeEnough) {
  std::mt19937 random(11);
  fit_index index;
  std::map<char*, int32> model;
  int32 offset = 0;
  for (int n = 0; n < 600; n++) {
    int32 size = 264 + 8 * static_cast<int32>(random() % 64);
    if (random() % 3 != 0) {
      add_block(index, place(offset), size);
      model[place(offset)] = size;
    }
    offset += size;
  }
  for (int request = 0; request < 2000 && !model.empty(); request++) {
    int32 size = 8 * static_cast<int32>(1 + random() % 96);
    auto fit = std::find_if(model.begin(), model.end(),
                            [size](const auto& block) { return block.second >= size; });
    int32 found = 0;
    char* block = take_first_fit(index, size, found);
    if (fit == model.end()) {
      ASSERT_EQ(block, nullptr) << "request " << request;
      continue;
    }
    ASSERT_EQ(block, fit->first) << "request " << request;
    ASSERT_EQ(found, fit->second);
    model.erase(fit);
    if (found - size > 256) {
      add_block(index, block + size, found - size);
      model[block + size] = found - size;
    }
  }
  std::vector<free_block> rows(model.size());
  int32 count = take_all(index, rows.data());
  ASSERT_EQ(count, static_cast<int32>(model.size()));
  for (int32 n = 0; n < count; n++) EXPECT_EQ(rows[n].size, model[rows[n].address]);
  int32 found = 0;
  EXPECT_EQ(take_first_fit(index, 8, found), nullptr) << "emptied by take_all";
}

}  // namespace
