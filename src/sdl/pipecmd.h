// A host command whose output tarvik-sdl reads back: the shell runs it
// with its output and its error output on one pipe and its standard input
// from /dev/null, so that it can neither write past the window nor wait
// for keys that the window would never send it.
#ifndef TARVIK_SDL_PIPECMD_H
#define TARVIK_SDL_PIPECMD_H

#include <sys/types.h>

#include "core/basicdefs.h"

class piped_command {
 public:
  // start_piped_cmd: starts `command`; error 121 "OS command failed" when
  // the pipe or the process cannot be made.
  explicit piped_command(const char* command);
  // A command whose output was not read to its end (an error while it was
  // shown) loses its pipe and is reaped.
  ~piped_command();
  piped_command(const piped_command&) = delete;
  piped_command& operator=(const piped_command&) = delete;

  // The next byte of the output, 0 to 255, or -1 at its end (or when a
  // read fails): the pipe is then closed and the child reaped.
  int32 read_pipe_byte();
  // Reads the rest of the output and drops it, so that the child never
  // blocks on a full pipe, then ends as read_pipe_byte does at the end.
  void drain();

 private:
  bool fill();
  void finish();

  static constexpr int BUFSIZE = 4096;
  int fd_;               // the read end of the pipe; -1 once closed
  pid_t child_;          // the shell; 0 once reaped
  byte buffer_[BUFSIZE]; // output read ahead
  int count_;            // bytes in buffer_
  int next_;             // the next of them to hand out
};

#endif
