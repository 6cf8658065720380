// The host side of the GPIO pins: the register page (mapped from the
// device, or any page of memory put in its place), single-word access to
// it, the microsecond wait and the names of the board files.  The pin
// calls reach the hardware only through this, so that tests can run them
// on a page of memory with board files of their own.
#ifndef TARVIK_GPIO_PORT_H
#define TARVIK_GPIO_PORT_H

#include <cstdint>

#include "core/basicdefs.h"

constexpr int GPIOPAGESIZE = 4096;              // bytes of the register page
constexpr int GPIOWORDS = GPIOPAGESIZE / 4;     // its 32-bit registers

// What the pin calls take from the host.
struct gpio_platform {
  const char* device;         // the register device to map
  const char* model;          // the board's model text
  const char* revision;       // the board's revision code, 4 bytes
  void (*wait_us)(int32 us);  // the pause of the pull-up/down sequence
};
extern gpio_platform gpio_host;

// Maps GPIOPAGESIZE bytes of gpio_host.device, shared, for reading and
// writing; on success the page is attached.  Returns whether it is.
bool gpio_map_page();

// Makes `page` (GPIOPAGESIZE bytes, word-aligned) the register page and
// sets GPIO available; gpio_detach clears both.
void gpio_attach(uint32* page);
void gpio_detach();

// One 32-bit access of the attached page; `word` is below GPIOWORDS.
uint32 gpio_read_word(int word);
void gpio_write_word(int word, uint32 value);

// The BASIC address of a page at host address `page`, with BASIC address
// 0 at `base`: the distance, or -1 when the page does not lie wholly
// within the 32 bits above `base`.
int64 gpio_page_offset(std::uintptr_t base, std::uintptr_t page);

// The BASIC address of the attached page (gpio_page_offset), or -1 when
// no page is attached or it lies out of reach of BASIC addresses.
int64 gpio_basic_address();

#endif
