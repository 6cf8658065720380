// The GPIO register page of a Raspberry Pi, reached through the device
// that maps it into a process, and the files that name the board.
#include "host/gpio_port.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <ctime>

namespace {

void sleep_us(int32 us) {
  timespec pause{0, static_cast<long>(us) * 1000};
  while (nanosleep(&pause, &pause) != 0) {
  }
}

}  // namespace

gpio_platform gpio_host = {
    "/dev/gpiomem",
    "/proc/device-tree/model",
    "/proc/device-tree/system/linux,revision",
    sleep_us,
};

// The mapping lasts until the process ends.
bool gpio_map_page() {
  gpio_detach();
  int fd = open(gpio_host.device, O_RDWR | O_SYNC);
  if (fd < 0) return false;
  void* page = mmap(nullptr, GPIOPAGESIZE, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
  close(fd);
  if (page == MAP_FAILED) return false;
  gpio_attach(static_cast<uint32*>(page));
  return true;
}

void gpio_attach(uint32* page) {
  velmorflags.gpiomem = reinterpret_cast<byte*>(page);
  velmorflags.gpiomemint = page;
  velmorflags.gpio = 1;
}

void gpio_detach() {
  velmorflags.gpio = 0;
  velmorflags.gpiomem = nullptr;
  velmorflags.gpiomemint = nullptr;
}

// The registers are shared with the hardware: every access is made, once
// and as a whole word, in program order.
uint32 gpio_read_word(int word) {
  return static_cast<volatile uint32*>(velmorflags.gpiomemint)[word];
}

void gpio_write_word(int word, uint32 value) {
  static_cast<volatile uint32*>(velmorflags.gpiomemint)[word] = value;
}

int64 gpio_page_offset(std::uintptr_t base, std::uintptr_t page) {
  constexpr std::uintptr_t reach = (std::uintptr_t{1} << 32) - GPIOPAGESIZE;
  if (page < base || page - base > reach) return -1;
  return static_cast<int64>(page - base);
}

int64 gpio_basic_address() {
  if (velmorflags.gpio == 0) return -1;
  return gpio_page_offset(reinterpret_cast<std::uintptr_t>(basicvars.offbase),
                          reinterpret_cast<std::uintptr_t>(velmorflags.gpiomem));
}
