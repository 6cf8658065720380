// *KEY and *SHOW: defining and listing the function-key strings.
#ifndef TARVIK_KEYCMD_H
#define TARVIK_KEYCMD_H

// `args` is the text after the command's name.
void cmd_key(const char* args);
void cmd_show(const char* args);

#endif
