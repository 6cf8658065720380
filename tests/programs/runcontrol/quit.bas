10 REM QUIT takes its status from an expression; nothing after it runs
20 PRINT "leaving"
30 S%=1
40 QUIT S%+2
50 PRINT "not reached"
