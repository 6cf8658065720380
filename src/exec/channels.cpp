// The channel statements: INPUT# reads tagged items into variables, BPUT#
// writes bytes and text, CLOSE# closes one channel or all of them.  The
// channels themselves and the tagged format are host/fileio's.
#include "exec/channels.h"

#include "core/errors.h"
#include "core/lvalue.h"
#include "core/miscprocs.h"
#include "core/stack.h"
#include "exec/datastate.h"
#include "exec/evaluate.h"
#include "exec/functions.h"
#include "exec/statement.h"
#include "host/fileio.h"

namespace {

// Steps over a BPUT or CLOSE token and the '#' that must follow it.
void skip_hash() {
  basicvars.current++;
  if (*basicvars.current != '#') error(err::HASHMISS);
  basicvars.current++;
}

void input_number(int32 handle, const lvalue_ref& target) {
  numeric_value value{};
  fileio_getnumber(handle, value.isint, value.intvalue, value.floatvalue);
  store_number(target, value);
}

// A $ target: the check, made before the file is read, covers the longest
// text the file can give and its CR.
void input_dolstring(int32 handle, basic_address offset) {
  check_write(offset, MAXSTRING + 1);
  int32 length = fileio_getstring(handle, basicvars.stringwork);
  store_text(offset, basicvars.stringwork, length);
}

void input_item(int32 handle) {
  lvalue_ref target;
  get_lvalue(target);
  if (is_numeric_target(target.typeinfo)) return input_number(handle, target);
  if (target.typeinfo == lvtype::DOLSTRIND)
    return input_dolstring(handle, target.address.offset);
  if (target.typeinfo != lvtype::STRING) error(err::VARNUMSTR);
  int32 length = fileio_getstring(handle, basicvars.stringwork);
  store_string(target, basicvars.stringwork, length);
}

// One BPUT# item: a number's low byte, or a string's bytes, with a line
// feed after a string that ends the statement.
void bput_item(int32 handle) {
  expression();
  switch (get_topitem()) {
    case STACK_INT:
      fileio_bput(handle, pop_int());
      break;
    case STACK_FLOAT:
      fileio_bput(handle, TOINT(pop_float()));
      break;
    case STACK_STRING:
    case STACK_STRTEMP: {
      // The stack keeps owning a temporary until the write is done.
      string_descriptor text = stack_top_as<stack_string>()->descriptor;
      fileio_bputstr(handle, text.stringaddr, text.stringlen);
      discard(get_topitem());
      if (isateol(basicvars.current)) fileio_bput(handle, '\n');
      break;
    }
    default:
      error(err::VARNUMSTR);
  }
}

}  // namespace

void input_from_channel() {
  basicvars.current++;
  int32 handle = eval_intfactor();
  if (isateol(basicvars.current)) return;
  if (*basicvars.current != ',') error(err::SYNTAX);
  do {
    basicvars.current++;
    input_item(handle);
  } while (*basicvars.current == ',');
  check_ateol();
}

void exec_bput() {
  skip_hash();
  int32 handle = eval_intfactor();
  if (*basicvars.current != ',') error(err::COMISS);
  basicvars.current++;
  for (;;) {
    bput_item(handle);
    if (*basicvars.current == ';') {
      basicvars.current++;
      if (isateol(basicvars.current)) return;
    } else if (*basicvars.current == ',') {
      basicvars.current++;
    } else {
      check_ateol();
      return;
    }
  }
}

void exec_close() {
  skip_hash();
  expression();
  check_ateol();
  numeric_value handle = pop_number();
  fileio_close(handle.isint ? handle.intvalue : TOINT(handle.floatvalue));
}
