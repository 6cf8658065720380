// Network channels: the four connection slots, connecting by name, and the
// non-blocking receive and the sends of BGET# and BPUT#.
//
// Receives never wait longer than one short retry.  Sends go on until every
// byte is taken, waiting for the socket to become writable; a peer that
// takes nothing for SENDWAIT_MS fails the send.  No send raises SIGPIPE,
// whether or not the interpreter traps signals.
#include "host/net.h"

#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>

#include "core/errors.h"

net_slot netslots[MAXSOCKETS];

namespace {

constexpr int RETRY_NS = 10 * 1000 * 1000;  // the wait before a second receive
constexpr int SENDWAIT_MS = 10 * 1000;      // longest wait for a send to move on

void empty_buffer(net_slot& slot) { slot.bufptr = slot.bufendptr = 0; }

void free_slot(net_slot& slot) {
  slot.socket = NOSOCKET;
  slot.neteof = 0;
  empty_buffer(slot);
}

int32 first_free_slot() {
  for (int32 n = 0; n < MAXSOCKETS; n++)
    if (netslots[n].socket == NOSOCKET) return n;
  error(err::NETMAXSOCKETS);
  return -1;
}

int family_of(char family) {
  if (family == '4') return AF_INET;
  if (family == '6') return AF_INET6;
  return AF_UNSPEC;
}

// The look-up's results, freed on every way out.
struct address_list {
  addrinfo* first = nullptr;
  ~address_list() {
    if (first != nullptr) freeaddrinfo(first);
  }
};

// No address-configuration flag: on a machine whose only interface is
// loopback it would refuse the loopback addresses themselves.
void look_up(const std::string& host, const std::string& port, char family,
             address_list& out) {
  addrinfo hints{};
  hints.ai_family = family_of(family);
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_protocol = IPPROTO_TCP;
  int result = getaddrinfo(host.c_str(), port.c_str(), &hints, &out.first);
  if (result == 0) return;
  out.first = nullptr;
  std::printf("getaddrinfo returns: %s\n", gai_strerror(result));
  error(err::NETHOSTNOTFOUND);
}

// The first address that accepts a connection, as a connected descriptor;
// NOSOCKET when none does.
int connect_any(const addrinfo* address) {
  for (; address != nullptr; address = address->ai_next) {
    int fd = socket(address->ai_family, address->ai_socktype, address->ai_protocol);
    if (fd < 0) continue;
    if (connect(fd, address->ai_addr, address->ai_addrlen) == 0) return fd;
    close(fd);
  }
  return NOSOCKET;
}

bool would_block(ssize_t result) {
  return result < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR);
}

ssize_t receive(net_slot& slot) {
  return recv(slot.socket, slot.netbuffer, NETRECVSIZE, MSG_DONTWAIT);
}

// Waits until the socket can take more bytes; false when it stays full.
bool wait_writable(int fd) {
  for (;;) {
    pollfd watch{fd, POLLOUT, 0};
    int ready = poll(&watch, 1, SENDWAIT_MS);
    if (ready > 0) return true;  // writable, or failed: the next send tells
    if (ready == 0 || errno != EINTR) return false;
  }
}

bool send_all(int fd, const char* bytes, std::size_t length) {
  while (length > 0) {
    ssize_t sent = send(fd, bytes, length, MSG_NOSIGNAL);
    if (sent > 0) {
      bytes += sent;
      length -= static_cast<std::size_t>(sent);
    } else if (sent < 0 && errno == EINTR) {
      continue;
    } else if (!(sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) ||
               !wait_writable(fd)) {
      return false;
    }
  }
  return true;
}

}  // namespace

void tarviknet_init() {
  for (net_slot& slot : netslots) free_slot(slot);
}

// The host cannot hold a ":", so an IPv6 address can only be reached by a
// name.  Text without a ":" names no port: it is a host that is not found.
int32 tarviknet_connect(const char* address, char family) {
  int32 slot = first_free_slot();
  std::string text(address);
  std::size_t colon = text.find(':');
  if (colon == std::string::npos) error(err::NETHOSTNOTFOUND);
  address_list addresses;
  look_up(text.substr(0, colon), text.substr(colon + 1), family, addresses);
  int fd = connect_any(addresses.first);
  if (fd == NOSOCKET) error(err::NETCONREFUSED);
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
  net_slot& s = netslots[slot];
  free_slot(s);
  s.socket = fd;
  return slot;
}

int32 tarviknet_close(int32 slot) {
  net_slot& s = netslots[slot];
  if (s.socket != NOSOCKET) close(s.socket);
  free_slot(s);
  return 0;
}

// A receive that fails other than by having nothing yet (a reset, say)
// ends the connection as the peer's close does.
int32 net_bget(int32 slot) {
  net_slot& s = netslots[slot];
  if (s.neteof) return -2;
  if (s.bufptr < s.bufendptr) return s.netbuffer[s.bufptr++];
  ssize_t received = receive(s);
  if (would_block(received)) {
    const timespec pause{0, RETRY_NS};
    nanosleep(&pause, nullptr);
    received = receive(s);
  }
  empty_buffer(s);
  if (would_block(received)) return -1;
  if (received <= 0) {
    s.neteof = 1;
    return -2;
  }
  s.bufendptr = static_cast<int32>(received);
  s.bufptr = 1;
  return s.netbuffer[0];
}

int32 net_eof(int32 slot) { return netslots[slot].neteof; }

int32 net_bput(int32 slot, int32 value) {
  const char byte_value = static_cast<char>(value);
  return send_all(netslots[slot].socket, &byte_value, 1) ? 0 : 1;
}

int32 net_bputstr(int32 slot, const char* bytes, int32 length) {
  if (length <= 0) return 0;
  return send_all(netslots[slot].socket, bytes, static_cast<std::size_t>(length)) ? 0 : 1;
}
