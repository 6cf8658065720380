// EDIT and TWIN.  The external edit writes the program as text into a
// fresh temporary file, runs the editor on it through the host's command
// processor and loads the file back as the new program; the program is
// replaced only when that load succeeds.  EDIT with a line number offers
// the listed line to the line editor and stores (or obeys) what comes back.
#include "exec/exteditor.h"

#include <sys/wait.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "core/editor.h"
#include "core/errors.h"
#include "core/heap.h"
#include "core/lister.h"
#include "core/loader.h"
#include "core/miscprocs.h"
#include "core/tokenize.h"
#include "core/tokens.h"
#include "exec/commands.h"
#include "exec/statement.h"
#include "host/screen.h"

std::string editname;

namespace {

// EDITO keeps bit 7 and takes the listing options 0, 1 and 3.
constexpr uint32 EDITO_OPTIONS = listoflag::SPACE | listoflag::INDENT | listoflag::NOLINENO;
constexpr uint32 KEPT_BIT = 0x80;

// The temporary file of one edit, removed when the edit ends unless it
// is to be kept.
struct temp_file {
  char name[FNAMESIZE];
  bool keep = false;
  ~temp_file() {
    if (!keep) std::remove(name);
  }
};

// Why the editor's command did not succeed, for error 140.
std::string failure_text(int status) {
  if (status == -1) return std::strerror(errno);
  if (WIFEXITED(status))
    return "the editor ended with status " + std::to_string(WEXITSTATUS(status));
  if (WIFSIGNALED(status))
    return "the editor was stopped by signal " + std::to_string(WTERMSIG(status));
  return "the editor did not finish";
}

// The program as text, under EDITO's options once EDITO has been set, and
// never with lower-case keywords.
void write_copy(std::FILE* file, const char* name) {
  listo_keeper keeper;
  if (basicvars.stateflags & stateflag::EDITOSET) basicvars.listo = basicvars.edito;
  basicvars.listo &= ~(listoflag::LOWER | 0x40u);
  reset_indent();
  write_text(name, file);
}

// Loads the edited file.  Should that fail, the error has been reported
// and the program's lines go back as they were before it goes on.
void load_back(const char* name) {
  clear_refs();
  std::vector<byte> lines(basicvars.start, basicvars.top + ENDLINESIZE);
  std::string program = basicvars.program;
  auto put_back = [&] {
    std::memcpy(basicvars.start, lines.data(), lines.size());
    basicvars.top = basicvars.start + lines.size() - ENDLINESIZE;
    adjust_heaplimits();
    set_program_name(program.c_str());
  };
  try {
    read_basic(name);
  } catch (const restart_command&) {
    put_back();
    throw;
  } catch (const restart_trap&) {
    put_back();
    throw;
  }
  set_program_name(program.c_str());
}

// EDIT n: the line as LIST shows it with no options, for the user to
// change; then back to the prompt.
[[noreturn]] void edit_one_line(const byte* line) {
  char* text = basicvars.stringwork;
  {
    listo_keeper keeper;
    basicvars.listo &= listoflag::PAGED | KEPT_BIT;
    expand(line, text);
  }
  if (!amend_line(text, MAXLINELEN)) throw restart_command{};
  tokenize(text, thisline, true);
  if (get_lineno(thisline) == NOLINENO)
    exec_thisline();
  else
    edit_line();
  throw restart_command{};
}

}  // namespace

void choose_editor() {
#ifdef _WIN32
  const char* value = std::getenv("TARVIK$EDITOR");
  editname = value != nullptr ? value : "edit";
#else
  for (const char* var : {"TARVIK_EDITOR", "EDITOR", "VISUAL"}) {
    if (const char* value = std::getenv(var)) {
      editname = value;
      return;
    }
  }
  editname = "vi";
#endif
}

void invoke_editor() {
  check_running();
  temp_file temp;
  std::FILE* file = secure_tmpnam(temp.name);
  if (file == nullptr) {
    temp.keep = true;  // nothing was made
    error(err::EDITFAIL, std::strerror(errno));
  }
  write_copy(file, temp.name);
  std::string command = editname + " " + temp.name;
  // What has been written must reach the screen before the editor takes it.
  screen_flush();
  int status = std::system(command.c_str());
  find_cursor();
  if (status != 0) error(err::EDITFAIL, failure_text(status).c_str());
  temp.keep = true;
  load_back(temp.name);
  temp.keep = false;
}

void exec_edit() {
  basicvars.current += 2;
  check_damaged();
  if (isateol(basicvars.current)) {
    invoke_editor();
    return;
  }
  int32 number = get_number();
  check_running();
  check_damaged();
  if (number > MAXLINENO) error(err::LINENO);
  edit_one_line(program_line(number));
}

void exec_edito() {
  basicvars.current += 2;
  check_damaged();
  if (isateol(basicvars.current)) error(err::SYNTAX);
  int32 option = get_number();
  check_ateol();
  basicvars.stateflags |= stateflag::EDITOSET;
  basicvars.edito = (basicvars.edito & KEPT_BIT) | (static_cast<uint32>(option) & EDITO_OPTIONS);
  invoke_editor();
}
