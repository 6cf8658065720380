# A tight integer loop, as intloop.bas.
def main():
    s = 0
    for i in range(1, 20000001):
        s += i & 7
    print(s)


main()
