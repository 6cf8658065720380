10 REM -strict refuses *POINTER, with an error no handler can trap
20 ON ERROR PRINT "trapped":END
30 *FULLSCREEN
40 PRINT "before"
50 *POINTER 1
60 PRINT "not reached"
