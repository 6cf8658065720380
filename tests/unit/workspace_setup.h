// A fresh interpreter (reset_interpreter) with a workspace for the tests of
// the core services: the layout that an empty program gives (start mark at
// PAGE, the end line at TOP, the heap from LOMEM and the stack at HIMEM),
// built without the program editor so that these tests depend only on the
// heap.
#ifndef TARVIK_TEST_WORKSPACE_SETUP_H
#define TARVIK_TEST_WORKSPACE_SETUP_H

#include <cstring>

#include "core/basicdefs.h"
#include "core/heap.h"
#include "core/tarvik.h"
#include "core/tokens.h"

inline void make_empty_workspace(int64 size) {
  reset_interpreter();
  init_heap();
  init_workspace(size);
  byte* page = basicvars.page;
  std::memcpy(page, STARTMARK, 4);
  basicvars.start = basicvars.top = page + 4;
  std::memcpy(basicvars.top, ENDLINE, ENDLINESIZE);
  adjust_heaplimits();
  basicvars.stacktop = basicvars.safestack = basicvars.himem;
}

// Appends a minimal program line with `number` at `where`.
inline byte* put_line(byte* where, int32 number, int32 length) {
  std::memset(where, 0, length);
  where[0] = static_cast<byte>(number);
  where[1] = static_cast<byte>(number >> 8);
  where[2] = static_cast<byte>(length);
  where[4] = OFFSOURCE + 1;
  return where + length;
}

// Lines 10, 20 and 30, of 8, 12 and 8 bytes.
inline void three_line_program() {
  make_empty_workspace(MINSIZE);
  byte* p = basicvars.start;
  p = put_line(p, 10, 8);
  p = put_line(p, 20, 12);
  p = put_line(p, 30, 8);
  basicvars.top = p;
  std::memcpy(p, ENDLINE, ENDLINESIZE);
  adjust_heaplimits();
}


#endif
