// Host commands of tarvik-sdl: the command's output, error output
// included, appears in the window as the VDU stream would show it, each
// line feed after a carriage return.
#include "host/hostcmd.h"
#include "host/screen.h"
#include "sdl/pipecmd.h"

// A zero byte ends what is shown; the rest is still read, so that the
// command can finish.  RETCODE is not changed.
void show_host_command(const char* command) {
  piped_command output(command);
  echo_off();
  for (int32 c; (c = output.read_pipe_byte()) > 0;) {
    if (c == '\n') emulate_vdu('\r');
    emulate_vdu(c);
  }
  output.drain();
  echo_on();
}
