// Host commands of tarvik-text and tarvik-plain: the command writes to the
// terminal itself, and its status becomes RETCODE.
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>

#include "core/errors.h"
#include "host/hostcmd.h"
#include "host/screen.h"

namespace {

int32 decode_status(int status) {
  if (status >= 0 && WIFEXITED(status)) return WEXITSTATUS(status);
  return status;
}

}  // namespace

// Output already written must reach the screen before the command's own.
void show_host_command(const char* command) {
  screen_flush();
  std::fflush(stderr);
  int status = std::system(command);
  basicvars.retcode = decode_status(status);
  find_cursor();
  if (status < 0) error(err::CMDFAIL);
}
