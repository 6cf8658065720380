10 REM Keys from a pipe come at once, whatever the time limit; at the end
20 REM of the pipe INKEY, INKEY$ and GET raise the trappable read error
30 T%=TIME:PRINT INKEY(500);" ";TIME-T%<100
40 ON ERROR PRINT ERL;" ";ERR;" ";REPORT$:GOTO (ERL+10)
100 PRINT INKEY(500)
110 PRINT INKEY$(10)
120 PRINT GET
130 PRINT "done"
