// The heap: the string work buffer, the workspace block, and the variable
// heap that grows up from LOMEM towards the BASIC stack.  Only the topmost
// block of the heap can be given back; everything else dies when the heap
// is emptied wholesale.
#include "core/heap.h"

#include <cstdint>
#include <cstdlib>

#include <sys/mman.h>

#include "core/errors.h"
#include "core/miscprocs.h"
#include "core/strings.h"
#include "exec/compiled.h"

bool init_heap() {
  basicvars.stringwork = static_cast<char*>(std::malloc(STRWORKSIZE));
  return basicvars.stringwork != nullptr;
}

namespace {

// A workspace of several megabytes is used all over by a program that
// fills it (strings spread across it are reused lowest address first), so
// it asks for huge pages where the host gives them: far fewer page faults
// and TLB misses.  The default workspace is below one huge page and is
// left as it is, which keeps the start-up memory small.
void ask_huge_pages(byte* block, int64 size) {
  constexpr std::uintptr_t HUGEPAGE = std::uintptr_t{2} << 20;
  if (size < 2 * static_cast<int64>(HUGEPAGE)) return;
  std::uintptr_t from = (reinterpret_cast<std::uintptr_t>(block) + HUGEPAGE - 1) & ~(HUGEPAGE - 1);
  std::uintptr_t to = (reinterpret_cast<std::uintptr_t>(block) + static_cast<std::uintptr_t>(size)) &
                      ~(HUGEPAGE - 1);
  // Only a hint: where the host has no huge pages nothing changes.
  if (to > from) madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
}

}  // namespace

// A size of 0 means the default; anything below the minimum (negative
// included) the minimum; the rest rounds up to 4.  A rounded size that does
// not fit the 32-bit size field is refused rather than wrapped.
bool init_workspace(int64 size) {
  drop_compiled();
  if (size == 0) size = DEFAULTSIZE;
  if (size < MINSIZE) size = MINSIZE;
  byte* block = nullptr;
  if (size <= INT32_MAX - 3) {
    size = (size + 3) & ~int64{3};
    block = static_cast<byte*>(std::malloc(size));
    if (block != nullptr) ask_huge_pages(block, size);
  }
  if (block == nullptr) {
    basicvars.workspace = basicvars.offbase = basicvars.page = nullptr;
    basicvars.himem = basicvars.end = basicvars.memtop = nullptr;
    basicvars.worksize = 0;
    return false;
  }
  basicvars.workspace = basicvars.offbase = basicvars.page = block;
  basicvars.worksize = static_cast<int32>(size);
  basicvars.himem = basicvars.end = basicvars.memtop = block + size;
  return true;
}

void release_workspace() {
  std::free(basicvars.workspace);
  basicvars.workspace = nullptr;
  basicvars.worksize = 0;
}

bool renew_workspace(int64 size) {
  // init_workspace empties these fields when it fails.
  struct {
    byte *workspace, *offbase, *page, *himem, *end, *memtop;
    int32 worksize;
  } old = {basicvars.workspace, basicvars.offbase, basicvars.page, basicvars.himem,
           basicvars.end, basicvars.memtop, basicvars.worksize};
  if (!init_workspace(size)) {
    basicvars.workspace = old.workspace;
    basicvars.offbase = old.offbase;
    basicvars.page = old.page;
    basicvars.himem = old.himem;
    basicvars.end = old.end;
    basicvars.memtop = old.memtop;
    basicvars.worksize = old.worksize;
    return false;
  }
  std::free(old.workspace);
  return true;
}

void release_installed() {
  for (library_record* lib = basicvars.installist; lib != nullptr;) {
    library_record* next = lib->libflink;
    std::free(lib->libname);
    std::free(lib);
    lib = next;
  }
  basicvars.installist = nullptr;
}

void release_heap() {
  release_installed();
  clear_strings();  // the free lists describe the workspace
  release_workspace();
  std::free(basicvars.stringwork);
  basicvars.stringwork = nullptr;
  std::free(basicvars.loadpath);
  basicvars.loadpath = nullptr;
}

// Room is measured as distances within the workspace so that a huge
// request cannot wrap a pointer.
byte* condalloc(int32 size) {
  int64 rounded = (int64{size} + 3) & ~int64{3};
  if (size < 0 || rounded >= basicvars.stacktop - basicvars.stacklimit)
    return nullptr;
  byte* where = basicvars.vartop;
  basicvars.vartop += rounded;
  basicvars.stacklimit += rounded;
  return where;
}

byte* allocmem(int32 size) {
  byte* where = condalloc(size);
  if (where == nullptr) error(err::NOROOM);
  return where;
}

void freemem(byte*, int32 size) {
  basicvars.vartop -= size;
  basicvars.stacklimit -= size;
}

bool returnable(const byte* where, int32 size) {
  return where + ALIGNSIZE(size) == basicvars.vartop;
}

void clear_heap() {
  basicvars.vartop = basicvars.lomem;
  basicvars.stacklimit = basicvars.lomem + STACKGAP;
}

void adjust_heaplimits() {
  basicvars.lomem = basicvars.vartop = alignaddr(basicvars.top + ENDLINESIZE);
  basicvars.stacklimit = basicvars.lomem + STACKGAP;
}
