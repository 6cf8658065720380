// File channels: the table of 25 channels, its start and its shutdown,
// opening, the reads of BGET#, GET$#, INPUT#, EOF#, PTR# and EXT#, and the
// writes of BPUT# and PRINT#.  A channel is a host file stream or, in the
// programs that have them, a network connection (host/net.h), on which only
// BGET#, BPUT#, EOF# and CLOSE# work.  Handles are 254 minus the row index.
#include "host/fileio.h"

#include <cstring>
#include <string>

#include "core/errors.h"
#include "core/miscprocs.h"
#include "core/variant.h"
#include "host/chanformat.h"
#include "host/keyboard.h"
#include "host/net.h"
#include "host/screen.h"

file_channel fileinfo[MAXFILES];

void init_fileio() {
  for (file_channel& chan : fileinfo)
    chan = file_channel{nullptr, chankind::CLOSED, 2, 0, -1};
}

static void close_channel(file_channel& chan) {
  if (chan.kind == chankind::NETWORK)
    tarviknet_close(chan.netslot);
  else if (chan.stream != nullptr)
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

// tarvik-sdl has no network channels: there such a name names a file.
bool is_network_name(const char* name, int32 length) {
  if (window_program || length < 4) return false;
  return std::strncmp(name, "ip0:", 4) == 0 || std::strncmp(name, "ip4:", 4) == 0 ||
         std::strncmp(name, "ip6:", 4) == 0;
}

// The row is filled only once the connection is made, so a failed one
// leaves both the row and the network slot free.
int32 open_network(const char* name, int32 length) {
  int32 handle = 0;
  file_channel* chan = free_row(handle);
  std::string address = host_name(name, length);
  if (address.empty()) return 0;
  int32 slot = tarviknet_connect(address.c_str() + 4, name[2]);
  *chan = file_channel{nullptr, chankind::NETWORK, 0, 0, slot};
  return handle;
}

file_channel& channel(int32 handle) {
  int64 row = int64{FIRSTHANDLE} - handle;  // any handle, without overflow
  if (handle == 0 || row < 0 || row >= MAXFILES ||
      fileinfo[row].kind == chankind::CLOSED)
    error(err::BADHANDLE);
  return fileinfo[row];
}

// A channel that must be a file: GET$#, INPUT#, PRINT#, PTR# and EXT#.
file_channel& file_only(int32 handle) {
  file_channel& chan = channel(handle);
  if (chan.kind == chankind::NETWORK) error(err::NETUNSUPPORTED);
  return chan;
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
  if (is_network_name(name, length)) return open_network(name, length);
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
  if (chan.kind == chankind::NETWORK) return net_eof(chan.netslot);
  long position = std::ftell(chan.stream);
  if (position < 0) return std::feof(chan.stream) ? 1 : 0;
  if (std::fseek(chan.stream, 0, SEEK_END) != 0)
    return std::feof(chan.stream) ? 1 : 0;
  long size = std::ftell(chan.stream);
  std::fseek(chan.stream, position, SEEK_SET);
  return position == size ? 1 : 0;
}

// A file channel that BGET#, GET$# or INPUT# reads from: a read after the one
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

// A connection that the peer has closed gives -2 once; the next read is
// error 114.
static int32 network_bget(file_channel& chan) {
  int32 result = net_bget(chan.netslot);
  if (result != -2) return result;
  if (chan.eofstate == 0) {
    chan.eofstate = 1;
    return result;
  }
  chan.eofstate = 2;
  error(err::HITEOF);
  return result;
}

// The first read past the last byte gives 0; the next one is error 114.
int32 fileio_bget(int32 handle) {
  file_channel& chan = channel(handle);
  if (chan.kind == chankind::NETWORK) return network_bget(chan);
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
  file_channel& chan = file_only(handle);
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
  file_channel& chan = file_only(handle);
  return TOINT(static_cast<double>(position_of(chan, err::GETPTRFAIL)));
}

// The stream is moved to its end and back.
int32 fileio_getext(int32 handle) {
  file_channel& chan = file_only(handle);
  long position = position_of(chan, err::GETEXTFAIL);
  if (std::fseek(chan.stream, 0, SEEK_END) != 0) error(err::GETEXTFAIL);
  long size = position_of(chan, err::GETEXTFAIL);
  std::fseek(chan.stream, position, SEEK_SET);
  return TOINT(static_cast<double>(size));
}

// PTR#h= moves the stream from its start; a position past the end is
// allowed (a write there extends the file).
void fileio_setptr(int32 handle, int32 position) {
  file_channel& chan = file_only(handle);
  if (std::fseek(chan.stream, position, SEEK_SET) != 0) error(err::SETPTRFAIL);
  chan.eofstate = 0;
}

// EXT#h= cannot change a file's size: only the handle is checked.
void fileio_setext(int32 handle) { file_only(handle); }

// INPUT#: the next tagged item, which must be of the kind asked for.
void fileio_getnumber(int32 handle, bool& isint, int32& intvalue,
                      double& floatvalue) {
  file_channel& chan = file_only(handle);
  start_reading(chan);
  number_item item = read_number_item(chan.stream);
  isint = item.isint;
  intvalue = item.intvalue;
  floatvalue = item.floatvalue;
}

int32 fileio_getstring(int32 handle, char* buffer) {
  file_channel& chan = file_only(handle);
  start_reading(chan);
  return read_string_item(chan.stream, buffer);
}

// ---------------------------------------------------------------------------
// Writing
// ---------------------------------------------------------------------------
// A file channel about to be written.  The C library wants the stream
// positioned between a read and a write: the seek to where it stands does
// that (on a stream that cannot seek it fails harmlessly).
static std::FILE* start_writing(file_channel& chan) {
  if (chan.kind == chankind::OPENIN) error(err::OPENIN);
  if (!chan.written) std::fseek(chan.stream, 0, SEEK_CUR);
  chan.eofstate = 0;
  chan.written = 1;
  return chan.stream;
}

static void check_written(bool ok) {
  if (!ok) error(err::WRITEFAIL);
}

void fileio_bput(int32 handle, int32 value) {
  file_channel& chan = channel(handle);
  if (chan.kind == chankind::NETWORK)
    return check_written(net_bput(chan.netslot, value & 0xFF) == 0);
  check_written(std::fputc(value & 0xFF, start_writing(chan)) != EOF);
}

void fileio_bputstr(int32 handle, const char* text, int32 length) {
  file_channel& chan = channel(handle);
  if (chan.kind == chankind::NETWORK)
    return check_written(net_bputstr(chan.netslot, text, length) == 0);
  std::FILE* stream = start_writing(chan);
  if (length <= 0) return;
  size_t count = static_cast<size_t>(length);
  check_written(std::fwrite(text, 1, count, stream) == count);
}

void fileio_printint(int32 handle, int32 value) {
  check_written(write_int_item(start_writing(file_only(handle)), value));
}

void fileio_printfloat(int32 handle, double value) {
  check_written(write_float_item(start_writing(file_only(handle)), value));
}

void fileio_printstring(int32 handle, const char* text, int32 length) {
  check_written(write_string_item(start_writing(file_only(handle)), text, length));
}
