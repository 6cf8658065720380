// The buffered byte stream over an input descriptor (see keystream.h).
#include "host/keystream.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

void stream_open(key_stream& stream, int fd) {
  stream.fd = fd;
  stream.head = stream.tail = 0;
}

// Reads what is there into the empty buffer: the count read, 0 at the
// end, -1 on failure.
static int32 refill(key_stream& stream, bool restart) {
  for (;;) {
    ssize_t got = read(stream.fd, stream.buffer, KEYSTREAM_SIZE);
    if (got >= 0) {
      stream.head = 0;
      stream.tail = static_cast<int32>(got);
      return stream.tail;
    }
    if (errno != EINTR || !restart) return -1;
  }
}

int32 stream_getbyte(key_stream& stream, bool restart) {
  if (stream.head == stream.tail) {
    int32 got = refill(stream, restart);
    if (got == 0) return STREAM_END;
    if (got < 0) return STREAM_FAILED;
  }
  return stream.buffer[stream.head++];
}

// Polls for input for at most `millis` ms (0: just look), going on waiting
// for the time left when a signal interrupts the wait.
static bool poll_input(int fd, int32 millis) {
  using clock = std::chrono::steady_clock;
  const clock::time_point deadline = clock::now() + std::chrono::milliseconds(millis);
  for (;;) {
    pollfd watch{fd, POLLIN, 0};
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - clock::now());
    int32 wait = left.count() > 0 ? static_cast<int32>(left.count()) : 0;
    int ready = poll(&watch, 1, wait);
    if (ready >= 0) return ready > 0;
    if (errno != EINTR) return false;
  }
}

bool stream_waiting(key_stream& stream) {
  if (stream.head < stream.tail) return true;
  if (!poll_input(stream.fd, 0)) return false;
  return refill(stream, true) > 0;  // readable may mean the end: look
}

bool stream_wait(key_stream& stream, int32 millis) {
  return stream.head < stream.tail || poll_input(stream.fd, millis);
}

int32 stream_count(const key_stream& stream) {
  int pending = 0;
  if (ioctl(stream.fd, FIONREAD, &pending) != 0 || pending < 0) pending = 0;
  return stream.tail - stream.head + pending;
}

void stream_drop(key_stream& stream) {
  stream.head = stream.tail = 0;
  while (refill(stream, true) > 0) {
  }
  stream.head = stream.tail = 0;
}

bool stream_fill(key_stream& stream, int32 millis) {
  if (stream.head > 0) {
    std::memmove(stream.buffer, stream.buffer + stream.head, stream.tail - stream.head);
    stream.tail -= stream.head;
    stream.head = 0;
  }
  if (stream.tail == KEYSTREAM_SIZE || !poll_input(stream.fd, millis)) return false;
  ssize_t got = read(stream.fd, stream.buffer + stream.tail, KEYSTREAM_SIZE - stream.tail);
  if (got <= 0) return false;
  stream.tail += static_cast<int32>(got);
  return true;
}

void stream_cut(key_stream& stream, int32 from, int32 count) {
  byte* start = stream.buffer + stream.head + from;
  std::memmove(start, start + count, stream.tail - (stream.head + from + count));
  stream.tail -= count;
}
