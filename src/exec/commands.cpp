// Immediate and editor commands: the choice of the external editor that
// EDIT and TWIN run.  TODO: the commands themselves.
#include "exec/commands.h"

#include <cstdlib>

std::string editname;

// The first of the editor variables that is set names the editor.
void init_commands() {
  for (const char* var : {"TARVIK_EDITOR", "EDITOR", "VISUAL"}) {
    if (const char* value = std::getenv(var)) {
      editname = value;
      return;
    }
  }
  editname = "vi";
}
