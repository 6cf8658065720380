#!/usr/bin/env python3
"""The immediate commands that talk to the user at a terminal: the
"-- More --" pause of LIST, AUTO's line numbers, EDIT of one line with the
listed line offered for editing, and EDIT with the editor named by
TARVIK_EDITOR when the interpreter starts.

Usage: commands_pty.py TARVIK-PLAIN"""
import os
import re
import stat
import sys
import tempfile

from ptyrun import END, HOME, RETURN, RIGHT, DELETE, Session, screen_lines

MORE = b"-- More --"


def after_prompt(session, keys):
    """Types the keys; gives the screen lines up to the next prompt."""
    mark = session.mark()
    session.type(*keys)
    session.wait_for(b"\n>")
    return screen_lines(session.since(mark))


def check_pause(session, failures):
    # 45 lines, listed 20 to a page under LISTO 32.
    for n in range(1, 46):
        after_prompt(session, [b"%d REM line %d\r" % (n, n)])
    after_prompt(session, [b"LISTO 32\r"])
    mark = session.mark()
    session.type(b"LIST\r")
    session.wait_for(MORE)
    first = screen_lines(session.since(mark))
    if first[-2:] != [b"   20REM line 20", MORE]:
        failures.append("first page: %r" % first[-3:])
    # Return shows one line more and pauses again; the prompt is wiped.
    mark = session.mark()
    session.type(RETURN)
    session.wait_for(MORE)
    one = screen_lines(session.since(mark))
    if one != [b"   21REM line 21", MORE]:
        failures.append("Return at the pause: %r" % one)
    # Space shows a page: lines 22 to 41, then the pause.
    mark = session.mark()
    session.type(b" ")
    session.wait_for(MORE)
    page = screen_lines(session.since(mark))
    if page[0] != b"   22REM line 22" or page[-2:] != [b"   41REM line 41", MORE]:
        failures.append("Space at the pause: %r" % page)
    # Other keys are ignored; Space then lists the rest.
    mark = session.mark()
    session.type(b"x", b" ")
    session.wait_for(b"\n>")
    rest = screen_lines(session.since(mark))
    if rest[:4] != [b"   42REM line 42", b"   43REM line 43", b"   44REM line 44",
                    b"   45REM line 45"]:
        failures.append("the rest: %r" % rest)
    after_prompt(session, [b"LISTO 0\r"])
    after_prompt(session, [b"NEW\r"])


def check_auto(session, failures):
    mark = session.mark()
    session.type(b"AUTO 65270,5\r")
    session.wait_for(b"65270 ")
    session.type(b'PRINT "a"\r')
    session.wait_for(b"65275 ")
    session.type(b'PRINT "b"\r')
    session.wait_for(b"\n>")
    lines = after_prompt(session, [b"LIST\r"])
    if lines[1:3] != [b'65270PRINT "a"', b'65275PRINT "b"']:
        failures.append("AUTO: %r" % screen_lines(session.since(mark)))
    after_prompt(session, [b"NEW\r"])


def check_edit_line(session, failures):
    after_prompt(session, [b'10 PRINT "one"\r'])
    # The line is offered as LIST shows it; the cursor is at its end.
    mark = session.mark()
    session.type(b"EDIT 10\r")
    session.wait_for(b'   10PRINT "one"')
    session.type(b':PRINT "two"', RETURN)
    session.wait_for(b"\n>")
    lines = after_prompt(session, [b"LIST\r"])
    if lines[1:2] != [b'   10PRINT "one":PRINT "two"']:
        failures.append("EDIT 10: %r" % screen_lines(session.since(mark)))
    # A changed number adds a line and keeps the old one.
    session.type(b"EDIT 10\r")
    session.wait_for(b'"two"')
    # Delete takes the character before the cursor: the "0" of "10".
    session.type(HOME, RIGHT, RIGHT, RIGHT, RIGHT, RIGHT, DELETE, b"1", END, RETURN)
    session.wait_for(b"\n>")
    lines = after_prompt(session, [b"LIST\r"])
    if lines[1:3] != [b'   10PRINT "one":PRINT "two"', b'   11PRINT "one":PRINT "two"']:
        failures.append("EDIT with a new number: %r" % lines)
    after_prompt(session, [b"NEW\r"])


def check_external_editor(binary, failures):
    with tempfile.TemporaryDirectory() as folder:
        script = os.path.join(folder, "editor.sh")
        with open(script, "w") as f:
            f.write('#!/bin/sh\necho "$#:$1" > "%s/args"\ncp "$1" "%s/seen"\n'
                    'sed -i s/one/two/ "$1"\n' % (folder, folder))
        os.chmod(script, stat.S_IRWXU)
        os.environ["TARVIK_EDITOR"] = script
        session = Session(binary)
        del os.environ["TARVIK_EDITOR"]
        try:
            session.prompt()
            after_prompt(session, [b'10 PRINT "one"\r', b"20 IF TRUE THEN\r",
                                   b'30 PRINT "in"\r', b"40 ENDIF\r"])
            after_prompt(session, [b"EDITO 2\r"])
            lines = after_prompt(session, [b"RUN\r"])
            if lines[1:3] != [b"two", b"in"]:
                failures.append("EDIT's result: %r" % lines)
            with open(os.path.join(folder, "args")) as f:
                args = f.read().strip()
            match = re.fullmatch(r"1:(/tmp/\.tarvik\.[A-Za-z0-9]{6})", args)
            if not match:
                failures.append("the editor's arguments: %r" % args)
            elif os.path.exists(match.group(1)):
                failures.append("the temporary file is left: %s" % match.group(1))
            with open(os.path.join(folder, "seen")) as f:
                seen = f.read()
            if seen != '   10PRINT "one"\n   20IF TRUE THEN\n   30  PRINT "in"\n   40ENDIF\n':
                failures.append("EDITO 2's copy: %r" % seen)
        except AssertionError as e:
            failures.append(str(e))
        finally:
            session.close()


def main():
    binary = sys.argv[1]
    failures = []
    session = Session(binary)
    try:
        session.prompt()
        check_pause(session, failures)
        check_auto(session, failures)
        check_edit_line(session, failures)
    except AssertionError as e:
        failures.append(str(e))
    finally:
        session.close()
    check_external_editor(binary, failures)
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
