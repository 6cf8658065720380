10 REM CALL reaches the operating-system entry points only; any other address is fatal
20 A%=65:CALL &FFEE:A%=66:CALL &FFEE
30 CALL &FFC0:CALL &FFF1
40 A%=200:X%=7:Y%=0:CALL &FFF4
50 A%=200:X%=0:Y%=255:PRINT ~USR(&FFF4)
60 ON ERROR PRINT "trapped":END
70 CALL &8000
