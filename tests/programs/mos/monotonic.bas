10 REM OS_ReadMonotonicTime counts from the start of the interpreter, and
20 REM TIME= does not change it; WAIT waits the time asked for
30 SYS "OS_ReadMonotonicTime" TO t0%
40 TIME=-123456:WAIT 20
50 SYS "OS_ReadMonotonicTime" TO t1%
60 PRINT t0%>=0, t1%-t0%>=20, t1%-t0%<200, TIME-(-123456)>=20
