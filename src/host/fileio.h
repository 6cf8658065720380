// File channels: the 25-row channel table, its start and its shutdown, and
// the reads and writes of the channel statements and functions.
#ifndef TARVIK_FILEIO_H
#define TARVIK_FILEIO_H

#include <cstdio>

#include "core/basicdefs.h"

constexpr int MAXFILES = 25;
constexpr int32 FIRSTHANDLE = 254;  // handle of row 0; row i is 254 - i

namespace chankind {
constexpr int32 CLOSED = 0, OPENIN = 1, OPENUP = 2, OPENOUT = 3, NETWORK = 4;
}

struct file_channel {
  std::FILE* stream;  // the host stream; none for a network channel or a free row
  int32 kind;         // a chankind value
  int32 eofstate;     // 0 more may follow, 1 end found, 2 read past it reported
  byte written;       // the last operation was a write
  int32 netslot;      // the network slot of a network channel, else -1
};
extern file_channel fileinfo[MAXFILES];

void init_fileio();
void fileio_shutdown();

// Opening: names arrive as bytes and a length, not terminated.  OPENIN and
// OPENUP give 0 for a file that cannot be opened; OPENOUT raises error 110.
// OPENUP of "ip0:", "ip4:" or "ip6:" and host:port opens a TCP connection
// (except in tarvik-sdl), raising the network errors 160 to 162 when it
// cannot.
int32 fileio_openin(const char* name, int32 length);
int32 fileio_openout(const char* name, int32 length);
int32 fileio_openup(const char* name, int32 length);

// CLOSE#: 0 closes every open channel, else that channel (error 122 when
// it is not open).
void fileio_close(int32 handle);

// Writes.  Error 111 on a channel opened for input, 113 when the write
// fails; PRINT# on a network channel is error 163.
// BPUT#: the low byte of a number, or the bytes of a string as they are.
void fileio_bput(int32 handle, int32 value);
void fileio_bputstr(int32 handle, const char* text, int32 length);
// PRINT#: one item each in the tagged channel data format.
void fileio_printint(int32 handle, int32 value);
void fileio_printfloat(int32 handle, double value);
void fileio_printstring(int32 handle, const char* text, int32 length);

// EOF# (handle 0 is the keyboard), BGET#, PTR# and EXT#; an invalid
// handle is error 122.  BGET# of a network channel gives -1 while no byte
// has arrived and -2 once the peer has closed.
int32 fileio_eof(int32 handle);
int32 fileio_bget(int32 handle);
int32 fileio_getptr(int32 handle);
int32 fileio_getext(int32 handle);
// PTR#= (error 123 when the stream cannot be moved) and EXT#=, which only
// validates the handle.
void fileio_setptr(int32 handle, int32 position);
void fileio_setext(int32 handle);

// GET$#: one line of at most 65535 bytes into `buffer`; returns its length
// without the final line feed (and a carriage return before it).
int32 fileio_getdol(int32 handle, char* buffer);

// INPUT#: the next tagged item, a number (error 62 if it is not one) or a
// string read into `buffer` (MAXSTRING bytes) whose length is returned
// (error 63 if it is not one).  The end of the file inside an item is error
// 112; on a network channel both are error 163.
void fileio_getnumber(int32 handle, bool& isint, int32& intvalue,
                      double& floatvalue);
int32 fileio_getstring(int32 handle, char* buffer);

#endif
