#!/usr/bin/env python3
"""tarvik-sdl's synthesiser through SDL's disk audio driver, which writes
what the mixer makes into a file: unsigned 8-bit stereo at 20480 frames a
second, one 2048-frame buffer per call of the mixer (a note plays whole
buffers), silence (0x80) while the audio is paused.  With a delay of 20 ms
a buffer the file fills five times faster than real time.

Each case runs a program and looks at the file buffer by buffer: which
buffers sound, the levels of each side, the rising crossings of the middle
(a tone's frequency).  Also the musical clock, *Voices, and what happens
without an audio device.

Usage: sound_disk_test.py TARVIK-SDL"""
import os
import sys

from sdlrun import Run, run_checks

FRAMES = 2048
AUDIO = {"SDL_DISKAUDIODELAY": "20"}
# Long enough for every note of a case to reach the file (centiseconds).
SETTLE = 60


class Block:
    """One mixer buffer: its left and right samples."""

    def __init__(self, data):
        self.left, self.right = data[0::2], data[1::2]

    def silent(self):
        return set(self.left) == {0x80} and set(self.right) == {0x80}

    def rises(self, side=None):
        """Rising crossings of 128: a tone's periods in the buffer."""
        s = self.left if side is None else side
        return sum(1 for a, b in zip(s, s[1:]) if a < 128 <= b)


def sounding(audio):
    """The buffers from the first that sounds to the last that does."""
    blocks = [Block(audio[i:i + 2 * FRAMES]) for i in range(0, len(audio) - 2 * FRAMES + 1, 2 * FRAMES)]
    loud = [n for n, b in enumerate(blocks) if not b.silent()]
    return blocks[loud[0]:loud[-1] + 1] if loud else []


def play(binary, lines, settle=SETTLE):
    run = Run(binary, lines + ["WAIT %d" % settle], extra_env=AUDIO)
    status, out, err = run.finish(60)
    return status, out, err, sounding(run.audio())


def levels(blocks, side):
    return sorted(set(b for block in blocks for b in getattr(block, side)))


def sine_span(amplitude, volume=127, shift=0):
    """The lowest and highest byte of a sine: the level is amplitude x
    volume shifted right 5 (and the stereo shift); a sine sample s, -128
    to 127, adds level x s shifted right 6."""
    level = (amplitude * volume) >> (5 + shift)
    return [128 + ((level * -128) >> 6), 128 + ((level * 127) >> 6)]


def span(blocks, side):
    found = levels(blocks, side)
    return [found[0], found[-1]] if found else []


def check(failures, name, condition, detail):
    if not condition:
        failures.append("%s: %s" % (name, detail))


def check_tones(binary, failures):
    # A second of 440 Hz at full amplitude: ten buffers, 2 to 253 on both
    # sides, 44 or 45 periods a buffer.
    _, _, _, blocks = play(binary, ["SOUND 1,-15,89,20"])
    check(failures, "440 Hz", len(blocks) == 10 and all(b.left == b.right for b in blocks)
          and span(blocks, "left") == sine_span(16) == [2, 253]
          and all(44 <= b.rises() <= 45 for b in blocks),
          "%d buffers, levels %r, rises %r" % (len(blocks), levels(blocks, "left")[:3],
                                              [b.rises() for b in blocks]))
    # -1000 is a frequency: 1000 Hz for half a second; 0x1C00 is 440 Hz on
    # the scale of 4096 to the octave.
    for pitch, count, rise in [(-1000, 5, (100, 100)), (0x1C00, 5, (44, 45)), (53, 5, (26, 27))]:
        _, _, _, blocks = play(binary, ["SOUND 1,-15,%d,10" % pitch])
        check(failures, "pitch %d" % pitch,
              len(blocks) == count and all(rise[0] <= b.rises() <= rise[1] for b in blocks),
              "%d buffers, rises %r" % (len(blocks), [b.rises() for b in blocks]))


def check_voices(binary, failures):
    # The square voices have two levels; the pulse voices are silent in
    # every other 128 frames; the noise voice is square at a wandering
    # pitch.  A voice name is exact (case counts); a leading digit is the
    # voice's number.
    cases = [("StringLib-Soft", {65, 191}, False), ("stringlib-soft", None, False),
             ("Percussion-Soft", {65, 128, 191}, True), ("9x", {65, 191}, False)]
    for name, expected, pulse in cases:
        _, _, _, blocks = play(binary, ['VOICE 1,"%s"' % name, "SOUND 1,-15,89,4"])
        got = set(levels(blocks, "left"))
        if expected is None:  # the name is ignored: still the sine
            ok = len(blocks) == 2 and len(got) > 100
        else:
            ok = len(blocks) == 2 and got == expected
        if pulse:
            ok = ok and all(set(b.left[128:256]) == {0x80} and 0x80 not in b.left[:128]
                            for b in blocks)
        check(failures, "voice %s" % name, ok, "%d buffers, levels %r" % (len(blocks), sorted(got)[:6]))
    _, _, _, square = play(binary, ['VOICE 1,"StringLib-Soft"', "SOUND 1,-15,89,4"])
    _, _, _, noise = play(binary, ['VOICE 1,"Percussion-Noise"', "SOUND 1,-15,89,4"])
    check(failures, "noise", noise and [b.rises() for b in noise] != [b.rises() for b in square],
          "noise %r, square %r" % ([b.rises() for b in noise], [b.rises() for b in square]))


def check_levels(binary, failures):
    cases = [
        # amplitudes 0 to 255 are silent: a silent second, then the tone
        ("silent amplitudes", ["SOUND 1,0,89,20", "SOUND 1,1,89,20", "SOUND 1,-15,89,4"],
         lambda b: len(b) == 2 and span(b, "left") == sine_span(16)),
        # the envelope form &100 to &17F: &17F is full, &100 a sixteenth
        ("amplitude &17F", ["SOUND 1,&17F,89,4"], lambda b: span(b, "left") == sine_span(16)),
        ("amplitude &100", ["SOUND 1,&100,89,4"], lambda b: span(b, "left") == sine_span(1)),
        ("amplitude -8", ["SOUND 1,-8,89,4"], lambda b: span(b, "left") == sine_span(9)),
        # far right silences the right side; a little right of the middle
        # halves the left
        ("stereo -100", ["STEREO 1,-100", "SOUND 1,-15,89,4"],
         lambda b: levels(b, "right") == [128] and span(b, "left") == sine_span(16)),
        ("stereo 20", ["STEREO 1,20", "SOUND 1,-15,89,4"],
         lambda b: span(b, "left") == sine_span(16, shift=1) and span(b, "right") == sine_span(16)),
        ("stereo 50", ["STEREO 1,50", "SOUND 1,-15,89,4"],
         lambda b: span(b, "left") == sine_span(16, shift=2)),
        ("volume 64", ["*Volume 64", "SOUND 1,-15,89,4"],
         lambda b: span(b, "left") == sine_span(16, 64) == [64, 191]),
        ("volume 200", ["*Volume 200", "SOUND 1,-15,89,4"], lambda b: span(b, "left") == sine_span(16)),
        ("volume none", ["*Volume", "SOUND 1,-15,89,4"], lambda b: b == []),
        ("volume huge", ["*Volume 99999999999999", "SOUND 1,-15,89,4"],
         lambda b: span(b, "left") == sine_span(16)),
        # channel 2 plays only after VOICES 2
        ("channel 2", ["SOUND 2,-15,89,4"], lambda b: b == []),
        ("VOICES 2", ["VOICES 2", "SOUND 2,-15,89,4"], lambda b: len(b) == 2),
        # SOUND OFF empties the queues at once
        ("SOUND OFF", ["SOUND 1,-15,89,100", "T%=TIME:REPEAT UNTIL TIME-T%>10", "SOUND OFF"],
         lambda b: 0 < len(b) < 20),
    ]
    for name, lines, ok in cases:
        _, _, _, blocks = play(binary, lines)
        try:
            good = ok(blocks)
        except IndexError:
            good = False
        check(failures, name, good, "%d buffers, left %r, right %r"
              % (len(blocks), levels(blocks, "left")[:4], levels(blocks, "right")[:4]))


def check_queue(binary, failures):
    # Behind a sounding note 62 more fit; the 64th note is dropped.  Here a
    # one-second note is followed by 62 notes of one buffer each at a lower
    # pitch, queued in a moment (a delay of -1 queues a note after the
    # others): 10 + 62 buffers.
    _, _, _, blocks = play(binary, ["SOUND 1,-15,89,20", "FOR I%=1 TO 63:SOUND 1,-15,53,1,-1:NEXT"],
                    settle=200)
    check(failures, "queue of 63", len(blocks) == 72
          and all(b.rises() >= 44 for b in blocks[:10]) and all(b.rises() <= 27 for b in blocks[10:]),
          "%d buffers, rises %r" % (len(blocks), [b.rises() for b in blocks[:12]]))
    # With room for one more plain note, a note that needs a rest before it
    # does not fit: the sounding note plays whole and nothing follows the
    # queued notes.
    _, _, _, blocks = play(binary, ["SOUND 1,-15,89,20", "FOR I%=1 TO 61:SOUND 1,-15,53,1,-1:NEXT",
                                    "SOUND 1,-15,100,1,200"], settle=200)
    check(failures, "no room for a rest", len(blocks) == 71
          and all(b.rises() >= 44 for b in blocks[:10]),
          "%d buffers, rises %r" % (len(blocks), [b.rises() for b in blocks[:12]]))
    # Without a delay a note replaces the one sounding at once.
    _, _, _, blocks = play(binary, ["SOUND 1,-15,89,20", "SOUND 1,-15,53,2"])
    check(failures, "no delay", len(blocks) in (1, 2) and blocks[-1].rises() <= 27,
          "%r" % [b.rises() for b in blocks])
    # A delay starts the note later, after a rest (a silent stretch).
    _, _, _, blocks = play(binary, ["SOUND 1,-15,89,2", "SOUND 1,-15,89,2,10"])
    check(failures, "delay", len(blocks) >= 5 and not blocks[0].silent() and blocks[1].silent()
          and not blocks[-1].silent(), "%r" % [b.silent() for b in blocks])


def check_clock(binary, failures):
    # BEATS 4: TEMPO 4096 counts a beat a centisecond, round a bar of 4.
    run = Run(binary, ['BEATS 4:TEMPO 4096:S$=""', 'T%=TIME:REPEAT B%=BEAT:IF INSTR(S$,STR$B%)=0 S$+=STR$B%',
                       'UNTIL TIME-T%>20', 'PROCout(STR$BEATS+" "+STR$TEMPO+" "+STR$LEN S$)',
                       'BEATS 1:PROCout(STR$BEAT)', 'BEATS 4:TEMPO 0:PROCout(STR$BEAT)',
                       'BEATS -3:TEMPO -7:PROCout(STR$BEATS+" "+STR$TEMPO)'], extra_env=AUDIO)
    status, out, err = run.finish()
    check(failures, "musical clock", status == 0 and out == b"4 4096 4\n0\n0\n0 0\n", "%r %r" % (out, err))


def check_listing(binary, failures):
    # *Voices prints the voices with the channels (within VOICES) that use them.
    run = Run(binary, ['VOICES 4', 'VOICE 2,"Percussion-Noise"', '*ChannelVoice 3 StringLib-Pluck',
                       '*ChannelVoice   4   5', 'VOICE 6,"StringLib-Hard"', '*SPOOL voices.txt',
                       '*Voices', '*SPOOL'], extra_env=AUDIO)
    status, out, err = run.finish()
    with open(os.path.join(run.folder, "voices.txt"), "rb") as f:
        listing = f.read()
    expected = (b"        Voice      Name\r\n"
                b"1        1 WaveSynth-Beep\r\n"
                b"         2 StringLib-Soft\r\n"
                b"  3      3 StringLib-Pluck\r\n"
                b"         4 StringLib-Steel\r\n"
                b"   4     5 StringLib-Hard\r\n"
                b"         6 Percussion-Soft\r\n"
                b"         7 Percussion-Medium\r\n"
                b"         8 Percussion-Snare\r\n"
                b" 2       9 Percussion-Noise\r\n"
                b"^^^^^^^^  Channel Allocation Map\r\n")
    check(failures, "*Voices", status == 0 and expected in listing, "%r" % listing)


def check_no_device(binary, failures):
    # Each sound call tries to open the device again and says it could not;
    # the program goes on.
    run = Run(binary, ['SOUND 1,-15,89,20', 'SOUND ON', 'SOUND OFF', 'BEATS 4', 'PROCout(STR$BEAT)',
                       '*Volume 10', 'PROCout("done")'], extra_env={"SDL_AUDIODRIVER": "nosuch"})
    status, out, err = run.finish()
    message = b"init_sound: Failed to open audio device\n"
    check(failures, "no device", status == 0 and out == b"0\ndone\n" and err.count(message) == 5
          and err.replace(message, b"") == b"", "%d %r %r" % (status, out, err))


if __name__ == "__main__":
    sys.exit(run_checks([check_tones, check_voices, check_levels, check_queue, check_clock,
                         check_listing, check_no_device]))
