#!/usr/bin/env python3
"""Function keys and *EXEC at the prompt of tarvik-plain in a
pseudo-terminal: a string defined with *KEY is typed by its key, bar
escapes and all, and a file given to *EXEC is read as typed lines.

Usage: starkeys_pty.py TARVIK-PLAIN"""
import os
import sys
import tempfile

from ptyrun import RETURN, Session

F1, F2 = b"\x1bOP", b"\x1bOQ"


def answer_of(session, keys, answer):
    """Types the keys at a prompt; True when `answer` shows before the next."""
    mark = session.mark()
    session.type(*keys)
    session.wait_for(b"\n>")
    return answer in session.since(mark)


def main():
    binary = sys.argv[1]
    failures = []
    with tempfile.TemporaryDirectory() as folder:
        with open(os.path.join(folder, "lines"), "wb") as f:
            f.write(b"PRINT 2+3\nPRINT \"from exec\"\n")
        session = Session(binary, cwd=folder)
        try:
            session.prompt()
            answer_of(session, [b'*KEY 1 "PRINT 6*7|M"', RETURN], b"")
            if not answer_of(session, [F1], b"42"):
                failures.append("F1 did not type its string: %r" % session.output)
            answer_of(session, [b'*KEY 2 PRINT "|!|A"', RETURN], b"")
            if not answer_of(session, [F2, b";ASC(\"\x81\")", RETURN], b"\x81129"):
                failures.append("F2 did not type |!|A: %r" % session.output)
            if not answer_of(session, [b"*EXEC lines", RETURN], b"from exec"):
                failures.append("*EXEC lines were not read: %r" % session.output)
            if b"5" not in session.output:
                failures.append("the first *EXEC line was not obeyed")
        finally:
            session.close()
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
