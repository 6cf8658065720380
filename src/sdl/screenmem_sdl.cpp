// The screen memory and the teletext window of tarvik-sdl.
#include "sdl/screenmem_sdl.h"

#include "core/errors.h"
#include "host/screenmem.h"
#include "sdl/refresh.h"
#include "sdl/screenmodel.h"
#include "sdl/teletext.h"

namespace {

// Above the largest workspace (2 GB) and below the teletext window at
// &FFFF7C00; the largest picture (4096 x 4096 pixels, 64 MB) fits between.
constexpr basic_address PIXELBASE = 0xC0000000u;
// The teletext window's addresses; an access that starts in it may run on
// past its end for at most the longest access one statement makes (a
// string and its CR), every byte past the frame reading 0 and taking
// nothing.
constexpr uint32 WINDOWSIZE = 1024, WINDOWREACH = STRWORKSIZE;

int64 pixel_offset(basic_address address) { return int64{address} - PIXELBASE; }
int64 window_offset(basic_address address) { return int64{address} - velmorflags.mode7fb; }

bool in_pixels(basic_address address, uint32 size) {
  int64 offset = pixel_offset(address);
  return screen.modescreen != nullptr && offset >= 0 && offset + size <= screen_memory_size();
}

bool in_window(basic_address address, uint32 size) {
  int64 offset = window_offset(address);
  return offset >= 0 && offset < WINDOWSIZE && size <= WINDOWREACH;
}

// The pixel that byte `offset` of the screen memory belongs to.
uint32& pixel_word(uint32 offset) {
  uint32 word = offset / 4, xres = static_cast<uint32>(screen.mode_xres);
  return picture_row(static_cast<int32>(word / xres))[word % xres];
}

// Shows the words that bytes `first` to `last` changed: one row's run of
// them, or the whole rows they cross.
void show_words(uint32 first, uint32 last) {
  uint32 xres = static_cast<uint32>(screen.mode_xres);
  uint32 from = first / 4, to = last / 4;
  if (from == to) {
    refresh_pixel(static_cast<int32>(from));
  } else if (from / xres == to / xres) {
    refresh_rect(from % xres, from / xres, to % xres, to / xres);
  } else {
    refresh_rect(0, from / xres, xres - 1, to / xres);
  }
}

void write_pixels(uint32 offset, const byte* from, uint32 size) {
  for (uint32 n = 0; n < size; n++) {
    uint32 shift = 8 * ((offset + n) % 4);
    uint32& word = pixel_word(offset + n);
    word = (word & ~(0xFFu << shift)) | static_cast<uint32>(from[n]) << shift;
  }
  show_words(offset, offset + size - 1);
}

}  // namespace

basic_address screen_memory_address() { return PIXELBASE; }

uint32 screen_memory_size() {
  return static_cast<uint32>(int64{screen.mode_xres} * screen.mode_yres * 4);
}

bool screenmem_admits(basic_address address, uint32 size) {
  return in_pixels(address, size) || in_window(address, size);
}

void screenmem_read(basic_address address, byte* into, uint32 size) {
  if (in_pixels(address, size)) {
    uint32 offset = static_cast<uint32>(pixel_offset(address));
    for (uint32 n = 0; n < size; n++)
      into[n] = static_cast<byte>(pixel_word(offset + n) >> (8 * ((offset + n) % 4)));
  } else if (in_window(address, size)) {
    int64 offset = window_offset(address);
    for (uint32 n = 0; n < size; n++) into[n] = mode7_frame_byte(static_cast<uint32>(offset + n));
  } else {
    error(err::ADDRESS);
  }
}

void screenmem_write(basic_address address, const byte* from, uint32 size) {
  if (in_pixels(address, size)) {
    if (size > 0) write_pixels(static_cast<uint32>(pixel_offset(address)), from, size);
  } else if (in_window(address, size)) {
    int64 offset = window_offset(address);
    for (uint32 n = 0; n < size; n++) mode7_set_frame_byte(static_cast<uint32>(offset + n), from[n]);
  } else {
    error(err::ADDRESS);
  }
}

void screenmem_store_text(basic_address address, const byte* text, uint32 length) {
  if (in_window(address, length)) {
    screenmem_write(address, text, length);
    return;
  }
  if (!in_pixels(address, length + 1)) error(err::ADDRESS);
  screenmem_write(address, text, length);
  const byte cr = '\r';
  screenmem_write(address + length, &cr, 1);
}
