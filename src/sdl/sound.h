// The sound system of tarvik-sdl: an eight-channel synthesiser.  Each
// channel has a queue of notes; SDL's audio callback (snd_mixer) mixes the
// notes at the heads of the queues into unsigned 8-bit stereo at 20480
// frames a second, with one of four waveforms per note, a stereo position
// per channel and a master volume.  Beside it the musical clock of BEAT,
// BEATS and TEMPO, the voices of VOICE and *ChannelVoice, VOICES and
// *Voices.
//
// The audio device is opened by the first sound call (every snd_ call but
// SOUND OFF starts the system); when it cannot be opened, each call says
// so on standard error and tries again next time.
//
// Threads: the queues are changed only under SDL's audio lock, which
// keeps the callback out; the values the callback reads besides the
// queues (the active mask, channel count, volume, stereo shifts) are
// atomics, written without the lock.
#ifndef TARVIK_SDL_SOUND_H
#define TARVIK_SDL_SOUND_H

#include <SDL.h>

#include <atomic>

#include "core/basicdefs.h"

constexpr int32 SOUND_CHANNELS = 8;
constexpr int32 QUEUE_LENGTH = 64;         // entries of a channel's queue
constexpr int32 SOUND_RATE = 20480;        // frames a second
constexpr int32 SOUND_FRAMES = 2048;       // frames of a callback buffer
constexpr int32 TWENTIETH_BYTES = 2048;    // output bytes in 1/20 second
constexpr int32 VOICE_COUNT = 9;           // voices 1 to 9

namespace wave {
constexpr byte SINE = 0, SQUARE = 1, PULSE = 2, NOISE = 3;
}

// One queued note or rest.
struct note_entry {
  int32 bytes_left;   // output bytes still to play; 0 ends the queue
  uint16_t step;      // phase added each frame; 0 is a rest
  byte amplitude;     // 0 to 16
  byte wave;          // wave::SINE to wave::NOISE
};

struct sound_channel {
  note_entry queue[QUEUE_LENGTH];      // the notes, a ring
  byte read = 1;                       // the entry playing (mod 64)
  byte write;                          // the entry written last (mod 64)
  uint32 end_time;                     // end of the last note, 1/20 s since start
  uint16_t phase;                      // the waveform's position
  std::atomic<byte> voice{1};          // 1 to 9
  std::atomic<byte> left_shift;        // attenuation of the left side: 0, 1, 2 or 8
  std::atomic<byte> right_shift;       // and of the right side
};

struct sound_system {
  sound_channel channel[SOUND_CHANNELS];
  std::atomic<uint32> active;          // bit c while channel c has notes to play
  std::atomic<int32> channel_count{1}; // VOICES: 1, 2, 4 or 8
  std::atomic<int32> volume{127};      // 0 to 127
  std::atomic<bool> paused;            // the audio device is paused
  uint32 noise = 435;                  // the noise generator (audio thread only)
  bool started;                        // the device is open
  bool on;                             // SOUND ON
  uint32 start_time;                   // the clock when the device opened
  int32 beats;                         // beats per bar (BEATS)
  int32 tempo;                         // TEMPO: 4096 is a beat a centisecond
  uint32 beat_ref;                     // clock - start time at BEATS or TEMPO
};
extern sound_system sound;

// Opens the audio device and sets the system up; on failure it writes
// "init_sound: Failed to open audio device" on standard error and leaves
// the system not started.
void init_sound();
// The SDL audio callback; `length` in bytes.
void snd_mixer(void* userdata, Uint8* buffer, int length);
// Every queue empty.
void snd_clear();

// SOUND ON (1) and SOUND OFF (0).
void snd_onoff(int32 on);
// SOUND channel, amplitude, pitch, duration, delay.
void snd_sound(int32 channel, int32 amplitude, int32 pitch, int32 duration, int32 delay);
// BEATS n, BEAT, BEATS, TEMPO n and TEMPO.
void snd_wrbeat(int32 beats);
int32 snd_rdbeat();
int32 snd_rdbeats();
void snd_wrtempo(int32 tempo);
int32 snd_rdtempo();
// VOICE channel, name and *ChannelVoice: a voice's number or name.
void snd_voice(int32 channel, const char* name);
// VOICES n.
void snd_voices(int32 count);
// STEREO channel, position.
void snd_stereo(int32 channel, int32 position);
// *Volume n.
void snd_volume(int32 volume);
// *Voices: the voices and which channels use them.
void snd_listvoices();

// The arithmetic of SOUND: the phase step of a pitch and the amplitude (0
// to 16) of an amplitude argument.
uint16_t pitch_step(int32 pitch);
byte note_amplitude(int32 amplitude);

#endif
