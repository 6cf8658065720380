// Assignment: "=", the compound operators += -= AND= OR= EOR= MOD= DIV=,
// LET, the fast forms by resolved token and the "@%=" format parse.
#ifndef TARVIK_ASSIGN_H
#define TARVIK_ASSIGN_H

#include <array>

#include "core/basicdefs.h"

// Statement handlers.
void exec_assignment();  // tokens 06, 0A and 0B, $ |
void assign_xvar();       // token 01
void exec_let();
void assign_staticvar();  // token 02
void assign_intvar();     // token 03
void assign_floatvar();   // token 04
void assign_stringvar();  // token 05
void assign_elementvar(); // tokens 07 and 08
void assign_indirect();   // ! ?
void assign_intindvar();  // token 09

// The store for each operator, indexed by the target's lvalue type; the
// value to store is the top entry of the BASIC stack.
using assign_handler = void (*)(const lvalue_ref&);
constexpr int ASSIGN_TYPES = 24;
using assign_handlers = std::array<assign_handler, ASSIGN_TYPES>;
extern const assign_handlers assign_table, assiplus_table, assiminus_table,
    assiand_table, assior_table, assieor_table, assimod_table, assidiv_table;

#endif
