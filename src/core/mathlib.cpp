// The maths library opened at the first call, and its functions found
// once; the library then stays open until the process ends.
#include "core/mathlib.h"

#include <dlfcn.h>
#include <gnu/lib-names.h>

#include "core/errors.h"

namespace {

using unary = double (*)(double);
using binary = double (*)(double, double);
using scaling = double (*)(double, int);

// The library's functions, found together.
struct math_entries {
#define UNARY_ENTRY(name) unary name;
#define BINARY_ENTRY(name) binary name;
#define SCALING_ENTRY(name) scaling name;
  MATHLIB_UNARY(UNARY_ENTRY)
  MATHLIB_BINARY(BINARY_ENTRY)
  MATHLIB_SCALING(SCALING_ENTRY)
#undef UNARY_ENTRY
#undef BINARY_ENTRY
#undef SCALING_ENTRY
};

void* find(void* library, const char* name) {
  void* entry = library == nullptr ? nullptr : dlsym(library, name);
  if (entry == nullptr) BROKEN_AT("mathlib");
  return entry;
}

math_entries open_library() {
  void* library = dlopen(LIBM_SO, RTLD_NOW | RTLD_LOCAL);
  math_entries entries;
#define FIND(name) entries.name = reinterpret_cast<decltype(entries.name)>(find(library, #name));
  MATHLIB_UNARY(FIND)
  MATHLIB_BINARY(FIND)
  MATHLIB_SCALING(FIND)
#undef FIND
  return entries;
}

// The entries, found at the first call (an internal fault leaves them to
// be looked for again at the next).
const math_entries& entries() {
  static const math_entries found = open_library();
  return found;
}

}  // namespace

namespace mathlib {
#define DEFINE_UNARY(name) \
  double name(double x) { return entries().name(x); }
#define DEFINE_BINARY(name) \
  double name(double x, double y) { return entries().name(x, y); }
#define DEFINE_SCALING(name) \
  double name(double x, int exponent) { return entries().name(x, exponent); }
MATHLIB_UNARY(DEFINE_UNARY)
MATHLIB_BINARY(DEFINE_BINARY)
MATHLIB_SCALING(DEFINE_SCALING)
#undef DEFINE_UNARY
#undef DEFINE_BINARY
#undef DEFINE_SCALING
}  // namespace mathlib
