// The variable listing of LVAR: static integer variables, the variables,
// arrays, procedures and functions of the global lists, and the libraries
// with their local variables, laid out in columns 20 characters apart.
#ifndef TARVIK_LVAR_H
#define TARVIK_LVAR_H

#include "core/basicdefs.h"

// Everything (`letter` a space) or the names that begin with one letter.
void list_variables(char letter);
// The LIBRARY and the INSTALL libraries, each with its local variables.
void list_libraries();
// One library's name and its local variables.
void detail_library(const library_record* library);

#endif
