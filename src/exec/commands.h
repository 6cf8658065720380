// Immediate and editor commands: the choice of the external editor.
// TODO: the commands themselves.
#ifndef TARVIK_COMMANDS_H
#define TARVIK_COMMANDS_H

#include <string>

// The command that EDIT and TWIN run, chosen once at start-up.
extern std::string editname;

void init_commands();

#endif
