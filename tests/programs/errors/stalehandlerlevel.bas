10 REM The handler's stack level was cut through (UNTIL ended the loop) and
20 REM the stack grew again over it: the handler no longer traps
30 REPEAT: ON ERROR LOCAL UNTIL TRUE
40 GOSUB 200
50 END
200 ERROR 1,"x"
