// *KEY reads its string with the bar escapes of the BBC Micro's operating
// system (|M for Return, |! for the top bit and so on); *SHOW writes each
// key's string back in the same escapes.
#include "host/keycmd.h"

#include <string>

#include "core/errors.h"
#include "host/cmdparse.h"
#include "host/keyboard.h"
#include "host/screen.h"

namespace {

// The byte 0xDD stands for the bar wherever one may appear.
bool is_bar(byte c) { return c == '|' || c == 0xDD; }

// The byte that the bar at `p` and what follows it give; `p` moves past
// what was used.  A bar that begins no escape gives itself and the next
// byte is read normally.
byte bar_code(const byte*& p) {
  byte c = p[1];
  if (c == '!' && p[2] != 0) {  // the top bit of the next byte or escape
    p += 2;
    if (is_bar(*p)) return static_cast<byte>(bar_code(p) | 128);
    return static_cast<byte>(*p++ | 128);
  }
  if (c == '?') {
    p += 2;
    return 127;
  }
  if (c == '"' || is_bar(c)) {
    p += 2;
    return c == '"' ? '"' : '|';
  }
  if (c >= 64 && c <= 126) {
    p += 2;
    return c & 31;
  }
  p++;
  return '|';
}

// The text of a key definition.  A quoted string ends at a quote that no
// second quote follows; a doubled quote gives one quote, and the second is
// then read afresh (so it may itself end the string).  In an unquoted
// string every quote stays.  A quoted string that runs to the end of the
// line is error 151 unless the line's last character is a quote.
std::string translated(const char* text) {
  const byte* p = reinterpret_cast<const byte*>(text);
  bool quoted = *p == '"';
  if (quoted) p++;
  std::string out;
  while (*p != 0) {
    if (is_bar(*p)) {
      out += static_cast<char>(bar_code(p));
    } else if (*p == '"' && p[1] == '"') {
      out += '"';
      p++;
    } else if (*p == '"' && quoted) {
      return out;
    } else {
      out += static_cast<char>(*p++);
    }
  }
  const char* last = reinterpret_cast<const char*>(p) - 1;
  if (quoted && *last != '"') error(err::BADSTRING);
  return out;
}

int32 key_number(const char*& p) {
  int32 key = cmd_parse_dec(p);
  if (key >= FNKEYCOUNT) error(err::BADKEY);
  return key;
}

void show_key(int32 key) {
  int32 length = 0;
  const char* text = kbd_fnkeyget(key, &length);
  emulate_printf("*Key %d \"", key);
  for (int32 n = 0; n < length; n++) {
    byte b = static_cast<byte>(text[n]);
    if (b & 128) {
      emulate_printf("|!");
      b &= 127;
    }
    if (b < 32 || b > 126)
      emulate_printf("|%c", b ^ 64);
    else if (b == '|' || b == '"')
      emulate_printf("|%c", b);
    else
      emulate_printf("%c", b);
  }
  emulate_printf("\"\r\n");
}

}  // namespace

void cmd_key(const char* args) {
  const char* p = skip_spaces(args);
  if (*p == 0) error(err::BADSYNTAX, "KEY <num> (<string>");
  int32 key = key_number(p);
  if (*p == ',') p = skip_spaces(p + 1);
  std::string text = translated(p);
  if (kbd_fnkeyset(key, text.data(), static_cast<int32>(text.size())) != 0)
    error(err::KEYINUSE);
}

void cmd_show(const char* args) {
  const char* p = skip_spaces(args);
  if (*p == 0) {
    for (int32 key = 0; key < FNKEYCOUNT; key++) show_key(key);
    return;
  }
  int32 key = key_number(p);
  if (*p != 0) error(err::BADCOMMAND);
  show_key(key);
}
