10 REM array expressions passed to array formals: the result lasts for the
20 REM call and goes with it, however the call ends
30 DIM A(2), S$(1): A(1)=3: S$(1)="s"
40 PROCp(A()*2, 7): PRINT A(1)
50 PRINT FNs(A()-1); " "; FNs(A()+A())
60 PRINT FNt(S$()+"x")
70 REM 20000 calls would fill the stack if any result stayed behind
80 FOR I%=1 TO 20000: X=FNs(A()*I%): NEXT: PRINT X
90 REM a loop that leaves the PROC drops its array as well
100 WHILE N%<3: N%=N%+1: PROCw(A()*N%): ENDWHILE
110 DEF PROCp(b(), n): PRINT b(1); " "; n: ENDPROC
120 DEF FNs(c())=c(1)
130 DEF FNt(t$())=t$(1)
140 DEF PROCw(w()): PRINT w(1);: ENDWHILE: PRINT: PRINT "end"
