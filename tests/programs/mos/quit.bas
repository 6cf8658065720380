10 REM *QUIT leaves the interpreter at once with status 0
20 PRINT "before"
30 *QUIT
40 PRINT "not reached"
