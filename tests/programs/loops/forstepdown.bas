10 REM An integer FOR with a negative STEP runs its body for the limit
20 REM itself when a step lands exactly on it, and for no value below it
30 FOR I%=10 TO 2 STEP -4:PRINT I%;:NEXT:PRINT " after ";I%
40 FOR I%=0 TO -6 STEP -3:PRINT I%;:NEXT:PRINT " after ";I%
50 FOR I%=5 TO 5 STEP -1:PRINT I%;:NEXT:PRINT " after ";I%
60 FOR I%=4 TO 5 STEP -1:PRINT I%;:NEXT:PRINT " after ";I%
70 N%=0:FOR I%=-2 TO -10 STEP -2:N%+=1:NEXT:PRINT N%;" runs"
