// EDIT and TWIN: the whole program handed to an external text editor
// through a temporary file, or one line edited in place with the line
// editor; EDITO and TWINO set the listing options of the editor's copy.
#ifndef TARVIK_EXTEDITOR_H
#define TARVIK_EXTEDITOR_H

#include <string>

// The command that starts the external editor, chosen once at start-up.
extern std::string editname;

// Start-up: the first of TARVIK_EDITOR, EDITOR and VISUAL that is set
// names the editor, else vi.
void choose_editor();

// The handlers of the commands EDIT and TWIN (with or without a line
// number), and of EDITO and TWINO.
void exec_edit();
void exec_edito();

// The external edit of the whole program: written out, edited, loaded
// back.  Error 140 when the file cannot be made or the editor fails (the
// program is then unchanged); an error while loading the edited file
// back leaves the program as it was and keeps the file.
void invoke_editor();

#endif
