10 REM ERROR 0 is fatal: the handler does not run and the program stops
20 ON ERROR PRINT "trapped":END
30 ERROR 0,"cannot be trapped"
