// Network channels: TCP client connections in four slots, each with a
// receive buffer.  The channel layer opens them for OPENUP of "ip0:",
// "ip4:" and "ip6:" names and reads and writes them for BGET#, BPUT#,
// EOF# and CLOSE#.
#ifndef TARVIK_NET_H
#define TARVIK_NET_H

#include "core/basicdefs.h"

constexpr int MAXSOCKETS = 4;
constexpr int NOSOCKET = -1;           // the descriptor of a free slot
constexpr int32 NETRECVSIZE = 65536;   // most bytes one receive takes

struct net_slot {
  int socket = NOSOCKET;  // connected descriptor; NOSOCKET when the slot is free
  int32 neteof = 0;       // a receive found that the peer has closed
  int32 bufptr = 0;       // next unread byte of the receive buffer
  int32 bufendptr = 0;    // end of the received bytes
  byte netbuffer[NETRECVSIZE + 1];  // the received bytes
};
extern net_slot netslots[MAXSOCKETS];

// Every slot free, with no flag set and an empty buffer.
void tarviknet_init();

// Connects to `address` (host, ":" and port or service name) with the
// address family that `family` names ('4' IPv4, '6' IPv6, else either) and
// returns the slot.  Errors 162 (no free slot), 161 (the host cannot be
// found; the resolver's message is written on standard output first) and
// 160 (no address accepted the connection) leave every slot as it was.
int32 tarviknet_connect(const char* address, char family);
// Closes the connection and frees the slot; returns 0.
int32 tarviknet_close(int32 slot);

// The next received byte (0 to 255), -1 when none has arrived, -2 once the
// peer has closed or reset the connection.
int32 net_bget(int32 slot);
// 1 once the peer has been found to have closed, else 0.
int32 net_eof(int32 slot);
// Send every byte, waiting for the socket to take them; 0 when they all
// went, 1 when the send failed or the peer took none for too long.
int32 net_bput(int32 slot, int32 value);
int32 net_bputstr(int32 slot, const char* bytes, int32 length);

#endif
