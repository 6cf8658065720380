// The star commands that work on files: *EXEC, *SPOOL and *SPOOLON, *LOAD
// and *SAVE.
#ifndef TARVIK_FILECMD_H
#define TARVIK_FILECMD_H

// `args` is the text after the command's name.
void cmd_exec(const char* args);
// *SPOOL (append false) and *SPOOLON (append true).
void cmd_spool(const char* args, bool append);
void cmd_load(const char* args);
void cmd_save(const char* args);

// Closes the *EXEC and *SPOOL files, when open.
void close_command_files();

#endif
