10 REM calls into an INSTALL library and jumps inside it, run more than once
20 FOR I%=0 TO 2: PROClib(I%): NEXT
30 PRINT FNlib(21)
40 GOTO 70
50 PRINT "program's line 50"
70 PRINT "program's line 70"
