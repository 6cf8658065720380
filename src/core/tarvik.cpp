// Start-up, options and the command loop: `tarvik_main` reads the command
// line, starts the host services, the screen and the workspace, and hands
// over to `run_interpreter`, the ">" prompt loop.  `exit_interpreter` is
// the one orderly way out: it undoes what start-up set up and unwinds to
// `tarvik_main` with the exit status.
#include "core/tarvik.h"

#include <csetjmp>
#include <cctype>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <unistd.h>

#include "exec/commands.h"
#include "core/editor.h"
#include "core/errors.h"
#include "exec/evaluate.h"
#include "host/fileio.h"
#include "host/gpio_port.h"
#include "core/heap.h"
#include "host/keyboard.h"
#include "core/loader.h"
#include "core/miscprocs.h"
#include "host/mos.h"
#include "host/net.h"
#include "host/screen.h"
#include "exec/statement.h"
#include "core/tokenize.h"
#include "core/tokens.h"
#include "core/variant.h"

interpreter_state basicvars;
extension_flags velmorflags;

static const std::string version_text =
    std::string("Velmor Tarvik BASIC V/VI version 1.22.1 (") + platform_word +
    ") 20 Sep 2019";
const char* const version_line = version_text.c_str();

const char* const licence_notice =
    "Velmor Tarvik BASIC is free software, distributed under the MIT licence\r\n"
    "and provided without warranty of any kind. The full terms of the\r\n"
    "licence are in the file LICENSE distributed with the program.";

namespace {

// The -lib files, in command-line order.
struct lib_node {
  const char* name;
  lib_node* next;
};

// Start-up state.
argument_node* arglast = nullptr;
const char* loadfile = nullptr;
int64 worksize = 0;
lib_node* liblist = nullptr;
lib_node* liblast = nullptr;
char inputline[INPUTLEN];

// What start-up has set up so far, so that exit_interpreter undoes no
// more than that.
bool mos_started = false, kbd_started = false, screen_started = false;
bool shutting_down = false;

// The command-line messages; only the argument kind and the text are used.
enum cmdarg { NOARG, STRINGARG, INTARG };
struct cmderror_row {
  cmdarg args;
  const char* format;
};
const cmderror_row badcmdtable[] = {
    {NOARG, ""},
    {STRINGARG, "No filename was supplied after option '%s'\n"},
    {STRINGARG, "Basic workspace size is missing after option '%s'\n"},
    {NOARG, "The name of the file to load has already been supplied\n"},
    {NOARG, "There is not enough memory available to run the interpreter\n"},
    {NOARG, "Initialisation of the interpreter failed\n"},
};
enum { CMD_NOFILE = 1, CMD_NOSIZE, CMD_FILEDUP, CMD_NOMEMORY, CMD_INITFAIL };

const char* const usage_lines[] = {
    "The command syntax is:",
    "",
    "    tarvik [<options>]",
    "",
    "where <options> is one or more of the following options:",
    "  -help          Print this message",
    "  -version       Print version",
    "  -size <size>   Set Basic workspace size to <size> bytes when starting",
    "                 Suffix with K or M to specify size in kilobytes or megabytes.",
    "  -path <list>   Look for programs and libraries in directories in list <list>",
    "  -load <file>   Load Basic program <file> when the interpreter starts",
    "  -chain <file>  Run Basic program <file> and stay in interpreter when it ends",
    "  -quit <file>   Run Basic program <file> and leave interpreter when it ends",
    "  -lib <file>    Load the Basic library <file> when the interpreter starts",
    "  -strict        'Unsupported features' generate errors",
};

void reset_state() {
  basicvars.installist = nullptr;
  basicvars.retcode = 0;
  basicvars.clocktime = basicvars.centiseconds = mos_centiseconds();
  basicvars.listo = 0;
  basicvars.debugflags = 0;
  basicvars.escape_enabled = 1;
  basicvars.runflags &= ~(runflag::RUNAFTERLOAD | runflag::QUITATEND);
  basicvars.loadpath = nullptr;
  basicvars.argcount = 0;
  basicvars.optflags &= ~(optflag::STDIN_NOTTY | optflag::STDOUT_NOTTY |
                          optflag::STRICT | optflag::ALL_TO_HOST);
  basicvars.stateflags |= stateflag::TRAPSIGNALS;
  basicvars.stateflags &= ~stateflag::EDITOSET;
  basicvars.arglist = nullptr;
  arglast = nullptr;
  liblist = liblast = nullptr;
  loadfile = nullptr;
  worksize = 0;
  velmorflags.doexec = nullptr;
  velmorflags.failovermode = 255;
  velmorflags.int_uses_float = 0;
  velmorflags.legacyintmaths = 0;
  velmorflags.delcandelete = 1;
}

// -size: a decimal number with an optional K or M; whatever does not fit
// saturates, so that init_workspace refuses it instead of wrapping.
int64 read_size(const char* text) {
  char* after;
  long long value = std::strtoll(text, &after, 10);
  int64 scale = 1;
  if (*after == 'k' || *after == 'K') scale = 1024;
  if (*after == 'm' || *after == 'M') scale = 1048576;
  int64 size;
  if (__builtin_mul_overflow(static_cast<int64>(value), scale, &size))
    size = value < 0 ? INT64_MIN : INT64_MAX;
  return size;
}

void name_program(const char* name, uint32 runflags) {
  if (loadfile != nullptr) {
    cmderror(CMD_FILEDUP);
    return;
  }
  loadfile = name;
  basicvars.runflags |= runflags;
}

void add_library(const char* name) {
  lib_node* node = new (std::nothrow) lib_node{name, nullptr};
  if (node == nullptr) {
    cmderror(CMD_NOMEMORY);
    return;
  }
  (liblast == nullptr ? liblist : liblast->next) = node;
  liblast = node;
}

void set_path(const char* list) {
  std::free(basicvars.loadpath);
  basicvars.loadpath = strdup(list);
  if (basicvars.loadpath == nullptr) {
    cmderror(CMD_NOMEMORY);
    throw restart_quit{1};
  }
}

// The options that take the next word.
enum class takes { nothing, chain, quit, load, lib, size, path };

takes option_kind(const char* word) {
  char second = static_cast<char>(std::tolower(static_cast<byte>(word[1])));
  char third = static_cast<char>(std::tolower(static_cast<byte>(word[2])));
  switch (second) {
    case 'c': return takes::chain;
    case 'q': return takes::quit;
    case 'p': return takes::path;
    case 'l':
      if (third == 'o') return takes::load;
      if (third == 'i') return takes::lib;
      break;
    case 's':
      if (third != 't') return takes::size;
      break;
  }
  return takes::nothing;
}

// The options that take no word; false when the word is an argument.
bool simple_option(const char* word) {
  char second = static_cast<char>(std::tolower(static_cast<byte>(word[1])));
  char third = static_cast<char>(std::tolower(static_cast<byte>(word[2])));
  switch (second) {
    case 'h':
      show_help();
      throw restart_quit{0};
    case 'v':
      std::printf("%s\n", version_line);
      throw restart_quit{0};
    case 'i':
      if (third != 'g') return false;
      basicvars.optflags &= ~optflag::STRICT;
      return true;
    case 's':
      if (third != 't') return false;
      basicvars.optflags |= optflag::STRICT;
      return true;
    case 'n':
      if (third != 'o') return false;
      basicvars.optflags |= optflag::ALL_TO_HOST;
      return true;
    case '!':
      basicvars.stateflags &= ~stateflag::TRAPSIGNALS;
      return true;
    case 'f':
      if (!window_program) return false;
      basicvars.optflags |= optflag::FULLSCREEN;
      return true;
  }
  return false;
}

// Acts on an option that takes `value`.
void take_value(takes kind, const char* value) {
  switch (kind) {
    case takes::chain: name_program(value, runflag::RUNAFTERLOAD); break;
    case takes::quit: name_program(value, runflag::RUNAFTERLOAD | runflag::QUITATEND); break;
    case takes::load: name_program(value, 0); break;
    case takes::lib: add_library(value); break;
    case takes::size: worksize = read_size(value); break;
    case takes::path: set_path(value); break;
    case takes::nothing: break;
  }
}

void read_options(int argc, char* argv[]) {
  bool named = false;  // a program was named by a plain word
  for (int n = 1; n < argc; n++) {
    const char* word = argv[n];
    if (word[0] != '-') {
      if (loadfile == nullptr && !named) {
        loadfile = word;
        named = true;
        basicvars.runflags |= runflag::RUNAFTERLOAD | runflag::QUITATEND;
      } else {
        add_arg(word);
      }
      continue;
    }
    takes kind = option_kind(word);
    if (kind == takes::nothing) {
      if (!simple_option(word)) add_arg(word);
      continue;
    }
    if (n + 1 >= argc) {
      cmderror(kind == takes::size ? CMD_NOSIZE : CMD_NOFILE, word);
      return;
    }
    take_value(kind, argv[++n]);
  }
}

// The GPIO register page, where the host offers one; the mapping lasts
// until the process ends.
void map_gpio() {
  if (window_program)
    gpio_detach();
  else
    gpio_map_page();
}

void start_host() {
  bool ok = (mos_started = mos_init()) && (kbd_started = kbd_init()) &&
            (screen_started = init_screen());
  if (!ok) {
    cmderror(CMD_INITFAIL);
    exit_interpreter(1);
  }
}

// Without a workspace nothing can run; the terminal is still put back.
void start_workspace() {
  if (!init_heap() || !init_workspace(worksize)) {
    cmderror(CMD_NOMEMORY);
    exit_interpreter(1);
  }
  place_teletext_frame();
}

void startup(int argc, char* argv[]) {
  reset_state();
  add_arg("");
  if (!window_program) tarviknet_init();
  read_options(argc, argv);
  if (loadfile != nullptr) basicvars.arglist->argvalue = loadfile;
  start_host();
  start_workspace();
  init_commands();
  init_fileio();
  clear_program();
  basicvars.stateflags &= ~stateflag::OLDPOSSIBLE;
  init_interpreter();
  map_gpio();
}

// The first pass of the command loop: banner, signals, libraries and the
// program named on the command line.
void start_session() {
  if (!(basicvars.runflags & runflag::RUNAFTERLOAD) &&
      !(basicvars.optflags & optflag::STDOUT_NOTTY))
    announce();
  init_errors();
  for (lib_node* lib = liblist; lib != nullptr; lib = lib->next)
    read_library(lib->name, INSTALL_LIBRARY);
  if (loadfile == nullptr) return;
  read_basic(loadfile);
  init_expressions();
  set_program_name(loadfile);
  if (basicvars.runflags & runflag::RUNAFTERLOAD) run_program(nullptr);
}

[[noreturn]] void command_loop() {
  for (;;) {
    if (!(basicvars.optflags & optflag::STDIN_NOTTY)) emulate_vdu('>');
    if (!read_line(inputline, INPUTLEN)) exit_interpreter(kbd_input_failed() ? 1 : 0);
    tokenize(inputline, thisline, true);
    if (get_lineno(thisline) == NOLINENO)
      exec_thisline();
    else
      edit_line();
  }
}

}  // namespace

// The window program's teletext frame sits just past a small workspace,
// else at the top of the address space, never inside the workspace.
void place_teletext_frame() {
  if (window_program)
    velmorflags.mode7fb = basicvars.worksize < 31745 ? 0x7C00u : 0xFFFF7C00u;
}

void add_arg(const char* text) {
  argument_node* node = new argument_node{text, nullptr};
  if (arglast == nullptr)
    basicvars.arglist = node;
  else {
    arglast->nextarg = node;
    basicvars.argcount++;
  }
  arglast = node;
}

void cmderror(int number, ...) {
  const cmderror_row& row = badcmdtable[number];
  va_list args;
  va_start(args, number);
  if (row.args == NOARG)
    std::fputs(row.format, stdout);
  else
    std::vprintf(row.format, args);
  va_end(args);
  std::fflush(stdout);
}

void show_help() {
  std::printf("%s\n\n%s\r\n\n", version_line, licence_notice);
  for (const char* line : usage_lines) std::printf("%s\n", line);
  if (window_program)
    std::printf("  -fullscreen    Start Tarvik in fullscreen mode\n");
  std::printf("  <file>         Run Basic program <file> and leave interpreter when it ends\n\n");
}

void announce() {
  emulate_printf("\n%s\r\n\nStarting with %d bytes free\r\n\n", version_line,
                 static_cast<int32>(basicvars.himem - basicvars.page));
}

// The command restart point: untrapped errors, the end of a run and the
// commands that abandon one come back here.  A memory or arithmetic fault
// arrives by siglongjmp at `fault_point` and is raised as an error here.
void run_interpreter() {
  static sigjmp_buf fault_point;
  static bool first = true;
  for (;;) {
    try {
      if (int signo = sigsetjmp(fault_point, 1)) raise_fault(signo);
      set_fault_point(&fault_point);
      if (first) {
        first = false;
        start_session();
      }
      command_loop();
    } catch (const restart_command&) {
    }
  }
}

// Undoes only what start-up did; a second call while shutting down (a
// failed write of a closing note) just goes on unwinding.
void exit_interpreter(int status) {
  if (!shutting_down) {
    shutting_down = true;
    set_fault_point(nullptr);
    fileio_shutdown();
    if (screen_started) end_screen();
    if (kbd_started) kbd_quit();
    if (mos_started) mos_final();
    restore_handlers();
    release_heap();
    std::fflush(stdout);
  }
  throw restart_quit{status};
}

// An error raised before the command loop exists has no restart point to
// return to: after its report the interpreter stops as a failed start.
int tarvik_main(int argc, char* argv[]) {
  try {
    try {
      startup(argc, argv);
    } catch (const restart_command&) {
      exit_interpreter(1);
    }
    run_interpreter();
  } catch (const restart_quit& quit) {
    return quit.status;
  }
}
