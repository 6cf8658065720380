// The channel data format: the tagged items that PRINT# writes and INPUT#
// reads, on a host file stream.  Every item starts with a tag byte:
//   &40  integer: four bytes, most significant first
//   &88  real: an IEEE double, its more significant 32-bit word first,
//        each word least significant byte first
//   &00  string of 0 to 255 characters: a length byte, then the characters
//        last one first
//   &01  string of more than 255 characters: the length in four bytes,
//        least significant first, then the characters in order
//   &80  five-byte real (read only): a 32-bit mantissa, least significant
//        byte first, then an exponent byte
#ifndef TARVIK_CHANFORMAT_H
#define TARVIK_CHANFORMAT_H

#include <cstdio>

#include "core/basicdefs.h"

namespace chantag {
constexpr byte SHORTSTRING = 0x00, LONGSTRING = 0x01, INTEGER = 0x40,
               FIVEBYTEREAL = 0x80, REAL = 0x88;
}

// Writers: each returns false when the stream did not take every byte.
bool write_int_item(std::FILE* stream, int32 value);
bool write_float_item(std::FILE* stream, double value);
bool write_string_item(std::FILE* stream, const char* text, int32 length);

// A number as read: an integer (isint) or a real.
struct number_item {
  bool isint;         // the item was an integer
  int32 intvalue;     // its value when isint
  double floatvalue;  // its value otherwise
};

// Readers.  The end of the stream at a tag or inside an item is error 112.
// A number: error 62 when the next item is a string or an unknown tag.
number_item read_number_item(std::FILE* stream);
// A string into `buffer`, which has room for MAXSTRING bytes; returns its
// length.  Error 63 when the next item is not a string, 60 when the length
// that a long string gives is above MAXSTRING (nothing is copied then).
int32 read_string_item(std::FILE* stream, char* buffer);

// Whatever item comes next, numbers into `number` and strings into
// `buffer` (MAXSTRING bytes) with their length in `length`; returns the
// tag.  An unknown tag is error 62.  This is the whole reader in one entry,
// for driving it from arbitrary bytes.
byte read_any_item(std::FILE* stream, number_item& number, char* buffer,
                   int32& length);

#endif
