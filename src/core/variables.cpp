// Variables, arrays and PROC/FN definitions: records on the hash lists,
// the static integer variables, array creation (DIM and LOCAL DIM), and
// the lazy search for DEFs, first in the program, then in the libraries,
// whose LIBRARY LOCAL and DIM lines are obeyed on their first search.
#include "core/variables.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "core/errors.h"
#include "exec/evaluate.h"
#include "core/heap.h"
#include "core/lvalue.h"
#include "core/miscprocs.h"
#include "core/references.h"
#include "core/stack.h"
#include "core/strings.h"
#include "core/tokens.h"

// ---------------------------------------------------------------------------
// Names and records
// ---------------------------------------------------------------------------

static int32 hash_name(const byte* name, int32 length) {
  uint32 hash = 0;
  for (int32 n = 0; n < length - 1; n++) hash = hash_step(hash, name[n]);
  if (length > 0) hash = hash_step(hash, name[length - 1] == '[' ? '(' : name[length - 1]);
  return static_cast<int32>(hash);
}

// TRUE when the stored name equals `name` taken as it would be stored.
// Inline in the list search: names are short, and a call (or memcmp's)
// costs more than the loop.
[[gnu::always_inline]] static inline bool same_name(const char* stored, const byte* name,
                                                    int32 length) {
  if (length == 0) return stored[0] == 0;
  byte last = name[length - 1] == '[' ? '(' : name[length - 1];
  for (int32 n = 0; n < length - 1; n++)
    if (static_cast<byte>(stored[n]) != name[n]) return false;
  return static_cast<byte>(stored[length - 1]) == last && stored[length] == 0;
}

static int32 type_of_name(const byte* name, int32 length) {
  byte last = length > 0 ? name[length - 1] : 0;
  if (last == '%') return vartype::INTEGER;
  if (last == '$') return vartype::STRING;
  if (last != '(' && last != '[') return vartype::FLOAT;
  byte before = length > 1 ? name[length - 2] : 0;
  if (before == '$') return vartype::STRARRAY;
  if (before == '%') return vartype::INTARRAY;
  return vartype::FLOATARRAY;
}

// Makes a record of the given type with a zero value and links it at the
// head of its hash list: the owner's local list, or the global one.
static variable_record* make_record(const byte* name, int32 length,
                                    int32 type, library_record* owner) {
  auto* vp = reinterpret_cast<variable_record*>(
      allocmem(sizeof(variable_record)));
  char* copy = reinterpret_cast<char*>(allocmem(length + 1));
  std::memcpy(copy, name, length);
  if (length > 0 && copy[length - 1] == '[') copy[length - 1] = '(';
  copy[length] = 0;
  vp->varentrytype = type;
  vp->varname = copy;
  vp->varhash = hash_name(name, length);
  vp->varowner = owner;
  std::memset(&vp->varentry, 0, sizeof vp->varentry);
  if (type == vartype::STRING) vp->varentry.stringvalue = {0, nullstring};
  variable_record** list = owner != nullptr ? owner->varlists
                                            : basicvars.varlists;
  variable_record*& head = list[vp->varhash & (VARLISTS - 1)];
  vp->varflink = head;
  head = vp;
  basicvars.runflags |= runflag::HAS_VARIABLES;
  return vp;
}

variable_record* create_variable(const byte* name, int32 length,
                                 library_record* owner) {
  return make_record(name, length, type_of_name(name, length), owner);
}

[[gnu::always_inline]] static inline variable_record* search_list(variable_record* vp, int32 hash,
                                    const byte* name, int32 length) {
  for (; vp != nullptr; vp = vp->varflink)
    if (vp->varhash == hash && same_name(vp->varname, name, length))
      return vp;
  return nullptr;
}

// A program with libraries looks first in the library that holds the name.
static variable_record* find_with_libraries(const byte* name, int32 length, int32 hash) {
  int list = hash & (VARLISTS - 1);
  if (library_record* lp = find_library(name); lp != nullptr)
    if (variable_record* vp = search_list(lp->varlists[list], hash, name, length))
      return vp;
  return search_list(basicvars.varlists[list], hash, name, length);
}

variable_record* find_hashed(const byte* name, int32 length, int32 hash) {
  if (basicvars.liblist != nullptr || basicvars.installist != nullptr)
    return find_with_libraries(name, length, hash);
  return search_list(basicvars.varlists[hash & (VARLISTS - 1)], hash, name, length);
}

variable_record* find_variable(const byte* name, int32 length) {
  return find_hashed(name, length, hash_name(name, length));
}

// ---------------------------------------------------------------------------
// Arrays
// ---------------------------------------------------------------------------

static int32 element_size(int32 type) {
  switch (type) {
    case vartype::INTARRAY: return sizeof(int32);
    case vartype::FLOATARRAY: return sizeof(double);
    case vartype::STRARRAY: return sizeof(string_descriptor);
  }
  BROKEN_AT("variables");
  return 0;
}

// Room for `bytes` of elements, on the BASIC stack or in the heap; none
// when it cannot be had.  Float elements are placed on an 8-byte boundary
// of host memory (blocks are on 4-byte ones), which takes 4 bytes of pad.
static byte* element_storage(int32 type, int32 bytes, bool local) {
  if (local && type == vartype::STRARRAY) return alloc_stackstrmem(bytes);
  int32 pad = type == vartype::FLOATARRAY ? 4 : 0;
  byte* block = local ? alloc_stackmem(bytes + pad) : condalloc(bytes + pad);
  if (block == nullptr || pad == 0) return block;
  return block + ((8 - (reinterpret_cast<std::uintptr_t>(block) & 7)) & 7);
}

static void clear_elements(int32 type, void* start, int32 count) {
  if (type != vartype::STRARRAY) {
    std::memset(start, 0, static_cast<std::size_t>(count) * element_size(type));
    return;
  }
  auto* element = static_cast<string_descriptor*>(start);
  std::fill(element, element + count, string_descriptor{0, nullstring});
}

void define_array(variable_record* vp, bool local) {
  int32 elemsize = element_size(vp->varentrytype);
  // Element counts beyond what the workspace could hold are refused with
  // error 23 once the bounds are read; the product is kept in 64 bits and
  // stops growing once past the limit, so it can never wrap.
  int64 limit = std::max(basicvars.worksize - 8, 0) / elemsize;
  int64 count = 1;
  int64 sizes[MAXDIMS];
  int dimcount = 0;
  for (;;) {
    int32 bound = eval_integer();
    byte next = *basicvars.current;
    if (next != ',' && next != ')' && next != ']') error(err::CORPNEXT);
    if (bound < 0) error(err::NEGDIM, vp->varname);
    sizes[dimcount] = static_cast<int64>(bound) + 1;
    if (count <= limit) count *= sizes[dimcount];
    dimcount++;
    basicvars.current++;
    if (next != ',') break;
    if (dimcount == MAXDIMS) error(err::DIMCOUNT, vp->varname);
  }
  if (count > limit) error(err::BADDIM, vp->varname);
  int32 bytes = static_cast<int32>(count) * elemsize;
  auto* ap = reinterpret_cast<array_descriptor*>(
      local ? alloc_stackmem(sizeof(array_descriptor))
            : condalloc(sizeof(array_descriptor)));
  if (ap == nullptr) error(err::BADDIM, vp->varname);
  byte* elements = element_storage(vp->varentrytype, bytes, local);
  if (elements == nullptr) {
    // The descriptor is the newest block; a program that traps the error
    // and tries again must not lose it each time.
    if (local)
      free_stackmem();
    else
      freemem(reinterpret_cast<byte*>(ap), ALIGNSIZE(sizeof(array_descriptor)));
    error(err::BADDIM, vp->varname);
  }
  ap->dimcount = dimcount;
  ap->arrsize = static_cast<int32>(count);
  ap->arraystart = elements;
  std::fill(ap->dimsize, ap->dimsize + MAXDIMS, 0);
  std::copy(sizes, sizes + dimcount, ap->dimsize);
  clear_elements(vp->varentrytype, elements, ap->arrsize);
  vp->varentry.arrayvalue = ap;
}

// ---------------------------------------------------------------------------
// PROC and FN definitions
// ---------------------------------------------------------------------------

// Length of the PROC/FN name at `name` (keyword token first) in a source
// part, without a trailing "(".
static int32 defname_length(const byte* name) {
  const byte* end = skip_name(name);
  if (end[-1] == '(' || end[-1] == '[') end--;
  return static_cast<int32>(end - name);
}

// The executable part of a line starts with DEF and an unresolved PROC or
// FN token: the only place where the DEF scans see a definition.
static bool is_defline(const byte* line) {
  const byte* exec = line + get_exec(line);
  return exec[0] == tok::DEF && exec[1] == tok::XFNPROCALL;
}

static byte* def_token(byte* line) { return line + get_exec(line) + 1; }

// A type-128 record on the global list for the DEF whose PROC/FN token is
// at `token`.
static variable_record* make_marker(byte* token) {
  byte* name = get_srcaddr(token);
  variable_record* vp =
      make_record(name, defname_length(name), vartype::MARKER, nullptr);
  vp->varentry.markervalue = token;
  return vp;
}

// The body of a definition whose DEF line ends at `lineend` (its end
// byte): the first following line with a non-empty executable part.
static byte* next_body(byte* lineend) {
  for (byte* line = lineend + 1;; line += get_linelen(line)) {
    if (is_endline(line)) error(err::SYNTAX);
    byte* exec = line + get_exec(line);
    if (*exec != tok::ENDLINE) return exec;
  }
}

// While a parameter list is read, arrays named with "()" may be created;
// the flag must not outlive the scan, even when it ends in an error.
struct parmlist_scan {
  parmlist_scan() { basicvars.runflags |= runflag::MAKE_ARRAY; }
  ~parmlist_scan() { basicvars.runflags &= ~runflag::MAKE_ARRAY; }
  parmlist_scan(const parmlist_scan&) = delete;
  parmlist_scan& operator=(const parmlist_scan&) = delete;
};

static formal_parameter* read_formal() {
  bool isreturn = *basicvars.current == tok::RETURN;
  if (isreturn) basicvars.current++;
  auto* fp = reinterpret_cast<formal_parameter*>(
      allocmem(sizeof(formal_parameter)));
  fp->nextparm = nullptr;
  get_lvalue(fp->parameter);
  if (isreturn) fp->parameter.typeinfo += lvtype::RETURNBIT;
  return fp;
}

void scan_parmlist(variable_record* vp) {
  parmlist_scan scanning;
  save_current();
  basicvars.current = skip_token(vp->varentry.markervalue);
  formal_parameter* first = nullptr;
  formal_parameter** tail = &first;
  int32 count = 0;
  if (*basicvars.current == '(') {
    do {
      basicvars.current++;
      *tail = read_formal();
      tail = &(*tail)->nextparm;
      count++;
    } while (*basicvars.current == ',');
    if (*basicvars.current != ')') error(err::CORPNEXT);
    basicvars.current++;
  }
  if (*basicvars.current == ':') basicvars.current++;
  byte* body = *basicvars.current == tok::ENDLINE
                   ? next_body(basicvars.current)
                   : basicvars.current;
  auto* dp = reinterpret_cast<fnproc_definition*>(
      allocmem(sizeof(fnproc_definition)));
  dp->fnprocaddr = body;
  dp->parmcount = count;
  dp->simple = count == 1 && first->parameter.typeinfo == lvtype::INTEGER;
  dp->parmlist = first;
  vp->varentry.fnprocvalue = dp;
  vp->varentrytype = static_cast<byte>(vp->varname[0]) == tok::PROC
                         ? vartype::PROC
                         : vartype::FN;
  restore_current();
}

// Registers every DEF from the resume position on, stopping at the wanted
// one (its parameter list read) or at the end line.
static variable_record* scan_program(const byte* name, int32 length,
                                     int32 hash) {
  byte* line = basicvars.lastsearch;
  for (; !is_endline(line); line += get_linelen(line)) {
    if (!is_defline(line)) continue;
    variable_record* vp = make_marker(def_token(line));
    if (vp->varhash == hash && same_name(vp->varname, name, length)) {
      basicvars.lastsearch = line + get_linelen(line);
      scan_parmlist(vp);
      return vp;
    }
  }
  basicvars.lastsearch = line;
  return nullptr;
}

static variable_record* search_libraries(library_record* lp,
                                         const char* name) {
  for (; lp != nullptr; lp = lp->libflink)
    if (variable_record* vp = search_library(lp, name); vp != nullptr)
      return vp;
  return nullptr;
}

variable_record* find_fnproc(const byte* name, int32 length) {
  // The name is kept in a buffer of its own: the searches below evaluate
  // a library's DIM bounds, which may use the string work buffer.
  char wanted[MAXLINELEN + 1];
  length = std::clamp(length, 0, MAXLINELEN);
  std::memcpy(wanted, name, length);
  wanted[length] = 0;
  int32 hash = hash_name(name, length);
  variable_record* vp =
      search_list(basicvars.varlists[hash & (VARLISTS - 1)], hash, name, length);
  if (vp != nullptr) {
    if (vp->varentrytype == vartype::MARKER) scan_parmlist(vp);
    return vp;
  }
  vp = scan_program(name, length, hash);
  if (vp == nullptr) vp = search_libraries(basicvars.liblist, wanted);
  if (vp == nullptr) vp = search_libraries(basicvars.installist, wanted);
  if (vp != nullptr) return vp;
  if (name[0] == tok::PROC)
    error(err::PROCMISS, wanted + 1);
  else
    error(err::FNMISS, wanted + 1);
  return nullptr;
}

// ---------------------------------------------------------------------------
// Libraries
// ---------------------------------------------------------------------------

// The library's own record of a name: found on its local list, or made.
static variable_record* library_variable(library_record* lp,
                                         const byte* name, int32 length) {
  variable_record* vp = find_variable(name, length);
  if (vp == nullptr || vp->varowner != lp)
    vp = create_variable(name, length, lp);
  return vp;
}

// The name of the unresolved name token at the current position, which
// is stepped over; error 5 when the item is not a name.
static byte* next_name(int32& length) {
  if (*basicvars.current != tok::XVAR) error(err::SYNTAX);
  byte* name = get_srcaddr(basicvars.current);
  length = static_cast<int32>(skip_name(name) - name);
  basicvars.current = skip_token(basicvars.current);
  return name;
}

static void check_statement_end() {
  byte c = *basicvars.current;
  if (c != ':' && c != tok::ENDLINE) error(err::SYNTAX);
}

// LIBRARY LOCAL a, b$, c(): each name becomes a local of the library.
static void library_locals(library_record* lp, byte* list) {
  save_current();
  basicvars.current = list;
  for (;;) {
    int32 length;
    byte* name = next_name(length);
    if (is_arrayname(name, length)) {
      byte c = *basicvars.current;
      if (c != ')' && c != ']') error(err::RPMISS);
      basicvars.current++;
    }
    library_variable(lp, name, length);
    if (*basicvars.current != ',') break;
    basicvars.current++;
  }
  check_statement_end();
  restore_current();
}

// DIM a(10), b$(2,3): each array becomes a local of the library, made in
// the heap.
static void library_arrays(library_record* lp, byte* list) {
  save_current();
  basicvars.current = list;
  for (;;) {
    int32 length;
    byte* name = next_name(length);
    if (!is_arrayname(name, length)) error(err::VARARRAY);
    variable_record* vp = library_variable(lp, name, length);
    if (vp->varentry.arrayvalue != nullptr) error(err::DUPLDIM, vp->varname);
    define_array(vp, false);
    if (*basicvars.current != ',') break;
    basicvars.current++;
  }
  check_statement_end();
  restore_current();
}

static void add_libdef(library_def_entry**& tail, byte* line) {
  auto* dp = reinterpret_cast<library_def_entry*>(
      allocmem(sizeof(library_def_entry)));
  byte* token = def_token(line);
  byte* name = get_srcaddr(token);
  dp->fnprocflink = nullptr;
  dp->fnprocline = line;
  dp->fnprochash = hash_name(name, defname_length(name));
  dp->fnprocname = name;
  dp->fnproctoken = token;
  *tail = dp;
  tail = &dp->fnprocflink;
}

// The DEF list of a library that has no DEFs: its first search, which
// obeys its LIBRARY LOCAL and DIM lines, must not be repeated by the next
// one (a second DIM of its arrays would fail with error 27).
static library_def_entry no_definitions;

// The first search of a library: its DEF list, and the LIBRARY LOCAL and
// DIM lines that stand before its first DEF.
static void build_deflist(library_record* lp) {
  library_def_entry** tail = &lp->deflist;
  bool indefs = false;
  for (byte* line = lp->libstart; !is_endline(line);
       line += get_linelen(line)) {
    byte* exec = line + get_exec(line);
    if (is_defline(line)) {
      indefs = true;
      add_libdef(tail, line);
    } else if (indefs) {
      continue;
    } else if (exec[0] == tok::LIBRARY && exec[1] == tok::LOCAL) {
      library_locals(lp, exec + 2);
    } else if (exec[0] == tok::DIM) {
      library_arrays(lp, exec + 1);
    }
  }
  if (lp->deflist == nullptr) lp->deflist = &no_definitions;
}

variable_record* search_library(library_record* lp, const char* name) {
  if (lp->deflist == nullptr && !is_endline(lp->libstart)) build_deflist(lp);
  auto* wanted = reinterpret_cast<const byte*>(name);
  int32 length = static_cast<int32>(std::strlen(name));
  int32 hash = hash_name(wanted, length);
  for (library_def_entry* dp = lp->deflist;
       dp != nullptr && dp != &no_definitions; dp = dp->fnprocflink) {
    if (dp->fnprochash != hash || defname_length(dp->fnprocname) != length ||
        std::memcmp(dp->fnprocname, wanted, length) != 0)
      continue;
    variable_record* vp = make_marker(dp->fnproctoken);
    scan_parmlist(vp);
    return vp;
  }
  return nullptr;
}

// ---------------------------------------------------------------------------
// Lifecycle
// ---------------------------------------------------------------------------

void clear_varlists() {
  std::fill(basicvars.varlists, basicvars.varlists + VARLISTS, nullptr);
  basicvars.runflags &= ~runflag::HAS_VARIABLES;
  basicvars.liblist = nullptr;
  basicvars.lastsearch = basicvars.start;
  for (library_record* lp = basicvars.installist; lp != nullptr;
       lp = lp->libflink) {
    lp->deflist = nullptr;
    std::fill(lp->varlists, lp->varlists + VARLISTS, nullptr);
  }
}

void init_staticvars() {
  // "@%" and "A%" to "Z%"; the records are on no list, but their names
  // are what a listing of the variables shows.
  static char names[STDVARS][3];
  for (int n = 0; n < STDVARS; n++) {
    names[n][0] = static_cast<char>('@' + n);
    names[n][1] = '%';
    variable_record& vp = basicvars.staticvars[n];
    vp.varflink = nullptr;
    vp.varentrytype = vartype::INTEGER;
    vp.varname = names[n];
    vp.varhash = hash_name(reinterpret_cast<byte*>(names[n]), 2);
    vp.varowner = nullptr;
    vp.varentry.intvalue = 0;
  }
  basicvars.staticvars[0].varentry.intvalue = DEFAULT_ATPERCENT;
}
