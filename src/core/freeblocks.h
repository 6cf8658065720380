// The indexes of free string blocks, kept inside the free blocks
// themselves, so that finding a block to reuse and putting one back each
// cost a time logarithmic in the number of free blocks (amortised, where
// a class index gives the lowest block).
//
// A node is the block's first 8 bytes: two links to other blocks, as
// 32-bit offsets from the workspace start; a block of the size-fit index
// adds its size and the largest size below it.  A class index is a
// pairing heap ordered by address (a sorted chain while it is short); the
// size-fit index a treap (a binary search tree by address whose node
// priorities, a hash of each address, keep it balanced as random ones
// would).
#ifndef TARVIK_FREEBLOCKS_H
#define TARVIK_FREEBLOCKS_H

#include <cstring>

#include "core/basicdefs.h"

// A block's offset from the workspace start; NOBLOCK, which no block can
// have, for none.
constexpr uint32 NOBLOCK = 0xFFFFFFFFu;

// The free blocks of one size class: they are reused lowest address first.
// A few blocks are a chain in address order, which a block joins at its
// place; past CHAINLIMIT they become a heap, a chain again once a quarter
// of that is left.
constexpr int32 CHAINLIMIT = 64;
struct class_index {
  uint32 root = NOBLOCK;  // the lowest block
  int32 count = 0;        // the blocks in the index
  bool chain = true;      // each block's one child is the next one up
};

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

// `block` has at least 8 bytes, which the index takes over.
void add_block(class_index& index, char* block);
// The heap's side of take_lowest, kept out of line.
char* take_heap_top(class_index& index);
// The free block of the lowest address, taken off the index; nullptr when
// the index is empty.  Inline for a chain, whose lowest block names the
// next one in its first field: every string store asks for a block.
inline char* take_lowest(class_index& index) {
  if (index.root == NOBLOCK) return nullptr;
  if (!index.chain) return take_heap_top(index);
  char* block = reinterpret_cast<char*>(basicvars.workspace) + index.root;
  index.count--;
  std::memcpy(&index.root, block, sizeof index.root);
  return block;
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
