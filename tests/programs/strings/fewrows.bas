10 REM Free blocks of one size class at and around the widths of the short
20 REM row of offsets and the point where it moves to the rows and back,
30 REM put back in rising, falling and scattered order, some taken between.
40 REM Each marker string, found by its bytes above the arrays, takes the
50 REM lowest free block of its class; the markers stay, so each the next.
60 DIM s$(129),m$(253),q% 3: a%=0
70 FOR c%=1 TO 5: READ k%,o%: PRINT k%;" ";o%;":";
80   FOR i%=0 TO 2*k%-1: s$(i%)=STRING$(8,"-"): NEXT
90   PROCfree(0): FOR j%=1 TO k% DIV 2: PROCmark: NEXT: PRINT " |";
100  PROCfree(1): FOR j%=1 TO k%+k% DIV 2: PROCmark: NEXT: PRINT
110 NEXT
120 DIM p% 3: PRINT "top ";p%-LOMEM
130 END
140 DATA 3,2,4,0,16,2,17,1,65,2
150 DEF PROCfree(h%): LOCAL i%,j%
160 FOR j%=0 TO k%-1: i%=j%: IF o%=1 THEN i%=k%-1-j%
170   IF o%=2 THEN i%=(j%*37) MOD k%
180   s$(2*i%+h%)="": NEXT: ENDPROC
190 DEF PROCmark: LOCAL p%: a%+=1: IF a%=45 THEN a%+=1
200 m$(a%)=STRING$(8,CHR$(a%))
210 p%=q%+4: WHILE !p%<>a%*&1010101+4294967296*(a%>127): p%+=1: ENDWHILE
220 PRINT " ";p%-LOMEM;: ENDPROC
