// The operating-system calls that tarvik-sdl answers differently from the
// text programs: OS_Byte calls, OS_Word, SYS calls and star commands that
// reach the window, its fonts, screen banks, mouse and screen memory.  The
// shared emulation (mos, mos_sys, oscli) offers each such call here first.
// Defined in mos_window_host.cpp for the text programs and in src/sdl for
// the window program.
#ifndef TARVIK_MOS_WINDOW_H
#define TARVIK_MOS_WINDOW_H

#include "core/basicdefs.h"
#include "host/mos_sys.h"

// OS_Byte `a` (0 to 255) with X and Y: true when answered here, with its
// result word (as mos_osbyte's) in `result`.
bool window_osbyte(int32 a, int32 x, int32 y, uint32& result);

// OSWORD `a` with its parameter block at BASIC address `block`, through
// CALL or USR of &FFF1 and SYS "OS_Word".  Returns A.
int32 window_osword(int32 a, int32 block);

// SYS call `n` (without the X bit) past the four of mos_sys: true when
// answered here.  `outstring` has been cleared.
bool window_sys(int32 n, sys_register_block& regs);

// The built-in star command of cmdtab value `value` with its arguments:
// true when carried out here.
bool window_command(int32 value, const char* args);

#endif
