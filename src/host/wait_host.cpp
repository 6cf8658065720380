// WAIT in tarvik-text and tarvik-plain: Escape does not cut it short.
#include <unistd.h>

#include <chrono>

#include "host/mos.h"

void mos_waitdelay(int32 centiseconds) {
  if (centiseconds <= 0) return;
  auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(int64{centiseconds} * 10);
  while (std::chrono::steady_clock::now() < end) usleep(1000);
}
