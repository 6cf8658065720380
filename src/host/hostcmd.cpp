// Host commands through the POSIX shell.
#include "host/hostcmd.h"

#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "core/errors.h"
#include "host/screen.h"

namespace {

int32 decode_status(int status) {
  if (status >= 0 && WIFEXITED(status)) return WEXITSTATUS(status);
  return status;
}

// Output already written must reach the screen before the command's own.
void flush_outputs() {
  screen_flush();
  std::fflush(stderr);
}

void run_on_terminal(const char* command) {
  flush_outputs();
  int status = std::system(command);
  basicvars.retcode = decode_status(status);
  find_cursor();
  if (status < 0) error(err::CMDFAIL);
}

// The shell joins its error output to its output before the command
// starts, so that every part of a command list ("a; b") is captured, not
// only the last.  RETCODE is left alone on this path.
void run_into_file(const char* command, std::FILE* respfile) {
  std::string line = std::string("exec 2>&1\n") + command;
  flush_outputs();
  std::FILE* pipe = popen(line.c_str(), "r");
  if (pipe == nullptr) error(err::CMDFAIL);
  echo_off();
  char buffer[4096];
  size_t count;
  while ((count = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
    std::fwrite(buffer, 1, count, respfile);
  echo_on();
  pclose(pipe);
  std::fflush(respfile);
}

}  // namespace

void native_oscli(const char* command, const char*, std::FILE* respfile) {
  if (respfile == nullptr)
    run_on_terminal(command);
  else
    run_into_file(command, respfile);
}
