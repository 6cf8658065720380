// *HELP and its texts.  The texts of the window program's own commands are
// shown only there: in the text programs those words are topics with no
// text, like any word that is not a topic.
#include "host/helpcmd.h"

#include "core/tarvik.h"
#include "core/variant.h"
#include "host/cmdparse.h"
#include "host/cmdtab.h"
#include "host/screen.h"

namespace {

// The build date as "Mmm dd yyyy" (a blank before a day below 10) and the
// build time as "hh:mm:ss", for *HELP BASIC.
const char mos_patchdate[12] = __DATE__;
// The compiler fills in the date and time when it compiles this one source file, so a build that
// recompiles only other files leaves both as they were.
const char* const build_time = __TIME__;
// Kept by hand: a rebuild changes the date and time beside it but not this text.
const char* const patch_id = "PZT190925";

// Prints the build details by picking the date apart by position: the month is at 0 to 2, the day
// at 4 and 5, and the year runs from 7 to the terminating zero, which is the twelfth byte of the
// array.
void help_basic() {
  emulate_printf("  Velmor Tarvik BASIC, an interpreter for BBC BASIC V and VI\r\n");
  emulate_printf("  Written afresh in C++ for Linux terminals and SDL windows\r\n");
  emulate_printf("  Patch %s compiled at %s on ", patch_id, build_time);
  // A day below 10 gets a leading zero in place of the blank, so the day is two digits wide on
  // every date.
  char day0 = mos_patchdate[4] == ' ' ? '0' : mos_patchdate[4];
  // The parts go out day first: "Sep  5 2025" is shown as "05 Sep 2025".
  emulate_printf("%c%c %c%c%c %s\r\n", day0, mos_patchdate[5], mos_patchdate[0],
                 mos_patchdate[1], mos_patchdate[2], mos_patchdate + 7);
}

// These lines have no window_only mark, so both kinds of program show the whole list. Each entry
// brings its own line ending.
const char* const mos_commands[] = {
    "  CD      <dir>\r\n",
    "  EXEC    (<filename>)\r\n",
    "  FX      <num>(,<num>(,<num>))\r\n",
    "  HELP    (<text>)\r\n",
    "  KEY     <num> <string>\r\n",
    "  LOAD    <filename> (<load addr>)\r\n",
    "  POINTER (<0|1>)\r\n",
    "  QUIT\r\n",
    "  SAVE    <filename> <start addr> <end addr>|+<length>\r\n",
    "  SHOW    (<num>)\r\n",
    "  SPOOL   (<filename>)\r\n",
    "  SPOOLON (<filename>)\r\n",
};

// The topic of *HELP without one (or with a word that starts with ".").
constexpr int32 TOPIC_LIST = -1;

// The texts of the topics, each topic's in the order shown.
const struct help_text {
  // TOPIC_LIST or a cmd value, compared with what check_command returns for the word.
  int32 topic;
  // A topic may mix both kinds of row: under TOPIC_VELMOR a text program shows just the WinTitle
  // line, while the window program shows all six.
  bool window_only;  // shown by the window program alone
  // Printed as it stands, so it may hold several lines and must end each of them itself.
  const char* text;
} help_texts[] = {
    {TOPIC_LIST, false, "  BASIC\r\n  MOS\r\n"},
    {TOPIC_LIST, false, "  VELMOR\r\n"},
    {TOPIC_LIST, true, "  SOUND\r\n"},
    {cmd::TOPIC_VELMOR, true, "  FullScreen (<ON|OFF|1|0>)\r\n"},
    {cmd::TOPIC_VELMOR, true,
     "  NewMode    <mode> <xres> <yres> <colours> <xscale> <yscale> (<xeig> (<yeig>))\r\n"},
    {cmd::TOPIC_VELMOR, true, "  Refresh    (<On|Off|OnError>)\r\n"},
    {cmd::TOPIC_VELMOR, true, "  ScreenLoad <filename.bmp>\r\n"},
    {cmd::TOPIC_VELMOR, true, "  ScreenSave <filename.bmp>\r\n"},
    {cmd::TOPIC_VELMOR, false, "  WinTitle   <window title>\r\n"},
    {cmd::TOPIC_SOUND, true, "  ChannelVoice <channel> <voice index|voice name>\r\n"},
    {cmd::TOPIC_SOUND, true, "  Voices\r\n"},
    {cmd::TOPIC_SOUND, true, "  Volume       <n>\r\n"},
    {cmd::WINTITLE, false, "Syntax: *WinTitle <window title>\r\n"},
    {cmd::WINTITLE, false, "  This command sets the text on the SDL or xterm window title bar.\r\n"},
    {cmd::FULLSCREEN, true, "Syntax: *FullScreen (<On|Off|1|0>)\r\n"},
    {cmd::FULLSCREEN, true,
     "  This controls  fullscreen mode  within  SDL. On or 1 switches to fullscreen,\r\n"},
    {cmd::FULLSCREEN, true, "  0 or Off restores the windowws mode, and with no parameter given,\r\n"},
    {cmd::FULLSCREEN, true, "  toggles fullscreen mode.\r\n"},
    {cmd::NEWMODE, true,
     "Syntax: *NewMode <mode> <xres> <yres> <colours> <xsc> <ysc> (<xeig> (<yeig>))\r\n"},
    {cmd::NEWMODE, true, "  This defines a new mode. The parameters are:\r\n"},
    {cmd::NEWMODE, true, "  mode:    Mode number, range 64-126\r\n"},
    {cmd::NEWMODE, true, "  xres:    X resolution in pixels, minimum 8.\r\n"},
    {cmd::NEWMODE, true, "  yres:    Y resolution in pixels, minimum 8.\r\n"},
    {cmd::NEWMODE, true, "  colours: Colour depth, valid values 2, 4, 16, 256 or 16777216.\r\n"},
    {cmd::NEWMODE, true, "  xsc:     X scaling (e.g. Mode 1 uses 2, Mode 0 uses 1)\r\n"},
    {cmd::NEWMODE, true, "  ysc:     Y scaling (e.g. Mode 0 uses 2, Mode 18 uses 0)\r\n"},
    {cmd::NEWMODE, true, "  xeig:    X eigen value. OS units per pixel = 1<<xeig, default 1\r\n"},
    {cmd::NEWMODE, true, "  yeig:    Y eigen value. OS units per pixel = 1<<xeig, default 1\r\n"},
    {cmd::REFRESH, true, "Syntax: *Refresh (<On|Off|OnError>)\r\n"},
    {cmd::REFRESH, true, "  This sets the SDL refresh mode. Default is on.\r\n"},
    {cmd::REFRESH, true, "  On:      Normal mode, display is updated after any change.\r\n"},
    {cmd::REFRESH, true, "  Off:     Updates are suspended.\r\n"},
    {cmd::REFRESH, true, "  OnError: Updates are suspended, and re-enabled on an error condition.\r\n"},
    {cmd::REFRESH, true, "  If no parameter is given, force an immediate display refresh.\r\n"},
    {cmd::SCREENSAVE, true, "Syntax: *ScreenSave <filename>\r\n"},
    {cmd::SCREENSAVE, true,
     "  This saves out the current screen as a .bmp (Windows bitmap) file.\r\n"},
    {cmd::SCREENSAVE, true, "  This works in all screen modes, including 3, 6 and 7.\r\n"},
    {cmd::SCREENLOAD, true,
     "Syntax: *ScreenLoad <filename>\r\n  This loads a .bmp into the display window.\r\n"},
    {cmd::VOLUME, true,
     "Syntax: *Volume <n>\r\n  This sets the audio channel loudness; range 1-127.\r\n"},
    {cmd::CHANNELVOICE, true,
     "Syntax: *ChannelVoice <channel> <voice index|voice name>\r\n"
     "  This attaches a Voice to a Sound Channel.\r\n"},
    {cmd::VOICES, true,
     "Syntax: *Voices\r\n  This lists the available voices and channel allocation.\r\n"},
};

}  // namespace

// Prints the version line first, whatever follows, then turns the first word into a topic number
// and prints that topic's text. A word without a text therefore gets the version line alone, with
// no error raised here.
void cmd_help(const char* args) {
  const char* word = skip_spaces(args);
  emulate_printf("\r\n%s\r\n", version_line);
  // An empty word or a leading "." is settled here, so check_command sees neither.
  int32 topic = *word == 0 || *word == '.' ? TOPIC_LIST : check_command(word);
  switch (topic) {
    case cmd::TOPIC_BASIC: help_basic(); return;
    // Both topics give the same command list.
    case cmd::TOPIC_HOST:
    case cmd::TOPIC_MOS:
      for (const char* line : mos_commands) emulate_printf("%s", line);
      return;
    default:
      // The scan goes on after a match because a topic is usually spread over several rows;
      // NEWMODE has ten. The text is passed as an argument to "%s", so a percent sign in it would
      // print as itself.
      for (const help_text& h : help_texts)
        if (h.topic == topic && (window_program || !h.window_only)) emulate_printf("%s", h.text);
  }
}
