// String memory: size classes, the free lists, allocation with first fit
// and splitting, resizing, the collection that merges free blocks, and the
// measuring of CR-terminated text in BASIC memory.
//
// A free block keeps the pointer to the next free block of its list in its
// first bytes; a block on the general list keeps its size (32 bits) after
// that pointer.  General-list blocks are always above 256 bytes and class
// blocks at least 8, so the fields fit.  Blocks sit on 4-byte boundaries
// in the heap, so the fields are read and written with memcpy.
#include "core/strings.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>

#include "core/errors.h"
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
constexpr int32 SMALLBLOCK = 256;  // the largest class of 8-byte steps

// The lists; they describe memory inside the heap and die with it.
static struct string_lists {
  char* binlists[STRINGBINS] = {};  // the free blocks of each class, by address
  char* freelist = nullptr;         // free blocks of other sizes
  int32 freestrings = 0;            // blocks on all the lists
} lists;

static char* next_block(const char* block) {
  char* next;
  std::memcpy(&next, block, sizeof next);
  return next;
}

static void set_next(char* block, char* next) {
  std::memcpy(block, &next, sizeof next);
}

static int32 block_size(const char* block) {
  int32 size;
  std::memcpy(&size, block + sizeof(char*), sizeof size);
  return size;
}

static void set_size(char* block, int32 size) {
  std::memcpy(block + sizeof(char*), &size, sizeof size);
}

// A negative length is as much an internal fault as one above the limit:
// either would index outside the lists.
int find_bin(int32 length) {
  if (length < 0 || length > MAXSTRING) BROKEN_AT("strings");
  if (length <= SMALLBLOCK) return (length + 7) / 8;
  if (length <= 2048) return (length + 255) / 256 + 31;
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
  int bin = find_bin(length);
  char* prev = nullptr;
  char* block = lists.binlists[bin];
  while (block != nullptr && block < string) {
    prev = block;
    block = next_block(block);
  }
  set_next(string, block);
  if (prev == nullptr)
    lists.binlists[bin] = string;
  else
    set_next(prev, string);
  lists.freestrings++;
}

// First fit on the general list for a block of `size` bytes; the rest of
// the block stays on the list or goes to the class of its exact size.
static char* take_from_freelist(int32 size) {
  char* prev = nullptr;
  for (char* block = lists.freelist; block != nullptr;
       prev = block, block = next_block(block)) {
    int32 remainder = block_size(block) - size;
    if (remainder < 0) continue;
    char* after = next_block(block);
    if (remainder > SMALLBLOCK) {
      char* rest = block + size;
      set_next(rest, after);
      set_size(rest, remainder);
      after = rest;
    } else {
      lists.freestrings--;
    }
    if (prev == nullptr)
      lists.freelist = after;
    else
      set_next(prev, after);
    if (remainder > 0 && remainder <= SMALLBLOCK)
      free_string(remainder, block + size);
    return block;
  }
  return nullptr;
}

// A work-table row of the collection.
struct free_block {
  char* address;
  int32 size;
};

static bool compare(const free_block& a, const free_block& b) {
  return a.address < b.address;
}

// Moves every free block into `rows`, emptying the lists.
static int32 gather_blocks(free_block* rows) {
  int32 count = 0;
  for (char* block = lists.freelist; block != nullptr; block = next_block(block))
    rows[count++] = {block, block_size(block)};
  lists.freelist = nullptr;
  for (int bin = 1; bin <= LASTBIN; bin++) {
    for (char* block = lists.binlists[bin]; block != nullptr;
         block = next_block(block))
      rows[count++] = {block, binsizes[bin]};
    lists.binlists[bin] = nullptr;
  }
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

// Rebuilds the lists from the top down, so each ends in address order.
static void rebuild_lists(const free_block* rows, int32 count) {
  for (int32 row = count - 1; row >= 0; row--) {
    char* block = rows[row].address;
    int bin = exact_bin(rows[row].size);
    if (bin == 0) {
      set_next(block, lists.freelist);
      set_size(block, rows[row].size);
      lists.freelist = block;
    } else {
      set_next(block, lists.binlists[bin]);
      lists.binlists[bin] = block;
    }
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
  rebuild_lists(rows.get(), count);
  return gained;
}

char* alloc_string(int32 length) {
  if (length == 0) return emptystring;
  basicvars.runflags |= runflag::HAS_VARIABLES;
  int bin = find_bin(length);
  int32 size = binsizes[bin];
  bool collected = false;
  for (;;) {
    if (char* block = lists.binlists[bin]; block != nullptr) {
      lists.binlists[bin] = next_block(block);
      lists.freestrings--;
      return block;
    }
    if (byte* block = condalloc(size); block != nullptr)
      return reinterpret_cast<char*>(block);
    if (char* block = take_from_freelist(size); block != nullptr) return block;
    if (collected || lists.freestrings == 0) break;
    collected = true;
    if (!collect()) break;
  }
  error(err::NOROOM);
  return nullptr;
}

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
  lists = string_lists{};
  if (++strings_era.count == 0) strings_era.count = 1;
}

// The text may be any BASIC memory, the free memory that the copy is
// given included.
owned_string copy_text(const char* text, int32 length) {
  char* copy = alloc_string(length);
  if (length > 0) std::memmove(copy, text, static_cast<std::size_t>(length));
  return owned_string({length, copy}, true);
}
