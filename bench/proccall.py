# Calls of a procedure with one parameter and a local, as proccall.bas.
s = 0


def add(n):
    global s
    t = n + 1
    s += t


def main():
    for i in range(1, 2000001):
        add(i & 7)
    print(s)


main()
