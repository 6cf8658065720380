// Variables, arrays and PROC/FN definitions: the records on the 64 hash
// lists (global, and the local lists of each library), the 27 static
// integer variables, array creation, and the lazy search for DEFs in the
// program and the libraries.
#ifndef TARVIK_VARIABLES_H
#define TARVIK_VARIABLES_H

#include <bit>
#include <cstdint>
#include <cstring>

#include "core/basicdefs.h"
#include "core/miscprocs.h"

// Names are taken as they appear in a line's source part: `length` bytes,
// not terminated.  A PROC or FN name begins with its keyword token.
variable_record* create_variable(const byte* name, int32 length,
                                 library_record* owner);
variable_record* find_variable(const byte* name, int32 length);
variable_record* find_fnproc(const byte* name, int32 length);

inline variable_record* create_variable(const char* name, int32 length,
                                        library_record* owner) {
  return create_variable(reinterpret_cast<const byte*>(name), length, owner);
}
inline variable_record* find_variable(const char* name, int32 length) {
  return find_variable(reinterpret_cast<const byte*>(name), length);
}
inline variable_record* find_fnproc(const char* name, int32 length) {
  return find_fnproc(reinterpret_cast<const byte*>(name), length);
}

// hash = hash * 5 XOR c over the name, each byte taken as a signed value so
// that keyword tokens count as negative numbers.  A final "[" counts as
// "(", since array names are stored with "(".
inline uint32 hash_step(uint32 hash, byte c) {
  return hash * 5 ^ static_cast<uint32>(static_cast<signed char>(c));
}

// The eight bytes at `p`, in host order.
inline std::uint64_t load_word(const void* p) {
  std::uint64_t word;
  std::memcpy(&word, p, sizeof word);
  return word;
}

// The low `n` bytes of a word set, for n from 0 to 8.
inline constexpr std::uint64_t word_masks[9] = {
    0, 0xFF, 0xFFFF, 0xFFFFFF, 0xFFFFFFFF, 0xFF'FFFFFFFF, 0xFFFF'FFFFFFFF, 0xFFFFFF'FFFFFFFF,
    ~std::uint64_t{0}};

// A name in a source part as the first use of it measures it: its length
// (as skip_name gives it) and hash, and whether search_named can look for
// it (it does not end with "[", and no library is loaded).
struct name_measure {
  int32 length;  // the name's bytes
  int32 hash;    // its hash, a final "[" counted as "("
  bool plain;    // true when search_named finds it
};

// Measures and hashes the name at `name` in one pass; the name starts with
// its first character, which is not "[".  Inline, as is search_named:
// this is every first use of a name, where a call and its register saves
// would cost as much as the search of a short list.
[[gnu::always_inline]] inline name_measure measure_name(const byte* name) {
  const byte* p = name + 1;
  uint32 hash = hash_step(0, name[0]);
  byte c = *p;
  while (isident(c)) {
    hash = hash_step(hash, c);
    c = *++p;
  }
  if (c == '$' || c == '%') {
    hash = hash_step(hash, c);
    c = *++p;
  }
  bool square = c == '[';
  if (c == '(' || square) {
    hash = hash_step(hash, '(');
    p++;
  }
  bool plain = !square && basicvars.liblist == nullptr && basicvars.installist == nullptr;
  return {static_cast<int32>(p - name), static_cast<int32>(hash), plain};
}

// The global variable of the name at `name` that measure_name measured as
// plain, null for none.
[[gnu::always_inline]] inline variable_record* search_named(const byte* name,
                                                            const name_measure& m) {
  variable_record* vp = basicvars.varlists[m.hash & (VARLISTS - 1)];
  if constexpr (std::endian::native == std::endian::little) {
    if (m.length < 8) {
      // A short name is compared as one word: its bytes and the stored
      // name's terminator.  Both words lie inside the workspace: a name in
      // a source part has its line's end and its token after it, and a
      // stored name is a heap block, which the stack lies above.
      std::uint64_t mask = word_masks[m.length + 1];
      std::uint64_t want = load_word(name) & (mask >> 8);
      for (; vp != nullptr; vp = vp->varflink)
        if (vp->varhash == m.hash && (load_word(vp->varname) & mask) == want) return vp;
      return nullptr;
    }
  }
  // The name's bytes are never 0, so a shorter stored name stops the
  // comparison at its end.
  for (; vp != nullptr; vp = vp->varflink) {
    if (vp->varhash != m.hash) continue;
    const byte* stored = reinterpret_cast<const byte*>(vp->varname);
    const byte* q = name;
    while (*stored == *q) {
      stored++;
      if (++q == name + m.length) {
        if (*stored == 0) return vp;
        break;
      }
    }
  }
  return nullptr;
}

// The variable of the name of `length` bytes with hash `hash`, on the
// lists of the library that holds the name first, where there is one;
// null for none.  The search for a name that measure_name gives as not
// plain.
variable_record* find_hashed(const byte* name, int32 length, int32 hash);

// Whether the name of `length` bytes names an array (it ends with "(" or
// "[").
inline bool is_arrayname(const byte* name, int32 length) {
  return length > 0 && (name[length - 1] == '(' || name[length - 1] == '[');
}

// Reads the bounds list at basicvars.current (just after the name's "(")
// and gives the array its descriptor and zeroed elements, on the BASIC
// stack when `local` is set.  Leaves the position after the ")".
void define_array(variable_record* vp, bool local);

// One library's PROC or FN (zero-terminated name, keyword token first).
variable_record* search_library(library_record* lp, const char* name);

// Turns a type-128 record (a DEF found by the scan) into a PROC or FN.
void scan_parmlist(variable_record* vp);

void clear_varlists();
void init_staticvars();

#endif
