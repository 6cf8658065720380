10 REM Free string blocks are reused lowest address first.  Many blocks of
20 REM each size class wait at once, put back in scattered order; a marker
30 REM string of four bytes, all one control code, is then found in memory
40 REM to show which block it was given.  Later the collections that merge
50 REM neighbouring free blocks and the place where memory finally runs out
60 REM follow from the same order.
70 DIM s$(1500): r%=1: a%=0
80 FOR i%=0 TO 1500: PROCnext: s$(i%)=STRING$(1+r% MOD 60,CHR$(65+i% MOD 26)): NEXT
90 PROCmark: PROCshow
100 FOR i%=0 TO 1500: PROCnext: IF r% MOD 5 THEN s$(r% MOD 1501)=""
110 NEXT
120 FOR i%=1 TO 6: PROCmark: NEXT: PROCshow
130 FOR i%=0 TO 3000: PROCnext: s$(r% MOD 1501)=STRING$(1+i% MOD 60,CHR$(97+i% MOD 26))
140   IF i% MOD 400=0 THEN PROCmark
150 NEXT
160 PROCshow
170 FOR k%=1 TO 100000
180   PROCnext: s$(r% MOD 1501)=STRING$(r% MOD 90,CHR$(48+k% MOD 10))
190   IF k% MOD 25=0 THEN PRINT k%;: PROCsums: PRINT
200 NEXT
210 END
220 DEF PROCnext: r%=(r%*75+74) MOD 65537: ENDPROC
230 DEF PROCmark: LOCAL p%: a%+=1: M$=STRING$(4,CHR$(a%))
240 p%=LOMEM: WHILE !p%<>a%*&1010101: p%+=1: ENDWHILE
250 PRINT "marker ";a%;" at ";p%-LOMEM: ENDPROC
260 DEF PROCshow: LOCAL p%: PROCsums: DIM p% 3: PRINT " ";p%-LOMEM: ENDPROC
270 DEF PROCsums: LOCAL j%,t%,h%
280 FOR j%=0 TO 1500: t%+=LEN s$(j%): IF LEN s$(j%) THEN h%=(h%*31+ASC s$(j%)+ASC RIGHT$(s$(j%))) AND &FFFFFF
290 NEXT: PRINT " ";t%;" ";h%;: ENDPROC
