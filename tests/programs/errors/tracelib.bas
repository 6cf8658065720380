10 REM A library whose PROC fails when an FN of it calls it
20 DEF PROCinner
30 PRINT 1/0
40 ENDPROC
50 DEF FNouter
60 PROCinner
70 =1
