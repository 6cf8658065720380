#!/usr/bin/env python3
"""tarvik-text on a terminal: the exact bytes it writes for programs run
in a pseudo-terminal of a given size, and how it takes (or does without)
the terminal's answer to its cursor-position query.

Usage: textonly_pty.py TARVIK-PLAIN (tarvik-text is taken from beside it)"""
import os
import sys
import tempfile
import time

from ptyrun import RETURN, Session

ANSWER = b"\x1b[1;1R"
QUERY = b"\x1b[6n"
RESET = b"\x1b[0m"  # colours and attributes back to the terminal's own
NEWLINE = b"\x1b[1G\n\x1b[1G"  # PRINT's 13 and 10 at column 1

# The start of each mode the cases use: foreground, background, clear.
MODE0 = b"\x1b[1;37m\x1b[40m\x1b[2J\x1b[H"
MODE1 = MODE0
MODE12 = b"\x1b[11;37m\x1b[40m\x1b[2J\x1b[H"
MODE15 = MODE12

# name, (rows, columns), program, what it writes between the query and the
# reset at exit, and the exit status when it is not 0.  The pty turns each "\n" into "\r\n"; the cases are
# written as the interpreter writes them.
CASES = [
    ("85 characters wrap at column 80 of a 100-column terminal", (24, 100),
     'MODE 0: PRINT STRING$(85,"x");: P%=POS: PRINT ;P%',
     MODE0 + b"x" * 80 + b"\n\x1b[1G" + b"x" * 5 + b"5" + NEWLINE),
    ("a full-width window sets the scroll region; VDU 26 resets it once", (24, 80),
     "MODE 0: VDU 28,0,20,79,5: VDU 26: VDU 26",
     MODE0 + b"\x1b[6;21r\x1b[6;1H" + b"\x1b[1;24r\x1b[1;1H" + b"\x1b[1;1H"),
    ("a narrower window sets no scroll region, but exit resets it", (24, 80),
     "MODE 0: VDU 28,10,20,79,5",
     MODE0 + b"\x1b[6;11H" + b"\x1b[1;24r"),
    ("a full-screen window after a smaller one scrolls the whole screen", (24, 80),
     "MODE 0: VDU 28,0,20,79,5: VDU 28,0,23,79,0",
     MODE0 + b"\x1b[6;21r\x1b[6;1H" + b"\x1b[1;24r\x1b[1;1H"),
    ("CLS in a window erases it row by row", (24, 80),
     "MODE 0: VDU 28,10,3,20,1: CLS",
     MODE0 + b"\x1b[2;11H" + b"\x1b[2;11H\x1b[11X\x1b[3;11H\x1b[11X\x1b[4;11H\x1b[11X"
     + b"\x1b[2;11H" + b"\x1b[1;24r"),
    ("CLS without a window clears the screen", (24, 80), "MODE 0: CLS",
     MODE0 + b"\x1b[2J\x1b[H"),
    ("MODE with a window in force resets the scroll region", (24, 80),
     "MODE 0: VDU 28,0,20,79,5: MODE 12",
     MODE0 + b"\x1b[6;21r\x1b[6;1H" + b"\x1b[11;37m\x1b[40m\x1b[1;24r\x1b[2J\x1b[H"),
    ("colours of 2- and 4-colour modes are bright", (24, 80),
     "MODE 1: COLOUR 1: COLOUR 129: MODE 0: COLOUR 0",
     MODE1 + b"\x1b[1;31m\x1b[41m" + MODE0 + b"\x1b[11;30m"),
    ("colours 8 to 15 of a 16-colour mode show as 0 to 7", (24, 80),
     "MODE 12: COLOUR 9: COLOUR 135",
     MODE12 + b"\x1b[11;31m\x1b[47m"),
    ("VDU 19 writes nothing; the next COLOUR shows the new mapping", (24, 80),
     "MODE 12: VDU 19,1,4,0,0,0: COLOUR 1",
     MODE12 + b"\x1b[11;34m"),
    ("256-colour modes take bits 1, 3 and 5 of the colour", (24, 80),
     "MODE 15: COLOUR 2: COLOUR 8: COLOUR 32: COLOUR 42: COLOUR 21: COLOUR 130",
     MODE15 + b"\x1b[11;31m\x1b[11;32m\x1b[11;34m\x1b[11;37m\x1b[11;30m\x1b[41m"),
    ("VDU 20 restores the colours of the mode", (24, 80),
     "MODE 12: COLOUR 1: COLOUR 130: VDU 20",
     MODE12 + b"\x1b[11;31m\x1b[42m\x1b[11;37m\x1b[40m"),
    ("backspace at the top left inserts a line on the whole screen", (24, 80),
     "MODE 0: VDU 8",
     MODE0 + b"\x1b[L\x1b[80G"),
    ("backspace at the top left of a window moves to its right edge", (24, 80),
     "MODE 0: VDU 28,10,20,30,5: VDU 8",
     MODE0 + b"\x1b[6;11H\x1b[31G" + b"\x1b[1;24r"),
    ("cursor keys of the VDU stream", (24, 80),
     "MODE 0: VDU 31,5,5,8,9,11,10,127",
     MODE0 + b"\x1b[6;6H\x1b[D\x1b[C\x1b[A\n\x1b[6G\x1b[D"),
    ("VDU 31 beyond the window's right is ignored; rows are not limited",
     (24, 80), "MODE 0: VDU 31,100,0,31,0,100",
     MODE0 + b"\x1b[101;1H"),
    ("VDU 1 writes its byte; VDU 0, 2 to 6, 14, 15 and 21 nothing", (24, 80),
     "MODE 0: VDU 1,65,0,2,3,4,6,14,15,21,7,27",
     MODE0 + b"A\x07\x1b"),
    ("VDU lists: ';' sends two bytes, '|' nine zeros", (24, 80),
     'MODE 0: VDU 1;66,23,1,0;0;0;0;67,31|68',
     MODE0 + b"\x00B" + b"C" + b"\x1b[1;1H" + b"D"),
    ("tints are kept, not written", (24, 80),
     "MODE 12: COLOUR 129 TINT 2: TINT 0,3: PRINT ;VDU(156);VDU(160);VDU(159)",
     MODE12 + b"\x1b[41m" + b"123" + NEWLINE),
    ("the 256-colour modes start with tint 3", (24, 80),
     "MODE 15: PRINT ;VDU(155);VDU(159);COLOUR(0,0,0)",
     MODE15 + b"633255" + NEWLINE),
    ("a mode wider than 80 columns is refused on any terminal", (24, 132),
     'ON ERROR PRINT REPORT$;MODE: END\nMODE 16',
     b"Screen mode is not available127" + NEWLINE),
    ("a placeholder mode is refused before anything changes", (24, 80),
     'ON ERROR PRINT REPORT$;MODE: END\nMODE 54',
     b"Screen mode is not available127" + NEWLINE),
    ("a mode of more colours than a terminal has is refused", (24, 80),
     "PRINT ;MODE: MODE 80",
     b"127" + NEWLINE + NEWLINE + b"Unsupported Basic V/VI feature found at line 1"
     + NEWLINE, 1),
    ("graphics codes are refused", (24, 80), "VDU 65,25,4,0;0;",
     b"A" + NEWLINE + b"This version of the interpreter does not support graphics at line 1"
     + NEWLINE, 1),
    ("*WINTITLE sets the terminal's title", (24, 80), "*WINTITLE hi",
     b"\x1b]0;hi\x07"),
    ("the terminal's own size is mode 127", (30, 100),
     "PRINT ;MODE;VDU(1);VDU(2);VDU(3): MODE 127: PRINT ;VDU(1)",
     b"1279929" + b"15" + NEWLINE + MODE12 + b"99" + NEWLINE),
]


def run_program(binary, folder, size, program, answer=ANSWER, options=()):
    path = os.path.join(folder, "case.bas")
    with open(path, "w") as f:
        f.write(program + "\n")
    session = Session(binary, list(options) + ["case.bas"], size=size, answer=answer,
                      cwd=folder)
    try:
        status = session.read_to_end()
    finally:
        session.close()
    return status, session.output


def check_cases(binary, folder, failures):
    for name, size, program, body, *rest in CASES:
        status, output = run_program(binary, folder, size, program)
        expected = (QUERY + body + RESET).replace(b"\n", b"\r\n")
        if output != expected or status != (rest[0] if rest else 0):
            failures.append("%s:\n  expected %r\n  got      %r (status %d)"
                            % (name, expected, output, status))


def check_cursor_report(binary, folder, failures):
    """The answer places the cursor; its numbers are capped; keys that came
    with it are kept."""
    cases = [
        ("the answer places the cursor", b"\x1b[5;9R", 'PRINT ;POS;",";VPOS', b"8,4"),
        ("numbers of the answer are capped", b"\x1b[99999999999;3R",
         'PRINT ;POS;",";VPOS', b"2,9998"),
        ("keys that came before and after the answer are kept", b"a\x1b[3;2Rb",
         'PRINT ;POS;",";VPOS;GET$;GET$', b"1,2ab"),
    ]
    for name, answer, program, shown in cases:
        status, output = run_program(binary, folder, (24, 80), program, answer)
        want = QUERY + shown
        if not output.startswith(want) or status != 0:
            failures.append("%s: %r (status %d)" % (name, output, status))


Z6, Z7, Z9 = bytes(6), bytes(7), bytes(9)

# Statements and the VDU bytes they send, as a *SPOOL file receives them.
SPOOL_CASES = [
    ("VDU 23,1,0;0;0;0;", bytes([23, 1, 0, 0, 0, 0, 0, 0, 0, 0])),
    ("VDU 7|", bytes([7]) + Z9),
    ("VDU 65,66;300;67|", bytes([65, 66, 0, 44, 1, 67]) + Z9),
    ("VDU 65 66", bytes([65, 66])),
    ("COLOUR 5: COLOUR 130", bytes([17, 5, 17, 130])),
    ("COLOUR 1,2", bytes([19, 1, 2, 0, 0, 0])),
    ("COLOUR 1,2,3", b""),
    ("COLOUR 1,2,3,4", bytes([19, 1, 16, 2, 3, 4])),
    ("COLOUR 129 TINT 2", bytes([17, 129, 23, 17, 1, 128]) + Z6),
    ("TINT 2,1: TINT 0,200", bytes([23, 17, 2, 64]) + Z6 + bytes([23, 17, 0, 200]) + Z6),
    ("COLOUR OF 3 ON 4", bytes([17, 3, 17, 132])),
    ("COLOUR ON 4", bytes([17, 132])),
    ("COLOUR OF 1,2,3 ON 5", bytes([17, 133])),
    ("OFF: ON", bytes([23, 1, 0]) + Z7 + bytes([23, 1, 1]) + Z7),
    ("PRINT TAB(3,4);", bytes([31, 3, 4])),
    ("VDU 22,7: MODE 12: CLS", bytes([22, 7, 12])),
    # The file has every byte, also those that the screen then refuses.
    # (and the report of the error that follows, which starts with VDU 6, 4).
    ("VDU 17,1: PRINT \"A\";: VDU 25,4,0;0;", bytes([17, 1, 65, 25, 4, 0, 0, 0, 0, 6, 4])
     + b"\r\nThis version of the interpreter does not support graphics at line 2\r\n"),
]


def check_spool(binary, folder, failures):
    spool = os.path.join(folder, "spooled")
    for statements, sent in SPOOL_CASES:
        if os.path.exists(spool):
            os.remove(spool)
        program = "*SPOOL spooled\n%s\n*SPOOL" % statements
        run_program(binary, folder, (24, 80), program)
        with open(spool, "rb") as f:
            got = f.read()
        if got != sent:
            failures.append("*SPOOL of %s: %r, expected %r" % (statements, got, sent))


# Under -strict a terminal still takes every screen code; what it cannot
# show is error 1.
STRICT_CASES = [
    ("VDU 19 with a physical colour above 15", "CLS: VDU 19,1,16,1,2,3"),
    ("COLOUR by red, green and blue", "CLS: COLOUR 1,2,3"),
    ("WAIT for the frame", "CLS: WAIT"),
]


def check_strict(binary, folder, failures):
    for name, program in STRICT_CASES:
        status, output = run_program(binary, folder, (24, 80), program, options=["-strict"])
        expected = (QUERY + b"\x1b[2J\x1b[H" + NEWLINE
                    + b"Unsupported Basic V/VI feature found at line 1" + NEWLINE
                    + RESET).replace(b"\n", b"\r\n")
        if output != expected or status != 1:
            failures.append("-strict, %s:\n  expected %r\n  got      %r (status %d)"
                            % (name, expected, output, status))


def check_silent_terminal(binary, failures):
    """A terminal that never answers does not hold start-up for long, and
    keys typed meanwhile reach the prompt."""
    session = Session(binary, size=(24, 80), answer=None)
    try:
        started = time.monotonic()
        session.type(b'PRINT "kept"', RETURN)
        session.wait_for(b"\x1b[1Gkept", seconds=3.0)
        took = time.monotonic() - started
        if took > 2.0:
            failures.append("silent terminal: start-up took %.2fs" % took)
    except AssertionError as e:
        failures.append("silent terminal: %s" % e)
    finally:
        session.close()


def main():
    plain = sys.argv[1]
    binary = os.path.join(os.path.dirname(os.path.abspath(plain)), "tarvik-text")
    failures = []
    with tempfile.TemporaryDirectory() as folder:
        check_cases(binary, folder, failures)
        check_cursor_report(binary, folder, failures)
        check_strict(binary, folder, failures)
        check_spool(binary, folder, failures)
    check_silent_terminal(binary, failures)
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
