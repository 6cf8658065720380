// Built-in functions: `function_table` and `exec_function`, the
// pseudo-variables, the functions that read channels, the keyboard, the
// screen and the operating system, and the keyword functions that begin
// an operand.
//
// The pseudo-variables read a field and push it; the rest call their
// service (fileio, keyboard, mos, the VDU driver) and push what it gives.
#include "exec/functions.h"

#include <cstddef>

#include "exec/evaluate.h"
#include "host/fileio.h"
#include "host/keyboard.h"
#include "host/mos.h"
#include "exec/numfuncs.h"
#include "exec/operands.h"
#include "core/references.h"
#include "host/screen.h"
#include "core/stack.h"
#include "core/strings.h"
#include "exec/strfuncs.h"
#include "core/tokens.h"

namespace {

// The slots of function_table that hold no function.
[[noreturn]] void bad_token() {
  raise_error(err::BROKEN, __LINE__, "expressions");
}

inline void push_offset(const byte* address) {
  push_int(static_cast<int32>(basicoffset(address)));
}

// EOF#, BGET#, PTR# and EXT#: "#" and one operand.
int32 channel_operand() {
  if (*cur() != '#') raise_error(err::HASHMISS);
  cur()++;
  return eval_intfactor();
}

// OPENIN and its siblings: the name's bytes go to the channel code as
// they are, so that names with bytes 128 to 255 reach the host intact.
// The name stays on the stack during the call, so that an error raised
// there leaves it to the error recovery like any other pushed value.
using open_function = int32 (*)(const char* name, int32 length);
void open_channel(open_function open) {
  eval_operand();
  int32 kind = get_topitem();
  if (kind != STACK_STRING && kind != STACK_STRTEMP) raise_error(err::TYPESTR);
  auto name = stack_load<string_descriptor>(basicvars.stacktop +
                                            offsetof(stack_string, descriptor));
  int32 handle = open(name.stringaddr, name.stringlen);
  discard(kind);
  push_int(handle);
}

// "x , y )" of POINT( and TINT(.
void read_coordinates(int32& x, int32& y) {
  x = eval_integer();
  if (*cur() != ',') raise_error(err::COMISS);
  cur()++;
  y = eval_integer();
  if (*cur() != ')') raise_error(err::RPMISS);
  cur()++;
}

// The string functions (strfuncs.cpp).
void string_functions(std::array<function_handler, tok::HIGHESTFN + 1>& t) {
  t[tok::FILEPATH] = fn_filepath;
  t[tok::LEFT] = fn_left;
  t[tok::MID] = fn_mid;
  t[tok::RIGHT] = fn_right;
  t[tok::TIMEDOL] = fn_timedol;
  t[tok::ARGVDOL] = fn_argvdol;
  t[tok::ASC] = fn_asc;
  t[tok::CHR] = fn_chr;
  t[tok::EVAL] = fn_eval;
  t[tok::GETDOL] = fn_getdol;
  t[tok::INKEYDOL] = fn_inkeydol;
  t[tok::INSTR] = fn_instr;
  t[tok::LEN] = fn_len;
  t[tok::REPORTDOL] = fn_reportdol;
  t[tok::STR] = fn_str;
  t[tok::STRING] = fn_string;
  t[tok::VAL] = fn_val;
  t[tok::VERIFY] = fn_verify;
  t[tok::XLATE] = fn_xlatedol;
}
}  // namespace

const std::array<function_handler, tok::HIGHESTFN + 1> function_table = [] {
  std::array<function_handler, tok::HIGHESTFN + 1> t{};
  t.fill(bad_token);
  string_functions(t);
  t[tok::HIMEM] = fn_himem;
  t[tok::EXT] = fn_ext;
  t[tok::LOMEM] = fn_lomem;
  t[tok::PAGE] = fn_page;
  t[tok::PTR] = fn_ptr;
  t[tok::TIME] = fn_time;
  t[tok::ABS] = fn_abs;
  t[tok::ACS] = fn_acs;
  t[tok::ADVAL] = fn_adval;
  t[tok::ARGC] = fn_argc;
  t[tok::ASN] = fn_asn;
  t[tok::ATN] = fn_atn;
  t[tok::BEAT] = fn_beat;
  t[tok::BGET] = fn_bget;
  t[tok::COS] = fn_cos;
  t[tok::COUNT] = fn_count;
  t[tok::DEG] = fn_deg;
  t[tok::EOF_] = fn_eof;
  t[tok::ERL] = fn_erl;
  t[tok::ERR] = fn_err;
  t[tok::EXP] = fn_exp;
  t[tok::GET] = fn_get;
  t[tok::INKEY] = fn_inkey;
  t[tok::INT] = fn_int;
  t[tok::LISTOFN] = fn_listofn;
  t[tok::LN] = fn_ln;
  t[tok::LOG] = fn_log;
  t[tok::OPENIN] = fn_openin;
  t[tok::OPENOUT] = fn_openout;
  t[tok::OPENUP] = fn_openup;
  t[tok::PI] = fn_pi;
  t[tok::POINTFN] = fn_pointfn;
  t[tok::POS] = fn_pos;
  t[tok::RAD] = fn_rad;
  t[tok::RETCODE] = fn_retcode;
  t[tok::RND] = fn_rnd;
  t[tok::SGN] = fn_sgn;
  t[tok::SIN] = fn_sin;
  t[tok::SQR] = fn_sqr;
  t[tok::SUM] = fn_sum;
  t[tok::TAN] = fn_tan;
  t[tok::TEMPOFN] = fn_tempofn;
  t[tok::USR] = fn_usr;
  t[tok::VPOS] = fn_vpos;
  return t;
}();

void exec_function() {
  byte n = cur()[1];
  cur() += 2;
  if (n > tok::HIGHESTFN) bad_token();
  function_table[n]();
}

// ---------------------------------------------------------------------------
// Pseudo-variables
// ---------------------------------------------------------------------------
void fn_himem() { push_offset(basicvars.himem); }
void fn_lomem() { push_offset(basicvars.lomem); }
void fn_page() { push_offset(basicvars.page); }
void fn_time() { push_int(mos_rdtime()); }
void fn_count() { push_int(basicvars.printcount); }
void fn_erl() { push_int(basicvars.error_line); }
void fn_err() { push_int(basicvars.error_number); }
void fn_retcode() { push_int(basicvars.retcode); }
void fn_argc() { push_int(basicvars.argcount); }
void fn_listofn() { push_int(static_cast<int32>(basicvars.listo & 0x3F)); }

// ---------------------------------------------------------------------------
// Channels
// ---------------------------------------------------------------------------
void fn_eof() { push_int(fileio_eof(channel_operand()) != 0 ? BASTRUE : BASFALSE); }
void fn_bget() { push_int(fileio_bget(channel_operand())); }
void fn_ptr() { push_int(fileio_getptr(channel_operand())); }
void fn_ext() { push_int(fileio_getext(channel_operand())); }
void fn_openin() { open_channel(fileio_openin); }
void fn_openout() { open_channel(fileio_openout); }
void fn_openup() { open_channel(fileio_openup); }

// ---------------------------------------------------------------------------
// Keyboard, operating system and screen
// ---------------------------------------------------------------------------
// Codes whose low byte is 0 are skipped; a special key gives its key
// number, the low byte.
void fn_get() {
  key_code key;
  do key = kbd_get();
  while ((key & 0xFF) == 0);
  push_int(key & 0xFF);
}

void fn_inkey() { push_int(kbd_inkey(eval_intfactor())); }
void fn_adval() { push_int(mos_adval(eval_intfactor())); }
void fn_usr() { push_int(mos_usr(eval_intfactor())); }
void fn_beat() { push_int(mos_rdbeat()); }
void fn_tempofn() { push_int(mos_rdtempo()); }
void fn_pos() { push_int(emulate_pos()); }
void fn_vpos() { push_int(emulate_vpos()); }

void fn_pointfn() {
  int32 x, y;
  read_coordinates(x, y);
  push_int(emulate_pointfn(x, y));
}

// ---------------------------------------------------------------------------
// Keyword functions
// ---------------------------------------------------------------------------
void fn_true() {
  cur()++;
  push_int(BASTRUE);
}

void fn_false() {
  cur()++;
  push_int(BASFALSE);
}

void fn_end() {
  cur()++;
  push_offset(basicvars.vartop);
}

// TOP is the keyword TO and a name that begins with "P": the name is
// skipped without being looked up, so TOPX reads as TOP.
void fn_top() {
  cur()++;
  if (*cur() != tok::XVAR || *get_srcaddr(cur()) != 'P')
    raise_error(err::SYNTAX);
  cur() = skip_token(cur());
  push_offset(basicvars.top);
}

void fn_width() {
  cur()++;
  push_int(basicvars.printwidth);
}

void fn_trace() {
  cur()++;
  push_int(basicvars.tracehandle);
}

// 1, not TRUE, when the interpreter stops at the end of the program.
void fn_quit() {
  cur()++;
  push_int((basicvars.runflags & runflag::QUITATEND) != 0 ? 1 : 0);
}

void fn_mode() {
  cur()++;
  push_int(emulate_modefn());
}

void fn_beats() {
  cur()++;
  push_int(mos_rdbeats());
}

void fn_vdu() {
  cur()++;
  push_int(emulate_vdufn(eval_intfactor()));
}

void fn_colour() {
  cur()++;
  if (*cur() != '(') raise_error(err::SYNTAX);
  cur()++;
  int32 rgb[3];
  for (int n = 0; n < 3; n++) {
    if (n > 0) {
      if (*cur() != ',') raise_error(err::SYNTAX);
      cur()++;
    }
    rgb[n] = eval_integer();
  }
  if (*cur() != ')') raise_error(err::RPMISS);
  cur()++;
  push_int(emulate_colourfn(rgb[0], rgb[1], rgb[2]));
}

void fn_tint() {
  cur()++;
  if (*cur() != '(') raise_error(err::LPMISS);
  cur()++;
  int32 x, y;
  read_coordinates(x, y);
  push_int(emulate_tintfn(x, y));
}
