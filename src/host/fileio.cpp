// File channels: the table of 25 channels, its start and its shutdown,
// opening, the reads of BGET#, GET$#, EOF#, PTR# and EXT#, and the string
// write of BPUT# that TRACE TO output goes through.
// Handles are 254 minus the row index.
#include "host/fileio.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "core/errors.h"
#include "host/keyboard.h"
#include "core/miscprocs.h"
#include "host/screen.h"

file_channel fileinfo[MAXFILES];

void init_fileio() {
  for (file_channel& chan : fileinfo)
    chan = file_channel{nullptr, chankind::CLOSED, 2, 0, -1};
}

static void close_channel(file_channel& chan) {
  if (chan.kind != chankind::NETWORK && chan.stream != nullptr)
    std::fclose(chan.stream);
  chan = file_channel{nullptr, chankind::CLOSED, 2, 0, -1};
}

// Closes every open channel and notes how many there were.
void fileio_shutdown() {
  int closed = 0;
  for (file_channel& chan : fileinfo) {
    if (chan.kind == chankind::CLOSED) continue;
    close_channel(chan);
    closed++;
  }
  if (closed == 1)
    emulate_printf("\r\nNote: one open file has been closed\r\n");
  else if (closed > 1)
    emulate_printf("\r\nNote: %d open files have been closed.\r\n", closed);
}

// ---------------------------------------------------------------------------
// Opening
// ---------------------------------------------------------------------------
namespace {
constexpr int32 MAXNAME = 255;  // longest name that can be opened

file_channel* free_row(int32& handle) {
  for (int i = 0; i < MAXFILES; i++) {
    if (fileinfo[i].kind != chankind::CLOSED) continue;
    handle = FIRSTHANDLE - i;
    return &fileinfo[i];
  }
  error(err::MAXHANDLE);
  return nullptr;
}

// The name as a host file name: every byte kept, bytes 128 to 255 too.
// Empty when it cannot name a file: too long, or holding a zero byte that
// would cut it short.
std::string host_name(const char* name, int32 length) {
  if (length <= 0 || length > MAXNAME ||
      std::memchr(name, 0, static_cast<std::size_t>(length)))
    return {};
  return std::string(name, static_cast<std::size_t>(length));
}

int32 open_file(const char* name, int32 length, const char* how, int32 kind) {
  int32 handle = 0;
  file_channel* chan = free_row(handle);
  std::string path = host_name(name, length);
  std::FILE* stream = path.empty() ? nullptr : std::fopen(path.c_str(), how);
  if (stream == nullptr) return 0;
  *chan = file_channel{stream, kind, 0, 0, -1};
  return handle;
}

bool is_network_name(const char* name, int32 length) {
  if (length < 4) return false;
  return std::strncmp(name, "ip0:", 4) == 0 || std::strncmp(name, "ip4:", 4) == 0 ||
         std::strncmp(name, "ip6:", 4) == 0;
}

file_channel& channel(int32 handle) {
  int64 row = int64{FIRSTHANDLE} - handle;  // any handle, without overflow
  if (handle == 0 || row < 0 || row >= MAXFILES ||
      fileinfo[row].kind == chankind::CLOSED)
    error(err::BADHANDLE);
  return fileinfo[row];
}

// Network connections are opened and read by the network channels.
// TODO: the network channels.
[[noreturn]] void no_network() {
  error(err::UNSUPPORTED);
  std::abort();
}

long position_of(const file_channel& chan, int failure) {
  long position = std::ftell(chan.stream);
  if (position < 0) error(failure);
  return position;
}
}  // namespace

int32 fileio_openin(const char* name, int32 length) {
  return open_file(name, length, "rb", chankind::OPENIN);
}

int32 fileio_openout(const char* name, int32 length) {
  int32 handle = open_file(name, length, "w+b", chankind::OPENOUT);
  if (handle == 0) error(err::OPENWRITE, tocstring(name, length, true));
  return handle;
}

void fileio_close(int32 handle) {
  // TRACE TO output must not go on to a closed (or reused) handle.
  if (handle == 0 || handle == basicvars.tracehandle) basicvars.tracehandle = 0;
  if (handle != 0) return close_channel(channel(handle));
  for (file_channel& chan : fileinfo)
    if (chan.kind != chankind::CLOSED) close_channel(chan);
}

int32 fileio_openup(const char* name, int32 length) {
  if (is_network_name(name, length)) no_network();
  return open_file(name, length, "r+b", chankind::OPENUP);
}

// ---------------------------------------------------------------------------
// Reading and position
// ---------------------------------------------------------------------------
// A file is at its end when its position equals its size; when the
// position cannot be found the stream's own end indicator decides.
int32 fileio_eof(int32 handle) {
  if (handle == 0) return kbd_pending();
  file_channel& chan = channel(handle);
  if (chan.kind == chankind::NETWORK) no_network();
  long position = std::ftell(chan.stream);
  if (position < 0) return std::feof(chan.stream) ? 1 : 0;
  if (std::fseek(chan.stream, 0, SEEK_END) != 0)
    return std::feof(chan.stream) ? 1 : 0;
  long size = std::ftell(chan.stream);
  std::fseek(chan.stream, position, SEEK_SET);
  return position == size ? 1 : 0;
}

// A file channel that BGET# or GET$# reads from: a read after the one
// that went past the last byte is error 114, and bytes written since the
// last read are flushed so that the read sees them.
static void start_reading(file_channel& chan) {
  if (chan.eofstate != 0) {
    chan.eofstate = 2;
    error(err::HITEOF);
  }
  if (chan.written) {
    std::fflush(chan.stream);
    chan.written = 0;
  }
}

// The first read past the last byte gives 0; the next one is error 114.
int32 fileio_bget(int32 handle) {
  file_channel& chan = channel(handle);
  if (chan.kind == chankind::NETWORK) no_network();
  start_reading(chan);
  int c = std::fgetc(chan.stream);
  if (c == EOF) {
    chan.eofstate = 1;
    return 0;
  }
  return c;
}

// The line is read byte by byte, so that zero bytes in it are kept.
int32 fileio_getdol(int32 handle, char* buffer) {
  constexpr int32 MAXLINE = 65535;
  file_channel& chan = channel(handle);
  if (chan.kind == chankind::NETWORK) error(err::NETUNSUPPORTED);
  start_reading(chan);
  int32 length = 0;
  int c = 0;
  while (length < MAXLINE && (c = std::fgetc(chan.stream)) != EOF) {
    buffer[length++] = static_cast<char>(c);
    if (c == '\n') break;
  }
  if (length == 0) error(err::READFAIL);
  if (c == '\n') {
    length--;
    if (length > 0 && buffer[length - 1] == '\r') length--;
  }
  return length;
}

int32 fileio_getptr(int32 handle) {
  file_channel& chan = channel(handle);
  if (chan.kind == chankind::NETWORK) error(err::NETUNSUPPORTED);
  return TOINT(static_cast<double>(position_of(chan, err::GETPTRFAIL)));
}

// The stream is moved to its end and back.
int32 fileio_getext(int32 handle) {
  file_channel& chan = channel(handle);
  if (chan.kind == chankind::NETWORK) error(err::NETUNSUPPORTED);
  long position = position_of(chan, err::GETEXTFAIL);
  if (std::fseek(chan.stream, 0, SEEK_END) != 0) error(err::GETEXTFAIL);
  long size = position_of(chan, err::GETEXTFAIL);
  std::fseek(chan.stream, position, SEEK_SET);
  return TOINT(static_cast<double>(size));
}

// PTR#h= moves the stream from its start; a position past the end is
// allowed (a write there extends the file).
void fileio_setptr(int32 handle, int32 position) {
  file_channel& chan = channel(handle);
  if (chan.kind == chankind::NETWORK) error(err::NETUNSUPPORTED);
  if (std::fseek(chan.stream, position, SEEK_SET) != 0) error(err::SETPTRFAIL);
  chan.eofstate = 0;
}

// EXT#h= cannot change a file's size: only the handle is checked.
void fileio_setext(int32 handle) { channel(handle); }

// ---------------------------------------------------------------------------
// Writing
// ---------------------------------------------------------------------------
void fileio_bputstr(int32 handle, const char* text, int32 length) {
  file_channel& chan = channel(handle);
  if (chan.kind == chankind::NETWORK) no_network();
  if (chan.kind == chankind::OPENIN) error(err::OPENIN);
  chan.eofstate = 0;
  chan.written = 1;
  if (length <= 0) return;
  size_t count = static_cast<size_t>(length);
  if (std::fwrite(text, 1, count, chan.stream) != count) error(err::WRITEFAIL);
}
