#!/usr/bin/env python3
"""tarvik-sdl's keyboard without keys, under SDL's dummy video driver:
the answers of negative INKEY numbers, the time limits of INKEY, the end
of the program when the window is closed (SIGTERM is the dummy driver's
close) while it waits for a key, scans keys or runs, the clock's start,
and what errors do to piped standard input.

Usage: keyboard_dummy_test.py TARVIK-SDL"""
import signal
import sys
import time

from sdlrun import Run, run_checks

# INKEY numbers and their answers with no key held: -256 names this
# system; -129 to -255 are always TRUE; numbers past the end of SDL's key
# array (323 symbols) and past the scan ranges are FALSE; only the low 16
# bits of the number count.
SCANS = [(-256, 252), (-129, -1), (-200, -1), (-255, -1), (-1, 0), (-10, 0),
         (-113, 0), (-300, 0), (-702, 0), (-703, 0), (-600, 0), (-1024, 0),
         (-1025, 0), (-32768, 0), (65536 - 256, 252), (65536 - 129, -1)]


def check_scans(binary, failures):
    run = Run(binary, ['PROCout(STR$INKEY(%d))' % n for n, _ in SCANS])
    status, out, err = run.finish()
    expected = b"".join(b"%d\n" % answer for _, answer in SCANS)
    if status != 0 or out != expected:
        failures.append("scans: status %d, %r, expected %r %r" % (status, out, expected, err))


def check_limits(binary, failures):
    # TIME counts whole centiseconds: INKEY(50) lasts 50 of them, give or
    # take the one in which it started, and INKEY(0) does not wait at all:
    # a hundred of them take a moment.  How long past its limit a wait
    # runs depends on when a loaded machine gives the program its turn,
    # so the bounds above are wide.
    run = Run(binary, ['T%=TIME:A%=INKEY(50):PROCout(STR$A%+" "+STR$(TIME-T%))',
                       'T%=TIME:FOR I%=1 TO 100:A%=INKEY(0):NEXT:PROCout(STR$A%+" "+STR$(TIME-T%))'])
    status, out, err = run.finish()
    lines = out.split(b"\n")
    try:
        first, second = [tuple(int(w) for w in line.split()) for line in lines[:2]]
        ok = first[0] == -1 and 49 <= first[1] < 100 and second[0] == -1 and second[1] < 50
    except ValueError:
        ok = False
    if status != 0 or not ok:
        failures.append("limits: status %d, %r %r" % (status, out, err))


# A close while the program waits in each of these ends it with status 0.
WAITS = [("GET", "A%=GET"), ("INKEY with a limit", "A%=INKEY(3000)"),
         ("a key scan", "REPEAT UNTIL INKEY(-1)"), ("a loop", "REPEAT:A%=A%+1:UNTIL FALSE")]


def check_close(binary, failures):
    for name, statement in WAITS:
        run = Run(binary, ['PROCout("ready")', statement, 'PROCout("after")'])
        try:
            run.wait_line(b"ready")
            time.sleep(0.3)
            run.signal(signal.SIGTERM)
            status, out, err = run.finish(5)
        except AssertionError as problem:
            failures.append("close during %s: %s" % (name, problem))
            continue
        if status != 0 or b"after" in out:
            failures.append("close during %s: status %d, %r %r" % (name, status, out, err))


def check_clock(binary, failures):
    # The clock starts with the program: OS_ReadMonotonicTime is small at
    # once, and grows by 100 a second, as TIME does.  The timer thread
    # stores the clock when the machine lets it run, so a read may give a
    # value some centiseconds old; a value read just as it changes is
    # fresh, and the test compares two such values with TIME read at once
    # after each.
    def fresh(clock, time):
        return ('SYS "OS_ReadMonotonicTime" TO N%:REPEAT SYS "OS_ReadMonotonicTime" TO ' + clock +
                ':UNTIL ' + clock + '<>N%:' + time + '=TIME')
    run = Run(binary, ['SYS "OS_ReadMonotonicTime" TO A%', fresh("B%", "T%"), 'WAIT 100',
                       fresh("C%", "U%"), 'PROCout(STR$A%+" "+STR$(C%-B%)+" "+STR$(U%-T%))'])
    status, out, err = run.finish()
    try:
        start, grown, passed = [int(w) for w in out.split()]
        ok = 0 <= start < 300 and passed >= 100 and abs(grown - passed) <= 2
    except ValueError:
        ok = False
    if status != 0 or not ok:
        failures.append("clock: status %d, %r %r" % (status, out, err))


def check_piped(binary, failures):
    # A trapped error leaves piped input for the program to read.
    run = Run(binary, ['ON ERROR PROCout(REPORT$+" "+GET$+GET$):END', 'A=1/0'], piped=b"xy")
    status, out, err = run.finish()
    if status != 0 or out != b"Division by zero xy\n":
        failures.append("trapped error, piped input: status %d, %r %r" % (status, out, err))
    # An untrapped error at the prompt drops the rest, to its end, without a
    # further error: the second line never runs and the status is 1.
    after = b'FOR i%=1 TO 5:SYS "OS_Byte",43,ASC MID$("AFTER",i%):NEXT\n'
    run = Run(binary, None, piped=b"PRINT 1/0\n" + after)
    status, out, err = run.finish()
    if status != 1 or b"AFTER" in out or b"Could not read" in out:
        failures.append("untrapped error, piped input: status %d, %r %r" % (status, out, err))


if __name__ == "__main__":
    sys.exit(run_checks([check_scans, check_limits, check_close, check_clock, check_piped]))
