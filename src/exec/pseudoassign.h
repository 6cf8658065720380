// The statements that assign to the pseudo-variables (HIMEM=, LOMEM=,
// PAGE=, TIME=, TIME$=, FILEPATH$=, EXT#=, PTR#=) and to string slices
// (LEFT$(...)=, MID$(...)=, RIGHT$(...)=).
#ifndef TARVIK_PSEUDOASSIGN_H
#define TARVIK_PSEUDOASSIGN_H

// Statement handler of the token 0xFF at the start of a statement.
void assign_pseudovar();

#endif
