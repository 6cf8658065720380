10 REM Running out of memory cannot be trapped: a string too long for a
20 REM 16K workspace needs more than the heap has.
30 ON ERROR PRINT "trapped ";REPORT$:END
40 A$=STRING$(20000,"x")
50 PRINT "not reached"
