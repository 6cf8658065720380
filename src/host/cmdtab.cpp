// The star-command name table: open addressing over 256 slots, probing
// upwards from the name's hash and wrapping from 255 to 0.
#include "host/cmdtab.h"

#include <cstdio>
#include <cstring>

#include "core/variant.h"

namespace {

struct cmdtab_slot {
  const char* name;  // lower-case constant text; null for an empty slot
  int32 hash;        // hash_name of the name
  int32 value;       // the command value
};

struct cmdtab_state {
  cmdtab_slot slots[CMDTABSIZE];  // the table
  bool made;                      // make_cmdtab has run
};

cmdtab_state cmdtab;

// The built-in names, in the order they are entered.
const struct {
  const char* name;
  int32 value;
  bool window_only = false;  // a name of the window program alone
} builtin_names[] = {
    {"key", cmd::KEY},
    {"cat", cmd::CAT},
    {"cd", cmd::CD},
    {"chdir", cmd::CD},
    {"quit", cmd::QUIT},
    {"fx", cmd::FX},
    {"help", cmd::HELP},
    {"ver", cmd::VER},
    {"screensave", cmd::SCREENSAVE},
    {"screenload", cmd::SCREENLOAD},
    {"wintitle", cmd::WINTITLE},
    {"fullscreen", cmd::FULLSCREEN},
    {"newmode", cmd::NEWMODE},
    {"refresh", cmd::REFRESH},
    {"show", cmd::SHOW},
    {"exec", cmd::EXEC},
    {"spool", cmd::SPOOL},
    {"spoolon", cmd::SPOOLON},
    {"load", cmd::LOAD},
    {"save", cmd::SAVE},
    {"volume", cmd::VOLUME},
    {"channelvoice", cmd::CHANNELVOICE},
    {"voices", cmd::VOICES},
    {"pointer", cmd::POINTER},
    {"sound", cmd::TOPIC_SOUND, true},
    {"basic", cmd::TOPIC_BASIC},
    {"host", cmd::TOPIC_HOST},
    {"mos", cmd::TOPIC_MOS},
    {"velmor", cmd::TOPIC_VELMOR},
    {"os", cmd::TOPIC_MOS},
};

int first_slot(int32 hash) { return hash & (CMDTABSIZE - 1); }
int next_slot(int slot) { return (slot + 1) & (CMDTABSIZE - 1); }

bool is_letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 'a' - 'A') : c; }

}  // namespace

// Worked in wrapping 32-bit arithmetic; the shifts right are arithmetic.
int32 hash_name(const char* name) {
  uint32 h = 0;
  for (; static_cast<signed char>(*name) > ' '; name++)
    h = 2 * h + (static_cast<byte>(*name) & 31);
  h += static_cast<uint32>(static_cast<int32>(h) >> 14);
  h = 4 * h + static_cast<uint32>(static_cast<int32>(h) >> 6);
  return h == 0 ? 255 : static_cast<int32>(h);
}

void add_cmd(const char* name, int32 value) {
  int32 hash = hash_name(name);
  int start = first_slot(hash), slot = start;
  do {
    cmdtab_slot& s = cmdtab.slots[slot];
    if (s.name == nullptr) {
      s = {name, hash, value};
      return;
    }
    slot = next_slot(slot);
  } while (slot != start);
  std::fputs("add_cmd: command table is full\n", stderr);
}

int32 get_cmdvalue(const char* name) {
  int32 hash = hash_name(name);
  int start = first_slot(hash), slot = start;
  do {
    const cmdtab_slot& s = cmdtab.slots[slot];
    if (s.name == nullptr) return cmd::NONE;
    if (s.hash == hash && std::strcmp(s.name, name) == 0) return s.value;
    slot = next_slot(slot);
  } while (slot != start);
  return cmd::NONE;
}

void make_cmdtab() {
  cmdtab = cmdtab_state{};
  for (const auto& b : builtin_names)
    if (window_program || !b.window_only) add_cmd(b.name, b.value);
  cmdtab.made = true;
}

int32 check_command(const char* text) {
  char word[CMDWORDMAX + 1];
  int length = 0;
  for (; length < CMDWORDMAX && is_letter(text[length]); length++)
    word[length] = lower(text[length]);
  word[length] = 0;
  if (!cmdtab.made) make_cmdtab();
  return get_cmdvalue(word);
}
