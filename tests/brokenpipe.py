#!/usr/bin/env python3
"""A program that prints for ever, read by a reader that stops after one
line (as `tarvik-plain prog.bas | head -1`): the interpreter must notice the
failed write and stop with status 1, not go on writing.

Usage: brokenpipe.py TARVIK-PLAIN
"""
import os
import subprocess
import sys
import tempfile


def main():
    with tempfile.TemporaryDirectory() as folder:
        program = os.path.join(folder, "forever.bas")
        with open(program, "w") as f:
            f.write('10 PRINT "line"\n20 GOTO 10\n')
        run = subprocess.Popen([sys.argv[1], program], stdout=subprocess.PIPE,
                               stdin=subprocess.DEVNULL)
        first = run.stdout.readline()
        run.stdout.close()
        try:
            status = run.wait(timeout=30)
        except subprocess.TimeoutExpired:
            run.kill()
            print("still running after its reader went away")
            return 1
    if first != b"line\r\n" or status != 1:
        print("first line %r, exit status %d (expected status 1)" % (first, status))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
