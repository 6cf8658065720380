// The window's star commands over its screen: *FullScreen, *NewMode and
// *Refresh.  Each takes the text after the command's name; a wrong form
// prints the command's syntax and changes nothing (*NewMode with an eigen
// value above 3 still defines its mode).
#ifndef TARVIK_SDL_SCREENCMD_H
#define TARVIK_SDL_SCREENCMD_H

// *FullScreen [On|Off|1|0]: without an argument, the other of window and
// full screen.
void cmd_fullscreen(const char* args);

// *NewMode <mode> <xres> <yres> <colours> <xscale> <yscale> [<xeig>
// [<yeig>]], numbers apart by blanks or one comma: defines the mode, which
// MODE then selects.  Error 153 for a number that cannot be read.
void cmd_newmode(const char* args);

// *Refresh [On|Off|OnError]: without an argument, a redraw at once.
void cmd_refresh(const char* args);

#endif
