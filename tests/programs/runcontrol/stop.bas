10 REM STOP cannot be trapped: ON ERROR is set, yet the report is given
20 ON ERROR PRINT "trapped":END
30 PRINT "before"
40 STOP
50 PRINT "after"
