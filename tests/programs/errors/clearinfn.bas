10 REM CLEAR in an FN ends the call and its restart point: a later ON ERROR
20 REM LOCAL traps through the run's
30 PRINT FNc
40 DEF FNc
50 CLEAR
60 ON ERROR LOCAL PRINT "trapped ";ERR: N%+=1: IF N%=3 THEN END ELSE =1
70 ERROR 1,"x"
