// The indexes of free string blocks.  A class index of a few blocks is a
// short row of their offsets in a fixed piece of host memory; past that it
// keeps them in host memory that grows (a sorted row, then a binary heap).
// Either way putting a block back never writes into it (a freed block is
// mostly long unused, out of the caches); a pairing heap inside the blocks
// takes what host memory cannot hold.  The size-fit index is a treap inside
// the blocks.
//
// A node inside a block is its first 8 bytes: two links to other blocks,
// as 32-bit offsets from the workspace start; a block of the size-fit
// index adds its size and the largest size below it.  The treap is a
// binary search tree by address whose node priorities, a hash of each
// address, keep it balanced as random ones would.
#ifndef TARVIK_FREEBLOCKS_H
#define TARVIK_FREEBLOCKS_H

#include "core/basicdefs.h"

// A block's offset from the workspace start; NOBLOCK, which no block can
// have, for none.
constexpr uint32 NOBLOCK = 0xFFFFFFFFu;

// Offsets of free blocks in host memory, from `first`: a sorted row or a
// binary min-heap, lowest offset first.  Its memory grows by doubling up
// to `most` rows; when it cannot grow (the limit, or no host memory) the
// blocks go to the class's pairing heap instead.
struct offset_rows {
  uint32* at = nullptr;  // the rows from `first`
  int32 first = 0;       // where the rows begin: always 0 for the heap
  int32 count = 0;       // rows in use
  int32 room = 0;        // rows allocated
  int32 most;            // the limit of `room`
  explicit offset_rows(int32 limit) : most(limit) {}
  offset_rows(const offset_rows&) = delete;
  offset_rows& operator=(const offset_rows&) = delete;
  ~offset_rows();
};

// The free blocks of one size class: they are reused lowest address first.
// Up to FEWROWS blocks are a short row of offsets (the short_row that the
// index points to), highest first, which a block joins at its place; past
// that they move to the rows (and the pairing heap), and become a short row
// again once a quarter of that is left.  The rows are a sorted row up to
// SORTEDROWS, whose lowest comes off its front at once and which a block
// joins by a binary search and a short move; past that a heap (a sorted row
// is one already), until the short row again.
constexpr int32 FEWROWS = 64;
constexpr int32 SORTEDROWS = 512;
constexpr int32 MOSTROWS = 1 << 16;  // host rows of a class: 256 KB at most
enum class index_form : byte {
  few,     // the short row; no rows, no pairing heap
  sorted,  // past the short row, the rows a sorted row
  heap,    // past the short row, the rows a heap
};
// The memory of a short row: its rows, highest offset first, and 0 (below
// every block) past its end.  A block's place is found by one fixed-width
// count and made by one fixed-size move, the second half being the room
// that move needs.  Zero to begin with; kept apart from the index, so that
// the rows of a class that never has a free block are never touched.
struct alignas(16) short_row {
  uint32 at[2 * FEWROWS];  // the rows, then zeros
};
struct class_index {
  uint32 root = NOBLOCK;             // the pairing heap's top
  int32 count = 0;                   // the blocks in the index
  index_form form = index_form::few;  // how the blocks are kept
  uint32* few;                       // the short row's rows (a short_row's)
  offset_rows rows;                  // past the short row: the blocks host memory holds
  explicit class_index(short_row& row, int32 most = MOSTROWS) : few(row.at), rows(most) {}
};

// Empties the index, keeping the memory of its rows.
void clear_index(class_index& index);

// Free blocks of any size above 256 bytes: they are reused by first fit,
// the lowest address whose block is large enough.
struct fit_index {
  uint32 root = NOBLOCK;  // the tree's top node
};

// A free block as the collection lists it.
struct free_block {
  char* address;
  int32 size;
};

// `block` has at least 8 bytes, which the index may take over.
void add_block(class_index& index, char* block);
// The side of take_lowest past the short row, kept out of line.
char* take_heap_top(class_index& index);
// The free block of the lowest address, taken off the index; nullptr when
// the index is empty.  Inline for the short row, whose lowest is its last:
// every string store asks for a block.
inline char* take_lowest(class_index& index) {
  if (index.form != index_form::few) return take_heap_top(index);
  if (index.count == 0) return nullptr;
  byte* workspace = basicvars.workspace;
  uint32 node = index.few[--index.count];
  index.few[index.count] = 0;
  // The next block this class gives is mostly out of the caches; its text
  // is written there some string stores from now (the start of the
  // workspace when there is none).
  __builtin_prefetch(workspace + index.few[index.count - (index.count != 0)], 1);
  return reinterpret_cast<char*>(workspace) + node;
}

// `block` has at least 16 bytes, which the index takes over, of `size`.
void add_block(fit_index& index, char* block, int32 size);
// The free block of the lowest address whose size is at least `size`,
// taken off the index, with its size in `found`; nullptr when there is
// none.
char* take_first_fit(fit_index& index, int32 size, int32& found);

// Moves every block of the index into `rows` (in no particular order),
// each of `size` bytes for a class index, and empties the index; returns
// the number of rows written.
int32 take_all(class_index& index, int32 size, free_block* rows);
int32 take_all(fit_index& index, free_block* rows);

#endif
