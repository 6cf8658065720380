// String memory: size classes, list order, resizing, first fit with
// splitting, collection, the owner of a held text, and the measuring of
// CR-terminated text.
#include <cstring>
#include <string>

using namespace std::string_literals;

#include "memory_fixture.h"

namespace {

using StringMemory = MemoryTest;

TEST(StringClasses, LengthsMapToTheirClassAndBlockSize) {
  struct {
    int32 length;
    int bin;
    int32 blocksize;
  } cases[] = {
      {1, 1, 8},         {8, 1, 8},         {9, 2, 16},
      {255, 32, 256},    {256, 32, 256},    {257, 33, 512},
      {512, 33, 512},    {513, 34, 768},    {2047, 39, 2048},
      {2048, 39, 2048},  {2049, 40, 3072},  {3072, 40, 3072},
      {3073, 41, 4096},  {4097, 42, 8192},  {16385, 44, 32768},
      {32768, 44, 32768}, {32769, 45, 65536}, {65536, 45, 65536},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.length);
    EXPECT_EQ(find_bin(c.length), c.bin);
    EXPECT_EQ(binsizes[find_bin(c.length)], c.blocksize);
  }
  for (int bin = 1; bin < STRINGBINS; bin++) {
    EXPECT_EQ(binsizes[bin] % 8, 0);
    EXPECT_EQ(find_bin(binsizes[bin]), bin) << "a class size is its own class";
  }
}

TEST(CopyChars, CopiesExactlyTheLengthAtEveryAlignment) {
  // Every length round the inline pieces' sizes (1, 4, 16 bytes, up to
  // 64) and past them, from and to every offset in a word: the bytes
  // around the copy stay as they were.
  char from[160], to[160];
  for (int i = 0; i < 160; i++) from[i] = static_cast<char>(i * 7 + 1);
  for (int32 length = 0; length <= 130; length++) {
    for (int offset = 0; offset < 8; offset++) {
      SCOPED_TRACE(testing::Message() << length << " at " << offset);
      std::memset(to, '#', sizeof to);
      copy_chars(to + 8 + offset, from + offset, length);
      EXPECT_EQ(std::string(to, 8 + offset), std::string(8 + offset, '#'));
      EXPECT_EQ(std::memcmp(to + 8 + offset, from + offset, length), 0);
      int32 end = 8 + offset + length;
      EXPECT_EQ(std::string(to + end, 160 - end), std::string(160 - end, '#'));
    }
  }
}

TEST_F(StringMemory, LengthZeroUsesTheSharedEmptyStringAndNoMemory) {
  byte* top = basicvars.vartop;
  EXPECT_EQ(alloc_string(0), emptystring);
  free_string(0, emptystring);
  free_string(0, nullstring);
  EXPECT_EQ(resize_string(emptystring, 0, 0), emptystring);
  EXPECT_EQ(basicvars.vartop, top);
  // Nothing went onto a list: the next block still comes from the heap.
  EXPECT_EQ(reinterpret_cast<byte*>(alloc_string(1)), top);
}

TEST_F(StringMemory, AllocationMarksThatStringsExist) {
  alloc_string(0);
  EXPECT_FALSE(basicvars.runflags & runflag::HAS_VARIABLES);
  alloc_string(3);
  EXPECT_TRUE(basicvars.runflags & runflag::HAS_VARIABLES);
}

TEST_F(StringMemory, BlocksTakeTheClassSizeFromTheHeap) {
  struct {
    int32 length;
    int32 taken;
  } cases[] = {{1, 8}, {9, 16}, {257, 512}, {2049, 3072}, {65536, 65536}};
  for (const auto& c : cases) {
    byte* before = basicvars.vartop;
    EXPECT_EQ(reinterpret_cast<byte*>(alloc_string(c.length)), before);
    EXPECT_EQ(basicvars.vartop - before, c.taken) << c.length;
  }
}

TEST_F(StringMemory, LengthBeyondTheLimitIsAnInternalFault) {
  EXPECT_NE(alloc_string(MAXSTRING), nullptr);
  std::string message = error_text([] { alloc_string(MAXSTRING + 1); });
  EXPECT_EQ(message.rfind("The interpreter has gone wrong at line ", 0), 0u);
  EXPECT_NE(message.find(" in strings"), std::string::npos) << message;
  EXPECT_NE(error_text([] { alloc_string(-1); }).find(" in strings"),
            std::string::npos);
  char* s = alloc_string(100);
  EXPECT_NE(error_text([&] { resize_string(s, 100, MAXSTRING + 1); })
                .find(" in strings"),
            std::string::npos);
}

TEST_F(StringMemory, FreedBlocksAreReusedLowestAddressFirst) {
  char* low = alloc_string(5);
  char* middle = alloc_string(6);
  char* high = alloc_string(7);
  free_string(7, high);
  free_string(5, low);
  free_string(6, middle);
  byte* top = basicvars.vartop;
  EXPECT_EQ(alloc_string(8), low);
  EXPECT_EQ(alloc_string(1), middle);
  EXPECT_EQ(alloc_string(3), high);
  EXPECT_EQ(basicvars.vartop, top);
  // The lists are per class: a freed 16-byte block does not serve 8 bytes.
  char* sixteen = alloc_string(16);
  free_string(16, sixteen);
  EXPECT_NE(alloc_string(8), sixteen);
  EXPECT_EQ(alloc_string(9), sixteen);
}

TEST_F(StringMemory, ResizeKeepsOrMovesTheBlockByClass) {
  struct {
    int32 oldlength, newlength;
    bool samepointer;
  } cases[] = {
      {10, 15, true},     // both 16-byte blocks
      {10, 16, true},
      {10, 17, false},    // grows into class 3
      {300, 100, false},  // 512 - 104 = 408 is no class size
      {512, 256, true},   // 512 - 256 = 256: the tail is freed
      {300, 200, false},  // 512 - 200 = 312 is no class size
      {2048, 1024, true}, // 2048 - 1024 = 1024
      {100, 3000, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.oldlength << " -> " << c.newlength);
    char* old = alloc_string(c.oldlength);
    for (int32 n = 0; n < c.oldlength; n++) old[n] = static_cast<char>('a' + n % 26);
    char* resized = resize_string(old, c.oldlength, c.newlength);
    EXPECT_EQ(resized == old, c.samepointer);
    for (int32 n = 0; n < std::min(c.oldlength, c.newlength); n++)
      ASSERT_EQ(resized[n], static_cast<char>('a' + n % 26)) << n;
  }
}

TEST_F(StringMemory, ShrinkingFreesTheTailAsABlockOfItsClass) {
  char* s = alloc_string(512);
  byte* top = basicvars.vartop;
  EXPECT_EQ(resize_string(s, 512, 256), s);
  EXPECT_EQ(alloc_string(256), s + 256);
  EXPECT_EQ(basicvars.vartop, top);
}

TEST_F(StringMemory, ResizeToZeroFreesTheBlock) {
  char* s = alloc_string(40);
  EXPECT_EQ(resize_string(s, 40, 0), emptystring);
  EXPECT_EQ(alloc_string(33), s);
}

TEST_F(StringMemory, GrowingFreesTheOldBlock) {
  char* s = alloc_string(8);
  char* barrier = alloc_string(8);
  char* grown = resize_string(s, 8, 9);
  EXPECT_NE(grown, s);
  EXPECT_EQ(alloc_string(1), s);
  free_string(8, barrier);
}

// Three adjacent free 200-byte blocks below a block in use, and no heap
// room left: the first request that no class list can serve merges them
// into one free block of 600 bytes on the general list, which then serves
// it by first fit.  No request below is of the 200-byte class.
class FirstFit : public MemoryTest {
 protected:
  char* base = nullptr;
  void make_600_byte_block() {
    char* parts[3];
    for (char*& part : parts) part = alloc_string(200);
    base = parts[0];
    alloc_string(1);  // in use above them
    limit_heap(0);
    for (char* part : parts) free_string(200, part);
  }
};

TEST_F(FirstFit, ASmallRequestLeavesTheRestOnTheGeneralList) {
  make_600_byte_block();
  EXPECT_EQ(alloc_string(100), base);  // 104 bytes; 496 remain
  EXPECT_EQ(alloc_string(256), base + 104);  // 256 of them; 240 go to a class
  EXPECT_EQ(alloc_string(240), base + 360);
  EXPECT_EQ(error_text([] { alloc_string(1); }),
            "The interpreter has run out of memory");
}

TEST_F(FirstFit, ARemainderOf256OrLessGoesToItsClass) {
  make_600_byte_block();
  EXPECT_EQ(alloc_string(512), base);  // 88 bytes remain: class 11
  EXPECT_EQ(alloc_string(81), base + 512);
  EXPECT_EQ(error_text([] { alloc_string(1); }),
            "The interpreter has run out of memory");
}

TEST_F(FirstFit, AnExactFitLeavesNothing) {
  make_600_byte_block();
  EXPECT_EQ(alloc_string(88), base);  // 512 remain on the general list
  EXPECT_EQ(alloc_string(512), base + 88);
  EXPECT_EQ(error_text([] { alloc_string(1); }),
            "The interpreter has run out of memory");
}

TEST_F(StringMemory, CollectionMergesNeighboursAndRetries) {
  char* a = alloc_string(8);
  char* b = alloc_string(8);
  alloc_string(8);  // in use, so the pair is not at the heap top
  limit_heap(0);
  free_string(8, a);
  free_string(8, b);
  EXPECT_EQ(alloc_string(16), a);
  EXPECT_EQ(error_text([] { alloc_string(16); }),
            "The interpreter has run out of memory");
}

// A collection that merges nothing fails the request, but the lists it
// rebuilds keep their blocks, lowest address first.
TEST_F(StringMemory, CollectionWithoutMergesKeepsTheListsInOrder) {
  char* blocks[3];
  for (char*& block : blocks) {
    block = alloc_string(8);
    alloc_string(8);  // in use between them
  }
  limit_heap(0);
  free_string(8, blocks[1]);
  free_string(8, blocks[2]);
  free_string(8, blocks[0]);
  EXPECT_EQ(error_text([] { alloc_string(100); }),
            "The interpreter has run out of memory");
  for (char* block : blocks) EXPECT_EQ(alloc_string(8), block);
}

TEST_F(StringMemory, CollectionMergesAcrossClassesIntoAClassBlock) {
  char* a = alloc_string(100);  // 104
  char* b = alloc_string(150);  // 152
  alloc_string(1);
  limit_heap(0);
  free_string(150, b);
  free_string(100, a);
  EXPECT_EQ(alloc_string(256), a);  // 104 + 152 = 256: class 32
}

// A single free block at the heap top merges with nothing; the collection
// hands it back to the heap, and the request must then succeed from the
// heap instead of failing with error 88.
TEST_F(StringMemory, BlockHandedBackToTheHeapServesTheRetry) {
  char* top = alloc_string(100);
  limit_heap(0);
  free_string(100, top);
  EXPECT_EQ(alloc_string(50), top);
}

TEST_F(StringMemory, MergedBlockAtTheTopGoesBackToTheHeap) {
  alloc_string(1);
  char* a = alloc_string(100);
  char* b = alloc_string(100);
  limit_heap(0);
  free_string(100, a);
  free_string(100, b);
  EXPECT_EQ(alloc_string(200), a);
  EXPECT_EQ(basicvars.vartop, reinterpret_cast<byte*>(a) + 200);
}

TEST_F(StringMemory, NoRoomAndNothingFreeIsError88) {
  alloc_string(10);
  limit_heap(8);
  alloc_string(8);
  EXPECT_EQ(error_text([] { alloc_string(1); }),
            "The interpreter has run out of memory");
}

// Strings of 1 to 3072 characters are made and freed 20000 times, with a
// few of them alive at a time, in heaps with little spare room: the free
// blocks must be merged, and handed back to the heap, again and again.
// With one string at a time and room for one 3072-byte block, every
// change of class finds a single free block at the heap top that merges
// with nothing; handing it back must let the request succeed.  Each string
// is filled with a byte of its own, and the strings alive must keep theirs
// however the blocks are split, merged and reused.
TEST_F(StringMemory, ManyAllocationsAndReleasesInASmallHeap) {
  struct {
    size_t alive;
    int32 room;
  } cases[] = {{0, 3072}, {3, 32768}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.alive);
    clear_strings();
    basicvars.vartop = basicvars.lomem;
    basicvars.stacklimit = basicvars.lomem + STACKGAP;
    limit_heap(c.room);
    struct held_string {
      int32 length;
      char* text;
      char fill;
    };
    std::vector<held_string> held;
    auto intact = [](const held_string& h) {
      for (int32 n = 0; n < h.length; n++)
        if (h.text[n] != h.fill) return false;
      return true;
    };
    for (int pass = 0; pass < 20000; pass++) {
      int32 length = 1 + (pass * 7919) % 3072;
      char fill = static_cast<char>('a' + pass % 26);
      char* s = alloc_string(length);
      std::memset(s, fill, length);
      held.push_back({length, s, fill});
      if (held.size() > c.alive) {
        for (const held_string& h : held) ASSERT_TRUE(intact(h)) << "pass " << pass;
        free_string(held.front().length, held.front().text);
        held.erase(held.begin());
      }
    }
  }
}

// Each growth keeps the text written so far, wherever the block moves.
TEST_F(StringMemory, GrowingAStringRepeatedlyDoesNotRunOutOfMemory) {
  limit_heap(MAXSTRING * 2 + 4096);
  auto byte_at = [](int32 n, int round) { return static_cast<char>((n * 31 + round) % 251); };
  for (int round = 0; round < 50; round++) {
    char* s = alloc_string(1);
    s[0] = byte_at(0, round);
    int32 length = 1;
    while (length < MAXSTRING) {
      int32 next = std::min(MAXSTRING, length * 2 + round);
      s = resize_string(s, length, next);
      for (int32 n = 0; n < length; n++)
        ASSERT_EQ(s[n], byte_at(n, round)) << "byte " << n << " after growing to " << next;
      for (int32 n = length; n < next; n++) s[n] = byte_at(n, round);
      length = next;
    }
    free_string(length, s);
  }
}

TEST_F(StringMemory, DiscardStringsFreesEveryDescriptorsString) {
  string_descriptor block[3] = {{5, alloc_string(5)}, {0, nullstring},
                                {20, alloc_string(20)}};
  byte* top = basicvars.vartop;
  discard_strings(reinterpret_cast<byte*>(block), sizeof block);
  EXPECT_EQ(alloc_string(1), block[0].stringaddr);
  EXPECT_EQ(alloc_string(17), block[2].stringaddr);
  EXPECT_EQ(basicvars.vartop, top);
}

TEST_F(StringMemory, ClearStringsForgetsTheFreeBlocks) {
  char* s = alloc_string(10);
  free_string(10, s);
  clear_strings();
  byte* top = basicvars.vartop;
  EXPECT_EQ(reinterpret_cast<byte*>(alloc_string(10)), top);
}

// An owner frees its text when it goes, unless the text was handed on or
// string memory was cleared wholesale in the meantime (then the block may
// already be something else's).
TEST_F(StringMemory, AnOwnerFreesOnlyWhatItStillOwns) {
  char* kept = alloc_string(10);
  { owned_string owner({10, kept}, true); }
  EXPECT_EQ(alloc_string(10), kept) << "freed when the owner went";

  char* handed = alloc_string(10);
  {
    owned_string owner({10, handed}, true);
    owner.release();
  }
  EXPECT_NE(alloc_string(10), handed) << "released: not freed";

  char* stale = alloc_string(10);
  {
    owned_string owner({10, stale}, true);
    clear_strings();
  }
  byte* top = basicvars.vartop;
  EXPECT_EQ(reinterpret_cast<byte*>(alloc_string(10)), top)
      << "cleared meanwhile: not freed";

  char* referred = alloc_string(10);
  { owned_string reference({10, referred}, false); }
  EXPECT_NE(alloc_string(10), referred) << "only referred to: not freed";
}

class StringLength : public MemoryTest {
 protected:
  // A BASIC address in the heap with room for a long text.
  basic_address place(const std::string& text) {
    byte* at = basicvars.vartop;
    std::memcpy(at, text.data(), text.size());
    return basicoffset(at);
  }
};

TEST_F(StringLength, CountsUpToTheFirstCR) {
  struct {
    std::string text;
    int32 length;
  } cases[] = {
      {"\r"s, 0}, {"a\r"s, 1}, {"abc\rdef\r"s, 3}, {"\n\0x\r"s, 3}};
  for (const auto& c : cases) EXPECT_EQ(get_stringlen(place(c.text)), c.length);
}

TEST_F(StringLength, ATextWithoutACRWithin65536BytesIsEmpty) {
  std::string longest(MAXSTRING, 'x');
  EXPECT_EQ(get_stringlen(place(longest + "\r")), MAXSTRING);
  EXPECT_EQ(get_stringlen(place(longest + "x\r")), 0);
}

TEST_F(StringLength, TheScanStopsAtTheEndOfReadableMemory) {
  basic_address last = basicoffset(basicvars.end - 3);
  std::memset(basicvars.end - 3, 'x', 3);
  EXPECT_EQ(error_text([&] { get_stringlen(last); }), "Address is out of range");
  basicvars.end[-2] = '\r';
  EXPECT_EQ(get_stringlen(last), 1);
}

}  // namespace
