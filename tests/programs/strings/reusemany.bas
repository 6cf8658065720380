10 REM More free blocks of one size class than the index keeps beside the
20 REM blocks: the rest, the last put back and so (released from the top
30 REM down) the lowest, wait inside the blocks themselves, and reuse still
40 REM takes the lowest address first across both.  Marker strings, four
45 REM bytes of one control code, show which blocks were given.
50 N%=90000: DIM s$(N%): r%=1: a%=0
60 FOR i%=0 TO N%: s$(i%)=STRING$(1+i% MOD 8,"x"): NEXT
70 FOR i%=0 TO N%: r%=(r%*75+74) MOD 65537: s$((r%+i%*7) MOD (N%+1))="": NEXT
80 FOR i%=N% TO 0 STEP -3: s$(i%)="": NEXT
90 PROCmark: PROCmark
100 FOR i%=0 TO N% STEP 2: s$(i%)=STRING$(2,"y"): NEXT
110 PROCmark
120 FOR i%=1 TO N% STEP 2: IF s$(i%)="" THEN s$(i%)="z"
130 NEXT
140 PROCmark
150 t%=0: FOR i%=0 TO N%: t%+=LEN s$(i%): NEXT: PRINT t%
160 END
170 DEF PROCmark: LOCAL p%: a%+=1: M$=STRING$(4,CHR$(a%))
180 p%=LOMEM: WHILE !p%<>a%*&1010101: p%+=1: ENDWHILE
190 PRINT "marker ";a%;" at ";p%-LOMEM: ENDPROC
