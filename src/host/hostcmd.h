// Host commands: a command line handed to the host's command processor,
// its output on the terminal or captured into a response file.
#ifndef TARVIK_HOSTCMD_H
#define TARVIK_HOSTCMD_H

#include <cstdio>

// Runs `command` through the shell.  Without a response file its output
// goes to the terminal, its status becomes RETCODE, and a status the shell
// could not give raises error 121.  With one (OSCLI ... TO), its output and
// error output are copied into `respfile`, which the caller owns and closes
// on every path; error 121 when the command cannot be started.
void native_oscli(const char* command, const char* respname, std::FILE* respfile);

#endif
