#!/usr/bin/env python3
"""The maths library is mapped only once a program does maths: a program
that does none keeps the start-up memory small.  The program stops for a
key before and after its first SIN; the process's maps must lack the
library at the first stop and show it at the second.

Usage: mathlibonuse.py TARVIK-PLAIN
"""
import os
import subprocess
import sys
import tempfile

PROGRAM = '10 PRINT "ready"\n20 K$=GET$\n30 PRINT SIN(1)\n40 K$=GET$\n'


def read_until(stream, marker):
    """What the stream gives up to and including `marker` (or its end)."""
    seen = b""
    while not seen.endswith(marker):
        byte = stream.read(1)
        if not byte:
            break
        seen += byte
    return seen


def maps_libm(pid):
    with open("/proc/%d/maps" % pid) as maps:
        return any("/libm.so" in line for line in maps)


def main():
    with tempfile.TemporaryDirectory() as folder:
        program = os.path.join(folder, "maths.bas")
        with open(program, "w") as f:
            f.write(PROGRAM)
        run = subprocess.Popen([sys.argv[1], program], stdin=subprocess.PIPE,
                               stdout=subprocess.PIPE)
        try:
            ready = read_until(run.stdout, b"ready")
            before = maps_libm(run.pid)
            run.stdin.write(b"k")
            run.stdin.flush()
            sine = read_until(run.stdout, b"0.841470985")
            after = maps_libm(run.pid)
            run.stdin.write(b"k")
            run.stdin.close()
            status = run.wait(timeout=30)
        finally:
            if run.poll() is None:
                run.kill()
    result = (ready, before, sine.strip(), after, status)
    if result != (b"ready", False, b"0.841470985", True, 0):
        print("got %r" % (result,))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
