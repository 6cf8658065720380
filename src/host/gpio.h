// The GPIO SYS calls: pin levels, pin functions and pull-up/down resistors
// through the register page, whether the page is there, and which board
// the program runs on.
#ifndef TARVIK_GPIO_H
#define TARVIK_GPIO_H

#include "host/mos_sys.h"

// Whether `n` (without the X bit) is one of the GPIO or RaspberryPi calls.
bool is_gpio_call(int32 n);

// Carries out GPIO call `n`.  Without a page the pin calls raise error 164,
// or return with nothing changed in the X form; a pin outside 0 to 53 is
// error 57; a GPIO name that no call handles is error 146.
void gpio_call(int32 n, sys_register_block& r, bool xform);

#endif
