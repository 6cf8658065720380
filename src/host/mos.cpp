// The operating-system emulation's start, stop and clock, and the OS_Byte
// variables that OS_Byte, the keyboard layer and the drivers share.
#include "mos.h"

#include <sys/time.h>

sysvar_table sysvar;

// Initial values of the variables that do not start at 0.
static const struct {
  int number;
  byte value;
} sysvar_defaults[] = {
    {219, 9}, {220, 27}, {221, 1}, {225, 1}, {226, 128}, {227, 144}, {255, 255},
};

bool mos_init() {
  sysvar = sysvar_table{};
  for (const auto& d : sysvar_defaults) sysvar[d.number] = d.value;
  return true;
}

void mos_final() {}

// Seconds x 100 + microseconds / 10000, wrapping in 32 bits.
int32 mos_centiseconds() {
  timeval now;
  gettimeofday(&now, nullptr);
  uint32 cs = static_cast<uint32>(now.tv_sec) * 100u +
              static_cast<uint32>(now.tv_usec / 10000);
  return static_cast<int32>(cs);
}
