10 REM an untrapped error in a program run by name ends the process with 1
20 PRINT "start"
30 X=1/0
40 PRINT "not reached"
