// The synthesiser's arithmetic: phase steps of pitches, amplitudes, and
// the musical clock and note times when the centisecond clock wraps.  (What
// the mixer makes of notes is tested through the disk audio driver by
// sound_disk_test.py.)  No timer thread runs here: each test sets the clock.
#include <gtest/gtest.h>

#include <cstdlib>

#include "sdl/sound.h"

namespace {

// Opens the sound system through SDL's disk driver, writing nowhere, with
// the clock at `clock` (which becomes its start time).
void start_sound(uint32 clock) {
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
  basicvars.centiseconds = clock;
  snd_voices(1);
  ASSERT_TRUE(sound.started);
  ASSERT_EQ(sound.start_time, clock);
}

void set_clock(uint32 clock) { basicvars.centiseconds = clock; }

TEST(Sound, PhaseStepsOfPitches) {
  struct {
    int32 pitch;
    uint16_t step;
  } cases[] = {
      {89, 1408},       // 440 Hz: 440 x 65536 / 20480
      {89 + 48, 2816},  // an octave up
      {53, 837},        // middle C, about 262 Hz
      {0x1C00, 1408},   // 440 Hz on the scale of 4096 to the octave
      {0x1C00 + 0x1000, 2816},
      {25766, 32766}, {30000, 32766},  // the top of the scale, and beyond it
      {-1000, 3200},    // a frequency in Hz
      {-1, 3},          // (65536 + 10240) / 20480
      {-10240, 0x7FFF}, {-20000, 0x7FFF},
  };
  for (const auto& c : cases) EXPECT_EQ(pitch_step(c.pitch), c.step) << c.pitch;
  // The quarter-semitone scale rises throughout.
  for (int32 p = 1; p < 256; p++) EXPECT_GE(pitch_step(p), pitch_step(p - 1)) << p;
}

TEST(Sound, AmplitudesOfNotes) {
  struct {
    int32 amplitude;
    byte level;
  } cases[] = {
      {-15, 16}, {-8, 9}, {-1, 2},        // the loudness scale
      {0, 0}, {1, 0}, {255, 0},           // silent
      {0x100, 1}, {0x108, 2}, {0x17F, 16},  // the envelope form
      {-16, 16}, {0x180, 16}, {-100000, 16},
  };
  for (const auto& c : cases) EXPECT_EQ(note_amplitude(c.amplitude), c.level) << c.amplitude;
}

// The clock wraps from &FFFFFFFF to 0 between BEATS and BEAT.
TEST(Sound, BeatCountsOnAcrossTheClockWrap) {
  start_sound(0xFFFFFF00u);
  set_clock(0xFFFFFFFDu);
  snd_wrbeat(4);
  snd_wrtempo(4096);
  EXPECT_EQ(snd_rdbeat(), 0);
  const int32 beats[] = {1, 2, 3, 0, 1, 2};
  for (uint32 n = 1; n <= 6; n++) {
    set_clock(0xFFFFFFFDu + n);
    EXPECT_EQ(snd_rdbeat(), beats[n - 1]) << n;
  }
  // Half the tempo, half the rate.
  snd_wrtempo(2048);
  set_clock(0xFFFFFFFDu + 6 + 4);
  EXPECT_EQ(snd_rdbeat(), 2);
}

// Note times count twentieths of a second from the device's opening: a note
// queued after the clock has wrapped still follows the ones before, and a
// delayed one gets the rest it needs.
TEST(Sound, NoteTimesAcrossTheClockWrap) {
  start_sound(0xFFFFFF00u);
  sound_channel& ch = sound.channel[0];
  set_clock(0xFFFFFFFAu);            // 250 cs after the start: 50 twentieths
  snd_sound(1, -15, 89, 100, -1);    // plays at once, until 150
  EXPECT_EQ(ch.end_time, 150u);
  set_clock(0x0000000Au);            // 266 cs: 53 twentieths
  snd_sound(1, -15, 89, 10, -1);     // after the first
  EXPECT_EQ(ch.end_time, 160u);
  snd_sound(1, -15, 89, 10, 200);    // at 253: a rest of 93 before it
  EXPECT_EQ(ch.end_time, 263u);
  SDL_LockAudio();
  const note_entry& rest = ch.queue[(ch.write + QUEUE_LENGTH - 1) % QUEUE_LENGTH];
  EXPECT_EQ(rest.step, 0);
  EXPECT_EQ(rest.bytes_left, 93 * TWENTIETH_BYTES);
  EXPECT_EQ(ch.queue[ch.write].bytes_left, 10 * TWENTIETH_BYTES);
  SDL_UnlockAudio();
}

}  // namespace
