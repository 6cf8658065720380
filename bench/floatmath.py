# Floating-point arithmetic on local floats, as floatmath.bas.
def main():
    x, y = 0.0, 1.0000001
    for i in range(1, 5000001):
        x = x * 0.5 + y / 3 - i * 1E-9
    print("%.9g" % x)


main()
