#!/usr/bin/env python3
"""The BASIC stack overflows at the same statement as it always did when a
statement keeps its value in hand instead of pushing it: each fast path
makes the room check of the pushes it saves.  stackroom.bas recurses until
the stack is full through one form of statement, with the heap padded by
0 to 63 bytes so that the stack's end falls at every point of a pass; the
line of each overflow must be the one in stackroom.expected (one row a
form: the form, then the line for each padding).

Usage: stackroom.py TARVIK-PLAIN
"""
import os
import re
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
PADDINGS = range(64)


def overflow_line(binary, padding, form):
    done = subprocess.run([binary, "stackroom.bas", str(padding), str(form)],
                          cwd=HERE, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                          stderr=subprocess.STDOUT, timeout=60)
    found = re.search(rb"stack overflow at line (\d+)", done.stdout)
    return found.group(1).decode() if found else "none"


def main():
    binary = os.path.abspath(sys.argv[1])
    failures = 0
    with open(os.path.join(HERE, "stackroom.expected")) as f:
        for row in f:
            form, *expected = row.split()
            got = [overflow_line(binary, k, form) for k in PADDINGS]
            if got != expected:
                failures += 1
                print(f"form {form}: expected {' '.join(expected)}\n"
                      f"          got      {' '.join(got)}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
