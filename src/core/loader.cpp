// Program files: finding them along the search path, telling their format,
// reading plain-text programs and libraries into memory, and writing the
// program out as text through the lister.
//
// A load either completes or leaves an empty program: lines are read into
// the free space below the BASIC stack (never over it), and a failure part
// way through puts the end line back at the start of the program.
#include "core/loader.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/editor.h"
#include "core/errors.h"
#include "core/heap.h"
#include "core/import.h"
#include "core/lister.h"
#include "core/miscprocs.h"
#include "core/references.h"
#include "core/tokenize.h"
#include "core/tokens.h"
#include "exec/compiled.h"

namespace {

struct file_closer {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using file_handle = std::unique_ptr<std::FILE, file_closer>;

// The separator added between a search-path directory and a name, and the
// characters that make a name a path of its own (then it is not searched
// for along the path).
#ifdef _WIN32
constexpr char DIRSEP = '\\';
constexpr const char* PATHCHARS = "\\/:";
#else
constexpr char DIRSEP = '/';
constexpr const char* PATHCHARS = "/";
#endif

constexpr int IDENTIFYSIZE = 260;
constexpr byte GZIPMARK[3] = {0x1F, 0x8B, 0x08};


// A name too long for the last-file-name field leaves it empty rather than
// cut short, so that no message or later SAVE uses a different name.
void record_name(const std::string& name) {
  if (name.size() < FNAMESIZE)
    std::memcpy(basicvars.filename, name.c_str(), name.size() + 1);
  else
    basicvars.filename[0] = 0;
}

std::FILE* try_open(const std::string& name) {
  record_name(name);
  return std::fopen(name.c_str(), "rb");
}

bool names_directory(const char* name) { return std::strpbrk(name, PATHCHARS) != nullptr; }

// The free space a file may be read into: everything below the BASIC stack
// top that leaves LOMEM's rounding, the 256-byte gap and `reserve` bytes.
const byte* load_limit(const byte* from, int32 reserve) {
  const byte* stack = basicvars.stacktop;
  int64 room = stack - from - STACKGAP - reserve - 3;
  return room > 0 ? from + room : from;
}

bool ends_line(const char* text, std::size_t length) {
  return length > 0 && text[length - 1] == '\n';
}
bool ends_line(const char* text) { return ends_line(text, std::strlen(text)); }

// The lines of a text file as fgets(text, MAXLINELEN, file) gives them (at
// most MAXLINELEN - 1 bytes, up to and including a newline), read through
// a block of its own: for a short line fgets costs as much as tokenising
// it.
class line_reader {
 public:
  explicit line_reader(std::FILE* file) : file(file) {}

  // Reads the next line into `text`, zero-terminated.  Returns false at the
  // end of the file, and on a read error (then ferror tells), as fgets.
  bool next(char* text) {
    std::size_t count = 0;
    while (count < MAXLINELEN - 1) {
      if (position == filled && !refill()) {
        if (std::ferror(file)) return false;
        break;
      }
      std::size_t take = std::min<std::size_t>(MAXLINELEN - 1 - count, filled - position);
      const char* from = block + position;
      const void* newline = std::memchr(from, '\n', take);
      if (newline != nullptr) take = static_cast<const char*>(newline) - from + 1;
      std::memcpy(text + count, from, take);
      count += take;
      position += take;
      if (newline != nullptr) break;
    }
    if (count == 0) return false;
    text[count] = 0;
    return true;
  }

 private:
  bool refill() {
    filled = std::fread(block, 1, sizeof block, file);
    position = 0;
    return filled > 0;
  }

  std::FILE* file;
  char block[8192];           // the bytes read ahead
  std::size_t position = 0;   // the next of them to hand out
  std::size_t filled = 0;     // how many there are
};

// Skips the rest of a physical line that `chunk` holds the start of.
void skip_line(line_reader& reader, char* chunk) {
  while (!ends_line(chunk) && reader.next(chunk)) {
  }
}

// The n-th line number of the executable part pairs with the n-th line
// number of the source part; `exec` moves to the next one (lines fresh from
// a file hold no resolved forms), or stays at the end byte when the line
// has none (a line that failed to tokenise).
byte* next_exec_linenum(byte* exec) {
  while (*exec != tok::ENDLINE && *exec != tok::XLINENUM) exec = skip_token(exec);
  return exec;
}

// A file with unnumbered lines is numbered 1, 2, 3 ... in file order; each
// line-number reference follows the first line that held its number.  The
// block is not part of the program yet, so its references are followed by
// number within the block itself.
void number_lines(byte* block) {
  std::unordered_map<int32, int32> position;
  int32 count = 0;
  for (byte* line = block; !is_endline(line); line += get_linelen(line)) {
    if (count == MAXLINENO) error(err::RENUMBER);
    position.try_emplace(get_lineno(line), ++count);
  }
  for (byte* line = block; !is_endline(line); line += get_linelen(line)) {
    byte* exec = line + get_exec(line);
    for (byte* src = line + OFFSOURCE; *src != 0;
         src = const_cast<byte*>(next_source_item(src))) {
      if (*src != tok::XLINENUM) continue;
      exec = next_exec_linenum(exec);
      int32 old = get_linenum(src);
      auto target = position.find(old);
      if (target == position.end()) {
        error(err::WARNRENUM, old);
      } else {
        save_lineno(src + 1, target->second);
        if (*exec != tok::ENDLINE) save_lineno(exec + 1, target->second);
      }
      if (*exec != tok::ENDLINE) exec = skip_token(exec);
    }
  }
  int32 number = 1;
  for (byte* line = block; !is_endline(line); line += get_linelen(line))
    save_lineno(line, number++);
}

// Whether the lines from `block` to `end` have rising numbers.
bool in_order(const byte* block, const byte* end) {
  int32 last = -1;
  const byte* line = block;
  while (line != end && get_lineno(line) > last) {
    last = get_lineno(line);
    line += get_linelen(line);
  }
  return line == end;
}

// A numbered file is stored as if its lines had been typed one after the
// other: in line-number order, a later line replacing an earlier one of
// the same number.  Returns the new position of the end line.
byte* order_lines(byte* block, byte* end) {
  struct entry {
    int32 number;
    byte* line;
  };
  std::vector<entry> lines;
  for (byte* line = block; line != end; line += get_linelen(line))
    lines.push_back({get_lineno(line), line});
  std::stable_sort(lines.begin(), lines.end(),
                   [](const entry& a, const entry& b) { return a.number < b.number; });
  std::vector<byte> sorted;
  sorted.reserve(static_cast<std::size_t>(end - block));
  for (std::size_t n = 0; n < lines.size(); n++) {
    if (n + 1 < lines.size() && lines[n + 1].number == lines[n].number) continue;
    const byte* line = lines[n].line;
    sorted.insert(sorted.end(), line, line + get_linelen(line));
  }
  std::memcpy(block, sorted.data(), sorted.size());
  return block + sorted.size();
}

// Reads a file of either format; the caller owns the file.
int32 read_lines(std::FILE* file, file_format format, byte* start, const byte* limit) {
  if (format == TEXT_FILE) return read_textfile(file, start, limit);
  return read_bbcfile(file, start, limit, format);
}

void empty_program() {
  mark_end(basicvars.start);
  basicvars.top = basicvars.start;
  adjust_heaplimits();
}

// Runs `load`; on an error the line counter is cleared and `undo` runs
// before the error goes on to its restart point.  (Stopping the interpreter
// passes through untouched: the workspace is gone by then.)
template <typename Load, typename Undo>
auto guarded(Load load, Undo undo) {
  try {
    return load();
  } catch (const restart_command&) {
    basicvars.linecount = 0;
    undo();
    throw;
  } catch (const restart_trap&) {
    basicvars.linecount = 0;
    undo();
    throw;
  }
}

library_record*& library_list(library_place where) {
  return where == HEAP_LIBRARY ? basicvars.liblist : basicvars.installist;
}

bool already_loaded(const char* name, library_place where) {
  for (library_record* lib = library_list(where); lib != nullptr; lib = lib->libflink)
    if (std::strcmp(lib->libname, name) == 0) return true;
  return false;
}

void fill_record(library_record* lib, char* name, byte* text, int32 size,
                 library_place where) {
  lib->libflink = library_list(where);
  lib->libname = name;
  lib->libstart = text;
  lib->libsize = size;
  lib->deflist = nullptr;
  std::fill(lib->varlists, lib->varlists + VARLISTS, nullptr);
  library_list(where) = lib;
}

}  // namespace

std::FILE* open_file(const char* name) {
  std::FILE* file = try_open(name);
  const char* path = basicvars.loadpath;
  if (file != nullptr || path == nullptr || *path == 0 || names_directory(name))
    return file;
  for (;;) {
    const char* comma = std::strchr(path, ',');
    std::string candidate(path, comma != nullptr ? comma - path : std::strlen(path));
    if (!candidate.empty() && candidate.back() != DIRSEP) candidate += DIRSEP;
    file = try_open(candidate + name);
    if (file != nullptr || comma == nullptr) return file;
    path = comma + 1;
  }
}

file_format identify(std::FILE* file) {
  byte* head = reinterpret_cast<byte*>(basicvars.stringwork);
  std::size_t count = std::fread(head, 1, IDENTIFYSIZE, file);
  if (std::fseek(file, 0, SEEK_SET) != 0) error(err::FILEIO, basicvars.filename);
  std::clearerr(file);
  if (count < 2) return TEXT_FILE;
  // A compressed file is handed to the text reader, which names it.
  if (count >= 3 && std::memcmp(head, GZIPMARK, 3) == 0) return TEXT_FILE;
  std::size_t first = head[0];
  if (first == 0x0D && count >= 4 && head[3] > 3 && head[3] < count &&
      head[head[3]] == 0x0D)
    return ACORN_FILE;
  if (first <= 3) return TEXT_FILE;
  if (first - 1 < count && head[first - 1] == 0x0D) return WINDOWS_FILE;
  return TEXT_FILE;
}

int32 read_textfile(std::FILE* file, byte* start, const byte* limit) {
  byte head[3];
  if (std::fread(head, 1, 3, file) != 3) error(err::READFAIL);
  if (std::memcmp(head, GZIPMARK, 3) == 0) error(err::NOGZIP);
  if (std::fseek(file, 0, SEEK_SET) != 0) error(err::FILEIO, basicvars.filename);
  std::clearerr(file);

  char* text = basicvars.stringwork;
  byte line[MAXLINELEN + ENDLINESIZE];
  byte* next = start;
  bool needsnumbers = false, linestart = true;
  // Whether the numbers rise, noted as the lines are read: most files are
  // in order and then build no index, and a walk over the lines after the
  // load would find each of them out of the cache by then.
  bool rising = true;
  int32 last = -1;
  basicvars.linecount = 0;
  line_reader reader(file);
  while (reader.next(text)) {
    // (A line may hold a zero byte: it ends where the zero is, as the
    // text functions take it.)
    std::size_t length = std::strlen(text);
    bool newline = linestart;
    linestart = ends_line(text, length);
    if (newline) basicvars.linecount++;
    if (newline && basicvars.linecount == 1 && text[0] == '#') {
      skip_line(reader, text);
      linestart = true;
      if (basicvars.runflags & runflag::RUNAFTERLOAD)
        basicvars.runflags |= runflag::QUITATEND;
      else
        basicvars.runflags &= ~runflag::QUITATEND;
      continue;
    }
    length = strip_end(text, length);
    // Where the room left would take any line, the line is built in its
    // place instead of being copied there.
    bool inplace = limit - next > MAXLINELEN;
    byte* built = inplace ? next : line;
    int32 problem = tokenize_fileline(text, length, built);
    int32 number = get_lineno(built);
    if (number == NOLINENO) {
      if (problem != 0) mark_badline(built, problem);
      save_lineno(built, 0);
      needsnumbers = true;
    }
    rising = rising && number > last;
    last = number;
    next = inplace ? next + get_linelen(next) : append_line(next, line, limit);
  }
  if (std::ferror(file)) error(err::READ, basicvars.filename);
  return finish_lines(start, next, limit, needsnumbers, rising);
}

byte* append_line(byte* next, const byte* line, const byte* limit) {
  int32 length = get_linelen(line);
  if (limit - next <= length) error(err::NOROOM);
  std::memcpy(next, line, length);
  return next + length;
}

int32 finish_lines(byte* start, byte* next, const byte* limit, bool needsnumbers,
                   bool rising) {
  basicvars.linecount = 0;
  if (limit - next < ENDLINESIZE) error(err::NOROOM);
  mark_end(next);
  if (needsnumbers)
    number_lines(start);
  else if (!rising && !in_order(start, next))
    mark_end(next = order_lines(start, next));
  return ALIGNSIZE(static_cast<int32>(next + ENDLINESIZE - start));
}

void read_basic(const char* name) {
  file_handle file{open_file(name)};
  if (file == nullptr) error(err::NOTFOUND, name);
  file_format format = identify(file.get());
  clear_program();
  byte* start = basicvars.start;
  int32 size = guarded(
      [&] { return read_lines(file.get(), format, start, load_limit(start, ENDLINESIZE)); },
      empty_program);
  // The loaded lines replace what NEW kept for OLD.
  basicvars.stateflags &= ~(stateflag::BADPROG | stateflag::OLDPOSSIBLE);
  basicvars.top = start + size;
  adjust_heaplimits();
  if (basicvars.debugflags & debugflag::LOADADDR)
    std::fprintf(stderr, "Program is loaded at page=&%p,  top=&%p\n",
                 static_cast<void*>(basicvars.page), static_cast<void*>(basicvars.top));
}

void read_library(const char* name, library_place where) {
  drop_compiled();
  if (already_loaded(name, where)) {
    error(err::LIBINUSE, name);
    return;
  }
  file_handle file{open_file(name)};
  if (file == nullptr) error(err::NOLIB, name);
  file_format format = identify(file.get());
  byte* text = basicvars.vartop;
  int32 size = guarded(
      [&] { return read_lines(file.get(), format, text, load_limit(text, 0)); }, [] {});
  file.reset();
  if (where == HEAP_LIBRARY) {
    allocmem(size);
    link_library(name, text, size, where);
    return;
  }
  library_record* lib = link_library(name, text, size, where);
  if (basicvars.debugflags & debugflag::LOADADDR)
    std::fprintf(stderr, "Loaded library '%s' at %p, size = %d\n", name,
                 static_cast<void*>(lib->libstart), size);
}

// An INSTALL library's record, name and text live outside the workspace:
// the text is copied into the record's own block, so that freeing the
// record at exit frees the text with it.
library_record* link_library(const char* name, byte* text, int32 size,
                             library_place where) {
  std::size_t namesize = std::strlen(name) + 1;
  library_record* lib;
  char* copy;
  if (where == HEAP_LIBRARY) {
    lib = reinterpret_cast<library_record*>(allocmem(sizeof(library_record)));
    copy = reinterpret_cast<char*>(allocmem(static_cast<int32>(namesize)));
  } else {
    lib = static_cast<library_record*>(std::malloc(sizeof(library_record) + size));
    copy = static_cast<char*>(std::malloc(namesize));
    if (lib == nullptr || copy == nullptr) {
      std::free(lib);
      std::free(copy);
      error(err::LIBMEM, name);
    }
    byte* own = reinterpret_cast<byte*>(lib + 1);
    std::memcpy(own, text, size);
    text = own;
  }
  std::memcpy(copy, name, namesize);
  fill_record(lib, copy, text, size, where);
  return lib;
}

// A name too long for the program-name field is not kept at all: SAVE
// without a name must not write to a cut-down name.
void set_program_name(const char* name) {
  if (std::strlen(name) < FNAMESIZE)
    std::strcpy(basicvars.program, name);
  else
    basicvars.program[0] = 0;
}

void write_text(const char* name, std::FILE* file) {
  file_handle out{file != nullptr ? file : std::fopen(name, "w")};
  if (out == nullptr) error(err::CREATE, name);
  char* text = basicvars.stringwork;
  for (const byte* line = basicvars.start; !is_endline(line); line += get_linelen(line)) {
    expand(line, text);
    if (std::fputs(text, out.get()) == EOF || std::fputc('\n', out.get()) == EOF) {
      out.reset();
      error(err::WRITE, name);
    }
  }
  if (std::fclose(out.release()) != 0) error(err::WRITE, name);
}
