// Number conversion.  `tonumber` reads every numeric form (decimal, "&"
// hexadecimal, "%" binary) for the tokeniser and INPUT; `todecimal` reads
// decimal only, for VAL.  Both choose between integer and float the same
// way, so a constant and the same text read back have the same type.
#include "core/convert.h"

#include "core/errors.h"
#include "core/mathlib.h"
#include "core/miscprocs.h"

namespace {

constexpr int32 INTLIMIT = 214748363;  // above this a digit may overflow
constexpr int MAXEXPONENT = 308;

bool isdigit_(char c) { return c >= '0' && c <= '9'; }
bool isxdigit_(char c) {
  return isdigit_(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}
bool isletter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// "%" and "&" forms accumulate in 32 bits and wrap, so &FFFFFFFF is -1.
const char* read_based(const char* p, int32& intvalue, bool hex) {
  uint32 value = 0;
  const char* digits = p;
  if (hex) {
    for (; isxdigit_(*p); p++) value = value * 16u + static_cast<uint32>(todigit(*p));
  } else {
    for (; *p == '0' || *p == '1'; p++) value = value * 2u + static_cast<uint32>(*p - '0');
  }
  if (p == digits) {
    intvalue = hex ? err::WARNBADHEX : err::WARNBADBIN;
    return nullptr;
  }
  intvalue = static_cast<int32>(value);
  return p;
}

// Decimal from the optional sign on.
const char* read_decimal(const char* p, bool& isint, int32& intvalue,
                         double& floatvalue) {
  bool negative = false;
  if (*p == '+' || *p == '-') negative = *p++ == '-';
  int32 ivalue = 0;
  double fvalue = 0.0;
  bool isfloat = false, intdigits = false;
  for (; isdigit_(*p); p++) {
    intdigits = true;
    if (!isfloat && ivalue <= INTLIMIT) {
      ivalue = ivalue * 10 + (*p - '0');
    } else {
      if (!isfloat) fvalue = ivalue;
      isfloat = true;
      fvalue = fvalue * 10.0 + (*p - '0');
    }
  }
  if (isfloat && *p != '.' && *p != 'E' && fvalue <= 2147483647.0) {
    ivalue = static_cast<int32>(fvalue);
    isfloat = false;
  }
  if (*p == '.') {
    if (!isfloat) fvalue = ivalue;
    isfloat = true;
    double divisor = 1.0;
    for (p++; isdigit_(*p); p++) {
      fvalue = fvalue * 10.0 + (*p - '0');
      divisor *= 10.0;
    }
    fvalue /= divisor;
  }
  if ((*p == 'E' || *p == 'e') && !isletter(p[1])) {
    p++;
    bool negexp = false;
    if (*p == '+' || *p == '-') negexp = *p++ == '-';
    int exponent = 0;
    // Every digit belongs to the number, as the tokeniser takes it; past
    // the largest exponent the rest only make it larger still.
    for (; isdigit_(*p); p++)
      if (exponent <= MAXEXPONENT) exponent = exponent * 10 + (*p - '0');
    if (!isfloat) fvalue = ivalue;
    isfloat = true;
    int counted = exponent + (intdigits ? 1 : 0);
    if (!negexp) {
      if (counted > MAXEXPONENT + 1) {
        intvalue = err::WARNEXPO;
        return nullptr;
      }
      fvalue *= mathlib::pow(10.0, exponent);
    } else if (exponent - (intdigits ? 1 : 0) > MAXEXPONENT) {
      fvalue = 0.0;
    } else {
      fvalue *= mathlib::pow(10.0, -exponent);
    }
  }
  isint = !isfloat;
  if (isfloat)
    floatvalue = negative ? -fvalue : fvalue;
  else
    intvalue = negative ? static_cast<int32>(0u - static_cast<uint32>(ivalue)) : ivalue;
  return p;
}

}  // namespace

const char* tonumber(const char* text, bool& isint, int32& intvalue,
                     double& floatvalue) {
  const char* p = skip_blanks(text);
  if (*p == '%' || *p == '&') {
    isint = true;
    return read_based(p + 1, intvalue, *p == '&');
  }
  return read_decimal(p, isint, intvalue, floatvalue);
}

const char* todecimal(const char* text, bool& isint, int32& intvalue,
                      double& floatvalue) {
  return read_decimal(skip_blanks(text), isint, intvalue, floatvalue);
}

int32 todigit(int c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return 0;
}
