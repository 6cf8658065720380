#!/usr/bin/env python3
"""Bytes written to a channel reach the file on every orderly way out of
the interpreter: END, QUIT, an untrapped error, the end of the input and a
failed write of standard output.  Each case writes a few bytes (far fewer
than a stream buffer holds) and leaves the channel open.

Usage: flushexit.py TARVIK-PLAIN
"""
import os
import subprocess
import sys
import tempfile

WRITE = 'F%=OPENOUT "data.out":BPUT#F%,"bytes";:PRINT#F%,7'
EXPECTED = b"bytes\x40\x00\x00\x00\x07"


def run_program(binary, folder, text, stdin=b""):
    with open(os.path.join(folder, "prog.bas"), "w") as f:
        f.write(text)
    done = subprocess.run([binary, "prog.bas"], input=stdin, cwd=folder,
                          stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=30)
    return done.returncode


def end_of_input(binary, folder):
    done = subprocess.run([binary], input=(WRITE + "\n").encode(), cwd=folder,
                          stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=30)
    return done.returncode


def lost_output(binary, folder):
    with open(os.path.join(folder, "prog.bas"), "w") as f:
        f.write(WRITE + '\n10 PRINT "line"\n20 GOTO 10\n')
    run = subprocess.Popen([binary, "prog.bas"], cwd=folder, stdout=subprocess.PIPE,
                           stdin=subprocess.DEVNULL)
    run.stdout.readline()
    run.stdout.close()
    try:
        return run.wait(timeout=30)
    except subprocess.TimeoutExpired:
        run.kill()
        return "still running"


CASES = [
    ("END", lambda b, d: run_program(b, d, WRITE + ":END\n"), 0),
    ("QUIT 3", lambda b, d: run_program(b, d, WRITE + ":QUIT 3\n"), 3),
    ("the end of the program", lambda b, d: run_program(b, d, WRITE + "\n"), 0),
    ("an untrapped error", lambda b, d: run_program(b, d, WRITE + ":PRINT 1/0\n"), 1),
    ("the end of the input", end_of_input, 0),
    ("a failed write of standard output", lost_output, 1),
]


def main():
    binary = os.path.abspath(sys.argv[1])
    failed = 0
    for name, action, status in CASES:
        with tempfile.TemporaryDirectory() as folder:
            got = action(binary, folder)
            path = os.path.join(folder, "data.out")
            data = open(path, "rb").read() if os.path.exists(path) else None
        if got != status or data != EXPECTED:
            failed += 1
            print("FAIL %s: status %s (expected %d), file %r" % (name, got, status, data))
        else:
            print("ok   %s" % name)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
