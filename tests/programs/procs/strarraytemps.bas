REM A string-array expression passed to an array parameter gives back its
REM texts when the call ends: 20000 calls must not run out of memory.
DIM T$(100)
T$()="abcdefghijklmnopqrstuvwxyz0123456789abcdefghijklmnopqrstuvwxyz"
FOR I%=1 TO 20000: X=FNf(T$()+"x"): NEXT
PRINT "done ";X
END
DEF FNf(a$()) a$(2)+="y": =LEN a$(1)+LEN a$(2)
