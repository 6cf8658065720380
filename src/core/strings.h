// String memory: the blocks that hold the characters of string values, and
// the owner of a text that host code holds while a statement runs.
//
// Blocks come from the variable heap in 46 size classes (class 0 unused).
// Freed blocks wait in one index per class and are reused first, lowest
// address first; blocks of other sizes (merged blocks, remainders of split
// ones) wait in one more, which serves a request by first fit in address
// order.  Finding a block and putting one back take logarithmic time.  When neither a free block nor new
// heap space is left, one collection merges neighbouring free blocks and
// the request is tried once more before error 88.  Strings never move.
#ifndef TARVIK_STRINGS_H
#define TARVIK_STRINGS_H

#include <cstdint>
#include <cstring>

#include "core/basicdefs.h"

constexpr int STRINGBINS = 46;

// The two shared empty strings; neither is ever freed.  `emptystring` is
// what alloc_string and resize_string give for length 0; `nullstring` is
// the first value of every string variable and string array element.
extern char emptystring[1];
extern char* nullstring;

// Block size of each class, and the class of a string length (0 to 65536;
// any other length is error 128).  Exposed for the tests.
extern const int32 binsizes[STRINGBINS];
constexpr int32 SMALLBLOCK = 256;  // the largest class of 8-byte steps
constexpr int32 MIDBLOCK = 2048;   // the largest class of 256-byte steps
int find_bigbin(int32 length);
// Inline for the 8-byte steps, the lengths of nearly every string.
inline int find_bin(int32 length) {
  if (static_cast<uint32>(length) <= SMALLBLOCK) return (length + 7) >> 3;
  return find_bigbin(length);
}

char* alloc_string(int32 length);
void free_string(int32 length, char* string);
char* resize_string(char* string, int32 oldlength, int32 newlength);

// The block size of the class of `length` (0 to 65536): the length a
// string can grow to without moving.  Inline for the 8- and 256-byte steps,
// since every append asks it.
inline int32 block_room(int32 length) {
  if (length >= 0 && length <= SMALLBLOCK) return (length + 7) & ~7;
  if (length > SMALLBLOCK && length <= MIDBLOCK) return (length + 255) & ~255;
  return binsizes[find_bin(length)];
}

// Copies `length` bytes, one to four chunks' size, as four moves of type
// Chunk at 0, one chunk, two chunks and the end, the middle two moved back
// so as not to pass the end, all read before any is written.  No branch on
// the length: random lengths cost no mispredictions, as memcpy's size
// dispatch does.
template <typename Chunk>
inline void copy_four_chunks(char* to, const char* from, int32 length) {
  constexpr auto size = static_cast<int32>(sizeof(Chunk));
  int32 last = length - size;
  int32 second = last < size ? last : size;
  int32 third = last < 2 * size ? last : 2 * size;
  Chunk a, b, c, d;
  std::memcpy(&a, from, sizeof a);
  std::memcpy(&b, from + second, sizeof b);
  std::memcpy(&c, from + third, sizeof c);
  std::memcpy(&d, from + last, sizeof d);
  std::memcpy(to, &a, sizeof a);
  std::memcpy(to + second, &b, sizeof b);
  std::memcpy(to + third, &c, sizeof c);
  std::memcpy(to + last, &d, sizeof d);
}

// Copies a text of up to 64 bytes inline (nearly every string stored or
// appended is one): 17 to 64 bytes in four 16-byte chunks, 4 to 16 in four
// 4-byte ones, 1 to 3 as three bytes, all read before any is written; a
// longer one with memcpy.
inline void copy_chars(char* to, const char* from, int32 length) {
  typedef char sixteen __attribute__((vector_size(16)));
  if (length > 16) {
    if (length > 64)
      std::memcpy(to, from, static_cast<std::size_t>(length));
    else
      copy_four_chunks<sixteen>(to, from, length);
  } else if (length >= 4) {
    copy_four_chunks<std::uint32_t>(to, from, length);
  } else if (length > 0) {
    char first = from[0], middle = from[length / 2], last = from[length - 1];
    to[0] = first;
    to[length / 2] = middle;
    to[length - 1] = last;
  }
}
void discard_strings(byte* block, int32 size);
int32 get_stringlen(basic_address address);
// Empties the lists wholesale: every string is gone with the heap.
void clear_strings();

// The wholesale clears so far, counted from 1.
struct string_era {
  uint32 count = 1;  // bumped by every clear_strings; never 0
};
extern string_era strings_era;

// The one owner of a text in string memory that host code holds while a
// statement runs: a temporary popped off the BASIC stack, or a copy made
// for a parameter.  The text is freed when the owner goes, on every way out
// of the statement, an error's unwinding included, unless `release` has
// handed it on (to a variable or a stack entry).  A wholesale clear of
// string memory (RUN, CHAIN, NEW, LOMEM=, the end of the interpreter) takes
// every text with it; an owner that outlives the clear then frees nothing.
class owned_string {
 public:
  owned_string() = default;
  // Owns `text` when `owned` is set, else only refers to it (a variable's
  // text, a constant, $ memory).
  owned_string(string_descriptor text, bool owned)
      : text_(text), era_(owned ? strings_era.count : 0) {}
  owned_string(owned_string&& other) noexcept
      : text_(other.text_), era_(other.era_) {
    other.era_ = 0;
  }
  owned_string& operator=(owned_string&& other) noexcept {
    if (this != &other) {
      drop();
      text_ = other.text_;
      era_ = other.era_;
      other.era_ = 0;
    }
    return *this;
  }
  owned_string(const owned_string&) = delete;
  owned_string& operator=(const owned_string&) = delete;
  ~owned_string() { drop(); }

  const string_descriptor& text() const { return text_; }
  int32 length() const { return text_.stringlen; }
  char* data() const { return text_.stringaddr; }
  bool owned() const { return era_ != 0; }

  // The text, now the caller's to own (or to refer to).
  string_descriptor release() {
    era_ = 0;
    return text_;
  }
  // Frees the text now, when it is owned and its memory still stands.
  void drop() {
    if (era_ == 0) return;
    if (era_ == strings_era.count) free_string(text_.stringlen, text_.stringaddr);
    era_ = 0;
  }

 private:
  string_descriptor text_{0, nullptr};  // the text
  uint32 era_ = 0;                      // the era it was owned in; 0 = not owned
};

// A copy in new string memory of `length` bytes at `text`.
owned_string copy_text(const char* text, int32 length);

#endif
