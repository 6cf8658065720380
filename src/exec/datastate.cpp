// DIM, DATA, READ, RESTORE and SWAP.
//
// DIM makes arrays (the bounds and the storage are define_array's) and
// memory blocks.  DATA statements hold a stream of constant items in the
// source parts of program lines; basicvars.datacur marks the place in it:
// on the DATA keyword's byte or on a ',' of a data text the next item
// starts one byte further on, and on the zero byte that ends a data text
// the next READ moves on to the following lines.  SWAP exchanges two
// values of like kind.
#include "exec/datastate.h"

#include <cstring>
#include <string>

#include "core/errors.h"
#include "exec/evaluate.h"
#include "core/heap.h"
#include "core/lvalue.h"
#include "core/miscprocs.h"
#include "exec/procs.h"
#include "core/references.h"
#include "core/stack.h"
#include "exec/statement.h"
#include "core/strings.h"
#include "core/tokenize.h"
#include "core/tokens.h"
#include "core/variables.h"

namespace {

// ---------------------------------------------------------------------------
// Numbers moved between targets
// ---------------------------------------------------------------------------
int32 as_integer(const numeric_value& n) {
  return n.isint ? n.intvalue : TOINT(n.floatvalue);
}

double as_float(const numeric_value& n) {
  return n.isint ? n.intvalue : n.floatvalue;
}

bool is_array_target(int32 type) {
  return type == lvtype::INTARRAY || type == lvtype::FLOATARRAY ||
         type == lvtype::STRARRAY;
}

numeric_value load_number(const lvalue_ref& from) {
  basic_address offset = from.address.offset;
  switch (from.typeinfo) {
    case lvtype::INTEGER:
      return {true, *from.address.intaddr, 0};
    case lvtype::FLOAT:
      return {false, 0, *from.address.floataddr};
    case lvtype::BYTEIND:
      return {true, get_byte(offset), 0};
    case lvtype::WORDIND:
      return {true, get_integer(offset), 0};
    default:
      return {false, 0, get_float(offset)};
  }
}

}  // namespace

bool is_numeric_target(int32 type) {
  switch (type) {
    case lvtype::INTEGER: case lvtype::FLOAT: case lvtype::BYTEIND:
    case lvtype::WORDIND: case lvtype::FLOATIND:
      return true;
  }
  return false;
}

bool is_string_target(int32 type) {
  return type == lvtype::STRING || type == lvtype::DOLSTRIND;
}

// Converted to the target's type: to an integer through TOINT, to a byte
// as its low 8 bits, to floating point exactly.
void store_number(const lvalue_ref& to, const numeric_value& value) {
  basic_address offset = to.address.offset;
  switch (to.typeinfo) {
    case lvtype::INTEGER:
      *to.address.intaddr = as_integer(value);
      break;
    case lvtype::FLOAT:
      *to.address.floataddr = as_float(value);
      break;
    case lvtype::BYTEIND: {
      store_byte(offset, as_integer(value));
      break;
    }
    case lvtype::WORDIND:
      store_integer(offset, as_integer(value));
      break;
    default:
      store_float(offset, as_float(value));
  }
}

numeric_value pop_number() {
  switch (get_topitem()) {
    case STACK_INT:
      return {true, pop_int(), 0};
    case STACK_FLOAT:
      return {false, 0, pop_float()};
    case STACK_STRTEMP: {
      owned_string text = pop_owned();
      error(err::TYPENUM);
    }
  }
  error(err::TYPENUM);
  return {};
}

namespace {
// A string variable takes a fresh copy of `length` bytes at `text`; its
// old string is freed only after the copy is made, as `text` may lie in it.
void set_string(string_descriptor* target, const char* text, int32 length) {
  char* copy = alloc_string(length);
  std::memcpy(copy, text, static_cast<std::size_t>(length));
  free_string(target->stringlen, target->stringaddr);
  *target = {length, copy};
}

// `length` bytes and a CR at a BASIC address, after the check for
// `checked` bytes there.
void put_dolstring(basic_address offset, const char* text, int32 length,
                   int32 checked) {
  check_write(offset, static_cast<uint32>(checked));
  store_text(offset, text, length);
}

}  // namespace

void store_string(const lvalue_ref& to, const char* text, int32 length) {
  if (to.typeinfo == lvtype::STRING)
    set_string(to.address.straddr, text, length);
  else
    put_dolstring(to.address.offset, text, length, length + 1);
}

namespace {
// ---------------------------------------------------------------------------
// DIM
// ---------------------------------------------------------------------------
// An array record without dimensions gets its storage on the BASIC stack
// only when a LOCAL of the running PROC or FN emptied it and nothing lies
// between that LOCAL and the top but entries that stay until the call
// returns: storage above a loop or GOSUB frame would be thrown away by the
// NEXT, UNTIL, ENDWHILE or RETURN that finds the frame, while the array
// still pointed at it.  Every other such record (one whose earlier DIM
// failed, one that a LOCAL of an outer call emptied, one made LOCAL
// outside the loop it is dimensioned in) is given heap storage, which no
// cut of the stack can take from under it.
bool stack_storage_lasts(const variable_record* vp) {
  if (basicvars.procstack == nullptr) return false;
  array_descriptor* const* wanted = &vp->varentry.arrayvalue;
  for (byte* entry = basicvars.stacktop;; entry += entry_span(entry)) {
    int32 kind = reinterpret_cast<stack_entry*>(entry)->itemtype;
    switch (kind) {
      case STACK_LOCAL:
        if (reinterpret_cast<stack_local*>(entry)->savedetails.address.arrayaddr ==
            wanted)
          return true;
        break;
      case STACK_BOTTOM: case STACK_PROC: case STACK_FN: case STACK_GOSUB:
      case STACK_WHILE: case STACK_REPEAT: case STACK_INTFOR:
      case STACK_FLOATFOR:
        return false;
      default:
        if (kind <= STACK_UNKNOWN || kind > STACK_HIGHEST) return false;
    }
  }
}

void dim_array(const byte* name, int32 length) {
  variable_record* vp = find_variable(name, length);
  if (vp == nullptr) {
    vp = create_variable(name, length, nullptr);
    define_array(vp, false);
    return;
  }
  if (vp->varentry.arrayvalue != nullptr) error(err::DUPLDIM, vp->varname);
  define_array(vp, stack_storage_lasts(vp));
}

// The block of n+1 bytes for DIM x n or DIM x LOCAL n, as a BASIC address.
// n + 1 is formed in 64 bits: a count past what an int32 holds cannot fit
// in any workspace and is refused as out of room rather than wrapped.
basic_address dim_block(const variable_record* vp) {
  bool local = *basicvars.current == tok::LOCAL;
  if (local) {
    basicvars.current++;
    if (basicvars.procstack == nullptr) error(err::LOCAL);
  }
  int32 n = eval_integer();
  if (n < (local ? 0 : -1)) error(err::NEGDIM, vp->varname);
  if (n == -1) return basicoffset(basicvars.vartop);
  int64 size = int64{n} + 1;
  byte* block = nullptr;
  if (size <= basicvars.worksize) {
    auto bytes = static_cast<int32>(size);
    block = local ? alloc_stackmem(bytes) : condalloc(bytes);
  }
  if (block == nullptr) error(err::BADBYTEDIM);
  return basicoffset(block);
}

// The variable that a memory-block DIM names, at the current position
// (just after the name's token).  Only integer and floating-point
// variables hold an address; the indirect form needs one that exists.
variable_record* block_variable(const byte* name, int32 length) {
  if (name[length - 1] == '$') error(err::VARNUM);
  variable_record* vp = find_variable(name, length);
  if (vp != nullptr) return vp;
  if (*basicvars.current == '!')
    error(err::VARMISS, tocstring(reinterpret_cast<const char*>(name), length));
  return create_variable(name, length, nullptr);
}

void dim_memory(variable_record* vp) {
  if (*basicvars.current != '!') {
    basic_address address = dim_block(vp);
    if (vp->varentrytype == vartype::INTEGER)
      vp->varentry.intvalue = static_cast<int32>(address);
    else
      vp->varentry.floatvalue = static_cast<int32>(address);
    return;
  }
  basicvars.current++;
  uint32 base = vp->varentrytype == vartype::INTEGER
                    ? static_cast<uint32>(vp->varentry.intvalue)
                    : static_cast<uint32>(TOINT(vp->varentry.floatvalue));
  basic_address destination = base + static_cast<uint32>(eval_intfactor());
  store_integer(destination, static_cast<int32>(dim_block(vp)));
}

void dim_item() {
  byte* token = basicvars.current;
  if (*token == tok::STATICVAR || *token == tok::STATINDVAR) {
    basicvars.current += 2;
    dim_memory(&basicvars.staticvars[token[1]]);
    return;
  }
  if (*token != tok::XVAR) error(err::NAMEMISS);
  const byte* name = get_srcaddr(token);
  auto length = static_cast<int32>(skip_name(name) - name);
  basicvars.current = skip_token(token);
  if (is_arrayname(name, length)) {
    dim_array(name, length);
    return;
  }
  dim_memory(block_variable(name, length));
}

// ---------------------------------------------------------------------------
// Finding DATA
// ---------------------------------------------------------------------------
// The first line from `line` on whose first statement is DATA, or the end
// line.
byte* find_dataline(byte* line) {
  while (!is_endline(line) && *first_token(line) != tok::DATA)
    line += get_linelen(line);
  return line;
}

// The line after the one whose data text ends at `end`.  A DATA line's
// executable part follows its source part directly and is the DATA token,
// its two offset bytes and the end byte, so the next line starts five
// bytes on.
byte* line_after_data(byte* end) { return end + 5; }

// The first byte of the next data item, moving on to the next DATA line
// when the current text is used up.  Error 87 when there is none; the DATA
// pointer is then left as it was.
byte* next_item() {
  byte* p = basicvars.datacur;
  if (p != nullptr && (*p == tok::DATA || *p == ',')) return p + 1;
  byte* line = find_dataline(p == nullptr ? basicvars.start
                                          : line_after_data(p));
  if (is_endline(line)) error(err::DATA);
  return get_srcaddr(first_token(line));
}

byte* item_end(byte* p) {
  while (*p != ',' && *p != 0) p++;
  return p;
}

// ---------------------------------------------------------------------------
// READ
// ---------------------------------------------------------------------------
// The value of the expression at `text`: tokenised as an immediate line
// into a buffer of this call's own (an FN in the item may READ too) and
// evaluated with the statement's position put aside meanwhile.
numeric_value evaluate_item(const char* text) {
  byte line[MAXLINELEN + ENDLINESIZE];
  // An item with a warning would be tokenised as END: its error instead.
  if (int32 problem = tokenize(text, line, false)) error(problem);
  save_current();
  basicvars.current = line + get_exec(line);
  expression();
  restore_current();
  return pop_number();
}

// One numeric item, from `p`; returns the position after it.
byte* read_numeric(const lvalue_ref& target, byte* p) {
  p = skip(p);
  byte* end = item_end(p);
  if (end == p) error(err::BADEXPR);
  char text[MAXLINELEN + 1];
  auto length = static_cast<std::size_t>(end - p);
  std::memcpy(text, p, length);
  text[length] = 0;
  store_number(target, evaluate_item(text));
  return end;
}

// The text of a quoted item at `p` (on its opening quote): `start` and the
// raw `length` between the quotes.  Returns the position after the closing
// quote.
byte* quoted_item(byte* p, byte*& start, int32& length) {
  start = p + 1;
  byte* q = start;
  for (;;) {
    if (*q == 0) error(err::QUOTEMISS);
    if (*q == '"') {
      if (q[1] != '"') break;
      q++;
    }
    q++;
  }
  length = static_cast<int32>(q - start);
  return q + 1;
}

byte* read_string(const lvalue_ref& target, byte* p) {
  p = skip(p);
  byte* start = p;
  int32 raw = 0;
  byte* end;
  if (*p == '"') {
    end = item_end(quoted_item(p, start, raw));
  } else {
    end = item_end(p);
    raw = static_cast<int32>(end - p);
  }
  char* text = basicvars.stringwork;
  int32 length = raw - memcpydedupe(text, reinterpret_cast<char*>(start), raw);
  if (target.typeinfo == lvtype::STRING)
    set_string(target.address.straddr, text, length);
  else
    put_dolstring(target.address.offset, text, length, raw + 1);
  return end;
}

void read_item() {
  lvalue_ref target;
  get_lvalue(target);
  bool numeric = is_numeric_target(target.typeinfo);
  if (!numeric && !is_string_target(target.typeinfo)) error(err::VARNUMSTR);
  byte* p = next_item();
  basicvars.datacur = numeric ? read_numeric(target, p) : read_string(target, p);
}

// ---------------------------------------------------------------------------
// RESTORE
// ---------------------------------------------------------------------------
// The line that holds the position `p`: a program or library line, or the
// immediate line.
byte* line_holding(const byte* p) {
  if (p >= thisline && p < thisline + sizeof thisline) return thisline;
  byte* line = find_linestart(p);
  if (line == nullptr) BROKEN_AT("datastate");
  return line;
}

// The line that RESTORE's operand chooses.
byte* restore_line() {
  byte* p = basicvars.current;
  if (isateol(p)) return basicvars.start;
  if (*p == tok::XLINENUM) {
    byte* target = set_linedest(p);
    basicvars.current = skip_token(p);
    return line_holding(target);
  }
  if (*p == tok::LINENUM) {
    basicvars.current = skip_token(p);
    return line_holding(get_address(p));
  }
  if (*p == '+') {
    byte* line = line_holding(p);
    basicvars.current++;
    int32 n = eval_integer();
    do {
      if (is_endline(line)) break;
      line += get_linelen(line);
    } while (--n > 0);
    return line;
  }
  int32 number = eval_integer();
  if (number < 0 || number > MAXLINENO) error(err::LINENO);
  byte* line = find_line(number);
  if (get_lineno(line) != number) error(err::LINEMISS, number);
  return line;
}

void restore_data() {
  basicvars.current = skip_token(basicvars.current);
  check_ateol();
  if (get_topitem() != STACK_DATA) error(err::DATANOTOP);
  basicvars.datacur = pop_data();
}

void restore_error() {
  basicvars.current++;
  check_ateol();
  if (get_topitem() != STACK_ERROR) error(err::ERRNOTOP);
  pop_error(basicvars.error_handler);
}

// ---------------------------------------------------------------------------
// SWAP
// ---------------------------------------------------------------------------
void swap_numbers(const lvalue_ref& a, const lvalue_ref& b) {
  numeric_value first = load_number(a);
  numeric_value second = load_number(b);
  store_number(b, first);
  store_number(a, second);
}

// A string variable and a $ location: the location gets the variable's
// characters, the variable a new string holding the location's old text.
void swap_with_location(string_descriptor* s, basic_address offset) {
  int32 oldlength = get_stringlen(offset);
  check_write(offset, static_cast<uint32>(s->stringlen) + 1);
  read_bytes(offset, basicvars.stringwork, static_cast<uint32>(oldlength));
  char* copy = alloc_string(oldlength);
  std::memcpy(copy, basicvars.stringwork, static_cast<std::size_t>(oldlength));
  put_dolstring(offset, s->stringaddr, s->stringlen, s->stringlen + 1);
  free_string(s->stringlen, s->stringaddr);
  *s = {oldlength, copy};
}

// Two $ locations; both texts are copied aside first, since the two
// places may overlap.
void swap_locations(basic_address a, basic_address b) {
  int32 alength = get_stringlen(a);
  int32 blength = get_stringlen(b);
  check_write(a, static_cast<uint32>(blength) + 1);
  check_write(b, static_cast<uint32>(alength) + 1);
  std::string first(static_cast<size_t>(alength), '\0'), second(static_cast<size_t>(blength), '\0');
  read_bytes(a, first.data(), static_cast<uint32>(alength));
  read_bytes(b, second.data(), static_cast<uint32>(blength));
  store_text(a, second.data(), blength);
  store_text(b, first.data(), alength);
}

void swap_strings(const lvalue_ref& a, const lvalue_ref& b) {
  bool avar = a.typeinfo == lvtype::STRING;
  bool bvar = b.typeinfo == lvtype::STRING;
  if (avar && bvar)
    std::swap(*a.address.straddr, *b.address.straddr);
  else if (avar)
    swap_with_location(a.address.straddr, b.address.offset);
  else if (bvar)
    swap_with_location(b.address.straddr, a.address.offset);
  else
    swap_locations(a.address.offset, b.address.offset);
}

}  // namespace

// ---------------------------------------------------------------------------
// The handlers
// ---------------------------------------------------------------------------
int32 memcpydedupe(char* destination, const char* source, int32 n) {
  int32 pairs = 0;
  int32 out = 0;
  for (int32 in = 0; in < n; in++) {
    destination[out++] = source[in];
    if (source[in] == '"' && source[in + 1] == '"') {
      in++;
      pairs++;
    }
  }
  return pairs;
}

void exec_dim() {
  basicvars.current++;
  for (;;) {
    dim_item();
    if (*basicvars.current != ',') break;
    basicvars.current++;
  }
  check_ateol();
}

void exec_data() { basicvars.current = skip_token(basicvars.current); }

void exec_read() {
  basicvars.current++;
  if (isateol(basicvars.current)) return;
  if (basicvars.runflags & runflag::OUTOFDATA) error(err::DATA);
  for (;;) {
    read_item();
    if (*basicvars.current != ',') break;
    basicvars.current++;
  }
  check_ateol();
}

void exec_restore() {
  basicvars.current++;
  if (*basicvars.current == tok::DATA) return restore_data();
  if (*basicvars.current == tok::ERROR) return restore_error();
  basicvars.runflags &= ~runflag::OUTOFDATA;
  byte* line = find_dataline(restore_line());
  check_ateol();
  if (is_endline(line))
    basicvars.runflags |= runflag::OUTOFDATA;
  else
    basicvars.datacur = get_srcaddr(first_token(line)) - 1;
}

void exec_swap() {
  basicvars.current++;
  lvalue_ref a;
  lvalue_ref b;
  get_lvalue(a);
  if (*basicvars.current != ',') error(err::COMISS);
  basicvars.current++;
  get_lvalue(b);
  check_ateol();
  if (is_numeric_target(a.typeinfo) && is_numeric_target(b.typeinfo))
    swap_numbers(a, b);
  else if (is_string_target(a.typeinfo) && is_string_target(b.typeinfo))
    swap_strings(a, b);
  else if (is_array_target(a.typeinfo) && a.typeinfo == b.typeinfo)
    std::swap(*a.address.arrayaddr, *b.address.arrayaddr);
  else
    error(err::NOSWAP);
}
