// The indexes of free string blocks.  Past its short row a class index is
// a sorted row of offsets in host memory, then a binary heap of them, and,
// for what that cannot hold, a pairing heap by address inside the blocks:
// the lowest comes off the row at once and a block joins it by a binary
// search and a short move; a block goes back into a heap in constant time
// (expected, for the heap of rows) and the lowest comes off in logarithmic
// time.  The size-fit index is a treap by address whose nodes also hold
// the largest block size of their subtree, so that first fit descends one
// path.  A free block's bytes are read and written with memcpy: the
// workspace puts no alignment on them.
#include "core/freeblocks.h"

#include <algorithm>
#include <cstdlib>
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
// its second the next child of its parent.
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

// Four rows as one vector: GCC and Clang make the compares and moves of
// these the host's vector instructions (SSE2 on x86-64), with no
// intrinsics that would tie the file to one processor.
using four_rows = int32 __attribute__((vector_size(16)));

[[gnu::always_inline]] inline four_rows load_four(const uint32* from) {
  four_rows rows;
  std::memcpy(&rows, from, sizeof rows);
  return rows;
}

// The count of the first WIDTH rows of a short row that lie above `node`,
// four at a time with four sums side by side.  Offsets are below 2^31
// (the workspace is smaller), so that signed compares order them.  Always
// inline: as a call it costs more than its compares.
template <int32 WIDTH>
[[gnu::always_inline]] inline int32 rows_above(const uint32* few, uint32 node) {
  four_rows key = four_rows{} + static_cast<int32>(node);
  four_rows sums[4] = {};
#pragma GCC unroll 16
  for (int32 chunk = 0; chunk < WIDTH / 4; chunk++)
    sums[chunk % 4] -= load_four(few + 4 * chunk) > key;  // a true compare is -1
  four_rows sum = (sums[0] + sums[1]) + (sums[2] + sums[3]);
  sum += __builtin_shufflevector(sum, sum, 2, 3, 0, 1);
  sum += __builtin_shufflevector(sum, sum, 1, 0, 3, 2);
  return sum[0];
}

// Moves WIDTH rows from `from` up by one place, from the top down, so that
// each chunk is read before the one below it is written over it.
template <int32 WIDTH>
void move_up(uint32* from) {
#pragma GCC unroll 16
  for (int32 chunk = WIDTH / 4 - 1; chunk >= 0; chunk--) {
    four_rows rows = load_four(from + 4 * chunk);
    std::memcpy(from + 4 * chunk + 1, &rows, sizeof rows);
  }
}

// Puts `node` into the first WIDTH places of the short row of the index,
// which hold all its rows and room for one more, at its place: after the
// rows above it, counted over the whole width (the zeros past the row's
// end count for none), with the rows from there moved up by one over the
// whole width too.  No branch on the data and no chain of dependent loads,
// which a walk or a binary search would be, while the row's memory is in
// the caches anyway.  A full row is counted in groups of 16: the groups
// wholly above `node` by their last rows, then one group row by row.
template <int32 WIDTH>
void join_few(class_index& index, uint32 node) {
  constexpr int32 GROUP = std::min(WIDTH, 16);
  uint32* few = index.few;
  int32 groups = 0;  // the groups wholly above `node`
  for (int32 last = GROUP - 1; last < WIDTH - GROUP; last += GROUP) groups += few[last] > node;
  uint32* group = few + GROUP * groups;
  uint32* place = group + rows_above<GROUP>(group, node);
  move_up<WIDTH>(place);
  *place = node;
  index.count++;
}

// Doubles the rows (to 128 at first), up to their limit; false when they
// cannot grow, which leaves them as they were.  Out of line: seldom wanted.
[[gnu::noinline]] bool grow_rows(offset_rows& rows) {
  if (rows.room >= rows.most) return false;
  int32 room = std::min(rows.most, std::max(2 * rows.room, 2 * FEWROWS));
  void* at = std::realloc(rows.at, static_cast<std::size_t>(room) * sizeof *rows.at);
  if (at == nullptr) return false;
  rows.at = static_cast<uint32*>(at);
  rows.room = room;
  return true;
}

// Makes room for one more row at the end; false when the rows cannot grow.
bool room_for_row(offset_rows& rows) {
  return rows.first + rows.count < rows.room || grow_rows(rows);
}

// The first of `count` sorted rows from `from` above `node` (which no row
// holds): a halving without branches, whose steps the processor cannot
// mispredict.
uint32* place_in(uint32* from, std::size_t count, uint32 node) {
  if (count == 0) return from;
  while (count > 1) {
    std::size_t half = count / 2;
    from = from[half] < node ? from + half : from;
    count -= half;
  }
  return from + (*from < node);
}

// Makes room after the sorted rows, whose memory is full up to its end:
// moves them to its start while they fill less than half of it (so that
// the next move is as many joins away as it moves rows), else grows it.
// False when neither can be done.  Out of line: seldom wanted.
[[gnu::noinline]] bool room_after_sorted(offset_rows& rows) {
  if (rows.first == 0 || 2 * rows.count >= rows.room) return grow_rows(rows);
  std::memmove(rows.at, rows.at + rows.first,
               static_cast<std::size_t>(rows.count) * sizeof *rows.at);
  rows.first = 0;
  return true;
}

// Puts `node` at the end of the sorted rows when it lies above them all
// and they have the room, short of SORTEDROWS: most blocks freed in a long
// run of string stores do.  False when it cannot.
bool join_end(offset_rows& rows, uint32 node) {
  int32 end = rows.first + rows.count;
  if (end == rows.room || rows.count >= SORTEDROWS) return false;
  if (rows.count != 0 && rows.at[end - 1] > node) return false;
  rows.at[end] = node;
  rows.count++;
  return true;
}

// Puts `node` into the sorted rows at its place, moving the rows below it
// down when there is room before them and they are fewer (or there is no
// room after), else the rows above it up; false when the rows are full
// and cannot grow.
bool join_sorted(offset_rows& rows, uint32 node) {
  bool full = rows.first + rows.count == rows.room && !room_after_sorted(rows);
  if (full && rows.first == 0) return false;
  uint32* from = rows.at + rows.first;
  uint32* end = from + rows.count++;
  uint32* place = place_in(from, static_cast<std::size_t>(end - from), node);
  std::size_t below = static_cast<std::size_t>(place - from);
  std::size_t above = static_cast<std::size_t>(end - place);
  if (rows.first > 0 && (below < above || full)) {
    std::memmove(from - 1, from, below * sizeof *from);
    place[-1] = node;
    rows.first--;
  } else {
    std::memmove(place + 1, place, above * sizeof *place);
    *place = node;
  }
  return true;
}

// Takes the lowest off the sorted rows, which are not empty.
uint32 take_front(offset_rows& rows) {
  uint32 lowest = rows.at[rows.first++];
  if (--rows.count == 0) rows.first = 0;
  return lowest;
}

// Makes the sorted rows, SORTEDROWS of them, a heap: from the start of
// their memory they are one.  Out of line: seldom wanted.
[[gnu::noinline]] void sorted_to_heap(class_index& index) {
  offset_rows& rows = index.rows;
  std::memmove(rows.at, rows.at + rows.first,
               static_cast<std::size_t>(rows.count) * sizeof *rows.at);
  rows.first = 0;
  index.form = index_form::heap;
}

// Moves the hole at `hole` up past the rows above `node`, then fills it
// with `node`.  (The heap's places are unsigned words: no sign extension
// in its loops.)
void place_row(uint32* at, std::size_t hole, uint32 node) {
  while (hole > 0) {
    std::size_t parent = (hole - 1) / 2;
    if (at[parent] < node) break;
    at[hole] = at[parent];
    hole = parent;
  }
  at[hole] = node;
}

// Adds `node` to the rows, which have the room for it.
void push_row(offset_rows& rows, uint32 node) {
  place_row(rows.at, static_cast<std::size_t>(rows.count++), node);
}

// Takes the lowest row off the rows, which are not empty.  The hole at the
// top goes down along the lower child to the bottom, where the last row
// fills it and goes up to its place: fewer comparisons than sinking the
// last row from the top, since it nearly always belongs near the bottom.
// The last row's old place holds NOBLOCK meanwhile, so that a hole with
// one child compares it with the highest offset instead of the count.
uint32 pop_row(offset_rows& rows) {
  uint32* at = rows.at;
  uint32 lowest = at[0];
  std::size_t count = static_cast<std::size_t>(--rows.count);
  uint32 last = at[count];
  at[count] = NOBLOCK;
  std::size_t hole = 0;
  for (std::size_t child; (child = 2 * hole + 1) < count; hole = child) {
    child += at[child + 1] < at[child];
    at[hole] = at[child];
  }
  place_row(at, hole, last);
  return lowest;
}

// Adds `node` to the rows of an index past its short row; false when they are
// full and cannot grow.
bool add_row(class_index& index, uint32 node) {
  offset_rows& rows = index.rows;
  if (index.form == index_form::sorted && rows.count >= SORTEDROWS) sorted_to_heap(index);
  if (index.form == index_form::sorted) return join_sorted(rows, node);
  if (!room_for_row(rows)) return false;
  push_row(rows, node);
  return true;
}

// Moves the short row of a class index, which is full, into its rows,
// which are empty and sorted, and leaves the index past its short row.
// Host memory that cannot hold them leaves them in the pairing heap.  Out
// of line: seldom wanted.
[[gnu::noinline]] void few_to_rows(class_index& index) {
  index.form = index_form::sorted;
  offset_rows& rows = index.rows;
  for (int32 row = FEWROWS - 1; row >= 0; row--) {
    uint32 node = index.few[row];
    index.few[row] = 0;
    if (room_for_row(rows)) {
      rows.at[rows.count++] = node;
    } else {
      set_field(node, CHILD, NOBLOCK);
      set_field(node, SIBLING, NOBLOCK);
      index.root = index.root == NOBLOCK ? node : pair(index.root, node);
    }
  }
}

// Makes the rows of a class index, which has no pairing heap, its short
// row.  Seldom wanted, and out of line so that every take from the rows
// does not save the registers of its sort.
[[gnu::noinline]] void rows_to_few(class_index& index) {
  offset_rows& rows = index.rows;
  uint32* from = rows.at + rows.first;
  if (index.form == index_form::heap) std::sort(from, from + rows.count);
  std::reverse_copy(from, from + rows.count, index.few);
  rows.first = rows.count = 0;
  index.form = index_form::few;
}

// The side of add_past_few past the end of a sorted row, kept out of line
// so that the end's side saves no registers.  The block goes to the rows,
// without a write into it; to the pairing heap when the rows cannot grow.
[[gnu::noinline]] void add_to_rows(class_index& index, uint32 node) {
  if (index.form == index_form::few) few_to_rows(index);
  if (add_row(index, node)) return;
  set_field(node, CHILD, NOBLOCK);
  set_field(node, SIBLING, NOBLOCK);
  index.root = index.root == NOBLOCK ? node : pair(index.root, node);
}

// The side of add_block past the short row, kept out of line so that the
// short row's side saves no registers.
[[gnu::noinline]] void add_past_few(class_index& index, uint32 node) {
  index.count++;
  if (index.form == index_form::sorted && join_end(index.rows, node)) return;
  add_to_rows(index, node);
}

// The pairing heap's side of take_heap_top, kept out of line so that the
// side of the rows saves few registers.
[[gnu::noinline]] uint32 take_spilled(class_index& index) {
  uint32 top = index.root;
  index.root = join_children(field(top, CHILD));
  return top;
}

// The next block this class gives is mostly out of the caches; its text
// will be written there a few statements from now.
void prefetch_next(const offset_rows& rows) {
  __builtin_prefetch(block_at(rows.at[rows.first]), 1);
}

// The lowest of the rows' top and the pairing heap's (NOBLOCK, above every
// offset, when it is empty); the index becomes a short row again when few
// are left.
[[gnu::noinline]] char* take_any_top(class_index& index) {
  if (index.count == 0) return nullptr;
  offset_rows& rows = index.rows;
  uint32 top;
  if (rows.count != 0 && rows.at[rows.first] < index.root) {
    top = index.form == index_form::sorted ? take_front(rows) : pop_row(rows);
    if (rows.count != 0) prefetch_next(rows);
  } else {
    top = take_spilled(index);
  }
  index.count--;
  if (index.count <= FEWROWS / 4 && index.root == NOBLOCK) rows_to_few(index);
  return block_at(top);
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

offset_rows::~offset_rows() { std::free(at); }

// Past the short row its memory is all zeros already.
void clear_index(class_index& index) {
  if (index.form == index_form::few) std::fill_n(index.few, index.count, 0u);
  index.root = NOBLOCK;
  index.count = 0;
  index.form = index_form::few;
  index.rows.first = index.rows.count = 0;
}

void add_block(class_index& index, char* block) {
  uint32 node = offset_of(block);
  if (index.form != index_form::few || index.count == FEWROWS)
    add_past_few(index, node);
  else if (index.count < 4)  // the commonest when strings grow: one chunk
    join_few<4>(index, node);
  else if (index.count < FEWROWS / 4)  // a short row of a few: a quarter of the work
    join_few<FEWROWS / 4>(index, node);
  else
    join_few<FEWROWS>(index, node);
}

// The commonest take past the short row, from a sorted row alone that
// keeps more than a short row's worth, needs no saved registers.
char* take_heap_top(class_index& index) {
  offset_rows& rows = index.rows;
  if (index.form != index_form::sorted || index.root != NOBLOCK ||
      index.count <= FEWROWS / 4 + 1)
    return take_any_top(index);
  uint32 top = take_front(rows);
  index.count--;
  prefetch_next(rows);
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
  const offset_rows& held = index.rows;
  for (int32 row = held.first; row < held.first + held.count; row++)
    rows[count++] = {block_at(held.at[row]), size};
  if (index.form == index_form::few)
    for (int32 row = 0; row < index.count; row++) rows[count++] = {block_at(index.few[row]), size};
  clear_index(index);
  return count;
}

int32 take_all(fit_index& index, free_block* rows) {
  int32 count = list_tree(index.root, rows, [](uint32 node) {
    return static_cast<int32>(field(node, SIZE));
  });
  index.root = NOBLOCK;
  return count;
}
