// The window of tarvik-sdl and its screen modes.
#include "sdl/screen_sdl.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>

#include "core/errors.h"
#include "core/tarvik.h"
#include "host/modetable.h"
#include "host/screen.h"
#include "sdl/colours.h"
#include "sdl/plot.h"
#include "sdl/refresh.h"
#include "sdl/screenmodel.h"
#include "sdl/sysfont.h"
#include "sdl/teletext.h"
#include "sdl/textcursor.h"
#include "sdl/textout.h"
#include "sdl/vdustream.h"

namespace {

// Opens the SDL window and changes its screen modes. A mode number leads through setup_mode to
// resize_window, which replaces the window and the surfaces behind it together, and then to
// start_mode, which sets the shared screen, vdu and colours state from the mode's row in
// modetable. Modes given by size are looked up or written into that table first and then take the
// same path. init_screen has to run before the rest, since a mode change replaces a window and
// surfaces that are already there.
constexpr int32 START_WIDTH = 640, START_HEIGHT = 512;

// The largest window: SDL 1.2 keeps a surface's row length in 16 bits,
// and a window of more than 4096 x 4096 pixels (with the picture and the
// four banks behind it) is more memory than a screen is worth.  Larger
// sizes are refused as SDL refuses a size it cannot open.
constexpr int64 MAXSIDE = 16383, MAXAREA = int64{4096} * 4096;

// The sides are tested before the area, so the product stays small. 16383 by 1024 is 16776192
// pixels and passes; 16383 by 1025 is 16792575 and exceeds MAXAREA.
bool size_allowed(int64 width, int64 height) {
  return width > 0 && height > 0 && width <= MAXSIDE && height <= MAXSIDE &&
         width * height <= MAXAREA;
}

// The window-sized surfaces behind the window.
struct picture_surfaces {
  SDL_Surface* modescreen;
  // One scaled copy of the picture for each bank: refresh_rect writes the bank drawn into, and the
  // window is filled again from the bank shown.
  SDL_Surface* screenbank[BANKCOUNT];
  SDL_Surface* scratch;
};

// Null pointers are accepted, as SDL_FreeSurface ignores them. The struct ends up all null, which
// end_screen relies on when it installs it again.
void free_surfaces(picture_surfaces& s) {
  SDL_FreeSurface(s.modescreen);
  for (SDL_Surface*& bank : s.screenbank) SDL_FreeSurface(bank);
  SDL_FreeSurface(s.scratch);
  s = picture_surfaces{};
}

// All or nothing: after a failure whatever was made is freed and s holds only nulls.
bool make_surfaces(int32 width, int32 height, picture_surfaces& s) {
  s.modescreen = make_surface(width, height);
  bool made = s.modescreen != nullptr;
  // The assignment stands to the left of && so that it runs even after an earlier failure. Callers
  // pass an uninitialised struct, and a skipped pointer would reach free_surfaces as garbage.
  for (SDL_Surface*& bank : s.screenbank) made = (bank = make_surface(width, height)) && made;
  made = (s.scratch = make_surface(width, height)) && made;
  if (!made) free_surfaces(s);
  return made;
}

// Copies the pointers, not the pixels. Once the copy is freed, the pointers in screen dangle until
// install_surfaces replaces them.
picture_surfaces current_surfaces() {
  picture_surfaces s{screen.modescreen, {}, screen.scratch};
  std::copy(screen.screenbank, screen.screenbank + BANKCOUNT, s.screenbank);
  return s;
}

void install_surfaces(const picture_surfaces& s) {
  screen.modescreen = s.modescreen;
  std::copy(s.screenbank, s.screenbank + BANKCOUNT, screen.screenbank);
  screen.scratch = s.scratch;
}

Uint32 window_flags(bool fullscreen) {
  return SDL_HWSURFACE | SDL_DOUBLEBUF | (fullscreen ? SDL_FULLSCREEN : 0);
}


// A pixel of the picture in the window's own format.
uint32 window_pixel(uint32 pixel) {
  return SDL_MapRGB(screen.window->format, (pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
}

// Opens the video mode again at the size in force after a size was
// refused, and shows the picture there again.  Without even that window
// nothing can be shown any more.
void reopen_window(bool fullscreen) {
  // Relies on window_width and window_height still holding the old size; resize_window changes
  // them only after success.
  screen.window = SDL_SetVideoMode(screen.window_width, screen.window_height, 32, window_flags(fullscreen));
  if (screen.window == nullptr) {
    std::fprintf(stderr, "Failed to open screen: %s\n", SDL_GetError());
    exit_interpreter(1);
  }
  SDL_BlitSurface(screen.screenbank[screen.display_bank], nullptr, screen.window, nullptr);
  if (screen.refresh_mode == refresh::ON) SDL_Flip(screen.window);
}

// What became of a change of the window's size.
enum class resized { done, refused, no_surface };

// Makes the window and every surface behind it `width` by `height`.  When
// SDL refuses the size or a surface cannot be made, the window and the
// surfaces in force stay as they were.
resized resize_window(int64 width, int64 height) {
  if (!size_allowed(width, height)) return resized::refused;
  picture_surfaces fresh;
  // The surfaces come before the window, so that running out of memory is noticed while the old
  // window is still untouched.
  if (!make_surfaces(static_cast<int32>(width), static_cast<int32>(height), fresh))
    return resized::no_surface;
  // Read before SDL_SetVideoMode, which invalidates the old window surface that is_fullscreen
  // looks at.
  bool fullscreen = is_fullscreen();
  SDL_Surface* window = SDL_SetVideoMode(static_cast<int>(width), static_cast<int>(height), 32,
                                         window_flags(fullscreen));
  if (window == nullptr) {
    free_surfaces(fresh);
    reopen_window(fullscreen);
    return resized::refused;
  }
  // The old surfaces are kept until here because reopen_window needs the display bank to show the
  // picture again.
  picture_surfaces old = current_surfaces();
  free_surfaces(old);
  install_surfaces(fresh);
  screen.window = window;
  screen.window_width = static_cast<int32>(width);
  screen.window_height = static_cast<int32>(height);
  return resized::done;
}

// The failover mode's number, or -1 when it is out of range or its table entry has no size.
int32 usable_failover() {
  int32 mode = velmorflags.failovermode;
  if (mode < 0 || mode > HIGHESTMODE || modetable[mode].xres <= 0) return -1;
  return mode;
}

// The mode's variables and the reset of the VDU state for it.
void start_mode(int32 mode) {
  const mode_entry& row = modetable[mode];
  screen.refresh_mode = refresh::ON;
  screen.write_bank = screen.display_bank = 0;
  vdu.screenmode = mode;
  bool tall_cells = mode == 3 || mode == 6 || mode == 11 || mode == 14 || mode == 17;
  screen.cell_width = 8;
  screen.cell_height = tall_cells ? 10 : 8;
  mode7_reset();
  screen.mode_xres = row.xres;
  screen.mode_yres = row.yres;
  screen.mode_xunits = row.xgraphunits;
  screen.mode_yunits = row.ygraphunits;
  screen.x_scale = row.xscale;
  screen.y_scale = row.yscale;
  screen.pixel_scaled = row.xscale != 1 || row.yscale != 1;
  // Whole units per pixel, at least 1: 1280 units across 640 pixels give 2, while 320 units would
  // divide to 0 and put every pixel at unit 0 when it is tested against the graphics window.
  screen.xunits_per_pixel = std::max(row.xgraphunits / row.xres, 1);
  screen.yunits_per_pixel = std::max(row.ygraphunits / row.yres, 1);
  screen.textwidth = row.xtext;
  screen.textheight = row.ytext;
  screen.cursmode = 1;
  vdu.vduflags &= ~(vduflag::VDU5 | vduflag::TEXTWIN | vduflag::PAGED);
  vdu.vduflags |= vduflag::ECHO;
  reset_graphics_window();
  colours.gfx_foreaction = colours.gfx_backaction = 0;
  reset_text_for_mode();
  reset_colours(row.coldepth);
  screen.cursorstate = cursorstate::HIDDEN;
  screen.cursor_xor_pixel = SDL_MapRGB(screen.window->format, 255, 255, 255);
  // The window needs the colour in its own format; modescreen takes the picture pixel as it is.
  SDL_FillRect(screen.window, nullptr, window_pixel(colours.text_back.pixel));
  fill_surface(screen.modescreen, colours.text_back.pixel);
  SDL_SetClipRect(screen.window, nullptr);
  SDL_ShowCursor(is_fullscreen() ? SDL_DISABLE : SDL_ENABLE);
  restore_cursor();
}

int64 saturate32(int64 value) { return std::min<int64>(value, 0x7FFFFFFF); }

}  // namespace

// Only the low seven bits count, so 135 selects mode 7, and 127 stands for mode 0. Relies on error
// not returning: otherwise a mode of -1 would index the table.
void setup_mode(int32 mode) {
  mode &= 127;
  if (mode == 127) mode = 0;
  if (modetable[mode].xres <= 0) {
    mode = usable_failover();
    if (mode < 0) error(err::BADMODE);
  }
  remove_cursor();
  if (mode == 7) mode7_select();
  const mode_entry& row = modetable[mode];
  resized result = resize_window(int64{row.xres} * row.xscale, int64{row.yres} * row.yscale);
  if (result == resized::done) {
    start_mode(mode);
    return;
  }
  // In place of a size that SDL refuses, the failover mode at its own size;
  // without one, or when memory for the surfaces runs out, the mode in
  // force stays.
  int32 failover = usable_failover();
  // The cursor was removed above and must be back before error leaves with the old mode in force;
  // the nested call removes it again itself.
  restore_cursor();
  // Comparing failover with mode ends the recursion: when the failover mode is itself refused, the
  // nested call stops with the error.
  if (result == resized::no_surface || failover < 0 || failover == mode) error(err::BADMODE);
  setup_mode(failover);
}

// Only writes the table entry; the screen changes when the mode is next selected, and
// resize_window judges the window size then. A rejected definition leaves the entry as it was.
void setup_newmode(int32 mode, int32 xres, int32 yres, int32 colours_wanted, int32 xscale,
                   int32 yscale, int32 xeig, int32 yeig) {
  if (mode < 64 || mode > HIGHESTMODE) {
    emulate_printf("Warning: Can only define modes in the range 64 to %d.\r\n", HIGHESTMODE);
    return;
  }
  if (colours_wanted != 2 && colours_wanted != 4 && colours_wanted != 16 && colours_wanted != 256 &&
      colours_wanted != COLOURS_16M) {
    emulate_printf("Warning: Can only define modes with 2, 4, 16, 256 or 16777216 colours.\r\n");
    return;
  }
  if (xscale == 0 || yscale == 0) {
    emulate_printf("Warning: pixel scaling can't be zero.\r\n");
    return;
  }
  if (xres < 8 || yres < 8) {
    emulate_printf("Warning: Display size can't be smaller than 8x8 pixels.\r\n");
    return;
  }
  // Eigen factors beyond 16 would make units no 32-bit value can hold.
  auto units = [](int32 scale, int32 size, int32 eig) {
    // 640 pixels at scale 1 and eigen factor 1 give 640 << 1 = 1280 units. At 65536 pixels and
    // factor 16 the result, 4294967296, is capped at 2147483647.
    return static_cast<int32>(saturate32(int64{scale} * (int64{size} << std::clamp(eig, 0, 16))));
  };
  mode_entry& row = modetable[mode];
  row.xres = xres;
  row.yres = yres;
  row.coldepth = colours_wanted;
  row.xgraphunits = units(xscale, xres, xeig);
  row.ygraphunits = units(yscale, yres, yeig);
  // Modes from 64 up have 8 by 8 cells in start_mode. A partial cell is dropped: 644 pixels give
  // 80 columns.
  row.xtext = xres / 8;
  row.ytext = yres / 8;
  row.xscale = xscale;
  row.yscale = yscale;
}

bool init_screen() {
  reset_screen_model();
  reset_vdustream();
  reset_text();
  reset_colour_state();
  reset_graphics_state();
  reset_teletext();
  if (SDL_Init(SDL_INIT_TIMER | SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "Unable to init SDL: %s\n", SDL_GetError());
    return false;
  }
  reset_sysfont(0);
  bool fullscreen = (basicvars.optflags & optflag::FULLSCREEN) != 0;
  screen.window = SDL_SetVideoMode(START_WIDTH, START_HEIGHT, 32, window_flags(fullscreen));
  picture_surfaces surfaces;
  if (screen.window == nullptr || !make_surfaces(START_WIDTH, START_HEIGHT, surfaces)) {
    std::fprintf(stderr, "Failed to open screen: %s\n", SDL_GetError());
    SDL_Quit();
    // SDL_Quit has freed the window surface, so the pointer must not outlive it.
    screen.window = nullptr;
    return false;
  }
  install_surfaces(surfaces);
  screen.window_width = START_WIDTH;
  screen.window_height = START_HEIGHT;
  vdu.vduflags &= ~vduflag::PRINTER;
  SDL_WM_SetCaption("Velmor Tarvik Basic VI Interpreter", "Velmor Tarvik");
  SDL_EnableUNICODE(1);
  SDL_EnableKeyRepeat(500, 30);
  // Needs the window and surfaces installed above, which the mode change frees or replaces with
  // its own.
  setup_mode(0);
  return true;
}

void end_screen() {
  SDL_EnableUNICODE(0);
  picture_surfaces surfaces = current_surfaces();
  free_surfaces(surfaces);
  // Puts the nulls left by free_surfaces into screen, so that no freed surface stays reachable
  // there.
  install_surfaces(surfaces);
  release_teletext();
  SDL_Quit();
  screen.window = nullptr;
}

bool is_fullscreen() {
  return screen.window != nullptr && (screen.window->flags & SDL_FULLSCREEN) != 0;
}

void find_cursor() {}

void set_wintitle(const char* title) { SDL_WM_SetCaption(title, title); }

// 0 selects a window, 1 the full screen and 2 the other of the two; other values are ignored. The
// size stays, so the surfaces behind the window are kept.
void set_fullscreen(int32 how) {
  if (screen.window == nullptr || how < 0 || how > 2) return;
  bool fullscreen = how == 2 ? !is_fullscreen() : how == 1;
  screen.window = SDL_SetVideoMode(screen.window_width, screen.window_height, 32, window_flags(fullscreen));
  if (screen.window == nullptr) reopen_window(!fullscreen);
  // The new window starts without the picture, so it is copied from the bank shown. The cursor is
  // then drawn again on top, as the copy covers it.
  SDL_BlitSurface(screen.screenbank[screen.display_bank], nullptr, screen.window, nullptr);
  if (screen.cursorstate == cursorstate::SHOWN) redraw_cursor_pixels();
  // An all-zero rectangle makes SDL update the whole window.
  if (screen.refresh_mode == refresh::ON) SDL_UpdateRect(screen.window, 0, 0, 0, 0);
}

void emulate_mode(int32 mode) {
  setup_mode(mode);
  SDL_FillRect(screen.window, nullptr, window_pixel(colours.text_back.pixel));
  fill_surface(screen.modescreen, colours.text_back.pixel);
  home_cursor();
  if (screen.refresh_mode == refresh::ON) SDL_Flip(screen.window);
  emulate_vdu(16);
}

void emulate_newmode(int32 xres, int32 yres, int32 bpp, int32 rate) {
  if (xres == 0 || yres == 0 || bpp == 0 || rate == 0) error(err::BADMODE);
  // Bits per pixel become a number of colours: 8 gives 256, and depths other than 1, 2, 4 and 8
  // give 16777216.
  int32 wanted = bpp == 1 ? 2 : bpp == 2 ? 4 : bpp == 4 ? 16 : bpp == 8 ? 256 : COLOURS_16M;
  int32 mode = find_mode(xres, yres, wanted);
  if (mode < 0) {
    setup_newmode(USERMODE, xres, yres, wanted, 1, 1, 1, 1);
    mode = USERMODE;
  }
  emulate_mode(mode);
}

void emulate_modestr(int32 xres, int32 yres, int32 colours_wanted, int32 greys, int32 xeig,
                     int32 yeig, int32 rate) {
  if (xres == 0 || yres == 0 || rate == 0 || (colours_wanted == 0 && greys == 0)) error(err::BADMODE);
  int32 wanted = colours_wanted != 0 ? colours_wanted : greys;
  // The table is searched only when both eigen factors are 1; with others USERMODE is defined
  // afresh to get the units asked for.
  int32 mode = xeig == 1 && yeig == 1 ? find_mode(xres, yres, wanted) : -1;
  if (mode < 0) {
    setup_newmode(USERMODE, xres, yres, wanted, 1, 1, xeig, yeig);
    mode = USERMODE;
  }
  emulate_mode(mode);
  // Comes after the mode change, whose reset_colours would otherwise undo the ramp.
  if (colours_wanted == 0) load_grey_ramp(greys);
}

int32 emulate_modefn() { return vdu.screenmode; }

void emulate_wait() {
  if (screen.window != nullptr) SDL_Flip(screen.window);
}

void emulate_pointto(int32, int32) { error(err::UNSUPPORTED); }
