# String building: appending and joining, as strings.bas.
def main():
    for n in range(1, 20001):
        a = ""
        for i in range(1, 301):
            a += "ab"
        b = a + "cd" + a
    print(len(b))


main()
