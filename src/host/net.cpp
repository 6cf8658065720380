// Network channels: the four connection slots (only their reset so far).
#include "host/net.h"

net_slot netslots[MAXSOCKETS];

void tarviknet_init() {
  for (net_slot& slot : netslots) slot = net_slot{};
}
