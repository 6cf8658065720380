"""Runs an interpreter in a pseudo-terminal: types keys, collects what it
writes, and plays the written bytes on a model of one screen line, so that
a test can see the line as the user saw it.

A session can give the terminal a size (set in the child before the
interpreter starts) and answer the cursor-position query "\33[6n" the way
a terminal does, with `answer` (None: the terminal never answers)."""
import fcntl
import os
import pty
import select
import signal
import struct
import termios
import time

CURSOR_QUERY = b"\x1b[6n"


class Session:
    def __init__(self, binary, args=(), size=None, answer=None, cwd=None):
        self.pid, self.fd = pty.fork()
        if self.pid == 0:
            if size is not None:
                rows, columns = size
                fcntl.ioctl(0, termios.TIOCSWINSZ, struct.pack("HHHH", rows, columns, 0, 0))
            if cwd is not None:
                os.chdir(cwd)
            os.execv(binary, [binary] + list(args))
        self.output = b""
        self.answer = answer
        self.queries = 0

    def _add(self, chunk):
        """Keeps what came and answers each new cursor-position query."""
        self.output += chunk
        if self.answer is None:
            return
        while self.output.count(CURSOR_QUERY) > self.queries:
            self.queries += 1
            os.write(self.fd, self.answer)

    def read_to_end(self, seconds=10.0):
        """Reads until the interpreter has gone; gives its exit status."""
        deadline = time.monotonic() + seconds
        while True:
            left = deadline - time.monotonic()
            if left <= 0:
                raise AssertionError("still running: %r" % self.output)
            ready, _, _ = select.select([self.fd], [], [], left)
            if not ready:
                continue
            try:
                chunk = os.read(self.fd, 4096)
            except OSError:
                chunk = b""
            if not chunk:
                break
            self._add(chunk)
        _, status = os.waitpid(self.pid, 0)
        os.close(self.fd)
        self.pid = None
        return os.waitstatus_to_exitcode(status)

    def read_for(self, seconds):
        """Collects output until none has come for `seconds`."""
        while True:
            ready, _, _ = select.select([self.fd], [], [], seconds)
            if not ready:
                return
            try:
                chunk = os.read(self.fd, 4096)
            except OSError:
                return
            if not chunk:
                return
            self._add(chunk)

    def wait_for(self, text, seconds=5.0):
        """Reads until `text` has appeared after what was already seen."""
        start = len(self.output)
        deadline = time.monotonic() + seconds
        while text not in self.output[start:]:
            left = deadline - time.monotonic()
            if left <= 0:
                raise AssertionError("no %r in %r" % (text, self.output))
            ready, _, _ = select.select([self.fd], [], [], left)
            if ready:
                try:
                    chunk = os.read(self.fd, 4096)
                except OSError:
                    chunk = b""
                if not chunk:
                    raise AssertionError("ended before %r: %r" % (text, self.output))
                self._add(chunk)

    def prompt(self):
        self.wait_for(b">")

    def type(self, *keys):
        """Each key is written on its own, as a terminal sends it."""
        for key in keys:
            os.write(self.fd, key)
            time.sleep(0.02)

    def mark(self):
        return len(self.output)

    def since(self, mark):
        return self.output[mark:]

    def close(self):
        if self.pid is None:
            return
        try:
            os.kill(self.pid, signal.SIGKILL)
        except ProcessLookupError:
            pass
        os.waitpid(self.pid, 0)
        os.close(self.fd)


def screen_lines(data):
    """Plays bytes on a screen model: printable bytes overwrite at the
    cursor, 8 moves it left, 13 to the start of the line, 10 to a new line;
    other control bytes show nothing.  Gives the lines with trailing blanks
    removed."""
    lines, row, cursor = [], [], 0
    for b in data:
        if b == 8:
            cursor = max(cursor - 1, 0)
        elif b == 13:
            cursor = 0
        elif b == 10:
            lines.append(bytes(row).rstrip(b" "))
            row, cursor = [], 0
        elif b >= 32 and b != 127:
            if cursor == len(row):
                row.append(b)
            else:
                row[cursor] = b
            cursor += 1
    lines.append(bytes(row).rstrip(b" "))
    return lines


LEFT, RIGHT, UP, DOWN = b"\x1b[D", b"\x1b[C", b"\x1b[A", b"\x1b[B"
INSERT, HOME, END, DELETE = b"\x1b[2~", b"\x1b[H", b"\x1b[F", b"\x1b[3~"
RETURN = b"\r"
