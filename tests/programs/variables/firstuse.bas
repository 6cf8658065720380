10 REM The first use of a name in every kind of place, with the resolved
20 REM tokens it writes into the program read back through a sum of the
30 REM program's bytes; names that are prefixes of others, that share a
40 REM hash, and of 7, 8 and 9 bytes; errors for names that are missing.
50 ON ERROR PRINT "error ";ERR;": ";REPORT$;" at ";ERL: GOTO (ERL+10)
60 PROCsum
70 a=1: ab=2: abc=3: abcdefg=7: abcdefgh=8: abcdefghi=9: abcdefgh%=80: abcdefg$="g"
80 PRINT a;ab;abc;abcdefg;abcdefgh;abcdefghi;abcdefgh%;" ";abcdefg$
90 aN=10: bA=11: cO%=12: aN$="x": PRINT aN;bA;cO%;" ";aN$
100 abcdefg%+=5: abcdefg$+="h": abcdefgh AND=3: PRINT abcdefg%;" ";abcdefg$;" ";abcdefgh
110 q=2: q=q*q+q: w%=q: w%+=w% DIV 2: PRINT q;w%
120 FOR loop%=1 TO 2: FOR lf=0.5 TO 1: PRINT loop%;lf;: NEXT: NEXT: PRINT
130 DIM ar(2), ar%(2), ar$(2): ar(1)=1.5: ar%(2)=3: ar$(0)="s": PRINT ar(1);ar%[2];" ";ar$(0)
140 DIM blk% 15: p%=blk%: p%?1=65: p%!4=66: fp=blk%: fp?2=67: PRINT p%?1;p%!4;fp?2
150 PROCp(1, 2.5, "three"): PRINT FNf(4)
160 PROCarr(ar()): PRINT ar(0)
170 PROCret(rv%, rv$): PRINT rv%;" ";rv$
180 READ rd%, rd, rd$: PRINT rd%;rd;" ";rd$
190 PROCsum
200 PRINT nosuch
210 PRINT nosuch(1)
220 noarray(1)=2
230 undimmed(1)=3
240 st$?1=2
250 st$!0=1
260 PRINT st$?1
270 PRINT st$
280 abcdefgx=1: PRINT abcdefgx;abcdefg;abcdefgh
290 pa(1)=2
300 PRINT pa[1]
310 ar[1]=4: ar$[2]="t": PRINT ar(1);" ";ar$(2)
320 END
330 DEF PROCp(pi%, pf, ps$): LOCAL lo, lo%, lo$: lo=pf*2: lo%=pi%+1: lo$=ps$+"!": PRINT lo;lo%;" ";lo$: ENDPROC
340 DEF FNf(fa%) = fa%*fa% + a
350 DEF PROCarr(pa()): pa(0)=pa(1)*2: ENDPROC
360 DEF PROCret(RETURN r1%, RETURN r2$): r1%=42: r2$="back": ENDPROC
380 DEF PROCsum: LOCAL s%, i%: FOR i%=PAGE TO TOP-2: s%=(s%*7+?i%) AND &FFFFFF: NEXT: PRINT "sum ";s%: ENDPROC
390 DATA 5, 6.5, "seven"
