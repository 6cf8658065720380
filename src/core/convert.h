// Number conversion: the text of a number to an integer or a double.
#ifndef TARVIK_CONVERT_H
#define TARVIK_CONVERT_H

#include "core/basicdefs.h"

// Both return the position after the number, or nullptr with the error
// number (34, 35 or 36) in `intvalue`.
const char* tonumber(const char* text, bool& isint, int32& intvalue,
                     double& floatvalue);
const char* todecimal(const char* text, bool& isint, int32& intvalue,
                      double& floatvalue);
int32 todigit(int c);

#endif
