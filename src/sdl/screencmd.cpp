// *FullScreen, *NewMode and *Refresh: their arguments, read from fixed
// places after the command's name, over the window's own calls.
#include "sdl/screencmd.h"

#include <strings.h>

#include "host/cmdparse.h"
#include "host/screen.h"
#include "sdl/refresh.h"
#include "sdl/screen_sdl.h"

namespace {

// Which of `words` the whole of `text` is, in any case; -1 for none.
template <int N>
int which_word(const char* text, const char* const (&words)[N]) {
  for (int n = 0; n < N; n++)
    if (strcasecmp(text, words[n]) == 0) return n;
  return -1;
}

void newmode_syntax() {
  emulate_printf(
      "Syntax:\r\n"
      "  NewMode <mode> <xres> <yres> <colours> <xscale> <yscale> [<xeig> [<yeig>]]\r\n"
      "Mode must be between 64 and 126, and colours must be one of 2, 4, 16, 256 or\r\n"
      "16777216.\r\n"
      "Eigen factors must be in the range 0-3, default 1. yeig=xeig if omitted.\r\n"
      "Example: *NewMode 80 640 256 2 1 2 recreates MODE 0 as MODE 80.\r\n");
}

// Past one comma and the blanks after it, when there is one.
const char* past_comma(const char* p) { return *p == ',' ? skip_spaces(p + 1) : p; }

}  // namespace

void cmd_fullscreen(const char* args) {
  const char* rest = skip_spaces(args);
  static const char* const words[] = {"0", "off", "1", "on"};
  int word = which_word(rest, words);
  if (*rest == 0)
    set_fullscreen(2);
  else if (word >= 0)
    set_fullscreen(word / 2);
  else
    emulate_printf("Syntax: FullScreen [<ON|OFF|1|0>]\r\n"
                   "With no parameter, this command toggles the current setting.\r\n");
}

// The resolutions and the colour count have no limit of 255; a value too
// large for an integer reads as the largest, which the mode's checks then
// refuse or take as they would any other.
void cmd_newmode(const char* args) {
  const char* p = skip_spaces(args);
  int32 values[6];
  for (int n = 0; n < 6; n++) {
    if (n > 0) p = past_comma(p);
    if (*p == 0) {
      newmode_syntax();
      return;
    }
    values[n] = n >= 1 && n <= 3 ? cmd_parse_num(p) : cmd_parse_dec(p);
  }
  int32 xeig = 1;
  p = past_comma(p);
  if (*p != 0) xeig = cmd_parse_dec(p);
  int32 yeig = xeig;
  p = past_comma(p);
  if (*p != 0) yeig = cmd_parse_dec(p);
  if (xeig > 3 || yeig > 3) newmode_syntax();
  setup_newmode(values[0], values[1], values[2], values[3], values[4], values[5], xeig, yeig);
}

void cmd_refresh(const char* args) {
  const char* rest = skip_spaces(args);
  static const char* const words[] = {"off", "on", "onerror"};
  int word = which_word(rest, words);
  if (*rest == 0)
    set_refresh_mode(3);
  else if (word >= 0)
    set_refresh_mode(word);
  else
    emulate_printf("Syntax: Refresh [<On|Off|OnError>]\r\n");
}
