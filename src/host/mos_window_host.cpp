// tarvik-text and tarvik-plain: no fonts, screen banks or refresh control,
// and the screen is not read back for OS_Byte; OSWORD does nothing; the
// window's star commands are accepted and do nothing, except *ScreenSave
// and *ScreenLoad, which they cannot do.
#include "host/mos_window.h"

#include "core/errors.h"
#include "host/cmdtab.h"

// Each result carries the unsupported-call marker.
bool window_osbyte(int32 a, int32, int32, uint32& result) {
  switch (a) {
    case 20: result = 0xC003FF14u; return true;
    case 25: result = 0xC000FF19u; return true;
    case 42: result = 0xC000FF2Au; return true;
    case 134:
    case 165: result = 0xC000FFA5u; return true;
    case 135: result = 0xC000FF87u; return true;
    default: return false;
  }
}

int32 window_osword(int32 a, int32) { return a; }

bool window_sys(int32, sys_register_block&) { return false; }

bool window_command(int32 value, const char*) {
  switch (value) {
    case cmd::FULLSCREEN:
    case cmd::NEWMODE:
    case cmd::REFRESH: return true;
    case cmd::SCREENSAVE:
    case cmd::SCREENLOAD: error(err::BADCOMMAND); return true;
    default: return false;
  }
}
