// The texts of the HELP command.
#ifndef TARVIK_HELPTEXTS_H
#define TARVIK_HELPTEXTS_H

// HELP alone: the interpreter's settings and how to ask for help.
void help_summary();
// HELP "name": the text of a keyword (the name compared exactly), the
// keyword list for ".", or a line saying there is no help.
void help_on(const char* name);

#endif
