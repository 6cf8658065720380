// A byte stream over one input descriptor: standard input, whether it is
// a terminal or a pipe.  Every read of key bytes goes through one stream,
// so bytes of a key sequence, lines read from a pipe and single keys never
// overtake one another.  The buffer also answers "is a byte waiting?"
// exactly, including at the end of a pipe.
#ifndef TARVIK_KEYSTREAM_H
#define TARVIK_KEYSTREAM_H

#include "core/basicdefs.h"

constexpr int32 KEYSTREAM_SIZE = 4096;
constexpr int32 STREAM_END = -1;     // end of input
constexpr int32 STREAM_FAILED = -2;  // the read failed; errno says why

struct key_stream {
  int fd;
  int32 head;  // next byte to deliver
  int32 tail;  // end of the bytes read
  byte buffer[KEYSTREAM_SIZE];
};

void stream_open(key_stream& stream, int fd);
// The next byte (0 to 255), STREAM_END or STREAM_FAILED.  With `restart`,
// a read interrupted by a signal is made again.
int32 stream_getbyte(key_stream& stream, bool restart);
// True when a byte can be read at once (false at the end of input).
bool stream_waiting(key_stream& stream);
// True when input (or its end) arrives within `millis` milliseconds.
bool stream_wait(key_stream& stream, int32 millis);
// Bytes known to be waiting: those buffered plus the host's count.
int32 stream_count(const key_stream& stream);
// Reads and drops everything up to the end of input; never raises.
void stream_drop(key_stream& stream);
// Waits at most `millis` ms for more input and adds what arrives after the
// bytes already buffered, which stay where they are in the order of input.
// False when nothing came in time, at the end of input, on a failed read
// or when the buffer is full.
bool stream_fill(key_stream& stream, int32 millis);
// Takes `count` buffered bytes out, starting `from` bytes after the next
// byte to deliver; the bytes around them keep their order.
void stream_cut(key_stream& stream, int32 from, int32 count);

#endif
