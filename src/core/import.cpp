// Import of program files saved in tokenised form by other BASIC
// interpreters.  TODO: the converter; such a file is refused with the
// unsupported-feature error instead of being read as text.
#include "core/import.h"

#include "core/errors.h"

int32 read_bbcfile(std::FILE*, byte*, const byte*, file_format) {
  error(err::UNSUPPORTED);
  return 0;
}
