#!/usr/bin/env python3
"""Network channels against servers that this script starts on the loopback
addresses (127.0.0.1, and ::1 when the machine has it), on ephemeral ports.

Usage: channels_net.py TARVIK-PLAIN

Each case is a BASIC program, the server it talks to and the exact output
it must write.  The program gets the server's port as ARGV$(1).
"""
import os
import socket
import struct
import subprocess
import sys
import tempfile
import threading
import time


# ---------------------------------------------------------------------------
# Servers: each connection is served by `handler(conn, number)` on a thread.
# ---------------------------------------------------------------------------
class Server:
    def __init__(self, handler, family=socket.AF_INET, host="127.0.0.1", listen=True):
        self.sock = socket.socket(family, socket.SOCK_STREAM)
        self.sock.bind((host, 0))
        self.port = self.sock.getsockname()[1]
        self.handler = handler
        self.received = bytearray()
        self.lock = threading.Lock()
        self.count = 0
        self.thread = None
        if listen:
            self.sock.listen(16)
            self.thread = threading.Thread(target=self.accept, daemon=True)
            self.thread.start()

    def accept(self):
        while True:
            try:
                conn, _ = self.sock.accept()
            except OSError:
                return
            self.count += 1
            threading.Thread(target=self.handler, args=(self, conn, self.count),
                             daemon=True).start()

    def close(self):
        # The accept thread ends before the socket is closed.  Closed under
        # it, its next accept() could be given the descriptor's number after
        # another server has taken it, and serve that server's connection
        # with this server's handler.  Shutting a listening socket down
        # makes accept() fail at once.
        if self.thread is not None:
            try:
                self.sock.shutdown(socket.SHUT_RDWR)
            except OSError:
                pass
            self.thread.join(30)
            if self.thread.is_alive():
                raise RuntimeError("the accept thread of port %d did not end" % self.port)
        self.sock.close()


def echo(server, conn, number):
    with conn:
        while True:
            data = conn.recv(4096)
            if not data:
                return
            conn.sendall(data)


def greet_and_close(server, conn, number):
    conn.sendall(b"hi\xff")
    time.sleep(0.2)
    conn.close()


def reset(server, conn, number):
    conn.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, struct.pack("ii", 1, 0))
    conn.close()


def old_then_new(server, conn, number):
    conn.sendall(b"old bytes" if number == 1 else b"new")
    try:
        while conn.recv(4096):
            pass
    except OSError:
        pass
    conn.close()


def slow_sink(server, conn, number):
    time.sleep(1.0)
    with conn:
        while True:
            data = conn.recv(65536)
            if not data:
                return
            with server.lock:
                server.received += data


def never_read(server, conn, number):
    time.sleep(60)
    conn.close()


# ---------------------------------------------------------------------------
# The cases
# ---------------------------------------------------------------------------
HEAD = '10 ON ERROR PRINT REPORT$;" ";ERR:END\n'
GET = ('800 END\n'
       '900 DEF FNget(F%):LOCAL T%,B%:T%=TIME\n'
       '910 REPEAT B%=BGET#F%:UNTIL B%<>-1 OR TIME-T%>1000\n'
       '920 =B%\n')


def lookup_message(host, port, family):
    try:
        socket.getaddrinfo(host, port, family, socket.SOCK_STREAM, socket.IPPROTO_TCP)
    except socket.gaierror as e:
        return "getaddrinfo returns: %s\n" % e.strerror
    return "(the look-up succeeded)\n"


def ipv6_name():
    """A name that the hosts file maps to ::1, when ::1 can be used."""
    try:
        probe = socket.socket(socket.AF_INET6)
        probe.bind(("::1", 0))
        probe.close()
        with open("/etc/hosts") as f:
            for line in f:
                words = line.split("#")[0].split()
                if len(words) >= 2 and words[0] == "::1":
                    return words[1]
    except OSError:
        pass
    return None


def cases():
    yield dict(
        name="echo round trip, -1 before anything arrives, 255 stays 255",
        server=Server(echo),
        program=HEAD +
        '20 F%=OPENUP("ip4:127.0.0.1:"+ARGV$(1))\n'
        '30 PRINT F%;" ";BGET#F%;" ";EOF#F%\n'
        '40 BPUT#F%,65:BPUT#F%,255:BPUT#F%,"xy"\n'
        '50 FOR I%=1 TO 5:PRINT ;FNget(F%);" ";:NEXT:PRINT\n'
        '60 CLOSE#F%:PRINT "closed"\n' + GET,
        expected="       254 -1 0\r\n65 255 120 121 10 \r\nclosed\r\n")

    for program in ("tarvik-text",):
        yield dict(
            name="echo in " + program,
            binary=program,
            server=Server(echo),
            program=HEAD +
            '20 F%=OPENUP("ip4:127.0.0.1:"+ARGV$(1)):BPUT#F%,"ok";\n'
            '30 PRINT FNget(F%);" ";FNget(F%)\n' + GET,
            expected="       111 107\r\n\r\nNote: one open file has been closed\r\n")

    yield dict(
        name="file operations on a network channel are error 163",
        server=Server(echo),
        program=HEAD.replace(":END", ":GOTO (ERL+10)") +
        '20 F%=OPENUP("ip4:127.0.0.1:"+ARGV$(1))\n'
        '30 PRINT#F%,1\n40 INPUT#F%,A\n50 A$=GET$#F%\n60 A=PTR#F%\n'
        '70 A=EXT#F%\n80 PTR#F%=0\n90 EXT#F%=0\n100 END\n',
        expected="".join("Network operation not supported 157\r\n" for _ in range(7)) +
        "\r\nNote: one open file has been closed\r\n")

    yield dict(
        name="the fifth connection is error 162 and leaves the slots as they were",
        server=Server(echo),
        program=HEAD +
        '20 FOR I%=1 TO 4:PRINT ;OPENUP("ip4:127.0.0.1:"+ARGV$(1));" ";:NEXT:PRINT\n'
        '30 ON ERROR PRINT REPORT$;" ";ERR:GOTO 50\n'
        '40 PRINT OPENUP("ip4:127.0.0.1:"+ARGV$(1))\n'
        '50 ON ERROR PRINT REPORT$;" ";ERR:END\n'
        '60 CLOSE#252:PRINT OPENUP("ip4:127.0.0.1:"+ARGV$(1))\n',
        expected="254 253 252 251 \r\n"
                 "The maximum allowed number of sockets is already open 192\r\n"
                 "       252\r\n\r\nNote: 4 open files have been closed.\r\n")

    refused = Server(echo, listen=False)  # bound, not listening: refused
    yield dict(
        name="a closed port is error 160, and no handle or slot is used",
        server=refused,
        program=HEAD.replace(":END", ":GOTO 30") +
        '20 PRINT OPENUP("ip4:127.0.0.1:"+ARGV$(1))\n'
        '30 ON ERROR PRINT REPORT$;" ";ERR:END\n'
        '40 PRINT OPENUP("ip4:127.0.0.1:"+ARGV$(2)):CLOSE#0\n',
        extra_server=Server(echo),
        expected="Connection refused 165\r\n       254\r\n")

    yield dict(
        name="the peer's close: -2 once with EOF# TRUE, then error 114",
        server=Server(greet_and_close),
        program=HEAD +
        '20 F%=OPENUP("ip4:127.0.0.1:"+ARGV$(1))\n'
        '30 FOR I%=1 TO 4:PRINT ;FNget(F%);" ";:NEXT:PRINT EOF#F%\n'
        '40 PRINT BGET#F%\n' + GET,
        expected="104 105 255 -2         -1\r\nHave reached end of file 223\r\n\r\nNote: one open file has been closed\r\n")

    yield dict(
        name="a reset connection counts as closed",
        server=Server(reset),
        program=HEAD +
        '20 F%=OPENUP("ip4:127.0.0.1:"+ARGV$(1))\n'
        '30 PRINT FNget(F%);" ";EOF#F%\n' + GET,
        expected="        -2 -1\r\n\r\nNote: one open file has been closed\r\n")

    for args in ([], ["-!"]):
        yield dict(
            name="sends to a reset connection fail with error 113, no SIGPIPE %s" % args,
            server=Server(reset),
            options=args,
            program=HEAD +
            '20 F%=OPENUP("ip4:127.0.0.1:"+ARGV$(1)):T%=TIME\n'
            '30 REPEAT BPUT#F%,STRING$(1000,"x"):UNTIL TIME-T%>1000\n'
            '40 PRINT "still sending"\n',
            expected="Unable to write to file 193\r\n\r\nNote: one open file has been closed\r\n")

    sink = Server(slow_sink)
    yield dict(
        name="a send waits until the peer has taken every byte",
        server=sink,
        program=HEAD +
        '20 F%=OPENUP("ip4:127.0.0.1:"+ARGV$(1))\n'
        '30 FOR I%=1 TO 64:BPUT#F%,STRING$(65535,CHR$(64+I%)):NEXT\n'
        '40 CLOSE#F%:PRINT "sent"\n',
        expected="sent\r\n",
        check=lambda: check_sink(sink))

    yield dict(
        name="a peer that takes nothing for too long fails the send with error 113",
        server=Server(never_read),
        program=HEAD +
        '20 F%=OPENUP("ip4:127.0.0.1:"+ARGV$(1))\n'
        '30 REPEAT BPUT#F%,STRING$(65535,"x"):UNTIL FALSE\n',
        expected="Unable to write to file 193\r\n\r\nNote: one open file has been closed\r\n")

    yield dict(
        name="a reused slot holds none of the last connection's bytes",
        server=Server(old_then_new),
        program=HEAD +
        '20 F%=OPENUP("ip4:127.0.0.1:"+ARGV$(1)):PRINT FNget(F%):CLOSE#F%\n'
        '30 F%=OPENUP("ip4:127.0.0.1:"+ARGV$(1))\n'
        '40 FOR I%=1 TO 3:PRINT ;FNget(F%);" ";:NEXT:PRINT BGET#F%\n' + GET,
        expected="       111\r\n110 101 119         -1\r\n\r\nNote: one open file has been closed\r\n")

    server = Server(echo)
    yield dict(
        name="look-up failures write the resolver's message and give error 161",
        server=server,
        program=HEAD.replace(":END", ":GOTO (ERL+10)") +
        '20 F%=OPENUP("ip4:127.0.0.1:nosuchservice")\n'
        '30 F%=OPENUP("ip6:127.0.0.1:"+ARGV$(1))\n'
        '40 F%=OPENUP("ip4:127.0.0.1")\n'
        '50 PRINT OPENUP("ip4:127.0.0.1:"+ARGV$(1))\n',
        expected=lookup_message("127.0.0.1", "nosuchservice", socket.AF_INET) +
        "Host not found 213\r\n" +
        lookup_message("127.0.0.1", str(server.port), socket.AF_INET6) +
        "Host not found 213\r\nHost not found 213\r\n       254\r\n"
        "\r\nNote: one open file has been closed\r\n")

    yield dict(
        name="ip0: tries each address of a name until one connects",
        server=Server(echo),
        program=HEAD +
        '20 F%=OPENUP("ip0:localhost:"+ARGV$(1)):BPUT#F%,"!";\n'
        '30 PRINT FNget(F%)\n' + GET,
        expected="        33\r\n\r\nNote: one open file has been closed\r\n")

    name6 = ipv6_name()
    if name6 is not None:
        yield dict(
            name="ip6: to ::1 by the name " + name6,
            server=Server(echo, socket.AF_INET6, "::1"),
            program=HEAD +
            '20 F%=OPENUP("ip6:' + name6 + ':"+ARGV$(1)):BPUT#F%,"6";\n'
            '30 PRINT FNget(F%)\n' + GET,
            expected="        54\r\n\r\nNote: one open file has been closed\r\n")
    else:
        print("no name for ::1 on this machine: the IPv6 case is skipped")

    yield dict(
        name="tarvik-sdl has no network channels: the name is a file name",
        binary="tarvik-sdl",
        server=Server(echo),
        program=HEAD + '20 *SPOOL net.spool\n'
        '30 PRINT OPENUP("ip4:127.0.0.1:"+ARGV$(1))\n40 *SPOOL\n',
        spool="net.spool",
        expected="         0\r\n")


def check_sink(sink):
    deadline = time.time() + 30
    expected = b"".join(bytes([64 + i]) * 65535 + b"\n" for i in range(1, 65))
    while time.time() < deadline:
        with sink.lock:
            if len(sink.received) >= len(expected):
                break
        time.sleep(0.05)
    with sink.lock:
        got = bytes(sink.received)
    if got != expected:
        return "the server received %d bytes of %d" % (len(got), len(expected))
    return None


# ---------------------------------------------------------------------------
def run(binary_dir, plain, case, folder):
    program = os.path.join(folder, "net.bas")
    with open(program, "w") as f:
        f.write(case["program"])
    binary = plain
    if "binary" in case:
        binary = os.path.join(binary_dir, case["binary"])
    args = case.get("options", []) + [program, str(case["server"].port)]
    if "extra_server" in case:
        args.append(str(case["extra_server"].port))
    env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="disk")
    try:
        done = subprocess.run([binary] + args, stdin=subprocess.DEVNULL,
                              stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                              cwd=folder, env=env, timeout=60)
    except subprocess.TimeoutExpired:
        return "timed out"
    out = done.stdout.decode("latin-1")
    if "spool" in case:
        # tarvik-sdl shows its output in the window: the program copies it
        # to a *SPOOL file.
        with open(os.path.join(folder, case["spool"]), "rb") as f:
            out = f.read().decode("latin-1")
    problems = []
    if out != case["expected"]:
        problems.append("output %r, expected %r" % (out, case["expected"]))
    if done.returncode < 0:
        problems.append("killed by signal %d" % -done.returncode)
    elif done.returncode != 0:
        problems.append("exit status %d" % done.returncode)
    if done.stderr:
        problems.append("standard error: %r" % done.stderr)
    if "check" in case:
        problem = case["check"]()
        if problem:
            problems.append(problem)
    return "; ".join(problems) or None


def main():
    plain = os.path.abspath(sys.argv[1])
    binary_dir = os.path.dirname(plain)
    failed = 0
    with tempfile.TemporaryDirectory() as folder:
        for case in cases():
            problem = run(binary_dir, plain, case, folder)
            case["server"].close()
            if "extra_server" in case:
                case["extra_server"].close()
            if problem:
                failed += 1
                print("FAIL %s: %s" % (case["name"], problem))
            else:
                print("ok   %s" % case["name"])
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
