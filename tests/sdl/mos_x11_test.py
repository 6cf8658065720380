#!/usr/bin/env python3
"""tarvik-sdl's operating-system calls that read the keyboard, on a virtual
X server: WAIT lasts its time, and the Escape key held down ends it early
with error 17 unless Escape is disabled; ADVAL(127) gives a special key as
one code.

Usage: mos_x11_test.py TARVIK-SDL"""
import sys

from sdlrun import XServer, expect, report, run_on_x


def main():
    binary = sys.argv[1]
    failures = []
    server = XServer()
    try:
        # Half a second, at the least, by TIME: OS_ReadMonotonicTime comes
        # from the timer thread, whose latest store can be some
        # centiseconds old on a loaded machine.
        run = run_on_x(binary, server, ['T%=TIME:WAIT 50:U%=TIME', 'PROCout(STR$(U%-T%>=50))'])
        expect(failures, "WAIT 50", run, b"-1\n")
        # A wait of ten minutes that Escape cuts short, trapped.
        run = run_on_x(binary, server, [
            'ON ERROR SYS "OS_Byte",229,1:PROCout(REPORT$+" "+STR$ERR):END',
            'PROCout("ready")', 'WAIT 60000'])
        run.wait_line(b"ready")
        run.keys("keydown", "Escape")
        expect(failures, "WAIT with Escape", run, b"Escape 17\n")
        run.keys("keyup", "Escape")
        # With Escape disabled the wait runs its time.
        run = run_on_x(binary, server, [
            'SYS "OS_Byte",229,1', 'PROCout("ready")', 'WAIT 150', 'PROCout("done")'])
        run.wait_line(b"ready")
        run.keys("keydown", "Escape")
        expect(failures, "WAIT with Escape disabled", run, b"done\n")
        run.keys("keyup", "Escape")
        # F1 is KEY_SPECIAL + &81, where GET would give 0 and then &81.
        run = run_on_x(binary, server, ['PROCout("ready")', 'PROCout(STR$~ADVAL(127))'])
        run.wait_line(b"ready")
        run.keys("key", "F1")
        expect(failures, "ADVAL(127)", run, b"181\n")
    finally:
        server.stop()
    return report(failures)


if __name__ == "__main__":
    sys.exit(main())
