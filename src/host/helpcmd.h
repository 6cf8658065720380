// *HELP: the banner, then the list of topics or one topic's texts.
#ifndef TARVIK_HELPCMD_H
#define TARVIK_HELPCMD_H

// `args` is the text after the command's name.  The window program has
// more topics than the text programs: its own commands and SOUND.
void cmd_help(const char* args);

#endif
