10 REM PROC calls: a resolved call, a one-integer parameter, a LOCAL and ENDPROC.
20 S%=0
30 FOR I%=1 TO 2000000
40   PROCadd(I% AND 7)
50 NEXT
60 PRINT S%
70 END
80 DEF PROCadd(n%)
90 LOCAL t%
100 t%=n%+1
110 S%+=t%
120 ENDPROC
