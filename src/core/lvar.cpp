// The variable listing.  Items are placed at the next column that is a
// multiple of 20, or at the start of a new line when that column is not
// inside the screen width; an item is never cut, however long.
#include "core/lvar.h"

#include <cstdio>
#include <string>

#include "core/errors.h"
#include "core/miscprocs.h"
#include "core/tokens.h"
#include "host/screen.h"

namespace {
// Builds the text of each listed record and lays the items out on the screen. The public functions
// choose a set of hash lists, `list_entries` walks that set once for each initial, and
// `list_varlist` passes the matching records through `item_of` to a `columns` object, which prints
// them. Records are only read here. The sole state carried between items is the column count in
// `columns`, so each block starts with a new object while the cursor is at the start of a line.
const char MODULE[] = "lvar";

constexpr int32 COLUMNSTOP = 20;
constexpr int32 DEFAULTWIDTH = 80;
constexpr std::size_t SHOWNCHARS = 45;  // of a string's value

// Placement of items in columns within the screen width.
class columns {
 public:
  void place(const std::string& item) {
    int32 width = basicvars.printwidth == 0 ? DEFAULTWIDTH : basicvars.printwidth;
    // Rounds up to a multiple of 20: column 23 gives 42 / 20 * 20 = 40, while 0 and 40 stay as
    // they are. With a width of 80, column 61 gives 80, which is not inside the width, so the item
    // starts a new line.
    int32 stop = (column + COLUMNSTOP - 1) / COLUMNSTOP * COLUMNSTOP;
    if (stop < width) {
      for (; column < stop; column++) emulate_vdu(' ');
    } else {
      emulate_printf("\r\n");
      column = 0;
    }
    emulate_vdustr(item.data(), static_cast<int32>(item.size()));
    // An item longer than the width leaves `column` beyond it, which makes the next item start a
    // new line.
    column += static_cast<int32>(item.size());
  }

 private:
  int32 column = 0;
};

// Formats in two passes, the first only measuring, so no result is cut to a fixed buffer. The
// arguments are used twice and must stay valid for both passes.
template <typename... Args>
std::string format(const char* pattern, Args... args) {
  int length = std::snprintf(nullptr, 0, pattern, args...);
  std::string text(static_cast<std::size_t>(length), ' ');
  // The extra byte is for the terminating null, which lands on the string's own terminator.
  std::snprintf(text.data(), text.size() + 1, pattern, args...);
  return text;
}

bool is_fnproc_token(char c) {
  byte b = static_cast<byte>(c);
  return b == tok::PROC || b == tok::FN;
}

// The first byte of a procedure or function name is its token, so callers print this word and then
// the name from its second byte.
const char* kind_word(const char* name) {
  return static_cast<byte>(name[0]) == tok::PROC ? "PROC" : "FN";
}

const char* parameter_type(int32 typeinfo) {
  // The RETURN flag is masked off to leave the plain type; `fnproc_item` shows the flag itself.
  switch (typeinfo & ~lvtype::RETURNBIT) {
    case lvtype::INTEGER:
    case lvtype::BYTEIND:
    case lvtype::WORDIND:
      return "integer";
    case lvtype::FLOAT:
    case lvtype::FLOATIND:
      return "real";
    case lvtype::STRING:
    case lvtype::DOLSTRIND:
      return "string";
    case lvtype::INTARRAY:
      return "integer()";
    case lvtype::FLOATARRAY:
      return "real()";
    case lvtype::STRARRAY:
      return "string()";
    default:
      BROKEN_AT(MODULE);
      return "";
  }
}

std::string string_item(const variable_record* vp) {
  const string_descriptor& s = vp->varentry.stringvalue;
  std::string item = vp->varname;
  item += " = \"";
  std::size_t length = static_cast<std::size_t>(s.stringlen);
  // A value of 45 characters is shown whole; one of 46 shows its first 45 and then the dots.
  if (length > SHOWNCHARS) {
    item.append(s.stringaddr, SHOWNCHARS);
    item += "...";
  } else {
    item.append(s.stringaddr, length);
  }
  return item + '"';
}

// The stored name already ends in its opening bracket, so only the subscripts and ")" are added.
// Sizes count from zero: sizes 11 and 6 are shown as "10,5)". An array with no descriptor yet is
// shown with empty brackets.
std::string array_item(const variable_record* vp) {
  std::string item = vp->varname;
  const array_descriptor* d = vp->varentry.arrayvalue;
  if (d == nullptr) return item + ")";
  for (int32 n = 0; n < d->dimcount; n++)
    item += format(n + 1 < d->dimcount ? "%d," : "%d)", d->dimsize[n] - 1);
  return item;
}

std::string fnproc_item(const variable_record* vp) {
  std::string item = format("%s%s", kind_word(vp->varname), vp->varname + 1);
  const fnproc_definition* dp = vp->varentry.fnprocvalue;
  if (dp == nullptr || dp->parmcount == 0) return item;
  item += '(';
  for (const formal_parameter* fp = dp->parmlist; fp != nullptr; fp = fp->nextparm) {
    if (fp != dp->parmlist) item += ',';
    if (fp->parameter.typeinfo & lvtype::RETURNBIT) item += "RETURN ";
    item += parameter_type(fp->parameter.typeinfo);
  }
  return item + ')';
}

// A DEF that the scan has passed but no call has read yet.
std::string marker_item(const variable_record* vp) {
  const byte* line = find_linestart(vp->varentry.markervalue);
  int32 number = line != nullptr ? get_lineno(line) : 0;
  return format("[line %d] %s%s", number, kind_word(vp->varname), vp->varname + 1);
}

std::string item_of(const variable_record* vp) {
  switch (vp->varentrytype) {
    case vartype::INTEGER:
      return format("%s = %d", vp->varname, vp->varentry.intvalue);
    case vartype::FLOAT:
      return format("%s = %g", vp->varname, vp->varentry.floatvalue);
    case vartype::STRING:
      return string_item(vp);
    case vartype::INTARRAY:
    case vartype::FLOATARRAY:
    case vartype::STRARRAY:
      return array_item(vp);
    case vartype::PROC:
    case vartype::FN:
      return fnproc_item(vp);
    case vartype::MARKER:
      return marker_item(vp);
    default:
      BROKEN_AT(MODULE);
      return {};
  }
}

// The match is case-sensitive, and a procedure or function is filed under the letter after its
// token.
bool begins_with(const char* name, char letter) {
  return name[0] == letter || (is_fnproc_token(name[0]) && name[1] == letter);
}

// The records of one set of 64 lists whose names begin with `letter`.
void list_varlist(char letter, variable_record* const* lists) {
  columns out;
  bool shown = false;
  bool addresses = (basicvars.debugflags & debugflag::LVARADDR) != 0;
  for (int list = 0; list < VARLISTS; list++) {
    // Items appear in the order of the lists and their links, not alphabetically within a letter.
    for (const variable_record* vp = lists[list]; vp != nullptr; vp = vp->varflink) {
      if (!begins_with(vp->varname, letter)) continue;
      std::string item = item_of(vp);
      if (addresses) item = format("%p  ", static_cast<const void*>(vp)) + item;
      out.place(item);
      shown = true;
    }
  }
  // A letter with no matching names prints nothing, not even a blank line.
  if (shown) emulate_printf("\r\n\n");
}

// A, a, B, b ... Z, z, then _ and `.
void list_entries(variable_record* const* lists) {
  for (char c = 'A'; c <= 'Z'; c++) {
    list_varlist(c, lists);
    list_varlist(static_cast<char>(c - 'A' + 'a'), lists);
  }
  list_varlist('_', lists);
  list_varlist('`', lists);
}

bool has_locals(const library_record* library) {
  for (const variable_record* head : library->varlists)
    if (head != nullptr) return true;
  return false;
}

}  // namespace

void list_variables(char letter) {
  if (letter != ' ') {
    // Only a capital has a static variable to show. Element 0 of `staticvars` is not one of the
    // letters, so 'C' reads element 3.
    if (letter >= 'A' && letter <= 'Z')
      emulate_printf("Static integer variable '%c%%' = %d\r\n", letter,
                     basicvars.staticvars[letter - 'A' + 1].varentry.intvalue);
    emulate_printf("Dynamic variables, procedures and functions:\r\n");
    list_varlist(letter, basicvars.varlists);
    return;
  }
  emulate_printf("Static integer variables:\r\n");
  columns out;
  for (char c = 'A'; c <= 'Z'; c++)
    out.place(format("%c%% = %d", c, basicvars.staticvars[c - 'A' + 1].varentry.intvalue));
  emulate_printf("\r\n\nDynamic variables, procedures and functions:\r\n");
  list_entries(basicvars.varlists);
}

void detail_library(const library_record* library) {
  emulate_printf("%s\r\n", library->libname);
  // Checked first because `list_entries` prints nothing for empty lists, which would leave the
  // heading standing alone.
  if (has_locals(library)) {
    emulate_printf("Variables local to library:\r\n");
    list_entries(library->varlists);
  } else {
    emulate_printf("Library has no local variables\r\n");
  }
}

void list_libraries() {
  if (basicvars.liblist != nullptr) {
    emulate_printf("\nLibraries (in search order):\r\n");
    for (const library_record* lib = basicvars.liblist; lib != nullptr; lib = lib->libflink)
      detail_library(lib);
  }
  if (basicvars.installist != nullptr) {
    emulate_printf("\nInstalled libraries (in search order):\r\n");
    for (const library_record* lib = basicvars.installist; lib != nullptr; lib = lib->libflink)
      detail_library(lib);
  }
}
