// The star-command processor and the built-in commands that need no file
// or key handling of their own: *CD, *QUIT, *FX, *WINTITLE, *POINTER,
// and, through mos_window, the commands that only the window program acts
// on.
#include "host/oscli.h"

#include <unistd.h>

#include <string>

#include "core/errors.h"
#include "core/tarvik.h"
#include "host/cmdparse.h"
#include "host/cmdtab.h"
#include "host/filecmd.h"
#include "host/helpcmd.h"
#include "host/hostcmd.h"
#include "host/keycmd.h"
#include "host/mos.h"
#include "host/mos_window.h"
#include "host/mouse.h"
#include "host/screen.h"

namespace {

void cmd_cd(const char* args) {
  const char* dir = skip_spaces(args);
  if (*dir == 0 || chdir(dir) != 0) error(err::DIRNOTFOUND);
}

// Error 150 when OS_Byte answers with the unsupported-call marker.
void cmd_fx(const char* args) {
  const char* p = skip_spaces(args);
  if (*p == 0) error(err::BADSYNTAX, "FX <num> (,<num> (,<num>))");
  int32 values[3] = {cmd_parse_dec(p), 0, 0};
  for (int n = 1; n < 3 && *p != 0; n++) {
    if (*p == ',') p = skip_spaces(p + 1);
    if (*p != 0) values[n] = cmd_parse_dec(p);
  }
  if (mos_osbyte(values[0], values[1], values[2], 0) & 0x80000000u)
    error(err::BADCOMMAND);
}

// The title is the rest of the line, trailing blanks included.
void cmd_wintitle(const char* args) {
  const char* title = skip_spaces(args);
  if (*title == 0)
    emulate_printf("Syntax: WinTitle <window title>\r\n");
  else
    set_wintitle(title);
}

// A rest that starts with 0 hides the mouse pointer; anything else shows it.
void cmd_pointer(const char* args) {
  if (*skip_spaces(args) == '0')
    mos_mouse_off();
  else
    mos_mouse_on(0);
}

// The length of the command word, which the arguments follow.
size_t word_length(const char* text) {
  size_t n = 0;
  while ((text[n] >= 'A' && text[n] <= 'Z') || (text[n] >= 'a' && text[n] <= 'z')) n++;
  return n;
}

// A built-in command: true when `value` named one and it was carried out.
bool builtin(int32 value, const char* args) {
  switch (value) {
    case cmd::KEY: cmd_key(args); return true;
    case cmd::CAT: native_oscli("ls -l", nullptr, nullptr); return true;
    case cmd::CD: cmd_cd(args); return true;
    case cmd::QUIT: exit_interpreter(0);
    case cmd::FX: cmd_fx(args); return true;
    case cmd::HELP: cmd_help(args); return true;
    case cmd::WINTITLE: cmd_wintitle(args); return true;
    case cmd::VOLUME:
    case cmd::CHANNELVOICE:
    case cmd::VOICES: mos_sound_command(value, args); return true;
    case cmd::SHOW: cmd_show(args); return true;
    case cmd::EXEC: cmd_exec(args); return true;
    case cmd::SPOOL: cmd_spool(args, false); return true;
    case cmd::SPOOLON: cmd_spool(args, true); return true;
    case cmd::LOAD: cmd_load(args); return true;
    case cmd::SAVE: cmd_save(args); return true;
    case cmd::POINTER: cmd_pointer(args); return true;
    // VER, the help topics, names not built in, and the window's commands
    default: return window_command(value, args);
  }
}

bool is_comment(const char* text) {
  return *text == 0 || *text == '|' || static_cast<byte>(*text) == 0xDD;
}

}  // namespace

// The commands read and cut their own copy of the line.
void mos_oscli(const char* command, const char* respname, std::FILE* respfile) {
  while (*command == '*' || *command == ' ') command++;
  if (is_comment(command)) return;
  const std::string line(command);
  const char* text = line.c_str();
  if ((basicvars.optflags & optflag::ALL_TO_HOST) == 0) {
    if (*text == '.') {
      native_oscli("ls -l", nullptr, nullptr);
      return;
    }
    if (builtin(check_command(text), text + word_length(text))) return;
  }
  if (*text == '/') text = skip_spaces(text + 1);
  native_oscli(text, respname, respfile);
}
