#!/usr/bin/env python3
"""tarvik-sdl's keyboard with keys typed into its window on a virtual X
server: the codes of special keys, key scans of held keys and mouse
buttons, keys typed ahead that key scans and INKEY leave in order, the time
limit of INKEY whatever arrives, and the Escape key held while a program
runs (a scan misses a key only tapped, so the tests hold it down), and
the paged-mode wait for Shift.

Usage: keyboard_x11_test.py TARVIK-SDL"""
import signal
import sys
import time

from sdlrun import XServer, expect, report, run_on_x


class Session:
    def __init__(self, binary, server):
        self.binary, self.server = binary, server

    def run(self, lines):
        return run_on_x(self.binary, self.server, lines)


def check_special_keys(session, failures):
    # GET gives the low byte of the code: Shift-F1 &91, Ctrl-Left &EC,
    # Alt-Ctrl-Up &FF (Alt wins over Ctrl), F12 &8C, Page Down &CA.
    run = session.run(['PROCout("ready")',
                       'FOR I%=1 TO 6:PROCout(STR$GET):NEXT'])
    run.wait_line(b"ready")
    run.keys("key", "shift+F1", "ctrl+Left", "alt+ctrl+Up", "F12", "Next", "Caps_Lock", "a",
             "Caps_Lock")
    # Caps Lock gives 0, read as the start of a special key: with "A" after
    # it (as Caps Lock makes it), GET goes on to that character.
    expect(failures, "special keys", run, b"145\n236\n255\n140\n202\n65\n")


def check_scans(session, failures):
    # Each scan waits until its key is down; the key is held, not tapped.
    scans = [("Shift", -1, "shift"), ("Ctrl", -2, "ctrl"), ("Alt", -3, "alt"),
             ("left mouse button", -10, None), ("Z", -98, "z"), ("Escape", -113, "Escape"),
             ("the virtual key of A", -447, "a"), ("the SDL symbol of F1", -1024 + 282, "F1")]
    lines = ['SYS "OS_Byte",229,1']  # Escape held is not an error here
    for name, number, _ in scans:
        lines.append('PROCout("%s"):REPEAT UNTIL INKEY(%d):PROCout("down")' % (name, number))
    run = session.run(lines)
    for name, number, key in scans:
        run.wait_line(name.encode())
        time.sleep(0.2)
        if key is None:
            run.keys("mousemove", "--window", run.window, "20", "20")
            run.keys("mousedown", "1")
            run.wait_line(b"down")
            run.keys("mouseup", "1")
        else:
            run.keys("keydown", key)
            run.wait_line(b"down")
            run.keys("keyup", key)
    expect(failures, "key scans", run, b"")


def check_typeahead(session, failures):
    # Keys typed while the program scans keys stay queued, in order; INKEY
    # reads the first of them, never one behind it.
    run = session.run(['PROCout("ready")', 'T%=TIME:REPEAT A%=INKEY(-1):UNTIL TIME-T%>150',
                       'A$=CHR$INKEY(500):PROCout(A$+GET$+GET$)'])
    run.wait_line(b"ready")
    run.keys("type", "abc")
    expect(failures, "typed ahead", run, b"abc\n")


def check_full_queue(session, failures):
    # Keys typed ahead while a program only scans keys fill no more than
    # part of SDL's queue (it drops new events when full): the close still
    # gets in and ends the program with status 0.
    run = session.run(['PROCout("ready")', 'REPEAT UNTIL INKEY(-1)'])
    run.wait_line(b"ready")
    run.keys("type", "--delay", "2", "x" * 150)
    time.sleep(0.3)
    run.signal(signal.SIGTERM)
    expect(failures, "close after a queue of keys", run, b"")


def check_limit(session, failures):
    # Caps Lock and Shift during INKEY(150) neither end it nor stretch it.
    run = session.run(['PROCout("ready")', 'T%=TIME:A%=INKEY(150):PROCout(STR$A%)',
                       'PROCout(STR$((TIME-T%) DIV 10))'])
    run.wait_line(b"ready")
    time.sleep(0.4)
    run.keys("key", "Caps_Lock", "shift", "Caps_Lock")
    expect(failures, "INKEY limit", run, b"-1\n15\n")
    # A key during the wait is returned at once and can be read as itself.
    run = session.run(['PROCout("ready")', 'T%=TIME:A%=INKEY(1000):PROCout(CHR$A%)',
                       'PROCout(STR$(TIME-T%<500))'])
    run.wait_line(b"ready")
    time.sleep(0.3)
    run.keys("type", "q")
    expect(failures, "INKEY key", run, b"q\n-1\n")


def check_escape(session, failures):
    # Escape held while a loop runs: error 17, trapped or not.  The key is
    # still down while the handler runs, so it turns Escape off first.
    run = session.run(['ON ERROR SYS "OS_Byte",229,1:PROCout(REPORT$+" "+STR$ERR):END',
                       'PROCout("ready")', 'REPEAT:UNTIL FALSE'])
    run.wait_line(b"ready")
    run.keys("keydown", "Escape")
    expect(failures, "Escape trapped", run, b"Escape 17\n")
    run.keys("keyup", "Escape")
    run = session.run(['PROCout("ready")', 'REPEAT:A%=A%+1:UNTIL FALSE'])
    run.wait_line(b"ready")
    run.keys("keydown", "Escape")
    expect(failures, "Escape untrapped", run, None, status=1)
    run.keys("keyup", "Escape")
    # With Escape disabled the key is not scanned: the loop runs its time.
    run = session.run(['SYS "OS_Byte",229,1', 'PROCout("ready")',
                       'T%=TIME:REPEAT:UNTIL TIME-T%>100', 'PROCout("done")'])
    run.wait_line(b"ready")
    run.keys("keydown", "Escape")
    expect(failures, "Escape disabled", run, b"done\n")
    run.keys("keyup", "Escape")


def check_paged(session, failures):
    # Paged mode waits for Shift after a screenful, with Escape disabled
    # too: the wait keeps reading the window's key state.
    run = session.run(['SYS "OS_Byte",229,1', 'MODE 1:VDU 14', 'PROCout("ready")',
                       'FOR I%=1 TO 40:PRINT I%:NEXT', 'PROCout("done")'])
    run.wait_line(b"ready")
    early = run.read_for(1.0)
    run.keys("keydown", "shift")
    expect(failures, "paged mode", run, b"done\n")
    run.keys("keyup", "shift")
    if early:
        failures.append("paged mode: no wait, %r" % early)


def main():
    binary = sys.argv[1]
    failures = []
    server = XServer()
    try:
        session = Session(binary, server)
        check_special_keys(session, failures)
        check_scans(session, failures)
        check_typeahead(session, failures)
        check_full_queue(session, failures)
        check_limit(session, failures)
        check_escape(session, failures)
        check_paged(session, failures)
    finally:
        server.stop()
    return report(failures)


if __name__ == "__main__":
    sys.exit(main())
