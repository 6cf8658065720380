#!/usr/bin/env python3
"""Runs one BASIC program test through tarvik-plain and compares bytes.

Usage: run_program.py TARVIK-PLAIN NAME.out
See tests/CMakeLists.txt for the files that make up a test.  A NAME.program
file names another of the three programs (tarvik-text or tarvik-sdl) to run
instead, taken from the directory that holds tarvik-plain, for the few
things in which they differ.  A NAME.spool file holds the bytes that the
run must leave in a file of its own (a *SPOOL file, say): the word @spool
of NAME.args names that file, a new temporary one for each run.

The program runs in a copy of its folder in a temporary place, so that
the files it makes (and a failed run leaves behind) never land in the
source tree, and the files beside it are there under the same names.
"""
import os
import shutil
import subprocess
import sys
import tempfile


def read(path, mode="rb"):
    with open(path, mode) as f:
        return f.read()


def main():
    binary, expected_path = sys.argv[1], sys.argv[2]
    with tempfile.TemporaryDirectory(prefix="tarvik-test-") as scratch:
        return run_test(os.path.abspath(binary), os.path.abspath(expected_path), scratch)


def run_test(binary, expected_path, scratch):
    base = expected_path[:-len(".out")]
    name = os.path.basename(base)
    folder = os.path.join(scratch, "run")
    shutil.copytree(os.path.dirname(base), folder, symlinks=True)
    if os.path.exists(base + ".program"):
        other = read(base + ".program", "r").strip()
        binary = os.path.join(os.path.dirname(binary), other)

    if os.path.exists(base + ".args"):
        args = [w for w in read(base + ".args", "r").split("\n") if w != ""]
    elif os.path.exists(base + ".bas"):
        args = [name + ".bas"]
    else:
        args = []
    # The spool file is outside the copy, so that the program does not see
    # it among the files of its folder.
    spool_path = os.path.join(scratch, "spool")
    has_spool = os.path.exists(base + ".spool")
    if ("@spool" in args) != has_spool:
        print("%s.args names @spool only with a %s.spool beside it" % (name, name))
        return 1
    args = [spool_path if w == "@spool" else w for w in args]
    # Standard input comes from the file itself, not a pipe fed while the
    # program runs, so that every byte is there from the start and tests
    # that ask whether a key is waiting do not depend on timing.
    stdin_path = base + ".in" if os.path.exists(base + ".in") else os.devnull
    status = int(read(base + ".status", "r").strip()) if os.path.exists(base + ".status") else 0
    expected = read(expected_path)

    # tarvik-sdl draws in SDL's dummy video driver: no display is needed
    # and no window is ever shown.
    env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="disk")
    try:
        with open(stdin_path, "rb") as stdin:
            run = subprocess.run([binary] + args, stdin=stdin, cwd=folder, env=env,
                                 stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=60)
    except subprocess.TimeoutExpired:
        print("timed out")
        return 1
    ok = True
    if run.stdout != expected:
        ok = False
        print("standard output differs")
        print("expected:", repr(expected))
        print("actual:  ", repr(run.stdout))
    if run.returncode != status:
        ok = False
        print("exit status %d, expected %d" % (run.returncode, status))
    if has_spool:
        spooled = read(spool_path) if os.path.exists(spool_path) else b""
        wanted = read(base + ".spool")
        if spooled != wanted:
            ok = False
            print("spooled bytes differ")
            print("expected:", repr(wanted))
            print("actual:  ", repr(spooled))
    if run.stderr:
        errors = run.stderr.decode("latin-1")
        print("standard error:", errors)
        # A sanitizer's report fails the test even when the output matched.
        if "Sanitizer" in errors or "runtime error:" in errors:
            ok = False
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
