#!/usr/bin/env python3
"""The line editor at the prompt of tarvik-plain in a pseudo-terminal:
what the user types, what the screen shows of the line, and what the
interpreter makes of the line it was given.

Usage: lineedit_pty.py TARVIK-PLAIN"""
import sys

from ptyrun import (DELETE, END, HOME, INSERT, LEFT, RETURN, UP, Session,
                    screen_lines)

# keys typed at the prompt, the line the screen must show, and the line
# the interpreter must print in answer
CASES = [
    ("insert in the middle", [b'PRINT "ac"', LEFT, LEFT, b"b", RETURN],
     b'PRINT "abc"', b"abc"),
    ("Insert toggles overwrite",
     [b'PRINT "axc"', LEFT, LEFT, LEFT, INSERT, b"b", INSERT, RETURN],
     b'PRINT "abc"', b"abc"),
    ("Up recalls the last line", [UP, RETURN], b'PRINT "abc"', b"abc"),
    ("Ctrl-U empties the line",
     [b'PRINT "zzzzzz"', LEFT, LEFT, b"\x15", b'PRINT "u"', RETURN],
     b'PRINT "u"', b"u"),
    ("Home and End", [b'RINT "he"', HOME, b"P", END, RETURN],
     b'PRINT "he"', b"he"),
    ("Backspace and Delete", [b'PRINT "abxy', b"\x08", DELETE, b'c"', RETURN],
     b'PRINT "abc"', b"abc"),
    ("Ctrl-K kills to the end",
     [b'PRINT "kk"', b"junk", LEFT, LEFT, LEFT, LEFT, b"\x0b", RETURN],
     b'PRINT "kk"', b"kk"),
]


def run_case(session, keys):
    """Types the keys at a prompt; gives the screen lines up to the next."""
    mark = session.mark()
    session.type(*keys)
    session.wait_for(b"\n>")
    return screen_lines(session.since(mark))


def check(failures, name, lines, shown, answer):
    if len(lines) < 2 or lines[0] != shown or lines[1] != answer:
        failures.append("%s: screen %r, expected %r then %r"
                        % (name, lines, shown, answer))


def main():
    binary = sys.argv[1]
    failures = []
    session = Session(binary)
    try:
        session.prompt()
        for name, keys, shown, answer in CASES:
            check(failures, name, run_case(session, keys), shown, answer)

        # Twenty lines are held: after 21, the first has gone.
        for n in range(1, 22):
            run_case(session, [b'PRINT "L%d"' % n, RETURN])
        lines = run_case(session, [UP] * 22 + [RETURN])
        check(failures, "history of 20 lines", lines, b'PRINT "L2"', b"L2")

        # The Escape key ends the line with the Escape error.
        lines = run_case(session, [b"PRINT 1", b"\x1b"])
        if not any(b"Escape" in line for line in lines):
            failures.append("Escape key: screen %r" % lines)
        # An error discards the keys typed ahead of it.
        mark = session.mark()
        session.type(b'PRINT 1/0\rPRINT "late"\r')
        session.wait_for(b"Division by zero")
        lines = run_case(session, [b'PRINT "next"', RETURN])
        seen = screen_lines(session.since(mark))
        if b"late" in seen or lines[1:2] != [b"next"]:
            failures.append("typed ahead of an error: screen %r" % seen)

        # Ctrl-C marks Escape; the editor sees it at the next key.
        mark = session.mark()
        session.type(b"\x03")
        session.read_for(0.3)
        early = b"Escape" in session.since(mark)
        lines = run_case(session, [b"x"])
        if early or not any(b"Escape" in line for line in lines):
            failures.append("Ctrl-C: screen %r" % screen_lines(session.since(mark)))
    except AssertionError as e:
        failures.append(str(e))
    finally:
        session.close()
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
