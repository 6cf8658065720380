10 REM RUN or CHAIN inside an FN or a PROC called from the prompt: the call
20 REM is over and the run starts afresh; its traps, PROCs and GOSUBs work.
30 PRINT "run ";R%;
40 FOR I%=1 TO 3:PROCa:GOSUB 120:NEXT
50 PRINT
60 ON ERROR PRINT "trapped ";ERR:END
70 ERROR 7,"seven"
80 DEF FNr:R%=1:RUN
90 =1
100 DEF PROCr:R%=2:RUN 30
110 DEF PROCa:PRINT ;I%;:ENDPROC
120 PRINT "+";:RETURN
130 DEF FNc:R%=3:CHAIN "runfromcall.bas"
