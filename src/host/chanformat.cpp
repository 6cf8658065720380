// The channel data format of PRINT# and INPUT#: tagged items on a host
// stream.  Lengths read from a stream are checked before anything is
// copied, so a damaged or hostile file can raise an error but never write
// past the buffer it is read into.
#include "host/chanformat.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "core/errors.h"
#include "core/mathlib.h"

namespace {

// ---------------------------------------------------------------------------
// Writing
// ---------------------------------------------------------------------------
bool put_bytes(std::FILE* stream, const byte* bytes, std::size_t count) {
  return std::fwrite(bytes, 1, count, stream) == count;
}

// Shifts, not a memory copy, fix the byte order whatever the host's own: 0x12345678 is stored as
// 78 56 34 12.
void le32(byte* out, uint32 value) {
  for (int i = 0; i < 4; i++) out[i] = static_cast<byte>(value >> (8 * i));
}

// ---------------------------------------------------------------------------
// Reading
// ---------------------------------------------------------------------------
byte get_byte(std::FILE* stream) {
  // The result stays an int until the test, because a data byte of 255 narrowed first could no
  // longer be told from EOF.
  int c = std::fgetc(stream);
  if (c == EOF) error(err::READFAIL);
  return static_cast<byte>(c);
}

void get_bytes(std::FILE* stream, byte* out, std::size_t count) {
  // A count of zero, as for an empty string, reads nothing and succeeds; a short read is an error
  // whether the stream ended or failed.
  if (count > 0 && std::fread(out, 1, count, stream) != count) error(err::READFAIL);
}

uint32 get_le32(std::FILE* stream) {
  byte b[4];
  get_bytes(stream, b, 4);
  // The top byte is made unsigned before its shift, since 128 or more shifted by 24 would not fit
  // a signed int.
  return b[0] | b[1] << 8 | b[2] << 16 | static_cast<uint32>(b[3]) << 24;
}

// The byte order is the reverse of get_le32, so the bytes 00 00 01 02 give 258.
number_item get_integer_body(std::FILE* stream) {
  byte b[4];
  get_bytes(stream, b, 4);
  uint32 bits = static_cast<uint32>(b[0]) << 24 | b[1] << 16 | b[2] << 8 | b[3];
  return {true, static_cast<int32>(bits), 0};
}

number_item get_real_body(std::FILE* stream) {
  // The two words are read in separate statements because the order of the reads decides which is
  // the high one; within a single expression that order would not be fixed.
  uint64_t high = get_le32(stream);
  uint64_t low = get_le32(stream);
  uint64_t bits = high << 32 | low;
  double value;
  std::memcpy(&value, &bits, sizeof value);
  return {false, 0, value};
}

// The five-byte form: a normalised mantissa whose top bit is the sign (the
// hidden leading bit being 1), and an exponent biased by 128; all zero is 0.
number_item get_fivebyte_body(std::FILE* stream) {
  uint32 mantissa = get_le32(stream);
  int exponent = get_byte(stream);
  // Zero needs its own case: the hidden leading bit would otherwise turn it into 0.5 scaled by 2
  // to the power -128.
  if (mantissa == 0 && exponent == 0) return {false, 0, 0.0};
  // The low 31 bits add to the hidden 0.5, so the fraction lies from 0.5 up to 1. Mantissa
  // 0x40000000 with exponent 130 gives 0.25 + 0.5 = 0.75, times 4, so 3.0; with the top bit also
  // set, -3.0.
  double fraction = mathlib::ldexp(static_cast<double>(mantissa & 0x7FFFFFFFu), -32) + 0.5;
  double value = mathlib::ldexp(fraction, exponent - 128);
  return {false, 0, (mantissa & 0x80000000u) ? -value : value};
}

bool is_number_tag(byte tag) {
  return tag == chantag::INTEGER || tag == chantag::REAL ||
         tag == chantag::FIVEBYTEREAL;
}

// The tag must have passed is_number_tag, as the default case decodes whatever is left as a
// five-byte real.
number_item get_number_body(std::FILE* stream, byte tag) {
  switch (tag) {
    case chantag::INTEGER: return get_integer_body(stream);
    case chantag::REAL: return get_real_body(stream);
    default: return get_fivebyte_body(stream);
  }
}

// The short form holds its characters last one first.
int32 get_string_body(std::FILE* stream, byte tag, char* buffer) {
  if (tag == chantag::SHORTSTRING) {
    int32 length = get_byte(stream);
    byte* out = reinterpret_cast<byte*>(buffer);
    get_bytes(stream, out, static_cast<std::size_t>(length));
    // No terminating zero is added, so the returned length is the only mark of where the text
    // ends.
    std::reverse(out, out + length);
    return length;
  }
  uint32 length = get_le32(stream);
  // Compared as unsigned, a length such as 0xFFFFFFFF is refused here instead of becoming -1 in
  // the cast below.
  if (length > static_cast<uint32>(MAXSTRING)) error(err::STRINGLEN);
  get_bytes(stream, reinterpret_cast<byte*>(buffer), length);
  return static_cast<int32>(length);
}

bool is_string_tag(byte tag) {
  return tag == chantag::SHORTSTRING || tag == chantag::LONGSTRING;
}

}  // namespace

bool write_int_item(std::FILE* stream, int32 value) {
  // The value is split as unsigned bits, so -2 goes out as FF FF FF FE after its tag.
  uint32 bits = static_cast<uint32>(value);
  const byte item[5] = {chantag::INTEGER, static_cast<byte>(bits >> 24),
                        static_cast<byte>(bits >> 16), static_cast<byte>(bits >> 8),
                        static_cast<byte>(bits)};
  return put_bytes(stream, item, sizeof item);
}

bool write_float_item(std::FILE* stream, double value) {
  uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  byte item[9] = {chantag::REAL};
  // For 1.0 the high word is 0x3FF00000, so the tag is followed by 00 00 F0 3F and then four zero
  // bytes.
  le32(item + 1, static_cast<uint32>(bits >> 32));
  le32(item + 5, static_cast<uint32>(bits));
  return put_bytes(stream, item, sizeof item);
}

bool write_string_item(std::FILE* stream, const char* text, int32 length) {
  const byte* chars = reinterpret_cast<const byte*>(text);
  // 255 is the most that the single length byte can hold; 256 would be stored as 0.
  if (length <= 255) {
    byte item[2 + 255] = {chantag::SHORTSTRING, static_cast<byte>(length)};
    std::reverse_copy(chars, chars + length, item + 2);
    return put_bytes(stream, item, 2 + static_cast<std::size_t>(length));
  }
  byte header[5] = {chantag::LONGSTRING};
  le32(header + 1, static_cast<uint32>(length));
  // When the header fails the characters are not attempted.
  return put_bytes(stream, header, sizeof header) &&
         put_bytes(stream, chars, static_cast<std::size_t>(length));
}

// The tag is consumed before its type is tested and is not put back, so after error 62 the stream
// stands just past it.
number_item read_number_item(std::FILE* stream) {
  byte tag = get_byte(stream);
  if (!is_number_tag(tag)) error(err::TYPENUM);
  return get_number_body(stream, tag);
}

int32 read_string_item(std::FILE* stream, char* buffer) {
  byte tag = get_byte(stream);
  if (!is_string_tag(tag)) error(err::TYPESTR);
  return get_string_body(stream, tag, buffer);
}

// Only one of `number` and `length` is set, and the other keeps its earlier value; the returned
// tag tells the caller which to use.
byte read_any_item(std::FILE* stream, number_item& number, char* buffer,
                   int32& length) {
  byte tag = get_byte(stream);
  if (is_string_tag(tag)) {
    length = get_string_body(stream, tag, buffer);
  } else {
    if (!is_number_tag(tag)) error(err::TYPENUM);
    number = get_number_body(stream, tag);
  }
  return tag;
}
