// Host commands through the POSIX shell: the response file of OSCLI ... TO.
#include "host/hostcmd.h"

#include <cstdlib>
#include <string>

#include "core/errors.h"
#include "host/screen.h"

namespace {

// The shell joins its error output to its output before the command
// starts, so that every part of a command list ("a; b") is captured, not
// only the last.
void run_into_file(const char* command, std::FILE* respfile) {
  std::string line = std::string("exec 2>&1\n") + command;
  screen_flush();
  std::fflush(stderr);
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
    show_host_command(command);
  else
    run_into_file(command, respfile);
}
