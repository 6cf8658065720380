// Resolved references: the forms that statements and operands write into
// their own executable parts on first execution, the functions that undo
// them before the program changes or runs again, the line-number work of
// RENUMBER, and `isvalid`, the check of a stored line.
//
// A reference in the executable part is paired with its text in the source
// part by order: the n-th name token with the n-th name marker (01), the
// n-th PROC/FN call with the n-th PROC or FN keyword, the n-th line number
// with the n-th 1E.  The source walk below steps over items whose bytes
// could be mistaken for those (line numbers, two-byte tokens, strings) and
// stops at text kept as typed (REM, DATA, star commands, LVAR, LISTIF).
#include "core/references.h"

#include <cstring>

#include "core/errors.h"
#include "core/miscprocs.h"
#include "core/tokens.h"
#include "exec/compiled.h"

namespace {
const char MODULE[] = "tokens";

void put16(byte* at, uint32 value) {
  at[0] = static_cast<byte>(value);
  at[1] = static_cast<byte>(value >> 8);
}

bool is_fnproc(byte b) { return b == tok::PROC || b == tok::FN; }

// The next source item at or after `p` that `wanted` accepts, or the
// module's internal error when the source part ends first.
template <typename Wanted>
byte* find_in_source(byte* p, Wanted wanted) {
  while (*p != tok::ENDLINE) {
    if (wanted(*p)) return p;
    if (*p == tok::TRACE) {
      // TRACE PROC / TRACE FN keep the keyword: it names no call.
      const byte* option = bare_trace_keyword(p + 1);
      p = option != nullptr ? const_cast<byte*>(option) + 1 : p + 1;
      continue;
    }
    p = const_cast<byte*>(next_source_item(p));
  }
  BROKEN_AT(MODULE);
  return p;
}

bool is_name_token(byte b) {
  return b == tok::XVAR || (b >= tok::INTVAR && b <= tok::FLOATINDVAR);
}

// Stores at `token` the unresolved form `code` with the 16-bit distance
// back to `text`; the two high operand bytes are left as they are.
void unresolve(byte* token, byte code, const byte* text) {
  *token = code;
  put16(token + 1, static_cast<uint32>(token - text));
}

// The start of the line that holds the address stored after `token`.
byte* target_line(const byte* token) {
  byte* line = find_linestart(get_address(token));
  if (line == nullptr) BROKEN_AT(MODULE);
  return line;
}

// Points the 1F at `token` to `target`, or, when the address cannot be
// stored, leaves the number of the target line in its unresolved form.
void link_line(byte* token, const byte* target, const byte* line) {
  if (set_address(token, target)) {
    *token = tok::LINENUM;
  } else {
    *token = tok::XLINENUM;
    put16(token + 1, static_cast<uint32>(get_lineno(line)));
  }
}
}  // namespace

const byte* next_source_item(const byte* p) {
  switch (*p) {
    case tok::ENDLINE:
      return p;
    case tok::XLINENUM:
      return p + 3;
    case '"':
      for (p++; *p != tok::ENDLINE; p++)
        if (*p == '"') return p + 1;
      return p;
    case tok::REM:
    case tok::DATA:
    case tok::STAR:
      return p + std::strlen(reinterpret_cast<const char*>(p));
    case tok::COMMAND:
      if (p[1] == tok::CMD_LVAR || p[1] == tok::CMD_LISTIF)
        return p + std::strlen(reinterpret_cast<const char*>(p));
      return p + 2;
    case tok::PRINTFN:
    case tok::FUNCTION:
      return p[1] == tok::ENDLINE ? p + 1 : p + 2;
    default:
      return p + 1;
  }
}

bool set_dest(byte* place, const byte* destination) {
  std::intptr_t distance = reinterpret_cast<std::intptr_t>(destination) -
                           reinterpret_cast<std::intptr_t>(place);
  if (distance < 0 || distance > 0xFFFF) return false;
  put16(place, static_cast<uint32>(distance));
  basicvars.runflags |= runflag::HAS_OFFSETS;
  return true;
}

void clear_linerefs(byte* line) {
  for (byte* p = first_token(line); *p != tok::ENDLINE; p = skip_token(p)) {
    switch (*p) {
      case tok::LINENUM:
        *p = tok::XLINENUM;
        put16(p + 1, static_cast<uint32>(get_lineno(target_line(p))));
        break;
      case tok::ELSE: *p = tok::XELSE; break;
      case tok::LHELSE: *p = tok::XLHELSE; break;
      case tok::OTHERWISE: *p = tok::XOTHERWISE; break;
      case tok::WHEN: *p = tok::XWHEN; break;
      case tok::WHILE: *p = tok::XWHILE; break;
      case tok::BLOCKIF:
      case tok::SINGLIF: *p = tok::XIF; break;
      default: break;
    }
  }
  clear_varaddrs(line);
}

void clear_varaddrs(byte* line) {
  drop_compiled();
  byte* source = line + OFFSOURCE;
  for (byte* p = first_token(line); *p != tok::ENDLINE; p = skip_token(p)) {
    if (is_name_token(*p)) {
      source = find_in_source(source, [](byte b) { return b == tok::XVAR; });
      if (*p != tok::XVAR) unresolve(p, tok::XVAR, source + 1);
      source++;
    } else if (*p == tok::XFNPROCALL || *p == tok::FNPROCALL) {
      source = find_in_source(source, is_fnproc);
      if (*p == tok::FNPROCALL) unresolve(p, tok::XFNPROCALL, source);
      source++;
    } else if (*p == tok::CASE) {
      *p = tok::XCASE;
    }
  }
}

namespace {
void clear_lines(byte* line) {
  while (!is_endline(line)) {
    clear_varaddrs(line);
    line += get_linelen(line);
  }
}
}  // namespace

void clear_varptrs() {
  clear_lines(basicvars.start);
  for (library_record* lib = basicvars.installist; lib != nullptr;
       lib = lib->libflink)
    clear_lines(lib->libstart);
}

void resolve_linenums(byte* line) {
  for (byte* p = first_token(line); *p != tok::ENDLINE; p = skip_token(p)) {
    if (*p == tok::XLINENUM) {
      int32 number = get_linenum(p);
      byte* target = find_line(number);
      if (get_lineno(target) == number) link_line(p, target, target);
    } else if (*p == tok::LINENUM) {
      byte* target = target_line(p);
      link_line(p, target, target);
    }
  }
}

void reset_linenums(byte* line) {
  byte* source = line + OFFSOURCE;
  for (byte* p = first_token(line); *p != tok::ENDLINE; p = skip_token(p)) {
    if (*p != tok::XLINENUM && *p != tok::LINENUM) continue;
    source = find_in_source(source, [](byte b) { return b == tok::XLINENUM; });
    if (*p == tok::LINENUM) {
      byte* target = get_address(p);
      put16(source + 1, static_cast<uint32>(get_lineno(target)));
      link_line(p, first_token(target), target);
    } else {
      byte* saved = basicvars.current;
      basicvars.current = p;
      error(err::WARNRENUM, get_linenum(p));
      basicvars.current = saved;
    }
    source += 3;
  }
}

namespace {
// Whether the token at `p` may stand in an executable part that ends
// before `end`.
bool valid_token(const byte* p, const byte* end) {
  byte b = *p;
  if (b >= tok::COMMAND && p + 1 >= end) return false;
  if (b < ' ')
    return (b >= tok::XVAR && b <= tok::FNPROCALL) ||
           (b >= tok::INTZERO && b <= tok::QSTRINGCON) ||
           b == tok::XLINENUM || b == tok::LINENUM;
  switch (b) {
    case tok::PRINTFN:
      return p[1] == tok::TYPE_SPC || p[1] == tok::TYPE_TAB;
    case tok::FUNCTION:
      return (p[1] >= tok::HIMEM && p[1] <= tok::TIMEDOL) ||
             (p[1] >= tok::ABS && p[1] <= tok::HIGHESTFN);
    case tok::COMMAND:
      return p[1] >= tok::CMD_APPEND && p[1] <= tok::HIGHESTCMD;
    case tok::BADLINE:
      return true;
    default:
      return b < 0x80 ? skiptable[b] >= 0 : b <= tok::HIGHESTKEYWORD;
  }
}
}  // namespace

bool isvalid(const byte* line) {
  int32 length = get_linelen(line);
  int32 exec = get_exec(line);
  if (get_lineno(line) >= ENDLINENO) return false;
  if (length < MINLINELEN || length > MAXLINELEN) return false;
  if (exec <= 5 || exec > length) return false;
  const byte* end = line + length;
  for (const byte* p = line + exec; p < end;) {
    if (*p == tok::ENDLINE) return true;
    if (!valid_token(p, end)) return false;
    p += token_length(p);
  }
  return false;
}
