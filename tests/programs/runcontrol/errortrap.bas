10 REM ERROR n,text raises a trappable error with that number and text
20 ON ERROR PRINT "ERR=";ERR;" ERL=";ERL;:REPORT:PRINT:GOTO 40
30 ERROR 100,"boom"
40 ON ERROR PRINT "ERR=";ERR;:REPORT:PRINT:GOTO 60
50 E%=1:ERROR E%+1,"two"+"!"
60 ON ERROR PRINT "local handler";:REPORT:PRINT:GOTO 80
70 PROCraise
80 ON ERROR REPORT:PRINT "|":GOTO 89
85 ERROR 5,"cut at"+CHR$(13)+"the control character"
89 PRINT "done"
90 END
100 DEF PROCraise
110 ERROR 77,"from a PROC"
120 ENDPROC
