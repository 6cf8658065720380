# Indirection, as indirection.bas: bytes, words, floats and strings in a
# block of memory, here a bytearray from offset 0.
import struct


def main():
    mem = bytearray(4097)
    t, s = 0, ""
    for n in range(1, 3001):
        for i in range(0, 1021, 4):
            mem[i] = i & 255
            word = int.from_bytes(mem[i:i + 4], "little", signed=True) + 1
            mem[i:i + 4] = (word & 0xFFFFFFFF).to_bytes(4, "little")
            t += mem[i]
        struct.pack_into("<d", mem, 0, float(n))
        mem[100:104] = b"abc\r"
        s = mem[100:mem.index(13, 100)].decode()
    print(t, s)


main()
