// The operating-system emulation: its start and stop, the centisecond
// clock, the OS_Byte variables 166 to 256 and OS_Byte itself, the entry
// points of CALL and USR, waits, and the sound entry points.
#ifndef TARVIK_MOS_H
#define TARVIK_MOS_H

#include "core/basicdefs.h"

// The OS_Byte variables: sysvar[n] for n from 166 to 256 (256 is always 0
// and exists so that OS_Byte 255 can report the byte after its own).
constexpr int SYSVAR_FIRST = 166, SYSVAR_LAST = 256;
struct sysvar_table {
  byte values[SYSVAR_LAST - SYSVAR_FIRST + 1];
  byte& operator[](int n) { return values[n - SYSVAR_FIRST]; }
};
extern sysvar_table sysvar;

bool mos_init();
void mos_final();
// The OS_Byte variables at their defaults and TIME counting from 0.
void reset_mos();

int32 mos_centiseconds();

// TIME and TIME=: the centiseconds since the clock was last set.
int32 mos_rdtime();
void mos_wrtime(int32 time);
// TIME$=: the text of the new date and time, which is ignored.
void mos_wrrtc(const char* text);

// The sound entry points of the SOUND, STEREO, TEMPO, BEATS, VOICE and
// VOICES statements.  The text programs have no sound: in strict mode
// each raises error 1, otherwise it does nothing and the readers give 0.
// They are a variant point (sound_host.cpp; tarvik-sdl's synthesiser in
// src/sdl), as are the mouse entry points (host/mouse.h).
void mos_sound_on();
void mos_sound_off();
void mos_sound(int32 channel, int32 amplitude, int32 pitch, int32 duration,
               int32 delay);
void mos_wrbeat(int32 beats);
void mos_wrtempo(int32 tempo);
void mos_voice(int32 channel, const char* name);
void mos_voices(int32 count);
void mos_stereo(int32 channel, int32 position);
// BEAT, BEATS and TEMPO.
int32 mos_rdbeat();
int32 mos_rdbeats();
int32 mos_rdtempo();
// The sound star commands *Volume, *ChannelVoice and *Voices (`command` is
// the command's value in the table), with `args` the text after its name.
// The text programs accept them and do nothing.
void mos_sound_command(int32 command, const char* args);

// OS_Byte: the result word (A in bits 0-7, X in 8-15, Y in 16-23, and the
// unsupported-call marker UNSUPPORTED_OSBYTE in the top byte).
constexpr uint32 UNSUPPORTED_OSBYTE = 0xC0000000u;
uint32 mos_osbyte(int32 a, int32 x, int32 y, int32 swi_form);

// ADVAL(n): the mouse (7 to 9), the next raw key (127), the keys waiting
// (-1); every other device reads 0.
int32 mos_adval(int32 n);

// The BBC Micro entry points &FFC0 to &FFF7 that CALL and USR reach.
int32 emulate_mos(int32 address);
void mos_call(int32 address, int32 parmcount);
int32 mos_usr(int32 address);

// WAIT n: returns after n centiseconds, measured on a monotonic clock, so
// that setting the time of day or the wrap of the centisecond clock neither
// ends a wait early nor makes it last for ever.  A variant point: the text
// programs just sleep (wait_host.cpp); tarvik-sdl keeps its window alive,
// lets the teletext screen flash and ends the wait with error 8 "Escape"
// when Escape is pressed (src/sdl/wait_sdl.cpp).
void mos_waitdelay(int32 centiseconds);
// END=address, which this interpreter refuses.
void mos_setend(int32 address);

#endif
