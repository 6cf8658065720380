10 REM RUN inside a program starts it afresh: variables go, the static
20 REM integers stay, and 100000 runs in a row do not nest
30 IF R%=0 THEN V=7
40 R%=R%+1
50 IF R%<100000 THEN RUN
60 PRINT R%;" ";
70 ON ERROR PRINT "V gone":GOTO 90
80 PRINT V
90 ON ERROR OFF
100 IF R%=100000 THEN R%=R%+1:RUN 120
110 PRINT "not reached"
120 PRINT "line 120, ";R%
