// Network channels: the four connection slots.
#ifndef TARVIK_NET_H
#define TARVIK_NET_H

#include "core/basicdefs.h"

constexpr int MAXSOCKETS = 4;

struct net_slot {
  int socket;      // connected descriptor; 0 when the slot is free
  int32 neteof;    // the peer has closed
  int32 bufptr;    // next unread byte of the receive buffer
  int32 bufendptr; // end of the received bytes
};
extern net_slot netslots[MAXSOCKETS];

void tarviknet_init();

#endif
