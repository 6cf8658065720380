// *ScreenSave and *ScreenLoad: the window's picture as a Windows bitmap
// (BMP) file, written and read by SDL.
#ifndef TARVIK_SDL_SCREENFILE_H
#define TARVIK_SDL_SCREENFILE_H

// Writes the picture shown, at the window's size (in mode 7 the teletext
// picture with every character shown) into file `name`, which loses
// double quotes around it; error 113 "Unable to write to file" when it
// cannot be written.
void screen_save(const char* name);

// Copies the bitmap in file `name` (quotes as above) into the top left of
// the bank drawn into, and of the window when that bank is shown; the
// picture itself (screen memory, POINT) is not changed.  Error 112
// "Unable to read from file" when the file cannot be read as a bitmap.
void screen_load(const char* name);

#endif
