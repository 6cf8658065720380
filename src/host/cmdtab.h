// The table of built-in star-command names and *HELP topics: a 256-slot
// hash table made on the first look-up.  A name's value says what the
// command processor does with it; 0 is a name that is not built in.
#ifndef TARVIK_CMDTAB_H
#define TARVIK_CMDTAB_H

#include "core/basicdefs.h"

// Command values.  The gaps (5, 6, 9, 21 to 26) and the help topics (above
// POINTER) are not commands: the processor hands them to the host.
namespace cmd {
enum : int32 {
  NONE = 0, KEY = 1, CAT = 2, CD = 3, QUIT = 4, FX = 7, VER = 8, HELP = 10,
  WINTITLE = 11, FULLSCREEN = 12, NEWMODE = 13, REFRESH = 14,
  SCREENSAVE = 15, SCREENLOAD = 16, SHOW = 17, EXEC = 18, SPOOL = 19,
  SPOOLON = 20, LOAD = 27, SAVE = 28, VOLUME = 29, CHANNELVOICE = 30,
  VOICES = 31, POINTER = 32,
  TOPIC_BASIC = 1024, TOPIC_HOST = 1025, TOPIC_MOS = 1026, TOPIC_VELMOR = 1027,
  TOPIC_SOUND = 1028,
};
}

constexpr int CMDTABSIZE = 256;
constexpr int CMDWORDMAX = 16;  // letters of a command word that are read

// The hash of a name: it ends at the first byte that is not above 32 as a
// signed byte (a blank, a control code, a byte of 128 or more, the end).
int32 hash_name(const char* name);

// Enters a name (a constant text, kept by pointer).  A full table is
// reported on standard error and the name is left out.
void add_cmd(const char* name, int32 value);

// The value of a lower-case name, or 0 when it is not in the table.
int32 get_cmdvalue(const char* name);

// Discards any earlier table and enters the built-in names in order (the
// window program has one more: the help topic SOUND).
void make_cmdtab();

// The value of the word at the start of `text`: its leading letters, at
// most CMDWORDMAX of them, lower-cased; 0 when it is not built in.  Makes
// the table at the first call.
int32 check_command(const char* text);

#endif
