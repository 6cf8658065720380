10 REM QUIT without a status ends the process with 0, even inside a PROC
20 PROCleave
30 PRINT "not reached"
40 DEF PROCleave
50 PRINT "leaving"
60 QUIT
