// String memory: size classes, allocation with first fit and splitting,
// resizing, the collection that merges free blocks, and the measuring of
// CR-terminated text in BASIC memory.  The free blocks wait in the
// indexes of freeblocks.h.
#include "core/strings.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <utility>

#include "core/errors.h"
#include "core/freeblocks.h"
#include "core/heap.h"
#include "core/miscprocs.h"

char emptystring[1];
static char nullbyte[1];
char* nullstring = nullbyte;

const int32 binsizes[STRINGBINS] = {
    0,     8,     16,    24,    32,    40,    48,    56,    64,    72,
    80,    88,    96,    104,   112,   120,   128,   136,   144,   152,
    160,   168,   176,   184,   192,   200,   208,   216,   224,   232,
    240,   248,   256,   512,   768,   1024,  1280,  1536,  1792,  2048,
    3072,  4096,  8192,  16384, 32768, 65536};

constexpr int FIRSTBIGBIN = 40;  // first class above 2048 bytes
constexpr int LASTBIN = STRINGBINS - 1;

// The short rows of the classes, zero until a class has free blocks.
static short_row short_rows[STRINGBINS];

// The indexes; they describe memory inside the heap and die with it.
struct string_lists {
  class_index bins[STRINGBINS];  // the free blocks of each class
  fit_index others;              // free blocks of other sizes
  int32 freestrings = 0;         // blocks in all the indexes
};

// Each class's index with its own short row.
template <std::size_t... BIN>
static string_lists make_lists(std::index_sequence<BIN...>) {
  return {{class_index(short_rows[BIN])...}, {}, 0};
}
static string_lists lists = make_lists(std::make_index_sequence<STRINGBINS>());

// The class of a length that is not one of the 8-byte steps.  A negative
// length is as much an internal fault as one above the limit: either would
// index outside the lists.
int find_bigbin(int32 length) {
  if (length < 0 || length > MAXSTRING) BROKEN_AT("strings");
  if (length <= SMALLBLOCK) return (length + 7) / 8;
  if (length <= MIDBLOCK) return (length + 255) / 256 + 31;
  int bin = FIRSTBIGBIN;
  while (binsizes[bin] < length) bin++;
  return bin;
}

// The class whose block size is exactly `size`, or 0 when there is none.
static int exact_bin(int32 size) {
  if (size <= 0 || size > MAXSTRING) return 0;
  int bin = find_bin(size);
  return binsizes[bin] == size ? bin : 0;
}

void free_string(int32 length, char* string) {
  if (length == 0) return;
  add_block(lists.bins[find_bin(length)], string);
  lists.freestrings++;
}

// First fit among the blocks of other sizes for a block of `size` bytes;
// the rest of the block stays with them or goes to the class of its exact
// size.
static char* take_from_others(int32 size) {
  int32 found = 0;
  char* block = take_first_fit(lists.others, size, found);
  if (block == nullptr) return nullptr;
  int32 remainder = found - size;
  if (remainder > SMALLBLOCK) {
    add_block(lists.others, block + size, remainder);
  } else {
    lists.freestrings--;
    if (remainder > 0) free_string(remainder, block + size);
  }
  return block;
}

static bool compare(const free_block& a, const free_block& b) {
  return a.address < b.address;
}

// Moves every free block into `rows`, emptying the indexes.
static int32 gather_blocks(free_block* rows) {
  int32 count = take_all(lists.others, rows);
  for (int bin = 1; bin <= LASTBIN; bin++)
    count += take_all(lists.bins[bin], binsizes[bin], rows + count);
  return count;
}

// Merges neighbours in the sorted rows; returns the surviving row count
// and sets `merged` when at least one pair was joined.
static int32 merge_blocks(free_block* rows, int32 count, bool& merged) {
  int32 kept = 0;
  for (int32 row = 0; row < count; kept++) {
    free_block block = rows[row++];
    while (row < count && block.address + block.size == rows[row].address) {
      block.size += rows[row++].size;
      merged = true;
    }
    rows[kept] = block;
  }
  return kept;
}

// Rebuilds the indexes from the top down, so that each block joins the
// end of its class's sorted row.
static void rebuild_indexes(const free_block* rows, int32 count) {
  for (int32 row = count - 1; row >= 0; row--) {
    int bin = exact_bin(rows[row].size);
    if (bin == 0)
      add_block(lists.others, rows[row].address, rows[row].size);
    else
      add_block(lists.bins[bin], rows[row].address);
  }
  lists.freestrings = count;
}

// One collection.  TRUE when it made room that a second attempt can use:
// blocks were merged, or the topmost free block went back to the heap.
static bool collect() {
  std::unique_ptr<free_block[]> rows(new (std::nothrow)
                                         free_block[lists.freestrings]);
  if (!rows) return false;
  int32 count = gather_blocks(rows.get());
  std::sort(rows.get(), rows.get() + count, compare);
  bool gained = false;
  count = merge_blocks(rows.get(), count, gained);
  if (count > 0) {
    free_block& top = rows[count - 1];
    byte* address = reinterpret_cast<byte*>(top.address);
    if (returnable(address, top.size)) {
      freemem(address, top.size);
      count--;
      gained = true;
    }
  }
  rebuild_indexes(rows.get(), count);
  return gained;
}

// Past the free blocks of the class: new heap space, then the blocks of
// other sizes, then one collection and all of it once more.
[[gnu::noinline]] static char* alloc_elsewhere(int bin) {
  int32 size = binsizes[bin];
  bool collected = false;
  for (;;) {
    if (byte* block = condalloc(size); block != nullptr)
      return reinterpret_cast<char*>(block);
    if (char* block = take_from_others(size); block != nullptr) return block;
    if (collected || lists.freestrings == 0) break;
    collected = true;
    if (!collect()) break;
    if (char* block = take_lowest(lists.bins[bin]); block != nullptr) {
      lists.freestrings--;
      return block;
    }
  }
  error(err::NOROOM);
  return nullptr;
}

char* alloc_string(int32 length) {
  if (length == 0) return emptystring;
  basicvars.runflags |= runflag::HAS_VARIABLES;
  int bin = find_bin(length);
  if (char* block = take_lowest(lists.bins[bin]); block != nullptr) {
    lists.freestrings--;
    return block;
  }
  return alloc_elsewhere(bin);
}

// A length that stays in its class, shorter or longer up to the class's
// block size, keeps the block.
char* resize_string(char* string, int32 oldlength, int32 newlength) {
  int oldbin = find_bin(oldlength), newbin = find_bin(newlength);
  if (oldbin == newbin) return string;
  if (newlength == 0) {
    free_string(oldlength, string);
    return emptystring;
  }
  if (newlength < oldlength) {
    int32 tail = binsizes[oldbin] - binsizes[newbin];
    if (exact_bin(tail) != 0) {
      free_string(tail, string + binsizes[newbin]);
      return string;
    }
  }
  char* fresh = alloc_string(newlength);
  std::memcpy(fresh, string, std::min(oldlength, newlength));
  free_string(oldlength, string);
  return fresh;
}

void discard_strings(byte* block, int32 size) {
  int32 count = size / static_cast<int32>(sizeof(string_descriptor));
  for (int32 n = 0; n < count; n++) {
    string_descriptor descriptor;
    std::memcpy(&descriptor, block + n * sizeof descriptor, sizeof descriptor);
    free_string(descriptor.stringlen, descriptor.stringaddr);
  }
}

int32 get_stringlen(basic_address address) {
  for (int32 offset = 0; offset <= MAXSTRING; offset++) {
    if (get_byte(address + offset) == '\r') return offset;
  }
  return 0;
}

string_era strings_era;

void clear_strings() {
  for (class_index& bin : lists.bins) clear_index(bin);
  lists.others = fit_index{};
  lists.freestrings = 0;
  if (++strings_era.count == 0) strings_era.count = 1;
}

// The text may be any BASIC memory, the free memory that the copy is
// given included.
owned_string copy_text(const char* text, int32 length) {
  char* copy = alloc_string(length);
  if (length > 0) std::memmove(copy, text, static_cast<std::size_t>(length));
  return owned_string({length, copy}, true);
}
