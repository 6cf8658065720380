// The operating-system emulation: its start and stop, the centisecond
// clock and the OS_Byte variables 166 to 256.
#ifndef TARVIK_MOS_H
#define TARVIK_MOS_H

#include "basicdefs.h"

// The OS_Byte variables: sysvar[n] for n from 166 to 256 (256 is always 0
// and exists so that OS_Byte 255 can report the byte after its own).
constexpr int SYSVAR_FIRST = 166, SYSVAR_LAST = 256;
struct sysvar_table {
  byte values[SYSVAR_LAST - SYSVAR_FIRST + 1];
  byte& operator[](int n) { return values[n - SYSVAR_FIRST]; }
};
extern sysvar_table sysvar;

bool mos_init();
void mos_final();
int32 mos_centiseconds();

#endif
