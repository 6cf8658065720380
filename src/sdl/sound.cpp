// The eight-channel synthesiser of tarvik-sdl: queues of notes, the mixer
// that SDL's audio thread calls, the musical clock and the voices.
//
// Times: the clock (timer.h) counts centiseconds in 32 bits and wraps;
// note times count twentieths of a second from the device's opening, also
// in wrapping 32-bit arithmetic, so every comparison of two times looks at
// their difference.
#include "sdl/sound.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <numbers>

#include "host/screen.h"
#include "sdl/timer.h"

sound_system sound;

namespace {

constexpr int32 PITCH_STEPS = 312;       // quarter semitones 0 to 311
constexpr int32 SINE_LENGTH = 1024;      // one period
constexpr uint16_t MAX_STEP = 0x7FFF;    // half the sample rate
constexpr int32 MAX_TIME = 0x8000;       // longest duration and delay
constexpr byte SILENCE = 0x80;

const char* const voice_names[VOICE_COUNT + 1] = {
    "",
    "WaveSynth-Beep",
    "StringLib-Soft",
    "StringLib-Pluck",
    "StringLib-Steel",
    "StringLib-Hard",
    "Percussion-Soft",
    "Percussion-Medium",
    "Percussion-Snare",
    "Percussion-Noise",
};
constexpr byte voice_wave[VOICE_COUNT + 1] = {
    wave::SINE,   wave::SINE,  wave::SQUARE, wave::SQUARE, wave::SQUARE,
    wave::SQUARE, wave::PULSE, wave::PULSE,  wave::PULSE,  wave::NOISE,
};

// One period of a sine, 0 to 255 about 128: entry 0 is 128, 256 is 255,
// 512 is 127 and 768 is 0.
const std::array<byte, SINE_LENGTH> sine_table = [] {
  std::array<byte, SINE_LENGTH> t{};
  for (int i = 0; i <= 256; i++) {
    byte v = static_cast<byte>(std::floor(127.5 * std::sin(i * std::numbers::pi / 512) + 128));
    t[i] = v;
    t[512 - i] = v;
    t[512 + i] = static_cast<byte>(255 - v);
    if (i > 0) t[1024 - i] = static_cast<byte>(255 - v);
  }
  return t;
}();

// The phase step of each quarter semitone, in 1/2^32 of a period a frame:
// 89 is 440 Hz, 48 steps an octave.  The top octave is worked out; each
// octave below halves the one above.
const std::array<uint32, PITCH_STEPS> pitch_steps = [] {
  std::array<uint32, PITCH_STEPS> t{};
  const double per_hertz = 4294967295.0 / SOUND_RATE;
  for (int m = 255; m < PITCH_STEPS; m++)
    t[m] = static_cast<uint32>(
        static_cast<uint64_t>(440.0 * std::pow(2.0, (m - 89) / 48.0) * per_hertz + 0.5));
  for (int m = 254; m >= 0; m--) t[m] = t[m + 48] >> 1;
  return t;
}();

// The clock in twentieths of a second since the device opened.
uint32 sound_now() { return timer_since(sound.start_time) / 5; }

// True when time `a` is after time `b`.
bool later(uint32 a, uint32 b) { return static_cast<int32>(a - b) > 0; }

// Opens the system at the first sound call; false while it cannot.
bool started() {
  if (!sound.started) init_sound();
  return sound.started;
}

// Holds SDL's audio lock for one change of the queues.
struct audio_lock {
  audio_lock() { SDL_LockAudio(); }
  ~audio_lock() { SDL_UnlockAudio(); }
  audio_lock(const audio_lock&) = delete;
  audio_lock& operator=(const audio_lock&) = delete;
};

void pause_audio() {
  SDL_PauseAudio(1);
  sound.paused = true;
}

void empty_channel(sound_channel& ch) {
  for (note_entry& e : ch.queue) e = note_entry{};
  ch.read = 1;
  ch.write = 0;
}

// ---------------------------------------------------------------------------
// Mixing: each adds one note's frames into the buffer, clamping each byte.
// ---------------------------------------------------------------------------
void add_frame(Uint8* frame, int32 left, int32 right) {
  frame[0] = static_cast<Uint8>(std::clamp(frame[0] + left, 0, 255));
  frame[1] = static_cast<Uint8>(std::clamp(frame[1] + right, 0, 255));
}

void mix_sine(Uint8* buffer, int frames, uint16_t& phase, uint16_t step, int32 l, int32 r) {
  for (int f = 0; f < frames; f++) {
    phase = static_cast<uint16_t>(phase + step);
    int32 s = sine_table[phase >> 6] - 128;
    add_frame(buffer + 2 * f, (l * s) >> 6, (r * s) >> 6);
  }
}

void add_square(Uint8* frame, uint16_t phase, int32 l, int32 r) {
  if (phase & 0x8000)
    add_frame(frame, l, r);
  else
    add_frame(frame, -l, -r);
}

void mix_square(Uint8* buffer, int frames, uint16_t& phase, uint16_t step, int32 l, int32 r) {
  for (int f = 0; f < frames; f++) {
    phase = static_cast<uint16_t>(phase + step);
    add_square(buffer + 2 * f, phase, l, r);
  }
}

// A square wave heard in alternate 256-byte blocks; through the silent
// ones the phase runs on.
void mix_pulse(Uint8* buffer, int frames, uint16_t& phase, uint16_t step, int32 l, int32 r) {
  for (int f = 0; f < frames; f++) {
    phase = static_cast<uint16_t>(phase + step);
    if (((2 * f) & 256) == 0) add_square(buffer + 2 * f, phase, l, r);
  }
}

// A square wave whose step is drawn afresh every 32 frames from the noise
// generator, around the note's own step.
void mix_noise(Uint8* buffer, int frames, uint16_t& phase, uint16_t step, int32 l, int32 r) {
  int32 mask = 0x7FF;
  if (step <= 0x7FE) {
    mask = 0x3FF;
    while (mask > step) mask >>= 1;
  }
  int32 half = mask >> 1, inc = 0;
  for (int f = 0; f < frames; f++) {
    if (f % 32 == 0) {
      inc = (step - half) + static_cast<int32>(static_cast<uint32>(mask) & sound.noise);
      if (inc <= 0) inc = 5;
      sound.noise = sound.noise + (sound.noise >> 3) + 1;
      sound.noise = 17 * sound.noise + 1;
    }
    phase = static_cast<uint16_t>(phase + inc);
    add_square(buffer + 2 * f, phase, l, r);
  }
}

using mix_function = void (*)(Uint8*, int, uint16_t&, uint16_t, int32, int32);
constexpr mix_function mixers[] = {mix_sine, mix_square, mix_pulse, mix_noise};

// Mixes the note at the head of channel c's queue and moves on past it
// when it has played; false when the channel has nothing more.
bool mix_channel(sound_channel& ch, int32 c, Uint8* buffer, int length) {
  note_entry& e = ch.queue[ch.read];
  int32 level = e.amplitude * sound.volume.load(std::memory_order_relaxed);
  int32 l = level >> (5 + ch.left_shift.load(std::memory_order_relaxed));
  int32 r = level >> (5 + ch.right_shift.load(std::memory_order_relaxed));
  if ((l > 0 || r > 0) && e.step != 0)
    mixers[e.wave & 3](buffer, length / 2, ch.phase, e.step, l, r);
  e.bytes_left -= length;
  if (e.bytes_left > 0) return true;
  e.bytes_left = 0;
  ch.read = (ch.read + 1) % QUEUE_LENGTH;
  if (ch.queue[ch.read].bytes_left != 0) return true;
  sound.active &= ~(1u << c);
  return false;
}

// ---------------------------------------------------------------------------
// SOUND's arguments
// ---------------------------------------------------------------------------
// Delay in beats of the bar, when tempo and beats are set: a beat still to
// come in this bar becomes twentieths of a second from now; any other
// plays after the queued notes (-1).  Worked in 64 bits.
int32 delay_time(int32 delay) {
  if (sound.tempo > 0 && sound.beats > 1 && delay > 0) {
    int32 beat = snd_rdbeat();
    if (delay <= beat || delay >= sound.beats) return -1;
    delay = static_cast<int32>((int64{delay - beat} * 4096) / (int64{sound.tempo} * 5));
  }
  return std::min(delay, MAX_TIME);
}

// Queues a note on channel c, under the audio lock, after a rest of
// `rest` twentieths when that is above 0; with a delay of 0 it replaces
// the channel's last note while that sounds.  The queue is full when the
// entries needed would reach the one playing: a plain note needs two
// (itself and the end mark after it), a note after a rest three.  False
// when it was full.
bool queue_note(int32 c, const note_entry& note, int32 delay, uint32 now, uint32 rest) {
  sound_channel& ch = sound.channel[c];
  uint32 duration = static_cast<uint32>(note.bytes_left / TWENTIETH_BYTES);
  audio_lock lock;
  if (delay == 0 && ch.write == ch.read && ch.queue[ch.read].bytes_left > 0) {
    ch.queue[ch.write] = note;
    ch.end_time = now + duration;
  } else {
    int32 room = (ch.read - ch.write + QUEUE_LENGTH) % QUEUE_LENGTH;
    if (room == 2 || (rest > 0 && room == 3)) return false;
    if (rest > 0) {
      ch.write = (ch.write + 1) % QUEUE_LENGTH;
      ch.queue[ch.write] =
          note_entry{static_cast<int32>(int64{rest} * TWENTIETH_BYTES), 0, 0, wave::SINE};
    }
    ch.write = (ch.write + 1) % QUEUE_LENGTH;
    ch.queue[ch.write] = note;
    ch.end_time += rest + duration;
  }
  ch.queue[(ch.write + 1) % QUEUE_LENGTH].bytes_left = 0;
  sound.active |= 1u << c;
  return true;
}

}  // namespace

// ---------------------------------------------------------------------------
// Start and the callback
// ---------------------------------------------------------------------------
void init_sound() {
  SDL_AudioSpec wanted{};
  wanted.freq = SOUND_RATE;
  wanted.format = AUDIO_U8;
  wanted.channels = 2;
  wanted.samples = SOUND_FRAMES;
  wanted.callback = snd_mixer;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 || SDL_OpenAudio(&wanted, nullptr) != 0) {
    std::fputs("init_sound: Failed to open audio device\n", stderr);
    sound.start_time = 0;
    sound.on = false;
    return;
  }
  sound.started = true;
  sound.start_time = timer_now();
  for (sound_channel& ch : sound.channel) {
    ch.voice = 1;
    ch.left_shift = ch.right_shift = 0;
    ch.end_time = 0;
  }
  snd_clear();
  for (sound_channel& ch : sound.channel) ch.phase = 0;
  SDL_Delay(40);
  pause_audio();
  sound.on = true;
  sound.tempo = sound.beats = 0;
}

void snd_mixer(void*, Uint8* buffer, int length) {
  std::memset(buffer, SILENCE, static_cast<size_t>(length / 4) * 4);
  if (sound.active.load(std::memory_order_relaxed) == 0) {
    pause_audio();
    return;
  }
  int32 count = sound.channel_count.load(std::memory_order_relaxed);
  bool playing = false;
  for (int32 c = 0; c < count; c++) {
    if (sound.active & (1u << c)) playing |= mix_channel(sound.channel[c], c, buffer, length);
  }
  if (!playing) {
    sound.active = 0;
    pause_audio();
  }
}

void snd_clear() {
  for (sound_channel& ch : sound.channel) empty_channel(ch);
}

// ---------------------------------------------------------------------------
// The statements
// ---------------------------------------------------------------------------
void snd_onoff(int32 on) {
  if (on) {
    if (started()) sound.on = true;
    return;
  }
  if (!sound.on) return;
  {
    audio_lock lock;
    snd_clear();
  }
  sound.on = false;
  pause_audio();
}

uint16_t pitch_step(int32 pitch) {
  uint32 step;
  if (pitch >= 0 && pitch <= 255) {
    step = pitch_steps[pitch] >> 16;
  } else if (pitch >= 256) {
    double x = (std::min(pitch, 25766) - 7168) * 0.01171875 + 89;
    int32 n = static_cast<int32>(x);
    double f = x - n;
    double span = static_cast<double>(pitch_steps[n + 1]) - pitch_steps[n];
    step = (pitch_steps[n] >> 16) + static_cast<uint32>(f / 65536 * span + 0.5);
  } else if (pitch >= -10240) {
    step = static_cast<uint32>((int64{-pitch} * 65536 + 10240) / 20480);
  } else {
    step = MAX_STEP;
  }
  return static_cast<uint16_t>(std::min(step, uint32{MAX_STEP}));
}

byte note_amplitude(int32 amplitude) {
  if (amplitude >= -15 && amplitude <= -1) return static_cast<byte>(1 - amplitude);
  if (amplitude >= 0x100 && amplitude <= 0x17F) return static_cast<byte>(((amplitude - 0x100) >> 3) + 1);
  if (amplitude >= 0 && amplitude <= 255) return 0;
  return 16;
}

void snd_sound(int32 channel, int32 amplitude, int32 pitch, int32 duration, int32 delay) {
  if (!started() || !sound.on || duration <= 0) return;
  if (channel < 1 || channel > sound.channel_count) return;
  sound_channel& ch = sound.channel[channel - 1];
  uint16_t step = pitch_step(pitch);
  byte level = step == 0 ? 0 : note_amplitude(amplitude);
  duration = std::min(duration, MAX_TIME);
  delay = delay_time(delay);
  uint32 now = sound_now();
  if (later(now, ch.end_time)) ch.end_time = now;
  uint32 rest = 0;
  if (delay > 0) {
    uint32 start = now + static_cast<uint32>(delay);
    if (later(start, ch.end_time)) rest = start - ch.end_time;
  }
  note_entry note{duration * TWENTIETH_BYTES, step, level, voice_wave[ch.voice]};
  if (!queue_note(channel - 1, note, delay, now, rest)) return;
  if (sound.on && sound.paused) {
    sound.paused = false;
    SDL_PauseAudio(0);
  }
}

// ---------------------------------------------------------------------------
// The musical clock
// ---------------------------------------------------------------------------
void snd_wrbeat(int32 beats) {
  started();
  sound.beats = std::max(beats, 0);
  sound.beat_ref = timer_since(sound.start_time);
}

void snd_wrtempo(int32 tempo) {
  started();
  sound.tempo = std::max(tempo, 0);
  sound.beat_ref = timer_since(sound.start_time);
}

// Beats since BEATS or TEMPO (4096 tempo units a beat a centisecond), in
// wrapping 32-bit arithmetic, counted round the bar.
int32 snd_rdbeat() {
  started();
  if (sound.beats <= 1 || sound.tempo <= 0) return 0;
  uint32 elapsed = timer_since(sound.start_time) - sound.beat_ref;
  uint32 beat = (elapsed * static_cast<uint32>(sound.tempo)) >> 12;
  return static_cast<int32>(beat % static_cast<uint32>(sound.beats));
}

int32 snd_rdbeats() {
  started();
  return sound.beats;
}

int32 snd_rdtempo() {
  started();
  return sound.tempo;
}

// ---------------------------------------------------------------------------
// Voices, channels, stereo and volume
// ---------------------------------------------------------------------------
void snd_voice(int32 channel, const char* name) {
  started();
  int32 voice = 0;
  if (name[0] >= '1' && name[0] <= '9') {
    voice = name[0] - '0';
  } else {
    for (int32 v = 1; v <= VOICE_COUNT; v++)
      if (std::strcmp(name, voice_names[v]) == 0) voice = v;
  }
  if (channel >= 1 && channel <= SOUND_CHANNELS && voice >= 1)
    sound.channel[channel - 1].voice = static_cast<byte>(voice);
}

// Channels from the new count up fall silent and lose their queues; with
// more than one channel, every channel falls silent (its queue stays).
void snd_voices(int32 count) {
  started();
  int32 channels = count <= 1 ? 1 : count == 2 ? 2 : count <= 4 ? 4 : 8;
  audio_lock lock;
  if (channels > 1) sound.active = 0;
  sound.channel_count = channels;
  for (int32 c = channels; c < SOUND_CHANNELS; c++) {
    sound_channel& ch = sound.channel[c];
    empty_channel(ch);
    ch.end_time = 0;
  }
}

void snd_stereo(int32 channel, int32 position) {
  started();
  if (channel < 1 || channel > SOUND_CHANNELS) return;
  sound_channel& ch = sound.channel[channel - 1];
  byte left = 0, right = 0;
  if (position >= 80) left = 8;
  else if (position >= 48) left = 2;
  else if (position >= 16) left = 1;
  else if (position <= -80) right = 8;
  else if (position <= -48) right = 2;
  else if (position <= -16) right = 1;
  ch.left_shift = left;
  ch.right_shift = right;
}

void snd_volume(int32 volume) {
  started();
  sound.volume = std::clamp(volume, 0, 127);
}

void snd_listvoices() {
  started();
  int32 count = sound.channel_count;
  emulate_printf("        Voice      Name\r\n");
  for (int32 v = 1; v <= VOICE_COUNT; v++) {
    for (int32 c = 1; c <= SOUND_CHANNELS; c++) {
      if (c <= count && sound.channel[c - 1].voice == v)
        emulate_printf("%d", c);
      else
        emulate_printf(" ");
    }
    emulate_printf(" %d %s\r\n", v, voice_names[v]);
  }
  emulate_printf("^^^^^^^^  Channel Allocation Map\r\n");
}
