// The sound entry points of tarvik-text and tarvik-plain, which have no
// sound: the statements are accepted and do nothing (the readers give 0),
// except in strict mode, which refuses them.  tarvik-sdl replaces this
// unit by the forwarders to its synthesiser.
#include "core/errors.h"
#include "host/mos.h"

static void no_sound() {
  if (basicvars.optflags & optflag::STRICT) error(err::UNSUPPORTED);
}

void mos_sound_on() { no_sound(); }
void mos_sound_off() { no_sound(); }
void mos_sound(int32, int32, int32, int32, int32) { no_sound(); }
void mos_wrbeat(int32) { no_sound(); }
void mos_wrtempo(int32) { no_sound(); }
void mos_voice(int32, const char*) { no_sound(); }
void mos_voices(int32) { no_sound(); }
void mos_stereo(int32, int32) { no_sound(); }

// The musical clock stands still at 0.
int32 mos_rdbeat() { no_sound(); return 0; }
int32 mos_rdbeats() { no_sound(); return 0; }
int32 mos_rdtempo() { no_sound(); return 0; }

void mos_sound_command(int32, const char*) {}
