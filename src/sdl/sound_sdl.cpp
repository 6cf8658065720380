// The sound entry points of tarvik-sdl: the statements and the sound star
// commands reach the synthesiser of sound.cpp.
#include <climits>

#include "host/cmdtab.h"
#include "host/mos.h"
#include "sdl/sound.h"

namespace {

const char* skip_blanks(const char* p) {
  while (*p == ' ' || *p == '\t') p++;
  return p;
}

// The decimal digits at `p` (none: 0), saturating rather than overflowing;
// `p` is left after them.
int32 read_decimal(const char*& p) {
  int32 value = 0;
  for (; *p >= '0' && *p <= '9'; p++)
    value = value > (INT32_MAX - (*p - '0')) / 10 ? INT32_MAX : value * 10 + (*p - '0');
  return value;
}

}  // namespace

void mos_sound_on() { snd_onoff(1); }
void mos_sound_off() { snd_onoff(0); }
void mos_sound(int32 channel, int32 amplitude, int32 pitch, int32 duration, int32 delay) {
  snd_sound(channel, amplitude, pitch, duration, delay);
}
void mos_wrbeat(int32 beats) { snd_wrbeat(beats); }
void mos_wrtempo(int32 tempo) { snd_wrtempo(tempo); }
void mos_voice(int32 channel, const char* name) { snd_voice(channel, name); }
void mos_voices(int32 count) { snd_voices(count); }
void mos_stereo(int32 channel, int32 position) { snd_stereo(channel, position); }
int32 mos_rdbeat() { return snd_rdbeat(); }
int32 mos_rdbeats() { return snd_rdbeats(); }
int32 mos_rdtempo() { return snd_rdtempo(); }

void mos_sound_command(int32 command, const char* args) {
  const char* p = skip_blanks(args);
  switch (command) {
    case cmd::VOLUME: snd_volume(read_decimal(p)); break;
    case cmd::CHANNELVOICE: {
      int32 channel = read_decimal(p);
      snd_voice(channel, skip_blanks(p));
      break;
    }
    case cmd::VOICES: snd_listvoices(); break;
  }
}
