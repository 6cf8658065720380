10 REM LOCAL ERROR saves the state before ON ERROR is set: the trap that
20 REM cuts the stack back past it keeps the handler that traps
30 LOCAL ERROR
40 ON ERROR PRINT "trapped ";ERR: n%+=1: IF n%<3 THEN F ELSE END
50 F
