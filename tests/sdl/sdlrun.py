"""Runs tarvik-sdl for the tests of its keyboard, clock and sound.

Standard input is a pseudo-terminal, since with any other standard input
GET and INKEY read it instead of the window.  What a program reports goes
to standard output through OS_Byte 43 (PROCout below), which bypasses the
screen, so a test reads it whatever the window shows.  Keys are typed
with xdotool into the window on a virtual X server (XServer); without
keys, SDL's dummy video driver needs no X at all."""
import os
import pty
import select
import signal
import subprocess
import sys
import tempfile
import time

# The sanitizer build's leak report leaves out the X library's own memory.
SUPPRESSIONS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "lsan.supp")

TITLE = "Velmor Tarvik Basic VI Interpreter"

# Writes a$ and a line feed on standard output, past the screen driver.
PROCOUT = ('DEF PROCout(a$):LOCAL i%:FOR i%=1 TO LEN a$:'
           'SYS "OS_Byte",43,ASC MID$(a$,i%):NEXT:SYS "OS_Byte",43,10:ENDPROC')


class XServer:
    """A virtual X server on a display number it chooses itself, so that
    tests running side by side never race for one."""

    def __init__(self):
        read, write = os.pipe()
        self.process = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write), "-screen", "0", "1280x1024x24", "-nolisten", "tcp", "-noreset"],
            pass_fds=(write,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write)
        number = b""
        while not number.endswith(b"\n"):
            chunk = os.read(read, 16)
            if not chunk:
                raise RuntimeError("Xvfb did not start")
            number += chunk
        os.close(read)
        self.display = ":" + number.decode().strip()

    def stop(self):
        self.process.terminate()
        self.process.wait()


class Run:
    """One run of tarvik-sdl: `lines` are the text of the program it runs
    (PROCout is added), or None for none; with `piped`, standard input is
    a pipe that holds those bytes instead of a pseudo-terminal."""

    def __init__(self, binary, lines, video="dummy", display=None, extra_env=None,
                 piped=None):
        self.tempdir = tempfile.TemporaryDirectory()
        self.folder = self.tempdir.name
        args = [os.path.abspath(binary)]
        if lines is not None:
            args.append(os.path.join(self.folder, "test.bas"))
            with open(args[1], "w") as f:
                f.write("\n".join(lines + ["END", PROCOUT]) + "\n")
        env = dict(os.environ, SDL_VIDEODRIVER=video, SDL_AUDIODRIVER="disk",
                   SDL_DISKAUDIOFILE=os.path.join(self.folder, "audio.raw"),
                   LSAN_OPTIONS="suppressions=" + SUPPRESSIONS)
        if display is not None:
            env["DISPLAY"] = display
        env.update(extra_env or {})
        self.env = env
        if piped is None:
            self.master, stdin = pty.openpty()
        else:
            stdin, write = os.pipe()
            os.write(write, piped)
            os.close(write)
            self.master = stdin
        self.process = subprocess.Popen(args, stdin=stdin, stdout=subprocess.PIPE,
                                        stderr=subprocess.PIPE, env=env, cwd=self.folder)
        if piped is None:
            os.close(stdin)
        self.window = None

    def xdo(self, *words):
        return subprocess.run(["xdotool"] + list(words), env=self.env, capture_output=True,
                              text=True).stdout

    def focus(self, seconds=10.0):
        """Finds the window by its title and gives it the keyboard."""
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            found = self.xdo("search", "--name", TITLE).split()
            if found:
                self.window = found[0]
                self.xdo("windowfocus", "--sync", self.window)
                return
            time.sleep(0.05)
        self.process.kill()
        raise AssertionError("no window: %r" % (self.process.communicate(),))

    def keys(self, *words):
        """xdotool's words after the window: key shift+F1, type abc ..."""
        self.xdo(*words)

    def read_for(self, seconds):
        """What standard output gives within `seconds` (less if it ends)."""
        got = b""
        deadline = time.monotonic() + seconds
        while True:
            left = deadline - time.monotonic()
            if left <= 0:
                return got
            ready, _, _ = select.select([self.process.stdout], [], [], left)
            if not ready:
                return got
            chunk = os.read(self.process.stdout.fileno(), 1)
            if not chunk:
                return got
            got += chunk

    def wait_line(self, text, seconds=10.0):
        """Reads standard output until a line `text` has come (the program
        reports that it is ready); gives what came before it."""
        got = b""
        deadline = time.monotonic() + seconds
        while not got.endswith(text + b"\n"):
            left = deadline - time.monotonic()
            ready, _, _ = select.select([self.process.stdout], [], [], max(left, 0))
            if not ready:
                raise AssertionError("no %r in %r" % (text, got))
            chunk = os.read(self.process.stdout.fileno(), 1)
            if not chunk:
                raise AssertionError("ended before %r: %r" % (text, got))
            got += chunk
        return got[:-len(text) - 1]

    def signal(self, number):
        self.process.send_signal(number)

    def finish(self, seconds=20.0):
        """Waits for the end: (status, rest of standard output, error)."""
        try:
            out, err = self.process.communicate(timeout=seconds)
        except subprocess.TimeoutExpired:
            self.process.kill()
            out, err = self.process.communicate()
            raise AssertionError("still running: %r %r" % (out, err))
        finally:
            os.close(self.master)
        return self.process.returncode, out, err

    def audio(self):
        with open(self.env["SDL_DISKAUDIOFILE"], "rb") as f:
            return f.read()


def run_on_x(binary, server, lines):
    """A run in a window on the virtual X server `server`, with the
    keyboard given to the window."""
    run = Run(binary, lines, video="x11", display=server.display)
    run.focus()
    return run


def expect(failures, name, run, output, status=0):
    """The run's end: its status and, unless None, its output."""
    try:
        got_status, out, err = run.finish()
    except AssertionError as problem:
        failures.append("%s: %s" % (name, problem))
        return
    if got_status != status or (output is not None and out != output):
        failures.append("%s: status %d, %r, expected %d, %r %r"
                        % (name, got_status, out, status, output, err))


def run_checks(checks):
    """Runs each check(binary, failures) with the binary named on the
    command line; prints the failures and gives the exit status."""
    binary = sys.argv[1]
    failures = []
    for check in checks:
        check(binary, failures)
    return report(failures)


def report(failures):
    for failure in failures:
        print(failure)
    return 1 if failures else 0
