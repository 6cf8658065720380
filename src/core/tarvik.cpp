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
#include "host/filecmd.h"
#include "host/fileio.h"
#include "exec/fncall.h"
#include "host/gpio_port.h"
#include "core/heap.h"
#include "host/keyboard.h"
#include "core/lister.h"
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

// What the command line and the first pass of the command loop leave for
// the rest of the session.
struct session_state {
  argument_node* arglast = nullptr;  // the last node of basicvars.arglist
  const char* loadfile = nullptr;    // the program named on the command line
  int64 worksize = 0;                // -size; 0 for the default
  lib_node* liblist = nullptr;       // the -lib files
  lib_node* liblast = nullptr;       // the last of them
  bool started = false;              // the command loop has made its first pass
  char inputline[INPUTLEN] = {};     // the line typed at the prompt
};
session_state session;

// The host services that start-up has set up, so that exit_interpreter
// undoes no more than that.  They last for the process: reset_interpreter
// leaves this record alone but for the mark of a shutdown, so that an
// interpreter run in-process after another has ended shuts down in full.
struct host_state {
  bool mos_started = false;     // mos_init succeeded
  bool kbd_started = false;     // kbd_init succeeded
  bool screen_started = false;  // init_screen succeeded
  bool shutting_down = false;   // exit_interpreter is under way
  sigjmp_buf fault_point;       // where a memory or arithmetic fault lands
};
host_state host;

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

// The argument and -lib lists are the session's own copies of the nodes;
// the words they point at are the command line's.
void free_lists() {
  for (argument_node* node = basicvars.arglist; node != nullptr;) {
    argument_node* next = node->nextarg;
    delete node;
    node = next;
  }
  for (lib_node* node = session.liblist; node != nullptr;) {
    lib_node* next = node->next;
    delete node;
    node = next;
  }
}

// The interpreter state and the extension switches at their start values.
// The GPIO page that velmorflags points at belongs to the host services
// that map it, and outlives the reset.
void reset_records() {
  basicvars.~interpreter_state();
  new (&basicvars) interpreter_state{};
  basicvars.clocktime = basicvars.centiseconds = mos_centiseconds();
  extension_flags kept = velmorflags;
  velmorflags = extension_flags{};
  velmorflags.gpio = kept.gpio;
  velmorflags.gpiomem = kept.gpiomem;
  velmorflags.gpiomemint = kept.gpiomemint;
  session = session_state{};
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
  if (session.loadfile != nullptr) {
    cmderror(CMD_FILEDUP);
    return;
  }
  session.loadfile = name;
  basicvars.runflags |= runflags;
}

void add_library(const char* name) {
  lib_node* node = new (std::nothrow) lib_node{name, nullptr};
  if (node == nullptr) {
    cmderror(CMD_NOMEMORY);
    return;
  }
  (session.liblast == nullptr ? session.liblist : session.liblast->next) = node;
  session.liblast = node;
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
    case takes::size: session.worksize = read_size(value); break;
    case takes::path: set_path(value); break;
    case takes::nothing: break;
  }
}

void read_options(int argc, char* argv[]) {
  bool named = false;  // a program was named by a plain word
  for (int n = 1; n < argc; n++) {
    const char* word = argv[n];
    if (word[0] != '-') {
      if (session.loadfile == nullptr && !named) {
        session.loadfile = word;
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
  bool ok = (host.mos_started = mos_init()) && (host.kbd_started = kbd_init()) &&
            (host.screen_started = init_screen());
  if (!ok) {
    cmderror(CMD_INITFAIL);
    exit_interpreter(1);
  }
}

// The workspace with an empty program, the BASIC stack and the evaluator;
// false when the memory cannot be had.
bool start_workspace(int64 size) {
  if (!init_heap() || !init_workspace(size)) return false;
  place_teletext_frame();
  clear_program();
  basicvars.stateflags &= ~stateflag::OLDPOSSIBLE;
  init_interpreter();
  return true;
}

void startup(int argc, char* argv[]) {
  reset_interpreter();
  add_arg("");
  start_timer_thread();
  read_options(argc, argv);
  if (session.loadfile != nullptr) basicvars.arglist->argvalue = session.loadfile;
  start_host();
  // Without a workspace nothing can run; the terminal is still put back.
  if (!start_workspace(session.worksize)) {
    cmderror(CMD_NOMEMORY);
    exit_interpreter(1);
  }
  map_gpio();
}

// The first pass of the command loop: banner, signals, libraries and the
// program named on the command line.
void start_session() {
  if (!(basicvars.runflags & runflag::RUNAFTERLOAD) &&
      !(basicvars.optflags & optflag::STDOUT_NOTTY))
    announce();
  init_errors();
  for (lib_node* lib = session.liblist; lib != nullptr; lib = lib->next)
    read_library(lib->name, INSTALL_LIBRARY);
  if (session.loadfile == nullptr) return;
  read_basic(session.loadfile);
  init_expressions();
  set_program_name(session.loadfile);
  if (basicvars.runflags & runflag::RUNAFTERLOAD) run_program(nullptr);
}

[[noreturn]] void command_loop() {
  for (;;) {
    if (!(basicvars.optflags & optflag::STDIN_NOTTY)) emulate_vdu('>');
    if (!read_line(session.inputline, INPUTLEN))
      exit_interpreter(kbd_input_failed() ? 1 : 0);
    tokenize(session.inputline, thisline, true);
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

void reset_interpreter() {
  // What the records own goes first.
  fileio_shutdown();
  close_command_files();
  release_heap();
  free_lists();
  reset_records();
  if (!window_program) tarviknet_init();
  reset_errors();
  reset_editor();
  reset_indent();
  reset_calls();
  kbd_reset();
  reset_mos();
  init_commands();
  host.shutting_down = false;
}

bool fresh_interpreter(int64 size) {
  reset_interpreter();
  add_arg("");
  return start_workspace(size);
}

void add_arg(const char* text) {
  argument_node* node = new argument_node{text, nullptr};
  if (session.arglast == nullptr)
    basicvars.arglist = node;
  else {
    session.arglast->nextarg = node;
    basicvars.argcount++;
  }
  session.arglast = node;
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
  for (;;) {
    try {
      if (int signo = sigsetjmp(host.fault_point, 1)) raise_fault(signo);
      set_fault_point(&host.fault_point);
      if (!session.started) {
        session.started = true;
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
  if (!host.shutting_down) {
    host.shutting_down = true;
    set_fault_point(nullptr);
    fileio_shutdown();
    if (host.screen_started) end_screen();
    if (host.kbd_started) kbd_quit();
    if (host.mos_started) mos_final();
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
