#!/usr/bin/env python3
"""tarvik-sdl's mouse on a virtual X server: the pointer's place in
graphics units and its buttons through MOUSE, ADVAL and OS_Mouse, MOUSE TO
moving the real pointer, and keys typed while a program reads the mouse
staying queued for GET.

Usage: mouse_x11_test.py TARVIK-SDL"""
import sys
import time

from sdlrun import XServer, expect, report, run_on_x


def check_buttons(binary, server, failures):
    # Window pixel (10, 20) of mode 0 is graphics position (20, 984).
    run = run_on_x(binary, server, [
        'PROCout("ready")',
        'REPEAT:MOUSE X%,Y%,B%:UNTIL B%<>0',
        'PROCout(STR$X%+" "+STR$Y%+" "+STR$B%)',
        'REPEAT:UNTIL ADVAL(9)=0',
        'PROCout("up")',
        'REPEAT:SYS "OS_Mouse" TO X%,Y%,B%:UNTIL B%<>0',
        'PROCout(STR$ADVAL(7)+" "+STR$ADVAL(8)+" "+STR$B%)'])
    run.wait_line(b"ready")
    run.keys("mousemove", "--window", run.window, "10", "20")
    time.sleep(0.2)
    run.keys("mousedown", "1")
    run.wait_line(b"20 984 4")
    run.keys("mouseup", "1")
    run.wait_line(b"up")
    run.keys("mousemove", "--window", run.window, "320", "256")
    time.sleep(0.2)
    run.keys("mousedown", "3")
    time.sleep(0.2)
    run.keys("mouseup", "3")
    expect(failures, "buttons", run, b"640 512 1\n")


def check_mouse_to(binary, server, failures):
    # The pointer goes where MOUSE TO puts it, as the window sees it.
    run = run_on_x(binary, server, [
        'MODE 1:MOUSE TO 200,800:PROCout("moved")',
        'REPEAT:MOUSE X%,Y%,B%:UNTIL B%<>0', 'PROCout(STR$X%+" "+STR$Y%)'])
    run.wait_line(b"moved")
    found = run.xdo("getmouselocation", "--shell")
    place = dict(line.split("=") for line in found.split())
    geometry = run.xdo("getwindowgeometry", "--shell", run.window)
    window = dict(line.split("=") for line in geometry.split())
    x = int(place["X"]) - int(window["X"])
    y = int(place["Y"]) - int(window["Y"])
    if (x, y) != (100, 112):
        failures.append("MOUSE TO: pointer at window (%d, %d), expected (100, 112)" % (x, y))
    run.keys("mousedown", "1")
    time.sleep(0.2)
    run.keys("mouseup", "1")
    expect(failures, "MOUSE TO", run, b"200 800\n")


def check_keys_stay(binary, server, failures):
    # Keys typed while the program reads the mouse are still there after.
    run = run_on_x(binary, server, [
        'PROCout("ready")', 'T%=TIME:REPEAT:MOUSE X%,Y%,B%:UNTIL TIME-T%>150',
        'PROCout(GET$+GET$)'])
    run.wait_line(b"ready")
    run.keys("type", "ok")
    expect(failures, "keys queued", run, b"ok\n")


def main():
    binary = sys.argv[1]
    failures = []
    server = XServer()
    try:
        check_buttons(binary, server, failures)
        check_mouse_to(binary, server, failures)
        check_keys_stay(binary, server, failures)
    finally:
        server.stop()
    return report(failures)


if __name__ == "__main__":
    sys.exit(main())
