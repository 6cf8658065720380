// PRINT: the print list with its separators, the number formats chosen by
// the print-format word @%, the print column COUNT, and SPC and TAB(, which
// INPUT shares.  Numbers are formatted into the string work buffer and every
// character goes out through the VDU driver.
#include "exec/iostate.h"

#include <cstdio>

#include "core/errors.h"
#include "exec/evaluate.h"
#include "core/miscprocs.h"
#include "host/fileio.h"
#include "host/screen.h"
#include "core/stack.h"
#include "exec/statement.h"
#include "core/strings.h"

// ---------------------------------------------------------------------------
// The print format
// ---------------------------------------------------------------------------
// @% split into its fields, with the two format texts of its kind: one
// that pads to the field width and one that does not.
struct print_format {
  int32 width;
  int32 digits;
  const char* padded;
  const char* unpadded;
};

static print_format decode_print_format(int32 word) {
  if (word == 0) return {10, 9, "%*.*G", "%.*G"};
  print_format f{word & 0xFF, (word >> 8) & 0xFF, "%*.*G", "%.*G"};
  if (f.digits == 0) f.digits = 10;
  switch ((word >> 16) & 0xFF) {
    case 1: f.padded = "%*.*E"; f.unpadded = "%.*E"; break;
    case 2: f.padded = "%*.*F"; f.unpadded = "%.*F"; break;
    default: break;
  }
  return f;
}

static print_format read_print_format() {
  return decode_print_format(basicvars.staticvars[0].varentry.intvalue);
}

int32 format_float(char* buffer, double value, int32 word) {
  print_format f = decode_print_format(word);
  return std::snprintf(buffer, STRWORKSIZE, f.unpadded, f.digits, value);
}

// ---------------------------------------------------------------------------
// Output that moves the print column
// ---------------------------------------------------------------------------
void print_newline() {
  emulate_newline();
  basicvars.printcount = 0;
}

void print_text(const char* text, int32 length) {
  if (length <= 0) return;  // a length of 0 would mean "up to a zero byte"
  emulate_vdustr(text, length);
  basicvars.printcount += length;
}

static void print_text(const string_descriptor& text) {
  print_text(text.stringaddr, text.stringlen);
}

static void print_spaces(int32 count) {
  echo_off();
  for (int32 i = 0; i < count; i++) emulate_vdu(' ');
  echo_on();
  basicvars.printcount += count;
}

// The spaces of a ',' that bring COUNT to the next multiple of the width.
static void pad_to_field(int32 width) {
  if (width == 0) return;
  int32 rest = basicvars.printcount % width;
  if (rest == 0) return;
  for (int32 i = rest; i < width; i++) emulate_vdu(' ');
  basicvars.printcount += width - rest;
}

// ---------------------------------------------------------------------------
// One item
// ---------------------------------------------------------------------------
struct print_switches {
  bool newline;   // end the statement with a newline
  bool justify;   // pad numbers to the field width
  bool hex;       // integers in hexadecimal
};

static void print_integer(int32 value, const print_format& f,
                          const print_switches& s) {
  char* buffer = basicvars.stringwork;
  uint32 bits = static_cast<uint32>(value);
  int length;
  if (s.hex)
    length = s.justify ? std::snprintf(buffer, STRWORKSIZE, "%*X", f.width, bits)
                       : std::snprintf(buffer, STRWORKSIZE, "%X", bits);
  else
    length = s.justify ? std::snprintf(buffer, STRWORKSIZE, "%*d", f.width, value)
                       : std::snprintf(buffer, STRWORKSIZE, "%d", value);
  print_text(buffer, length);
}

static void print_float(double value, const print_format& f,
                        const print_switches& s) {
  if (s.hex) {
    print_integer(TOINT(value), f, s);
    return;
  }
  char* buffer = basicvars.stringwork;
  int length = s.justify ? std::snprintf(buffer, STRWORKSIZE, f.padded, f.width,
                                         f.digits, value)
                         : std::snprintf(buffer, STRWORKSIZE, f.unpadded,
                                         f.digits, value);
  print_text(buffer, length);
}

// Prints the value that the evaluator left on the BASIC stack.
static void print_item(const print_format& f, const print_switches& s) {
  switch (get_topitem()) {
    case STACK_INT:
      print_integer(pop_int(), f, s);
      break;
    case STACK_FLOAT:
      print_float(pop_float(), f, s);
      break;
    case STACK_STRING:
    case STACK_STRTEMP: {
      owned_string text = pop_owned();
      print_text(text.text());
      break;
    }
    default:
      error(err::VARNUMSTR);
  }
}

// ---------------------------------------------------------------------------
// PRINT
// ---------------------------------------------------------------------------
// PRINT#: each item after a ',' goes out as one tagged item, with no
// separators and no newline.  The position is on the '#'.
static void print_to_channel() {
  basicvars.current++;
  int32 handle = eval_intfactor();
  while (!isateol(basicvars.current)) {
    if (*basicvars.current != ',') error(err::SYNTAX);
    basicvars.current++;
    expression();
    switch (get_topitem()) {
      case STACK_INT:
        fileio_printint(handle, pop_int());
        break;
      case STACK_FLOAT:
        fileio_printfloat(handle, pop_float());
        break;
      case STACK_STRING:
      case STACK_STRTEMP: {
        // Written from the stack, which keeps owning a temporary until the
        // write is done, so that a failed write does not lose it.
        string_descriptor text = stack_top_as<stack_string>()->descriptor;
        fileio_printstring(handle, text.stringaddr, text.stringlen);
        discard(get_topitem());
        break;
      }
      default:
        error(err::VARNUMSTR);
    }
  }
}

void exec_print() {
  basicvars.current++;
  if (*basicvars.current == '#') return print_to_channel();
  const print_format format = read_print_format();
  if (isateol(basicvars.current)) {
    print_newline();
    return;
  }
  print_switches s{true, true, false};
  for (;;) {
    byte item = *basicvars.current;
    switch (item) {
      case ';':
        basicvars.current++;
        s = {false, false, false};
        continue;
      case ',':
        pad_to_field(format.width);
        basicvars.current++;
        s.justify = true;
        s.hex = false;
        continue;
      case '~':
        basicvars.current++;
        s.hex = true;
        continue;
      case '\'':
        print_newline();
        basicvars.current++;
        s.hex = false;
        continue;
      case tok::PRINTFN:
        if (basicvars.current[1] == tok::TYPE_SPC) {
          basicvars.current += 2;
          fn_spc();
        } else if (basicvars.current[1] == tok::TYPE_TAB) {
          basicvars.current += 2;
          fn_tab();
        } else {
          bad_token();
        }
        s.newline = true;
        continue;
      default:
        break;
    }
    if (isateol(basicvars.current)) {
      if (s.newline) print_newline();
      return;
    }
    expression();
    print_item(format, s);
    if (isateol(basicvars.current)) {
      print_newline();
      return;
    }
    s.newline = true;
  }
}

// ---------------------------------------------------------------------------
// SPC and TAB(
// ---------------------------------------------------------------------------
void fn_spc() {
  int32 count = eval_intfactor();
  if (count <= 0) return;
  print_spaces(count & 0xFF);
}

void fn_tab() {
  int32 x = eval_integer();
  if (*basicvars.current == ')') {
    basicvars.current++;
    if (x <= 0) return;
    int32 column = x & 0xFF;
    if (column < basicvars.printcount) print_newline();
    if (column > basicvars.printcount)
      print_spaces(column - basicvars.printcount);
    return;
  }
  if (*basicvars.current != ',') error(err::CORPNEXT);
  basicvars.current++;
  int32 y = eval_integer();
  if (*basicvars.current != ')') error(err::RPMISS);
  basicvars.current++;
  emulate_tab(x, y);
}
