// File channels: the 25-row channel table, its start and its shutdown.
#ifndef TARVIK_FILEIO_H
#define TARVIK_FILEIO_H

#include <cstdio>

#include "basicdefs.h"

constexpr int MAXFILES = 25;
constexpr int32 FIRSTHANDLE = 254;  // handle of row 0; row i is 254 - i

namespace chankind {
constexpr int32 CLOSED = 0, OPENIN = 1, OPENUP = 2, OPENOUT = 3, NETWORK = 4;
}

struct file_channel {
  std::FILE* stream;
  int32 kind;
  int32 eofstate;  // 0 more may follow, 1 end found, 2 read past it reported
  byte written;    // the last operation was a write
  int32 netslot;
};
extern file_channel fileinfo[MAXFILES];

void init_fileio();
void fileio_shutdown();

#endif
