10 REM Indirection: bytes, words, floats and strings in a block of memory.
20 DIM b% 4096
30 FOR n%=1 TO 3000
40   FOR i%=0 TO 1020 STEP 4
50     ?(b%+i%)=i%: !(b%+i%)=!(b%+i%)+1: t%+=?(b%+i%)
60   NEXT
70   |b%=n%: $(b%+100)="abc": s$=$(b%+100)
80 NEXT
90 PRINT t%;" ";s$
