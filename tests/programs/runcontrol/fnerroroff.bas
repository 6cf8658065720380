10 REM ON ERROR OFF inside an FN keeps the call's restart point: a later
20 REM ON ERROR LOCAL in the same call still resumes inside the call
30 PRINT FNg(2)+1
40 PRINT "after"
50 END
100 DEF FNg(x)
110 ON ERROR OFF
120 ON ERROR LOCAL =x*10
130 ERROR 6,"y"
140 =0
