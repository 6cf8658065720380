10 REM ON ERROR OFF inside an FN keeps the call's restart point: a later
20 REM ON ERROR LOCAL in the same call still resumes inside the call
30 PRINT FNg(2)+1
40 PRINT "after"
50 REM outside any FN, ON ERROR LOCAL after ON ERROR OFF resumes in the run
60 ON ERROR OFF
70 ON ERROR LOCAL PRINT "run handler":GOTO 90
80 ERROR 7,"z"
90 PRINT "end"
95 END
100 DEF FNg(x)
110 ON ERROR OFF
120 ON ERROR LOCAL =x*10
130 ERROR 6,"y"
140 =0
