// A fresh interpreter (reset_interpreter) with a workspace for the tests of
// string memory and variables: an empty program, an empty heap, no
// libraries, the BASIC stack set up, and helpers to catch errors and to
// build program lines by hand.
#ifndef TARVIK_TESTS_MEMORY_FIXTURE_H
#define TARVIK_TESTS_MEMORY_FIXTURE_H

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "core/basicdefs.h"
#include "core/errors.h"
#include "core/heap.h"
#include "core/stack.h"
#include "core/strings.h"
#include "core/tarvik.h"
#include "core/variables.h"

class MemoryTest : public ::testing::Test {
 protected:
  static constexpr int32 WORKSIZE = 512 * 1024;

  void SetUp() override {
    reset_interpreter();
    ASSERT_TRUE(init_heap());
    ASSERT_TRUE(init_workspace(WORKSIZE));
    install_program({});
    init_stack();
  }

  void TearDown() override { reset_interpreter(); }

  // Copies the lines into the program area behind the start mark, adds
  // the end line and puts the heap just above it.
  void install_program(const std::vector<std::vector<byte>>& lines) {
    byte* at = basicvars.page;
    std::memcpy(at, STARTMARK, sizeof STARTMARK);
    basicvars.start = at += sizeof STARTMARK;
    for (const auto& line : lines) {
      std::memcpy(at, line.data(), line.size());
      at += line.size();
    }
    basicvars.top = at;
    std::memcpy(at, ENDLINE, ENDLINESIZE);
    at += ENDLINESIZE;
    while ((at - basicvars.offbase) % 4 != 0) at++;
    basicvars.lomem = basicvars.vartop = at;
    basicvars.stacklimit = at + STACKGAP;
    basicvars.lastsearch = basicvars.start;
  }

  // Leaves room for exactly `bytes` more bytes of heap (a multiple of 4).
  static void limit_heap(int32 bytes) {
    basicvars.stacktop = basicvars.stacklimit + bytes + 4;
  }

  // Runs `action`, which must raise an error; gives the error's message.
  static std::string error_text(const std::function<void()>& action) {
    try {
      action();
    } catch (const restart_command&) {
      return get_lasterror();
    }
    return "(no error)";
  }
};

// One item of a hand-built line: its bytes in the source part and in the
// executable part.  With `ref` set the executable bytes are a token that
// refers back to the item's source text (01 names, 0C PROC/FN calls): the
// 32-bit back offset is filled in, pointing `refskip` bytes into it.
struct line_item {
  std::string source;
  std::string exec;
  bool ref = false;
  int refskip = 0;
};

inline line_item text(const std::string& both) { return {both, both}; }
inline line_item src(const std::string& source) { return {source, ""}; }
inline line_item code(const std::string& exec) { return {"", exec}; }
// An unresolved name: 01 and the name in the source part, 01 and the back
// offset in the executable part.
inline line_item name(const std::string& n) {
  return {"\x01" + n, "\x01", true, 1};
}
// A PROC or FN keyword token and its name, as after DEF or in a call.
inline line_item fnproc(const std::string& tokenandname) {
  return {tokenandname, "\x0C", true, 0};
}

inline std::vector<byte> make_line(int32 number,
                                   const std::vector<line_item>& items) {
  std::vector<byte> line(6);
  std::vector<size_t> srcpos;
  for (const auto& item : items) {
    srcpos.push_back(line.size());
    line.insert(line.end(), item.source.begin(), item.source.end());
  }
  line.push_back(0);
  size_t exec = line.size();
  for (size_t n = 0; n < items.size(); n++) {
    size_t here = line.size();
    line.insert(line.end(), items[n].exec.begin(), items[n].exec.end());
    if (items[n].ref) {
      uint32 back = static_cast<uint32>(here - (srcpos[n] + items[n].refskip));
      for (int b = 0; b < 4; b++) line.push_back(static_cast<byte>(back >> (8 * b)));
    }
  }
  line.push_back(0);
  line[0] = static_cast<byte>(number);
  line[1] = static_cast<byte>(number >> 8);
  line[2] = static_cast<byte>(line.size());
  line[3] = static_cast<byte>(line.size() >> 8);
  line[4] = static_cast<byte>(exec);
  line[5] = static_cast<byte>(exec >> 8);
  return line;
}

#endif
