# Nested loops with conditionals in the inner body, as nestedloops.bas
# (the CASE is an if-chain, the REPEAT a loop that tests at its end).
def main():
    s = k = 0
    for i in range(1, 6001):
        for j in range(1, 1001):
            if j & 1:
                s += 1
            else:
                s -= 1
            c = j & 3
            if c == 0:
                s += 2
            elif c == 1 or c == 2:
                s += 1
            else:
                s -= 3
        k = 0
        while True:
            k += 1
            while k & 1:
                k += 1
            if k >= 100:
                break
    print(s, k)


main()
