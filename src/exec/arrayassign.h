// Whole-array assignment: the cells of the assignment tables for the array
// lvalue types 10, 11 and 12.
#ifndef TARVIK_ARRAYASSIGN_H
#define TARVIK_ARRAYASSIGN_H

#include "core/basicdefs.h"

// "=": the value is the top entry of the BASIC stack; these check the end
// of the statement themselves (a list of values may follow).
void assign_intarray(const lvalue_ref& target);
void assign_floatarray(const lvalue_ref& target);
void assign_strarray(const lvalue_ref& target);

// The compound operators; the statement's end has been checked.
void assiplus_intarray(const lvalue_ref& target);
void assiminus_intarray(const lvalue_ref& target);
void assiand_intarray(const lvalue_ref& target);
void assior_intarray(const lvalue_ref& target);
void assieor_intarray(const lvalue_ref& target);
void assimod_intarray(const lvalue_ref& target);
void assidiv_intarray(const lvalue_ref& target);
void assiplus_floatarray(const lvalue_ref& target);
void assiminus_floatarray(const lvalue_ref& target);
void assiand_floatarray(const lvalue_ref& target);
void assior_floatarray(const lvalue_ref& target);
void assieor_floatarray(const lvalue_ref& target);
void assimod_floatarray(const lvalue_ref& target);
void assidiv_floatarray(const lvalue_ref& target);
void assiplus_strarray(const lvalue_ref& target);

#endif
