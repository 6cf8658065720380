10 REM Free blocks of one size class pass from a chain in the blocks to a
20 REM row of offsets, sorted, then to a heap and back to the chain, put
30 REM back in falling, rising and scattered order.  Each marker string,
40 REM found in memory by its bytes, shows a block that was the lowest free
50 REM one of its class; the markers stay, so each takes the next one.
60 DIM s$(2999),t$(999),m$(40): a%=0: r%=7
70 FOR i%=0 TO 2999: s$(i%)=STRING$(8,CHR$(65+i% MOD 26)): NEXT
80 PRINT "falling": FOR i%=2998 TO 2000 STEP -2: s$(i%)="": NEXT: PROCmarks
90 FOR i%=1998 TO 0 STEP -2: s$(i%)="": NEXT: PROCmarks
100 PRINT "rising": FOR i%=1 TO 2999 STEP 4: s$(i%)="": NEXT: PROCmarks
110 PRINT "taken": FOR j%=0 TO 999: t$(j%)=STRING$(8,"t"): NEXT: PROCmarks
120 FOR j%=0 TO 999: PROCnext: SWAP t$(j%),t$(r% MOD 1000): NEXT
130 PRINT "scattered": FOR j%=0 TO 999 STEP 2: t$(j%)="": NEXT: PROCmarks
140 PRINT "taken": FOR j%=0 TO 999 STEP 2: t$(j%)=STRING$(5,"u"): NEXT: PROCmarks
150 PRINT "refilled"
160 FOR i%=0 TO 2999: IF s$(i%)="" THEN s$(i%)=STRING$(7,"v")
170 NEXT: PROCmarks
180 PRINT "few": FOR i%=0 TO 2999 STEP 300: s$(i%)="": NEXT: PROCmarks
190 PRINT "scattered": FOR j%=0 TO 2999: PROCnext: s$(r% MOD 3000)="": NEXT: PROCmarks
200 PRINT "stores": FOR j%=0 TO 5999: PROCnext: s$(r% MOD 3000)=STRING$(1+r% MOD 8,"w"): NEXT: PROCmarks
210 PROCsums: DIM p% 3: PRINT "top ";p%-LOMEM
220 END
230 DEF PROCnext: r%=(r%*75+74) MOD 65537: ENDPROC
240 DEF PROCmarks: LOCAL n%: FOR n%=1 TO 3: PROCmark: NEXT: PRINT: ENDPROC
250 DEF PROCmark: LOCAL p%: a%+=1: m$(a%)=STRING$(8,CHR$(a%))
260 p%=LOMEM: WHILE !p%<>a%*&1010101: p%+=1: ENDWHILE
270 PRINT " ";p%-LOMEM;: ENDPROC
280 DEF PROCsums: LOCAL j%,t%,h%
290 FOR j%=0 TO 2999: t%+=LEN s$(j%): IF LEN s$(j%) THEN h%=(h%*31+ASC s$(j%)) AND &FFFFFF
300 NEXT: PRINT t%;" ";h%: ENDPROC
