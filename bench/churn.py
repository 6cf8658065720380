# String churn, as churn.bas: 1.2 million reassignments of strings of 1
# to 60 characters spread over n live strings (the first argument, else
# 300000).
import sys


def main():
    n = int(sys.argv[1]) if len(sys.argv) > 1 else 300000
    a = [""] * (n + 1)
    source, s = "x" * 60, 1
    for k in range(1200000):
        s = (s * 75 + 74) % 65537
        a[1 + k % n] = source[:1 + s % 60]
    print(n, sum(len(a[i]) for i in range(1, n + 1)))


main()
