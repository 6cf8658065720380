// Host commands: a command line handed to the host's command processor,
// its output shown on the screen or captured into a response file.
#ifndef TARVIK_HOSTCMD_H
#define TARVIK_HOSTCMD_H

#include <cstdio>

// Runs `command` through the shell.  Without a response file its output
// is shown (show_host_command).  With one (OSCLI ... TO), its output and
// error output are copied into `respfile`, which the caller owns and closes
// on every path; error 121 when the command cannot be started.  RETCODE is
// left alone on that path.
void native_oscli(const char* command, const char* respname, std::FILE* respfile);

// The variant point of native_oscli without a response file.  The text
// programs (hostcmd_host.cpp) let the command write to the terminal itself
// and take its status as RETCODE, raising error 121 when the shell could
// give none; tarvik-sdl (src/sdl/hostcmd_sdl.cpp) shows its output and
// error output in the window, and error 121 when it cannot start it.
void show_host_command(const char* command);

#endif
