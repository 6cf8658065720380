// The indexes of free string blocks.  A class index is a pairing heap by
// address: a block goes back in constant time and the lowest comes off in
// amortised logarithmic time, few steps when few blocks are free.  The
// size-fit index is a treap by address whose nodes also hold the largest
// block size of their subtree, so that first fit descends one path.  A
// free block's bytes are read and written with memcpy: the workspace puts
// no alignment on them.
#include "core/freeblocks.h"

#include <algorithm>
#include <cstring>

namespace {

// The fields of a treap node: their byte places in a free block.
constexpr int LEFT = 0, RIGHT = 4, SIZE = 8, LARGEST = 12;

char* block_at(uint32 node) {
  return reinterpret_cast<char*>(basicvars.workspace) + node;
}

uint32 offset_of(const char* block) {
  return static_cast<uint32>(reinterpret_cast<const byte*>(block) - basicvars.workspace);
}

uint32 field(uint32 node, int at) {
  uint32 value;
  std::memcpy(&value, block_at(node) + at, sizeof value);
  return value;
}

void set_field(uint32 node, int at, uint32 value) {
  std::memcpy(block_at(node) + at, &value, sizeof value);
}

// A treap node's priority: a mix of its offset, as good as a random number
// for the tree's shape and the same whenever it is asked for.
uint32 priority(uint32 node) {
  node *= 0x9E3779B1u;
  node ^= node >> 16;
  node *= 0x85EBCA6Bu;
  node ^= node >> 13;
  return node;
}

// ---------------------------------------------------------------------------
// Class indexes: pairing heaps.  A node's first field is its first child,
// its second the next child of its parent; in a chain every block has one
// child, the next block up, and no sibling.
// ---------------------------------------------------------------------------
constexpr int CHILD = 0, SIBLING = 4;

// Joins two heaps: the top of the higher address becomes the first child
// of the other; returns the lower.
uint32 pair(uint32 a, uint32 b) {
  if (b < a) std::swap(a, b);
  set_field(b, SIBLING, field(a, CHILD));
  set_field(a, CHILD, b);
  return a;
}

// Joins the children of a heap's old top into one heap: pairs from the
// first child on, then the pairs from the last one back.
uint32 join_children(uint32 child) {
  uint32 pairs = NOBLOCK;  // the joined pairs, the last first
  while (child != NOBLOCK) {
    uint32 second = field(child, SIBLING);
    uint32 joined = child;
    child = NOBLOCK;
    if (second != NOBLOCK) {
      child = field(second, SIBLING);
      joined = pair(joined, second);
    }
    set_field(joined, SIBLING, pairs);
    pairs = joined;
  }
  if (pairs == NOBLOCK) return NOBLOCK;
  uint32 top = pairs;
  for (pairs = field(pairs, SIBLING); pairs != NOBLOCK;) {
    uint32 next = field(pairs, SIBLING);
    top = pair(top, pairs);
    pairs = next;
  }
  set_field(top, SIBLING, NOBLOCK);
  return top;
}

// Puts `node` into the chain from `root` at its place.  A short chain is
// walked faster than a heap is joined up.
void join_chain(uint32& root, uint32 node) {
  if (root == NOBLOCK || node < root) {
    set_field(node, CHILD, root);
    root = node;
    return;
  }
  uint32 before = root;
  for (uint32 next; (next = field(before, CHILD)) != NOBLOCK && next < node;)
    before = next;
  set_field(node, CHILD, field(before, CHILD));
  set_field(before, CHILD, node);
}

// Turns the heap of a class index into a chain, lowest block first.
void make_chain(class_index& index) {
  uint32 heap = index.root, last = NOBLOCK;
  while (heap != NOBLOCK) {
    uint32 top = heap;
    heap = join_children(field(top, CHILD));
    set_field(top, CHILD, NOBLOCK);
    if (last == NOBLOCK)
      index.root = top;
    else
      set_field(last, CHILD, top);
    last = top;
  }
  index.chain = true;
}

// The heap's side of add_block, kept out of line so that the chain's side
// saves no registers.
[[gnu::noinline]] void add_to_heap(class_index& index, uint32 node) {
  index.count++;
  index.chain = false;
  set_field(node, CHILD, NOBLOCK);
  index.root = index.root == NOBLOCK ? node : pair(index.root, node);
}


// ---------------------------------------------------------------------------
// The size-fit index.  Its priorities keep it some 2 ln n nodes deep, so
// its operations recurse.
// ---------------------------------------------------------------------------

int32 largest(uint32 node) {
  return node == NOBLOCK ? 0 : static_cast<int32>(field(node, LARGEST));
}

// Sets the node's largest size after a change of its children.
void update(uint32 node) {
  int32 size = static_cast<int32>(field(node, SIZE));
  size = std::max({size, largest(field(node, LEFT)), largest(field(node, RIGHT))});
  set_field(node, LARGEST, static_cast<uint32>(size));
}

struct halves {
  uint32 low, high;
};

halves fit_split(uint32 node, uint32 key) {
  if (node == NOBLOCK) return {NOBLOCK, NOBLOCK};
  if (node < key) {
    halves parts = fit_split(field(node, RIGHT), key);
    set_field(node, RIGHT, parts.low);
    update(node);
    return {node, parts.high};
  }
  halves parts = fit_split(field(node, LEFT), key);
  set_field(node, LEFT, parts.high);
  update(node);
  return {parts.low, node};
}

// Joins two subtrees, every node of `low` below every node of `high`.
uint32 fit_merge(uint32 low, uint32 high) {
  if (low == NOBLOCK) return high;
  if (high == NOBLOCK) return low;
  if (priority(low) > priority(high)) {
    set_field(low, RIGHT, fit_merge(field(low, RIGHT), high));
    update(low);
    return low;
  }
  set_field(high, LEFT, fit_merge(low, field(high, LEFT)));
  update(high);
  return high;
}

// The subtree of `node` with `key` added; returns its new top.
uint32 fit_insert(uint32 node, uint32 key) {
  if (node == NOBLOCK || priority(node) < priority(key)) {
    halves parts = fit_split(node, key);
    set_field(key, LEFT, parts.low);
    set_field(key, RIGHT, parts.high);
    update(key);
    return key;
  }
  int side = key < node ? LEFT : RIGHT;
  set_field(node, side, fit_insert(field(node, side), key));
  update(node);
  return node;
}

// Takes the lowest node of at least `size` bytes off the subtree of
// `node`, whose largest size is at least that, into `taken`; returns the
// subtree's new top.
uint32 fit_take(uint32 node, int32 size, uint32& taken) {
  uint32 left = field(node, LEFT);
  if (largest(left) >= size) {
    set_field(node, LEFT, fit_take(left, size, taken));
  } else if (static_cast<int32>(field(node, SIZE)) >= size) {
    taken = node;
    return fit_merge(left, field(node, RIGHT));
  } else {
    set_field(node, RIGHT, fit_take(field(node, RIGHT), size, taken));
  }
  update(node);
  return node;
}

// Lists the tree of `root` (a pairing heap's child and sibling are its
// two links too), using the rows as the queue of nodes to visit.
template <typename SizeOf>
int32 list_tree(uint32 root, free_block* rows, SizeOf size_of) {
  if (root == NOBLOCK) return 0;
  int32 count = 0;
  rows[count++] = {block_at(root), size_of(root)};
  for (int32 next = 0; next < count; next++) {
    uint32 node = offset_of(rows[next].address);
    for (int side : {LEFT, RIGHT}) {
      uint32 child = field(node, side);
      if (child != NOBLOCK) rows[count++] = {block_at(child), size_of(child)};
    }
  }
  return count;
}

}  // namespace

void add_block(class_index& index, char* block) {
  uint32 node = offset_of(block);
  set_field(node, SIBLING, NOBLOCK);
  if (index.chain && index.count < CHAINLIMIT) {
    index.count++;
    join_chain(index.root, node);
  } else {
    add_to_heap(index, node);
  }
}

char* take_heap_top(class_index& index) {
  uint32 top = index.root;
  index.count--;
  index.root = join_children(field(top, CHILD));
  if (index.count <= CHAINLIMIT / 4) make_chain(index);
  return block_at(top);
}

void add_block(fit_index& index, char* block, int32 size) {
  uint32 key = offset_of(block);
  set_field(key, SIZE, static_cast<uint32>(size));
  index.root = fit_insert(index.root, key);
}

char* take_first_fit(fit_index& index, int32 size, int32& found) {
  if (largest(index.root) < size) return nullptr;
  uint32 taken = NOBLOCK;
  index.root = fit_take(index.root, size, taken);
  found = static_cast<int32>(field(taken, SIZE));
  return block_at(taken);
}

int32 take_all(class_index& index, int32 size, free_block* rows) {
  int32 count = list_tree(index.root, rows, [size](uint32) { return size; });
  index = class_index{};
  return count;
}

int32 take_all(fit_index& index, free_block* rows) {
  int32 count = list_tree(index.root, rows, [](uint32 node) {
    return static_cast<int32>(field(node, SIZE));
  });
  index.root = NOBLOCK;
  return count;
}
