10 REM A string store that copies allocates the new block before it frees
20 REM the old one, whatever the two lengths: where strings lie, and so
30 REM what the heap holds, is the same for a part of a variable, a
40 REM constant and a copy of another variable as for a temporary.
50 B$="abcdefghij": C$="klm"
60 A$=LEFT$(B$,3): A$=LEFT$(B$,3): PROCtop
70 A$=MID$(B$,4,3): A$=RIGHT$(B$,3): PROCtop
80 A$="xyz": A$="uvw": PROCtop
90 A$=C$: A$=C$: A$=A$: PROCtop
100 A$=LEFT$(A$,2): A$=MID$(A$,2): PROCtop
110 DIM s$(20): FOR i%=0 TO 20: s$(i%)=STRING$(1+i% MOD 5,"x"): NEXT
120 FOR i%=0 TO 20 STEP 3: s$(i%)="": NEXT
130 FOR i%=0 TO 20 STEP 2: s$(i%)="y": NEXT
140 M$=STRING$(4,CHR$(1)): p%=LOMEM: WHILE !p%<>&1010101: p%+=1: ENDWHILE
150 PRINT "marker at ";p%-LOMEM
160 PROCtop
170 END
180 DEF PROCtop: LOCAL p%: DIM p% 0: PRINT p%-LOMEM: ENDPROC
