// SYS calls: SWI names and numbers (`swilist`), the calls the interpreter
// emulates, and `outstring`, the buffer that carries a call's text result.
#ifndef TARVIK_MOS_SYS_H
#define TARVIK_MOS_SYS_H

#include "core/basicdefs.h"

constexpr int SYSREGS = 10;
constexpr int32 SWI_XBIT = 0x20000;  // the X form: some failures are silent
constexpr int32 SWI_TEXT = 256;      // a register value that stands for outstring

// The registers of one call: in R0 to R9, out R0 to R9 and the flags word.
struct sys_register_block {
  int32 in[SYSREGS];
  int32 out[SYSREGS];
  int32 flags;
};

// The text result of the latest call that made one, zero-terminated.
constexpr int OUTSTRINGSIZE = 65536;
extern char outstring[OUTSTRINGSIZE];

// The number of the SWI called `name` (`length` bytes, not terminated); an
// X in front asks for the X form.  Error 145 for an unknown name.
int32 mos_getswinum(const char* name, int32 length);

// Carries out one call; a call sets only the out registers that it names.
void mos_sys(int32 number, sys_register_block& regs);

#endif
