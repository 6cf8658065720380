// Argument reading shared by the star commands.
#include "host/cmdparse.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "core/errors.h"

// The readers work along one zero-terminated argument text, and those taking the pointer by
// reference leave it past trailing blanks, ready for the next call.
const char* skip_spaces(const char* p) {
  while (*p == ' ') p++;
  return p;
}

// The cast keeps bytes of 128 or more from counting as negative and being skipped.
const char* skip_controls(const char* p) {
  while (*p != 0 && static_cast<byte>(*p) <= ' ') p++;
  return p;
}

static bool is_digit(char c) { return c >= '0' && c <= '9'; }

int32 cmd_parse_dec(const char*& p) {
  p = skip_spaces(p);
  if (!is_digit(*p)) error(err::BADNUMBER);
  int32 value = 0;
  for (; is_digit(*p); p++) {
    value = value * 10 + (*p - '0');
    // Testing after each digit keeps the value at 2559 or less, so a long number cannot overflow.
    if (value > 255) error(err::BADNUMBER);
  }
  p = skip_spaces(p);
  return value;
}

int32 cmd_parse_num(const char*& p) {
  p = skip_spaces(p);
  if (!is_digit(*p)) error(err::BADNUMBER);
  int64 value = 0;
  // Capping at each step keeps the 64-bit product in range while the remaining digits are still
  // consumed.
  for (; is_digit(*p); p++) value = std::min<int64>(value * 10 + (*p - '0'), INT32_MAX);
  p = skip_spaces(p);
  return static_cast<int32>(value);
}

std::string unquoted(const char* name) {
  size_t length = std::strlen(name);
  // Two quotes alone give an empty name.
  if (length >= 2 && name[0] == '"' && name[length - 1] == '"')
    return std::string(name + 1, length - 2);
  return name;
}
